// A short vibration of the device, where it has one the game may use (a phone's browser with the
// Vibration API). Elsewhere there is none, and asking for one does nothing.
#pragma once

namespace pf {

bool vibration_available();
void vibrate(int ms);

}  // namespace pf
