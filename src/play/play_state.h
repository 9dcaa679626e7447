// The fields of the play screen: song clock and flow, judgement, the note table and the two
// effect pools. The controller game_screen owns one record; the play rules are free functions
// over it (song_clock.h, touch_rules.h, judgement.h, note_cues.h, progress.h, effect_pools.h),
// and the renderer and HUD read it.
#pragma once
#include <array>
#include <vector>

#include "chart/chart.h"
#include "platform/types.h"
#include "state/tutorial_song.h"

namespace play {

inline constexpr int lp_max = 256;  // spark slots
inline constexpr int ht_max = 128;  // popup slots
inline constexpr int kTouchDevices = 10;

// Popup kinds given to create_hantei.
inline constexpr int kPopupMiss = 1;
inline constexpr int kPopupHit = 2;

// Song id of the built-in tutorial.
inline constexpr int kTutorialSongId = tutorial_song::kId;

// Note results.
inline constexpr int kPending = 0;
inline constexpr int kMissed = 1;
inline constexpr int kHit = 2;

struct spark_slot {
    int lp_use = 0;
    double lp_rtm = 0;  // SHINDO when raised
    double lp_x = 0;
    double lp_y = 0;
    double lp_a = 0;  // life: 1 when raised, 0 after 120 ms
};

struct popup_slot {
    int ht_use = 0;
    int ht_idx = 0;     // kPopupHit or kPopupMiss
    double ht_rtm = 0;  // SHINDO when raised
    double ht_x = 0;
    double ht_y = 0;  // rises from 0 to 300
    double ht_a = 0;  // life: 2 when raised, 0 after 240 ms
};

inline constexpr std::array<pf::SoundHandle, 16> filled_handles() {
    std::array<pf::SoundHandle, 16> a{};
    a.fill(pf::kNone);
    return a;
}

struct PlayState {
    // Song clock and flow.
    double timeline = 0;
    double lock_timer = 200;
    int start_flag = 0;
    pf::StreamId bgm = pf::kNone;
    pf::SoundHandle bgm_play = pf::kNone;
    // Silence that follows music shorter than its chart (song_music.h), and the music's length.
    pf::StreamId bgm_overrun = pf::kNone;
    double bgm_length = 0;
    bool overrun_started = false;
    double start_time = 0;
    double music_started_ms = 0;  // program clock when the music was started
    bool music_heard = false;     // its track position has risen above 0 (song_clock.h)
    double SHINDO = 0;
    double clock_ms = 0;  // the program clock at which this update's SHINDO holds
    int end_flag = 0;
    int fade_flag = 0;
    double fade_timer = 0;
    int max_touch = 10;

    // Camera: the eye rises from the field's level toward y 800 once the play has begun.
    double camera_x = 0, camera_y = 0, camera_z = -1500;
    double camera_at_x = 0, camera_at_y = 0, camera_at_z = 1500;

    // Judgement.
    double HANTEIms = 80;
    int shindo = 0;  // first pending note
    std::array<int, kTouchDevices> touch_flag{};
    std::array<double, kTouchDevices> touch_oldx{};
    std::array<int, kTouchDevices> touch_addr{};
    // Where each device's last press began (hit_timing.h).
    std::array<double, kTouchDevices> press_x{}, press_y{};
    int allcombo_flag = 0;  // 0 undecided, 1 no all-combo, 2 all-combo

    // The note table, ordered by ms; onpu_cnt == onpu.size().
    std::vector<chart::onpu> onpu;
    int onpu_cnt = 0;

    // The note sounds last started, so that a pause for an interruption can silence them.
    std::array<pf::SoundHandle, 16> note_sounds = filled_handles();
    int next_note_sound = 0;

    // Effect pools.
    std::array<spark_slot, lp_max> lp{};
    std::array<popup_slot, ht_max> ht{};

    // Pause, all-combo banner and song plate (the HUD's; the update order needs them).
    int pause = 0;  // 0 playing; 1 menu; 2 resume countdown; 3 leaving
    double pause_timer = 0;
    double allcombo_timer = 0;
    double song_info_w = 0;
    double song_info_wmax = 0;
};

}  // namespace play
