// The player's volumes as the sound groups' gains, followed every frame by the screen pass, so
// that a change reaches the sounds already playing whatever screen made it.
#include <gtest/gtest.h>

#include "../support/session.h"
#include "display/screen_shader.h"
#include "platform/audio.h"
#include "state/game_state.h"
#include "state/sound_volumes.h"

namespace {

// Holds one playing sound for each of the three groups, so a single mix can be checked for all of
// them at once.
struct Playing {
    pf::SoundHandle music, note, screen;
};

// The three sounds share one silent stream, so the gains are told apart by the group each was
// started in. Both tests call this after start_session and read only gains.
Playing play_one_of_each() {
    const pf::StreamId s = pf::audio_create_silence(60);
    return {pf::audio_play(s, pf::kMusicPriority, false, pf::SoundGroup::kMusic),
            pf::audio_play(s, 1, false, pf::SoundGroup::kNotes),
            pf::audio_play(s, pf::kMusicPriority, true, pf::SoundGroup::kScreens)};
}

TEST(SoundVolumes, EachVolumeIsItsGroupsGainAndNotesOffSilencesTheNoteSoundsOnly) {
    struct Case {
        int music, notes, screens;
        bool note_sounds;
        double want_music, want_note, want_screen;
    };
    const Case cases[] = {
        {100, 100, 100, true, 1, 1, 1},
        {70, 40, 0, true, 0.7, 0.4, 0},
        {100, 80, 100, false, 1, 0, 1},
        {0, 0, 30, false, 0, 0, 0.3},
    };
    gs() = GameState{};
    auto s = test::start_session([](pf::World&) {});
    const Playing p = play_one_of_each();
    // The same sounds play on through the rows, so each row also proves a change from the last
    // one: the screen gain goes 1, 0, 1, 0.3.
    for (const Case& c : cases) {
        Settings set;
        set.VOLUME_MUSIC = c.music;
        set.VOLUME_NOTES = c.notes;
        set.VOLUME_SCREENS = c.screens;
        set.NOTE_SOUNDS = c.note_sounds;
        // Called by hand, since this session creates no screen_shader to do it each frame.
        follow_sound_volumes(set);
        EXPECT_NEAR(s->mixed_gain(p.music), c.want_music, 1e-6) << c.music;
        EXPECT_NEAR(s->mixed_gain(p.note), c.want_note, 1e-6) << c.notes << " " << c.note_sounds;
        EXPECT_NEAR(s->mixed_gain(p.screen), c.want_screen, 1e-6) << c.screens;
    }
}

TEST(SoundVolumes, AChangeOfTheSettingsReachesAPlayingFadeWithTheNextFrame) {
    gs() = GameState{};
    auto s = test::start_session([](pf::World& w) { w.create<screen_shader>(); });
    const Playing p = play_one_of_each();
    pf::audio_set_gain(p.screen, 0.5, 0);
    s->frame();
    EXPECT_NEAR(s->mixed_gain(p.screen), 0.5, 1e-6);
    gs().VOLUME_SCREENS = 60;
    gs().VOLUME_MUSIC = 20;
    gs().NOTE_SOUNDS = false;
    s->frame();
    // The sound's own gain and its group's multiply: 0.5 * 60 / 100 = 0.3. The setting does not
    // overwrite the 0.5 set above.
    EXPECT_NEAR(s->mixed_gain(p.screen), 0.3, 1e-6);
    EXPECT_NEAR(s->mixed_gain(p.music), 0.2, 1e-6);
    EXPECT_NEAR(s->mixed_gain(p.note), 0, 1e-6);
    gs().NOTE_SOUNDS = true;  // the notes' volume was kept meanwhile
    s->frame();
    // VOLUME_NOTES was not touched in this test, so switching the sounds back on restores the full
    // gain.
    EXPECT_NEAR(s->mixed_gain(p.note), 1, 1e-6);
}

}  // namespace
