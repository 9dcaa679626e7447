// Plays a 20-second stream on the real mixer through SDL's dummy driver and reads its track
// position every millisecond. The song clock snaps to this position whenever they differ by
// more than 20 ms, so it must lie on a straight line: under 1 ms from the fitted line for 99 %
// of the readings, and never a step of more than 2 ms (or any step back) between two readings.
// A step is the change beyond what the wall time between the readings explains, so a reading
// that comes late on a busy machine does not count as a jump of the clock.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "ogg_writer.h"
#include "platform/audio.h"
#include "platform/audio/audio_system.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Reading {
    double wall_ms, position_ms;
};

int fail(const char* why) {
    std::printf("audio_clock: %s\n", why);
    return 1;
}

}  // namespace

int main() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string dir = audio_test::temp_folder("audio_clock");
    const std::string song = dir + "/clock.ogg";
    if (!audio_test::write_sine_ogg(song, 44100, 2, 23, 330)) return fail("cannot write the stream");
    if (!pf::audio::open_device()) return fail("no audio device, not even the dummy driver");

    const pf::StreamId s = pf::audio_create_stream(song);
    if (!pf::audio_stream_ok(s)) return fail("the stream does not open");
    const pf::SoundHandle h = pf::audio_play(s, 0, false);
    const auto started = Clock::now();
    while (pf::audio_position(h) <= 0) {
        if (Clock::now() - started > std::chrono::seconds(2)) return fail("the position never moves");
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }

    std::vector<Reading> readings;
    readings.reserve(21000);
    const auto t0 = Clock::now();
    for (auto next = t0; next - t0 < std::chrono::seconds(20); next += std::chrono::milliseconds(1)) {
        std::this_thread::sleep_until(next);
        const double position = pf::audio_position(h);
        const double wall = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        readings.push_back({wall, position * 1000});
    }
    pf::audio::close();
    std::filesystem::remove_all(dir);

    // Least-squares line through (wall time, position).
    const double n = double(readings.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const auto& r : readings) {
        sx += r.wall_ms, sy += r.position_ms;
        sxx += r.wall_ms * r.wall_ms, sxy += r.wall_ms * r.position_ms;
    }
    const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    const double offset = (sy - slope * sx) / n;

    std::vector<double> errors;
    double max_step = 0, min_step = 0;
    for (size_t i = 0; i < readings.size(); ++i) {
        errors.push_back(std::abs(readings[i].position_ms - (offset + slope * readings[i].wall_ms)));
        if (i > 0) {
            const double moved = readings[i].position_ms - readings[i - 1].position_ms;
            const double step = moved - slope * (readings[i].wall_ms - readings[i - 1].wall_ms);
            max_step = std::max(max_step, std::abs(step));
            min_step = std::min(min_step, moved);
        }
    }
    std::sort(errors.begin(), errors.end());
    const double p99 = errors[size_t(0.99 * double(errors.size() - 1))];
    std::printf("clock p99 error %.3f ms, max step %.3f ms\n", p99, max_step);
    std::printf("(%zu readings, rate %.4f of real time, max error %.3f ms, largest step back %.3f ms)\n",
                readings.size(), slope, errors.back(), 0.0 - min_step);
    if (readings.back().position_ms < 15000) return fail("the position fell behind the wall clock");
    if (p99 >= 1.0 || max_step > 2.0 || min_step < 0) return fail("the clock is not smooth");
    return 0;
}
