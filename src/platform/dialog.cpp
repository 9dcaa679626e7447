#include "platform/dialog.h"

#include <deque>
#include <iostream>

#include "platform/backend.h"
#include "platform/system.h"

namespace pf {

namespace {

struct Dialogs {
    std::deque<DialogRequest> waiting;  // the front one stands
    bool front_open = false;
    std::optional<std::string> answer;
};

Dialogs& dialogs() {
    static Dialogs d;
    return d;
}

}  // namespace

void ask_text(std::string_view prompt, std::string_view initial) {
    Dialogs& d = dialogs();
    d.answer.reset();
    d.waiting.push_back({DialogRequest::Kind::text, std::string(prompt), std::string(initial)});
}

void show_dialog_message(std::string_view text) {
    // Printed as well, as every message box of the game is.
    std::cerr << "tessoria: " << text << '\n';
    dialogs().waiting.push_back({DialogRequest::Kind::message, std::string(text), {}});
}

std::optional<std::string> text_answer() {
    Dialogs& d = dialogs();
    std::optional<std::string> out = std::move(d.answer);
    d.answer.reset();
    return out;
}

bool dialog_standing() { return !dialogs().waiting.empty(); }

void dialog_frame(Backend& b) {
    Dialogs& d = dialogs();
    if (d.waiting.empty()) return;
    if (!d.front_open) {
        b.dialog_open(d.waiting.front());
        d.front_open = true;
    }
    std::optional<std::string> answer = b.dialog_frame();
    if (!answer) return;
    const bool message = d.waiting.front().kind == DialogRequest::Kind::message;
    if (!message) d.answer = std::move(answer);
    d.waiting.pop_front();
    d.front_open = false;
    // The prompt asked again after a message stands in the frame the message went: the screen
    // below does not show between them.
    if (message && !d.waiting.empty()) dialog_frame(b);
}

void dialog_reset() { dialogs() = Dialogs{}; }

}  // namespace pf
