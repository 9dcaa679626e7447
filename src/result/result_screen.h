// The result screen's controller. Creation evaluates the play; then, over a fixed sequence of
// frames, the score counts up on a ring of 100 segments, a white flash uncovers the counts and
// labels, the retry and back buttons slide in, a laser frame assembles around the player panel,
// the texts type out and the experience bar fills. The update lives in result_screen.cpp, the
// drawing in result_draw.cpp; the drawing reads the fields and changes none of them.
#pragma once
#include "platform/engine.h"
#include "platform/types.h"
#include "result/offset_advice.h"
#include "result/result_evaluation.h"
#include "result/timing_summary.h"

// Where the back button leads once the screen has faded out: the song select screen unless set
// otherwise.
using result_route = void (*)();
extern result_route result_back_route;

// The evaluation's fields (exp_up, oldEXP, dEXP, hiscore_flag) are the controller's own.
class result_screen : public pf::Object, public result_evaluation {
public:
    void on_create() override;
    void on_alarm(int index) override;
    void on_step() override;
    void on_draw() override;
    void on_draw_end() override;
    void on_destroy() override;

    // One ring segment texture: a frame of the ring segment image.
    struct maru_texture {
        pf::ImageId image = pf::kNone;
        int frame = 0;
    };

    double timeline = 0;
    double fade_flag = 0;         // 1 once a button was chosen: the screen is leaving
    double fade_timer = 0;        // frames since fade_flag was set
    double dSCORE = 0;            // the score as shown, counting up to SCORE
    double dButtonX[2] = {0, 0};  // x anchors of the retry and back buttons
    pf::SoundHandle bgm_play = pf::kNone;
    maru_texture p_maru[3];  // 0 unlit, 1 lit, 2 full score
    TimingSummary timing;    // of the play's fresh presses, taken at creation
    OffsetAdvice offset_advice;  // what a touch on the timing box does to the offset
};

// The hit rectangles (left, top, right, bottom).
struct result_rect {
    double left, top, right, bottom;
};
// The two buttons, to the left of their anchors.
result_rect retry_button_rect(const result_screen& s);
result_rect back_button_rect(const result_screen& s);

// The play's timing (result_timing_draw.cpp), from frame 181 on, where it has enough presses.
void draw_play_timing(const TimingSummary& s, const OffsetAdvice& o, double t);
// Its box, right of the score ring and above the buttons; the advice widens it to the left.
result_rect timing_box_rect(const TimingSummary& s, const OffsetAdvice& o);
