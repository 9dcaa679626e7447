// The charts against the rendered music itself: every note a player taps (taps and wide notes,
// hold starts among them) must sit on an attack heard in the decoded Ogg, not merely on an
// event of the score. The same notes moved 60 ms either way serve as the control: they must
// land on an attack clearly less often, or the match proves nothing. Where a song is so dense
// that the control cannot tell, the chart is reported and not judged.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <thread>

#include "audio_onsets.h"
#include "content_data.h"

namespace content_test {
namespace {

using content::listen::AudioOnsets;
using content::listen::find_audio_onsets;
using content::listen::ogg_onsets;
using content::listen::share_near;

constexpr double kToleranceMs = 20;
constexpr double kControlShiftMs = 60;
// The control tells when an onset list covers less than this share of the time it is judged
// over (a note dropped at random would hit an onset that often).
constexpr double kChanceTells = 0.4;
// And then the shifted notes may hit at most this share of what the notes themselves hit.
constexpr double kControlAtMost = 0.6;

bool tapped(const chart::onpu& n) { return n.kind == 1 || n.kind == 5; }

// Share of [from, to] within the tolerance of an onset: how often a note placed at random hits.
double coverage(const std::vector<double>& onsets, double from, double to) {
    if (to <= from) return 0;
    double covered = 0, reach = from;
    for (double o : onsets) {
        const double a = std::max(reach, std::max(from, o - kToleranceMs));
        const double b = std::min(to, o + kToleranceMs);
        if (b > a) covered += b - a, reach = b;
    }
    return covered / (to - from);
}

std::vector<double> shifted(const std::vector<double>& times, double by) {
    std::vector<double> out;
    for (double t : times) out.push_back(t + by);
    return out;
}

// The detector on sounds whose attacks are known: struck notes over a steady chord are found
// where they start, and chords that swell in, as pads and slow basses do, are not attacks.
TEST(AudioOnsetDetector, FindsStruckNotesAndNotSwells) {
    const double rate = 48000;
    std::vector<float> mono(size_t(rate * 6), 0.0f);
    const auto add_tone = [&](double at_s, double freq, double amp, double attack_s, double decay_s, double length_s) {
        for (size_t i = size_t(at_s * rate); i < std::min(mono.size(), size_t((at_s + length_s) * rate)); ++i) {
            const double t = double(i) / rate - at_s;
            // Every tone fades out over its last 50 ms: a cut would click.
            const double env = std::min({1.0, t / attack_s, (length_s - t) / 0.05}) * std::exp(-t / decay_s);
            mono[i] += float(amp * env * std::sin(2 * 3.141592653589793 * freq * t));
        }
    };
    // A held chord under everything, quieter than the plucks, louder than the swell's start.
    for (double f : {220.0, 277.2, 329.6}) add_tone(0, f, 0.05, 0.002, 1e9, 6);
    const std::vector<double> struck = {700, 1250, 1500, 2900, 4700};
    for (double ms : struck) add_tone(ms / 1000, 660, 0.2, 0.002, 0.15, 0.6);
    add_tone(3.2, 440, 0.3, 1.2, 1e9, 1.4);  // a pad swelling over 1.2 s
    add_tone(5.0, 110, 0.3, 0.3, 1e9, 1.0);  // a bass easing in over 0.3 s
    const AudioOnsets found = find_audio_onsets({mono}, rate);
    ASSERT_TRUE(found.readable);
    std::vector<double> after_start;
    for (double ms : found.ms)
        if (ms > 100 && ms < 5900) after_start.push_back(ms);  // the chord starts at 0 and ends at 6 s
    ASSERT_EQ(after_start.size(), struck.size()) << "onsets: " << testing::PrintToString(after_start);
    // Well inside the 20 ms the charts are held to (the frames are 4 ms apart).
    for (size_t i = 0; i < struck.size(); ++i) EXPECT_NEAR(after_start[i], struck[i], 8);
}

class AudioOnsetCheck : public testing::Test {
protected:
    static void SetUpTestSuite() {
        charts_ = new std::vector<LoadedChart>(load_all_charts());
        onsets_ = new std::map<std::string, AudioOnsets>;
        std::vector<std::string> songs;
        for (const LoadedChart& c : *charts_)
            if (!onsets_->count(c.keyword)) (*onsets_)[c.keyword], songs.push_back(c.keyword);
        // One decode per song, the songs spread over a few threads.
        const unsigned workers = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 6u);
        std::vector<std::thread> pool;
        for (unsigned w = 0; w < workers; ++w)
            pool.emplace_back([w, workers, &songs] {
                for (size_t i = w; i < songs.size(); i += workers)
                    (*onsets_)[songs[i]] = ogg_onsets(data_dir() + "/ogg/" + songs[i] + ".ogg");
            });
        for (std::thread& t : pool) t.join();
    }
    static void TearDownTestSuite() {
        delete charts_;
        delete onsets_;
    }

    static std::vector<LoadedChart>* charts_;
    static std::map<std::string, AudioOnsets>* onsets_;
};

std::vector<LoadedChart>* AudioOnsetCheck::charts_ = nullptr;
std::map<std::string, AudioOnsets>* AudioOnsetCheck::onsets_ = nullptr;

// Every chart of the library, the tutorial's too.
TEST_F(AudioOnsetCheck, EveryTapAndWideNoteSitsOnAnAttackHeardInTheMusic) {
    ASSERT_GT(charts_->size(), 1u);
    std::printf("%-24s %6s %8s %8s %8s %8s  %s\n", "chart", "notes", "onset", "-60ms", "+60ms", "chance", "control");
    size_t all = 0, all_on = 0;
    for (const LoadedChart& c : *charts_) {
        const std::string name = c.keyword + "." + std::to_string(c.difficulty);
        SCOPED_TRACE(name);
        const AudioOnsets& heard = onsets_->at(c.keyword);
        ASSERT_TRUE(heard.readable) << "cannot decode " << c.keyword << ".ogg";
        std::vector<double> times;
        for (const chart::onpu& n : c.chart.notes)
            if (tapped(n)) times.push_back(n.ms);
        ASSERT_FALSE(times.empty());
        const double on = share_near(times, heard.ms, kToleranceMs);
        const double early = share_near(shifted(times, -kControlShiftMs), heard.ms, kToleranceMs);
        const double late = share_near(shifted(times, kControlShiftMs), heard.ms, kToleranceMs);
        const double chance = coverage(heard.ms, times.front(), times.back());
        const bool tells = chance < kChanceTells;
        std::printf("%-24s %6zu %7.1f%% %7.1f%% %7.1f%% %7.1f%%  %s\n", name.c_str(), times.size(), 100 * on,
                    100 * early, 100 * late, 100 * chance, tells ? "judged" : "too dense, reported only");
        all += times.size();
        all_on += size_t(on * double(times.size()) + 0.5);
        for (double t : times) {
            const auto at = std::lower_bound(heard.ms.begin(), heard.ms.end(), t - kToleranceMs);
            if (at == heard.ms.end() || *at > t + kToleranceMs)
                ADD_FAILURE() << "note at " << t << " ms has no attack within " << kToleranceMs << " ms";
        }
        if (tells) {
            EXPECT_LE(std::max(early, late), kControlAtMost * on) << "the notes match the music no better than "
                                                                     "the same notes moved 60 ms";
        }
    }
    std::printf("library: %zu notes, %.2f%% on an attack\n", all, all ? 100.0 * double(all_on) / double(all) : 0);
}

}  // namespace
}  // namespace content_test
