// The sound check's side in the journey's engine (?part=sound): the game as it ships, with no
// scripted player, and three calls for the page's driver (sound_check.py) to play the tutorial's
// music and read its audible position as the song clock reads it, once each animation frame.
#include <emscripten.h>

#include <cmath>
#include <vector>

#include "platform/audio.h"
#include "platform/audio/ogg_stream.h"
#include "platform/storage.h"

namespace {

constexpr const char* kMusic = "ogg/tutorial.ogg";
pf::StreamId g_stream = pf::kNone;

}  // namespace

extern "C" {

// Starts the music from its beginning; its handle, or 0 when it cannot play.
EMSCRIPTEN_KEEPALIVE int sound_check_play() {
    if (g_stream == pf::kNone) g_stream = pf::audio_create_stream(kMusic);
    if (!pf::audio_stream_ok(g_stream)) return 0;
    return int(pf::audio_play(g_stream, pf::kMusicPriority, false));
}

EMSCRIPTEN_KEEPALIVE double sound_check_position(int handle) { return pf::audio_position(pf::SoundHandle(handle)); }

EMSCRIPTEN_KEEPALIVE void sound_check_stop(int handle) { pf::audio_stop(pf::SoundHandle(handle)); }

EMSCRIPTEN_KEEPALIVE double sound_check_length() { return pf::audio_stream_length(g_stream); }

// Where the music is first louder than `level`, in seconds of the music: the moment the page
// finds in its output to place the music on the output's own clock.
EMSCRIPTEN_KEEPALIVE double sound_check_onset(double level) {
    const auto data = pf::audio::load_stream(pf::data_path(kMusic), 0);
    pf::audio::OggReader reader;
    if (!data->ok || !reader.open(*data)) return -1;
    std::vector<float> block(2 * 4096);
    int64_t at = 0;
    for (int n; (n = reader.read(block.data(), 4096)) > 0; at += n)
        for (int i = 0; i < 2 * n; ++i)
            if (std::fabs(block[size_t(i)]) > level) return double(at + i / 2) / reader.rate();
    return -1;
}

}  // extern "C"
