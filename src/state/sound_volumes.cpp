/*
 * Turns the player's percentages into group gains, 100 giving 1.0, and sets all three groups on
 * each call, whether or not anything changed.
 */
#include "state/sound_volumes.h"

#include "platform/audio.h"
#include "state/game_state.h"

namespace {
double gain_of(int percent) { return percent / 100.0; }
}  // namespace

void follow_sound_volumes(const Settings& s) {
    pf::audio_set_group_gain(pf::SoundGroup::kMusic, gain_of(s.VOLUME_MUSIC));
    pf::audio_set_group_gain(pf::SoundGroup::kNotes, s.NOTE_SOUNDS ? gain_of(s.VOLUME_NOTES) : 0);
    pf::audio_set_group_gain(pf::SoundGroup::kScreens, gain_of(s.VOLUME_SCREENS));
}
