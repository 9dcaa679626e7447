// The audio system's set-up, for the backends.
#pragma once

#include "platform/audio/device.h"
#include "platform/audio/ring_device.h"
#include "platform/audio/tick_clock.h"
#include "platform/types.h"

namespace pf::audio {

// Opens the SDL audio device (48 kHz stereo float, the kind's buffer, by default 480 frames; 512
// on SDL's dummy driver, which the callback paces to the true rate); when none can be opened
// falls back to SDL's dummy driver, so every clock still runs. False only if even that fails:
// then the headless mixer runs on the wall clock instead.
bool open_device(const OutputKind& kind = {});
// The mixer and the decoder on threads of their own, ahead of an output that pulls the mixed
// frames (the browser's audio worklet). False when the host's output cannot start.
bool open_ring(RingHost& host);
// Where the device's decoder runs without a thread of its own (the browser), the frame loop
// calls this once a frame: a bounded slice of decoding ahead, as large as the time since the
// last frame needs. Elsewhere it does nothing.
void decode_ahead();
// The headless virtual mixer: nothing is played; track positions follow the virtual clock,
// which the headless backend moves on with advance().
void open_virtual();
void advance(double ms);
void close();
// What the mixer plays an instance at, as of its last buffer (at once in the headless mixer):
// the instance's own gain times its group's; 0 for an ended or unknown instance.
double mixed_gain(SoundHandle h);

// A device run by hand, for tests of the clock model: no SDL device is opened; `clock` stamps
// the callbacks and times the position readings, and run_callback() runs the device's callback
// for one buffer of `buffer_frames` at the clock's present reading. `paced`: as SDL's dummy
// driver, whose callback keeps the schedule itself.
void open_scripted(TickClock& clock, int buffer_frames, bool paced);
void run_callback();

}  // namespace pf::audio
