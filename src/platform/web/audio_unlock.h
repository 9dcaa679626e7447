// A page may start its sound only after a gesture of the player. Until the first touch, click
// or key the page shows its own "Touch to start" over the game, and the game does not start, so
// that no song clock runs while the sound is held back. The gesture also asks for the device's
// tilt where the browser wants a permission for it.
#pragma once

namespace pf::web {

// Shows the text and listens for the gesture; call once the audio device is open.
void audio_unlock_arm();
// True once the gesture came and the page's sound runs (or has no sound at all).
bool audio_unlocked();

}  // namespace pf::web
