// The device's tilt in a browser: SDL has no sensor there, but the page gets the device's
// orientation (DeviceOrientationEvent), from which gravity follows. A desktop browser sends none.
#pragma once

namespace pf::web {

// Starts listening where the browser needs no permission; where it does (iOS), the first
// gesture asks for it and listens then (audio_unlock.cpp).
void watch_device_tilt();
// The acceleration an accelerometer at rest would read, in m/s² along the device's axes (x to
// the right, y to the top, z out of the screen), as SDL reports a sensor. False until the
// browser has given an orientation.
bool device_gravity(float out[3]);

}  // namespace pf::web
