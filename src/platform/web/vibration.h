// The page's Vibration API, where the device is a phone's (a coarse pointer: a finger) and the
// browser has it; a desktop browser has the call but no motor behind it.
#pragma once

namespace pf::web {

bool page_can_vibrate();
void page_vibrate(int ms);

}  // namespace pf::web
