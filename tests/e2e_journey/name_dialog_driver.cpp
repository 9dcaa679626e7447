#include "name_dialog_driver.h"

#include <chrono>
#include <cstdint>

#include "sdl_events.h"
#include "x_capture.h"

namespace journey {

namespace {

constexpr std::uint32_t kPromptPanel = 0x1A0E2C;  // the dialog's panel, under the screen's centre
constexpr std::uint32_t kField = 0x0A0612;        // the entry field, which a message has not
constexpr auto kPoll = std::chrono::milliseconds(100);
constexpr int kPollsPerMinute = 600;

void nap() { std::this_thread::sleep_for(kPoll); }

bool near_colour(std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift <= 16; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d < -4 || d > 4) return false;
    }
    return true;
}

// What the dialog shows: the panel at the screen's centre, and at the entry field's right end
// (500 logical px right of the centre, 55 below it, where a short answer draws nothing) the field
// for a prompt, the panel for a message.
enum class Shown { nothing, prompt, message };

Shown dialog_shown(unsigned long game_window, Picture& shown) {
    if (!capture_window(game_window, shown) || !near_colour(shown.rgb(shown.w / 2, shown.h / 2), kPromptPanel))
        return Shown::nothing;
    const double scale = shown.w / 1920.0;
    const std::uint32_t field = shown.rgb(static_cast<int>(shown.w / 2 + 500 * scale), static_cast<int>(shown.h / 2 + 55 * scale));
    if (near_colour(field, kField)) return Shown::prompt;
    return near_colour(field, kPromptPanel) ? Shown::message : Shown::nothing;
}

bool wait_for(unsigned long game_window, Shown what, Picture& p) {
    for (int i = 0; i < kPollsPerMinute; ++i, nap())
        if (dialog_shown(game_window, p) == what) return true;
    return false;
}

}  // namespace

bool prompt_showing(unsigned long game_window, Picture& shown) {
    return dialog_shown(game_window, shown) == Shown::prompt;
}

bool dismiss_message(unsigned long game_window, const std::string& picture) {
    Picture p;
    if (!wait_for(game_window, Shown::message, p)) return false;
    save_picture(p, picture);
    push_key(SDLK_RETURN);
    return wait_for(game_window, Shown::prompt, p);
}

NameDialogDriver::NameDialogDriver(std::string folder, std::string nickname)
    : folder_(std::move(folder)), nickname_(std::move(nickname)) {}

NameDialogDriver::~NameDialogDriver() { join(); }

void NameDialogDriver::start(unsigned long game_window) {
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
    push_key(SDLK_RETURN);
    if (!dismiss_message(game_window_, folder_ + "/message_blank.png"))
        return fail("no message on the dialog after an empty nickname, or no prompt after it");
    if (!push_text("abcdefghijklmnopq")) return fail("the prompt took no text");
    push_key(SDLK_RETURN);
    if (!dismiss_message(game_window_, folder_ + "/message_long.png"))
        return fail("no message on the dialog after a 17-character nickname, or no prompt after it");
    if (!push_text(nickname_)) return fail("the prompt took no text");
    push_key(SDLK_RETURN);
}

bool NameDialogDriver::wait_for_prompt() {
    Picture p;
    for (int i = 0; i < kPollsPerMinute; ++i, nap())
        if (prompt_showing(game_window_, p)) return save_picture(p, folder_ + "/dialog.png");
    return false;
}


}  // namespace journey
