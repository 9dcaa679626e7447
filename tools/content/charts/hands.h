// Lays notes on the lanes as two hands would play them: the left hand on the left half, the
// right hand on the right, alternating on quick runs, never crossing, and moving no further
// between two notes than the time between them allows.
#pragma once

namespace content::charts {

enum Hand { Left = 0, Right = 1 };

class Hands {
public:
    Hands(int pitch_low, int pitch_high) : pitch_low_(pitch_low), pitch_high_(pitch_high) {}

    // Lane centre that a pitch suggests: low pitches left, high right.
    double centre_for(int pitch) const;

    // Left edge for a single note of `width` at `ms`. `forced` picks the hand (-1: choose);
    // `keep_left` / `keep_right` bound the note's edges (lanes), e.g. away from a held slide.
    double place(double ms, int pitch, double width, int forced, double keep_left = 0, double keep_right = 16);

    // Left edges of a two-hand jump: mirror images about the field's centre.
    void place_pair(double ms, double width, double spread, double& left_pos, double& right_pos);

    // A wide note covers both hands' reach; both come to rest on it.
    double place_wide(double ms, int pitch, double width);

    // A hand that holds is busy until `until_ms` and ends at `centre`.
    void occupy(Hand hand, double until_ms, double centre);

    // The hand that played last.
    Hand last_hand() const { return last_; }

private:
    struct State {
        double centre;
        double ms;
    };
    void rest(Hand hand, double ms, double centre);

    int pitch_low_, pitch_high_;
    State state_[2] = {{4, -1e9}, {12, -1e9}};
    Hand last_ = Right;
};

}  // namespace content::charts
