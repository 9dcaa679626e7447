// The song clock against the music on the real mixer: plays a whole song through SDL's dummy
// audio driver (window offscreen) and compares, in every update, the play screen's SHINDO with
// the audible track position − OFFSET_GB. From the first frame of the music to its end the drift
// rule must never fire, and the clock must lie within 2 ms of the track at p99: the clock starts
// where the music is heard, and the program clock and the audio clock run at the same rate, so
// the notes never jump.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/system.h"
#include "play/game_screen.h"
#include "state/game_state.h"
#include "state/screens.h"

namespace {

constexpr double kSettleMs = 1000;   // reported apart: corrections after the first second
constexpr double kOffsetMs = 40;     // a player's offset, so that it must cancel out
constexpr double kMaxP99Ms = 2;
constexpr int kFrameLimit = 60 * 180;  // a track that stalls ends the run too

struct Sample {
    double now_ms, track_ms, error_ms;
};

struct Record {
    std::vector<Sample> samples;
    int corrections = 0;          // updates in which the drift step moved start_time
    int settled_corrections = 0;  // of those, after the first second of music
    bool reached_end = false;
};

Record g_record;

// Runs right after the play screen's update in the same frame: it is created after it.
struct ClockProbe : pf::Object {
    void on_step() override {
        game_screen* play = pf::world().first<game_screen>();
        if (++frames_ > kFrameLimit) pf::world().quit();
        if (!play) {
            // The end detection has left for the result: the whole song was played.
            if (started_) g_record.reached_end = true, pf::world().quit();
            return;
        }
        if (play->st.start_flag != 1) return;
        if (play->st.fade_flag == 1) {
            g_record.reached_end = true;
            pf::world().quit();
            return;
        }
        const double now = pf::current_time_ms();
        const double track_ms = pf::audio_position(play->st.bgm_play) * 1000;
        // Before the music is heard the start follows the program clock: no correction.
        if (heard_ && play->st.start_time != start_time_) {
            ++g_record.corrections;
            if (track_ms > kSettleMs) ++g_record.settled_corrections;
        }
        started_ = true;
        heard_ = play->st.music_heard;
        start_time_ = play->st.start_time;
        if (track_ms > 0) g_record.samples.push_back({now, track_ms, play->st.SHINDO - (track_ms - gs().OFFSET_GB)});
    }

    int frames_ = 0;
    bool started_ = false, heard_ = false;
    double start_time_ = 0;
};

void install(pf::World& w) {
    reset_game_state();
    load_resources();
    GameState& g = gs();
    g.SONG_ID = 10001;
    g.SONG_NAME = "Neon Drive";
    g.SONG_ARTIST = "Lumen Vale";
    g.SONG_KEYWORD = "neon_drive";
    g.SONG_LENGTH = 126;
    g.SONG_HARD = 2;
    g.SONG_RANK = 7;
    g.AUTOPLAY = true;
    g.AUTO_RESET = true;
    g.OFFSET_GB = kOffsetMs;
    w.register_screen(rGame, [](pf::World& world) {
        world.create<game_screen>();
        world.create<ClockProbe>();
    });
}

// Slope of the track position over the program clock, by least squares.
double rate(const std::vector<Sample>& s) {
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const Sample& p : s) sx += p.now_ms, sy += p.track_ms, sxx += p.now_ms * p.now_ms, sxy += p.now_ms * p.track_ms;
    const double n = double(s.size());
    return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

}  // namespace

int main() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    pf::GameSetup setup;
    setup.install = install;
    setup.first_screen = rGame;
    if (pf::run_sdl(setup) != 0) return std::puts("play_clock: the game did not run"), 1;
    if (!g_record.reached_end) return std::puts("play_clock: the song did not reach its end"), 1;

    const std::vector<Sample>& settled = g_record.samples;
    std::vector<double> errors;
    for (const Sample& s : settled) errors.push_back(std::abs(s.error_ms));
    std::sort(errors.begin(), errors.end());
    const double p99 = errors[size_t(0.99 * double(errors.size() - 1))];

    std::printf("corrections %d, clock p99 error %.3f ms\n", g_record.corrections, p99);
    std::printf("(%d corrections after the first second; %zu updates compared over %.1f s of music, max error "
                "%.3f ms, music rate %.5f of the program clock)\n",
                g_record.settled_corrections, settled.size(), settled.back().track_ms / 1000, errors.back(),
                rate(settled));
    if (g_record.corrections != 0) return std::puts("play_clock: the clock was corrected"), 1;
    if (p99 > kMaxP99Ms) return std::puts("play_clock: the clock strays from the music"), 1;
    return 0;
}
