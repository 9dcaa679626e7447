/*
 * Opens the song's music, extends it with silence when it is too short for the chart, and reports
 * one track position for both. The note table must be loaded before opening, because the length
 * needed comes from it. The position is then asked for in each update, which is also what starts
 * the silence.
 */
#include "play/song_music.h"

#include <algorithm>
#include <string>

#include "platform/audio.h"
#include "platform/storage.h"
#include "platform/system.h"
#include "play/play_chart.h"
#include "state/game_state.h"

namespace play {

void open_song_music(PlayState& st) {
    const std::string file = "ogg/" + gs().SONG_KEYWORD + ".ogg";
    const double needed_s = silent_music_length(st);
    st.bgm = pf::audio_create_stream(file, needed_s);
    if (!pf::audio_stream_ok(st.bgm) || st.onpu.empty()) return;
    // Enough music lets the last note's window close before it ends.
    const double music_s = pf::audio_stream_length(st.bgm);
    const double last_ms = st.onpu.back().ms;
    // A last note at 60000 ms with HANTEIms 80 needs at least 60.08 s of music.
    if (music_s * 1000 >= last_ms + st.HANTEIms) return;
    pf::log(file + " lasts " + pf::number_text(music_s) + " s, shorter than its chart " + chart_file_name() +
            " (last note at " + pf::number_text(last_ms / 1000) + " s); the play runs on in silence up to " +
            pf::number_text(needed_s) + " s");
    st.bgm_length = music_s;
    st.bgm_overrun = pf::audio_create_silence(needed_s);
}

double song_music_position(PlayState& st, double now_ms) {
    // overrun_started allows a single start; without it the silence would begin again after
    // running out.
    if (st.bgm_overrun != pf::kNone && !st.overrun_started && !pf::audio_is_playing(st.bgm_play)) {
        st.overrun_started = true;
        st.bgm_play = pf::audio_play(st.bgm_overrun, pf::kMusicPriority, false, pf::SoundGroup::kMusic);
        // The music ran out during the last frame; the clock, kept to the music until then, says
        // where within it.
        const double clock_s = (now_ms - st.start_time) / 1000;
        // The larger value keeps the silence from starting before the music's end: length 58,
        // clock 57.99 gives 58.
        pf::audio_set_position(st.bgm_play, std::max(st.bgm_length, clock_s));
    }
    return pf::audio_position(st.bgm_play);
}

void close_song_music(PlayState& st) {
    pf::audio_destroy_stream(st.bgm);
    if (st.bgm_overrun != pf::kNone) pf::audio_destroy_stream(st.bgm_overrun);
    // Clearing bgm_overrun also keeps song_music_position from starting a destroyed stream.
    st.bgm = st.bgm_overrun = pf::kNone;
    st.bgm_play = pf::kNone;
}

}  // namespace play
