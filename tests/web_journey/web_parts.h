// The parts of the browser journey, one per page load, built from the desktop journey's steps.
#pragma once
#include <string>
#include <vector>

#include <SDL.h>

#include "../e2e_journey/journey_player.h"

namespace journey {

inline const std::string kNickname = "ノヴァ";
// With a character outside the font's subset that the browser build serves.
inline const std::string kFontNickname = "ノヴァ龘";

// What a part hands on to the next page load: what the save file must hold by then.
struct Carry {
    struct Play {
        double song_id = 0, hard = 0, speed = 0, game_dif = 0, rank = 0, hits = 0, notes = 0;
    };
    double start_date = 0, language = 0;
    double alltime = 0;  // the running time stored as the part ended
    std::vector<Play> plays;

    std::string text() const;
    static Carry parse(const std::string& text);
};

// A finger event that is to carry the time `program_ms` of the program clock: the driver sends
// it when it is due, with that time as the browser's own time stamp of the touch.
void put_finger_at(Uint32 type, SDL_FingerID finger, double x, double y, double program_ms);

bool known_part(const std::string& part);
// Adds the steps of `part` to the player; `carry` is read at the start and written at the end.
void add_part(JourneyPlayer& j, const std::string& part, Carry& carry);

}  // namespace journey
