// Space for a mix: a feedback-delay-network reverb and a tempo-synced ping-pong delay. Both run
// over whole buffers, adding their wet output into the given stereo mix.
#pragma once
#include <vector>

namespace content::music {

// Reverb of `send` (mono) with decay time `rt60` s and damping above `damp_hz`, into out_l/out_r.
void add_reverb(const std::vector<float>& send, float rt60, float damp_hz, float gain, std::vector<float>& out_l,
                std::vector<float>& out_r);

// Ping-pong delay of a stereo send with `delay_s` per tap; its output also feeds `reverb_send`.
void add_delay(const std::vector<float>& send_l, const std::vector<float>& send_r, float delay_s, float feedback,
               float gain, std::vector<float>& out_l, std::vector<float>& out_r, std::vector<float>& reverb_send);

}  // namespace content::music
