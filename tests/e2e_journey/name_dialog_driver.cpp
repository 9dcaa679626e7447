/*
 * Runs a thread that answers the nickname prompt while the game's own thread keeps drawing it. The
 * thread polls captures of the game window until the prompt's colour shows, then sends each
 * scripted answer as SDL events. After each answer but the last it waits for a message box and
 * closes it before typing again. A failed step stores its reason under the mutex and quits the
 * game, so the caller should join before reading the result.
 */
#include "name_dialog_driver.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "../support/nickname_script.h"

#include "sdl_events.h"
#include "x_capture.h"

namespace journey {

namespace {

constexpr std::uint32_t kPromptPanel = 0x1A0E2C;  // the prompt's panel, under the screen's centre
constexpr auto kPoll = std::chrono::milliseconds(100);
constexpr int kPollsPerMinute = 600;

void nap() { std::this_thread::sleep_for(kPoll); }

// Compares channel by channel with a tolerance of 4: against 0x1A, a channel of 0x1E still matches
// and 0x1F does not.
bool near_colour(std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift <= 16; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d < -4 || d > 4) return false;
    }
    return true;
}

// Windows titled like the game other than the game's own: its message boxes.
std::vector<unsigned long> other_game_titled_windows(unsigned long game_window) {
    std::vector<unsigned long> out = viewable_windows_named("Tessoria");
    std::erase(out, game_window);
    return out;
}

}  // namespace

bool prompt_showing(unsigned long game_window, Picture& shown) {
    // The capture must come first, since it fills the size that the centre pixel is looked up by.
    return capture_window(game_window, shown) && near_colour(shown.rgb(shown.w / 2, shown.h / 2), kPromptPanel);
}

bool close_message_box(unsigned long game_window, const std::string& picture) {
    std::vector<unsigned long> boxes;
    for (int i = 0; i < kPollsPerMinute && boxes.empty(); ++i, nap()) boxes = other_game_titled_windows(game_window);
    if (boxes.empty()) return false;
    if (!picture.empty()) {
        nap();  // drawn once it is mapped
        Picture p;
        if (capture_window(boxes.front(), p)) save_picture(p, picture);
    }
    const std::string key = "xdotool key --window " + std::to_string(boxes.front()) + " Return >/dev/null 2>&1";
    for (int i = 0; i < kPollsPerMinute; ++i, nap()) {
        // Return is sent at polls 0, 10, 20 and so on, about once a second. A failed send skips
        // this poll's check, and the next poll looks again without sending.
        if (i % 10 == 0 && std::system(key.c_str()) != 0) continue;
        if (other_game_titled_windows(game_window).empty()) return true;
    }
    return false;
}

NameDialogDriver::NameDialogDriver(std::string folder, std::string nickname)
    : folder_(std::move(folder)), nickname_(std::move(nickname)) {}

// Destroying a std::thread that is still joinable would end the program.
NameDialogDriver::~NameDialogDriver() { join(); }

void NameDialogDriver::start(unsigned long game_window) {
    // Set before the thread exists, so run() can read it without the lock.
    game_window_ = game_window;
    thread_ = std::thread([this] { run(); });
}

void NameDialogDriver::join() {
    if (thread_.joinable()) thread_.join();
}

std::string NameDialogDriver::error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

void NameDialogDriver::fail(const std::string& why) {
    {
        std::lock_guard lock(mutex_);
        error_ = why;
    }
    // Closing the window ends the prompt and the program.
    push_quit();
}

void NameDialogDriver::run() {
    if (!wait_for_prompt()) return fail("the nickname prompt did not show in the game window");
    // The pictures of the message boxes that refuse the script's answers, in its order.
    static constexpr const char* kRefused[] = {"message_blank.png", "message_long.png"};
    const std::vector<std::string> answers = nickname_script::answers(nickname_);
    for (std::size_t i = 0; i < answers.size(); ++i) {
        // An empty answer sends no text, just the Return below.
        if (!answers[i].empty() && !push_text(answers[i])) return fail("the prompt took no text");
        push_key(SDLK_RETURN);
        // The last answer is the nickname itself, which brings no message box to wait for.
        if (i + 1 == answers.size()) break;
        if (!close_message_box(game_window_, folder_ + "/" + kRefused[i]))
            return fail("no message box after the nickname \"" + answers[i] + "\"");
    }
}

bool NameDialogDriver::wait_for_prompt() {
    Picture p;
    for (int i = 0; i < kPollsPerMinute; ++i, nap())
        if (prompt_showing(game_window_, p)) return save_picture(p, folder_ + "/dialog.png");
    return false;
}


}  // namespace journey
