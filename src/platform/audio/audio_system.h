// The audio system's set-up, for the backends.
#pragma once

namespace pf::audio {

// Opens the SDL audio device (48 kHz stereo float, 480 frames; 512 on SDL's dummy driver, which
// the callback paces to the true rate); when none can be opened falls back to SDL's dummy
// driver, so every clock still runs. False only if even that fails: then the headless mixer
// runs on the wall clock instead.
bool open_device();
// The headless virtual mixer: nothing is played; track positions follow the virtual clock,
// which the headless backend moves on with advance().
void open_virtual();
void advance(double ms);
void close();

}  // namespace pf::audio
