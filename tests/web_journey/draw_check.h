// The draw check's game (?part=draw, draw_check.cpp): an autoplayed play of the tutorial.
#pragma once
#include "platform/engine.h"

namespace journey {

void install_draw_check(pf::World& world);
pf::ScreenId draw_check_first_screen();

}  // namespace journey
