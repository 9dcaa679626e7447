// Plays a note table with fingers, as a player watching the song clock: a finger rests on the
// centre of each pending tap note's lanes from shortly before its time to shortly after, and
// one follows every hold along its segments, sliding with it. The fingers are real touch events
// in the lower half of the screen.
#pragma once
#include <SDL.h>

#include <vector>

#include "play/play_state.h"

namespace journey {

// The field x of every point a finger should hold when the song clock reads `clock_ms`, frames
// coming every `frame_ms`; points closer than a lane's half width are one.
std::vector<double> wanted_field_x(const play::PlayState& st, double clock_ms, double frame_ms);

class LanePlayer {
public:
    // Once per frame while the song runs; `clock_ms` is the song clock the next update will read,
    // `frame_ms` the length of the last frame.
    void update(const play::PlayState& st, double clock_ms, double frame_ms);
    void lift_all();

private:
    struct Finger {
        SDL_FingerID id;
        double field_x;
    };
    void put(Uint32 type, const Finger& f) const;

    std::vector<Finger> fingers_;
    SDL_FingerID next_id_ = 1;
};

}  // namespace journey
