// The play screen's controller: creates a play of the current song and runs its update in a
// fixed order (song clock, judgement, scoring, effects), then the end-of-frame fades. Drawing of
// the field and the HUD reads its `st` record.
#pragma once
#include "platform/engine.h"
#include "play/field_textures.h"
#include "play/play_state.h"

class game_screen : public pf::Object {
public:
    // The three leave countdowns, 20 frames each.
    static constexpr int kLeaveToResult = 0;
    static constexpr int kLeaveToRetry = 1;
    static constexpr int kLeaveToSelect = 2;
    static constexpr int kLeaveFrames = 20;

    void on_create() override;
    void on_step() override;
    void on_alarm(int index) override;
    void on_draw() override;
    void on_draw_end() override;
    void on_destroy() override;

    // Starts a leave countdown (the pause menu's retry and back) and the fade-out.
    void start_leave(int countdown);

    play::PlayState st;
    play::FieldTextures tex;

private:
    void count_play_start();
    void measure_song_plate();
    void run_playing_steps();
    // Destroys the music and leaves 3D mode, once however the screen is left.
    void release();

    bool released_ = false;
};
