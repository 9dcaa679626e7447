/*
 * Forwards vibration requests to the running backend, dropping them where it cannot vibrate.
 */
#include "platform/haptics.h"

#include "platform/backend.h"

namespace pf {

bool vibration_available() { return backend_running() && backend().vibration_available(); }
void vibrate(int ms) {
    if (ms > 0 && vibration_available()) backend().vibrate(ms);
}

}  // namespace pf
