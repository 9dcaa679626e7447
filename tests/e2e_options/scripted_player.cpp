/*
 * Plays a queue of steps against the running game, with one look at the current step per frame.
 * Taps, drags and screenshot holds are built from the same kind of step, whose condition may push
 * SDL mouse events or record results as it is looked at. Values that must outlast one look, such
 * as the pressed point, sit behind shared pointers held by the step lambdas. The player object
 * drives the queue and quits the game once it has finished or failed.
 */
#include "scripted_player.h"

#include <SDL.h>

#include <cstdio>
#include <memory>

#include "platform/render/frame.h"

namespace {

// Frames a press is held before its release: longer than one frame, so the armed buttons see
// the press and the release in different frames, as from a real finger.
constexpr int kHoldFrames = 3;

void push_button(Uint32 type, LogicalPoint p) {
    // The letterbox mapping is affine: two mapped points give its inverse.
    double ax = 0, ay = 0, bx = 0, by = 0;
    pf::render::window_to_logical(0, 0, ax, ay);
    pf::render::window_to_logical(1, 1, bx, by);
    // ax is the logical position of window pixel 0 and bx - ax the logical size of one pixel: with
    // ax 0 and bx 2, logical x 600 becomes pixel 300.
    const int wx = static_cast<int>(SDL_lround((p.x - ax) / (bx - ax)));
    const int wy = static_cast<int>(SDL_lround((p.y - ay) / (by - ay)));
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = window ? SDL_GetWindowID(window) : 0;
        // The motion has to carry the held left button, as it does in a real drag.
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = wx;
        e.motion.y = wy;
    } else {
        e.button.windowID = window ? SDL_GetWindowID(window) : 0;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = wx;
        e.button.y = wy;
    }
    if (SDL_PushEvent(&e) != 1) std::fprintf(stderr, "scripted player: SDL_PushEvent: %s\n", SDL_GetError());
}

}  // namespace

void push_mouse_down(LogicalPoint p) { push_button(SDL_MOUSEBUTTONDOWN, p); }
void push_mouse_move(LogicalPoint p) { push_button(SDL_MOUSEMOTION, p); }
void push_mouse_up(LogicalPoint p) { push_button(SDL_MOUSEBUTTONUP, p); }

void Journey::then(std::string what, Condition done, std::uint64_t limit) {
    steps_.push_back({std::move(what), std::move(done), limit});
}

void Journey::check(std::string what, Condition ok) {
    // The step ends either way; a failure is kept by fail(), which stops the queue. The lambda
    // captures this, so the Journey must stay where it is once steps are queued.
    steps_.push_back({what, [this, what, ok = std::move(ok)] {
                          if (ok())
                              passed_.push_back(what);
                          else
                              fail("check failed: " + what);
                          return true;
                      },
                      1});
}

void Journey::note(std::string text) {
    steps_.push_back({"note", [this, text = std::move(text)] {
                          passed_.push_back(text);
                          return true;
                      },
                      1});
}

void Journey::wait(std::uint64_t frames) {
    auto left = std::make_shared<std::uint64_t>(0);
    // The look that raises the counter to frames ends the step, so wait(3) takes three frames and
    // wait(0) still takes one.
    steps_.push_back({"wait " + std::to_string(frames) + " frames", [left, frames] { return ++*left >= frames; },
                      frames + 1});
}

void Journey::tap(std::string what, Where at) {
    // The release reuses this point even if the target has moved meanwhile. It comes kHoldFrames +
    // 1 = 4 frames after the press, as the press step takes a frame of its own.
    auto point = std::make_shared<LogicalPoint>();
    then("press: " + what, [point, at] {
        *point = at();
        push_mouse_down(*point);
        return true;
    });
    wait(kHoldFrames);
    then("release: " + what, [point] {
        push_mouse_up(*point);
        return true;
    });
    wait(1);  // the release is sampled in the next frame
}

void Journey::drag(std::string what, Where from, double dy, int frames) {
    auto point = std::make_shared<LogicalPoint>();
    auto moved = std::make_shared<int>(0);
    then("press: " + what, [point, from] {
        *point = from();
        push_mouse_down(*point);
        return true;
    });
    wait(1);
    then(
        "move: " + what,
        [point, moved, dy, frames] {
            // With dy -420 over 12 frames, each look moves the point by -35.
            point->y += dy / frames;
            push_mouse_move(*point);
            return ++*moved >= frames;
        },
        frames + 1);
    wait(2);  // resting on the last point leaves no fling behind
    then("release: " + what, [point] {
        push_mouse_up(*point);
        return true;
    });
    wait(1);
}

void Journey::hold_for_shot(std::string what, std::uint64_t shot, Condition state) {
    // frame_count() is the number of frames already run, so frame `shot` runs while it is shot - 1.
    auto looked = std::make_shared<bool>(false);
    auto from = std::make_shared<std::uint64_t>(0);
    then(
        "hold for the shot: " + what,
        [this, what, shot, state, looked, from] {
            const std::uint64_t now = pf::world().frame_count();
            if (*from == 0) *from = now + 1;
            if (now + 1 < shot) return false;
            if (now + 1 == shot) {
                *looked = true;
                if (!state()) fail("not in place for the screenshot at frame " + std::to_string(shot) + ": " + what);
                // False even when the state holds, so that the step stays current until the frame
                // of the shot is over.
                return false;
            }
            if (!*looked) fail("reached too late for the screenshot at frame " + std::to_string(shot) + ": " + what);
            passed_.push_back("screenshot at frame " + std::to_string(shot) + ": " + what + " (reached at frame " +
                              std::to_string(*from) + ")");
            return true;
        },
        shot + 1);
}

void Journey::frame() {
    if (failed() || finished()) return;
    // This reference points into steps_, so a condition must not queue further steps while it
    // runs.
    Step& step = steps_[next_];
    if (step.done()) {
        ++next_;
        step_frames_ = 0;
        return;
    }
    // The condition is looked at before the count is raised, so a limit of 1 allows two looks and
    // fails after the second.
    if (++step_frames_ > step.limit)
        fail("\"" + step.what + "\" did not happen within " + std::to_string(step.limit) + " frames");
}

void Journey::fail(const std::string& why) {
    // Only the first reason is kept, with the frame and screen at which it arose.
    if (failed()) return;
    failure_ = why + " (frame " + std::to_string(pf::world().frame_count()) + ", screen " +
               std::to_string(pf::world().screen()) + ")";
}

void ScriptedPlayer::on_step_begin() {
    journey_.frame();
    if (journey_.failed() || journey_.finished()) pf::world().quit();
}
