// A new player's first session, from the first start to the options left for the last time.
#pragma once
#include "journey_player.h"

namespace journey {
void new_player_journey(JourneyPlayer& j);
}
