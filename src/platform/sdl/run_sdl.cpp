// The game's frame loop in a real window: one driven frame (frame_driver.h) per tick at 60 ticks
// per second, paced by vsync or by the frame limiter.
#include <cstdio>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/frame_driver.h"
#include "platform/render/frame.h"
#include "platform/sdl/process_stats.h"
#include "platform/sdl/run_options.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/system.h"

namespace pf {

namespace {

constexpr std::uint64_t kMemoryReportFrame = 2 * kLogicFps;

// Screenshots are read back in the frame loop but encoded on threads of their own: writing a
// PNG takes a few hundred milliseconds, and a stalled loop would make the song clock jump over
// notes in the very run being recorded.
class ScreenshotWriter {
public:
    ~ScreenshotWriter() {
        for (std::thread& t : writers_) t.join();
    }

    void save(const std::string& path) {
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        if (!render::read_pixels(rgba, w, h)) return log("cannot save the screenshot " + path);
        writers_.emplace_back([path, w, h, rgba = std::move(rgba)] {
            if (!render::save_png(path, rgba, w, h)) log("cannot save the screenshot " + path);
        });
    }

private:
    std::vector<std::thread> writers_;
};

// What TESSORIA_STARTUP_LOG prints: the time to the first frame, the resident memory after two
// seconds and, at the end, the frame rate achieved and where the time of a frame went.
class RunLog {
public:
    RunLog(sdl::SdlBackend& sdl, bool on) : sdl_(sdl), on_(on) {}

    void frame_shown(std::uint64_t frame, double work_ms, double present_ms) {
        work_ms_ += work_ms;
        present_ms_ += present_ms;
        if (frame == 1) first_frame_ms_ = sdl_.now_ms();
        if (on_ && frame == 1)
            std::fprintf(stderr, "startup %.0f ms to first frame, paced by %s\n", sdl::process_age_ms(),
                         sdl_.paced_by_vsync() ? "vsync" : "the frame limiter");
        if (on_ && frame == kMemoryReportFrame)
            std::fprintf(stderr, "resident %ld kB after %llu frames\n", sdl::resident_kb(),
                         static_cast<unsigned long long>(frame));
    }

    void finished(std::uint64_t frames) const {
        if (!on_ || frames < 2) return;
        const double seconds = (sdl_.now_ms() - first_frame_ms_) / 1000;
        std::fprintf(stderr,
                     "%llu frames in %.2f s (%.2f per second), %d resynchronisations; per frame %.2f ms of "
                     "work and %.2f ms presenting\n",
                     static_cast<unsigned long long>(frames - 1), seconds, (frames - 1) / seconds,
                     sdl_.pacer_resyncs(), work_ms_ / frames, present_ms_ / frames);
    }

private:
    sdl::SdlBackend& sdl_;
    bool on_;
    double first_frame_ms_ = 0, work_ms_ = 0, present_ms_ = 0;
};

void run_frames(sdl::SdlBackend& sdl, const sdl::RunOptions& options) {
    RunLog run_log(sdl, options.startup_log);
    ScreenshotWriter screenshots;
    std::uint64_t frames = 0;
    while (!sdl.quit_requested() && !world().quitting()) {
        const double start = sdl.now_ms();
        // Through the running backend: a real-window test may stand between the game and it.
        if (drive_frame(backend()) == FrameEnd::quit) break;
        const double work = sdl.now_ms() - start;
        ++frames;
        // Read back before presenting: afterwards the back buffer's content is undefined.
        if (const std::string shot = sdl::screenshot_file(options, frames); !shot.empty()) screenshots.save(shot);
        sdl.present();
        run_log.frame_shown(frames, work, sdl.now_ms() - start - work);
        if (options.quit_after != 0 && frames >= options.quit_after) break;
        sdl.pace();
    }
    run_log.finished(frames);
}

}  // namespace

int run_sdl(const GameSetup& setup) {
    const sdl::RunOptions options = sdl::run_options_from_env();
    sdl::SdlBackend sdl;
    if (!sdl.open(setup.title)) return 1;
    set_backend(&sdl);
    if (!audio::open_device()) log("no audio device could be opened; the game runs silent");

    world().install(setup);
    world().start(setup.first_screen);
    run_frames(sdl, options);

    // The objects go first: they may still hold streams, fonts and images.
    reset_world();
    audio::close();
    sdl.close();
    set_backend(nullptr);
    return 0;
}

}  // namespace pf
