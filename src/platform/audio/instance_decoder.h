// One playing instance's decoding: Ogg reader, fold-down and resampling to 48 kHz, looping
// without a gap, and the exact number of frames a play-once instance lasts. Runs on the decoder
// thread (or in a test) and never in the audio callback.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/ogg_stream.h"
#include "platform/audio/resampler.h"

namespace pf::audio {

// Mixer frames from source frame `start` to the end of a stream of `length` source frames.
int64_t frames_to_end(int64_t length, int64_t start, int rate);

class InstanceDecoder {
public:
    // Starts at source frame `start`. False when the stream cannot be decoded.
    bool start(std::shared_ptr<const StreamData> data, int64_t start, bool loop);
    void stop();
    bool active() const { return data_ != nullptr; }

    // Up to `max_frames` 48 kHz stereo frames into `out`; fewer only at the end of a play-once
    // instance, after which finished() is true.
    int read(float* out, int max_frames);
    bool finished() const { return data_ && !loop_ && made_ >= total_; }

private:
    void refill();  // decodes the next source block (silence past the end)

    std::shared_ptr<const StreamData> data_;
    OggReader reader_;
    Resampler resampler_;
    bool loop_ = false;
    int64_t source_at_ = 0;  // source frames decoded so far, from the start of the stream
    int64_t made_ = 0, total_ = 0;  // mixer frames made, and the most a play-once instance makes
    std::vector<float> block_;
    int block_frames_ = 0, block_used_ = 0;
    bool exhausted_ = false;  // the reader ended before the stated length; silence until the end
};

}  // namespace pf::audio
