// A new player's first session, from the first start to the options left for the last time, in
// parts that each run as a game of their own (journey.sh runs them side by side): the first
// from an empty save folder, each later one from the save file the parts before it leave,
// prepared before the game starts (prepare_save).
#pragma once
#include <string>

#include "journey_player.h"

namespace journey {

// The parts in their order: "first", "hard", "autoplay", "lenient".
bool known_part(const std::string& part);
// Adds the steps of `part` to the player.
void new_player_part(JourneyPlayer& j, const std::string& part);
// What the save file holds as `part` starts (every part but "first"): the parts before it, as
// their steps record them, with their plays at given counts. `e` is what the steps go on from;
// the caller writes it as the save file before the game starts.
void prepare_save(const std::string& part, const std::string& nickname, ExpectedSave& e);

}  // namespace journey
