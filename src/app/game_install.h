// The game as one program, installed into a world: the global state built anew, the two service
// objects that run beside every screen, and the six screens. The game's main runs it at start
// and on every restart; the real-window tests and the soak run install the same game and then
// add their scripted players.
#pragma once
#include "platform/engine.h"

void install_game(pf::World& world);
