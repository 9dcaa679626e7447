#include "platform/web/text_entry.h"

#include <optional>

#include "platform/draw.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/text_dialog.h"
#include "platform/sdl/text_edit.h"
#include "platform/text.h"
#include "platform/web/text_field.h"

namespace pf::web {

namespace {

struct Entry {
    bool standing = false;
    std::string prompt, initial;
    FontId font = kNone;
    bool own_font = false;
    std::optional<std::string> answer;
};

Entry& entry() {
    static Entry e;
    return e;
}

}  // namespace

std::string ask_text(std::string_view prompt, std::string_view initial) {
    Entry& e = entry();
    if (!e.standing && e.answer && e.prompt == prompt) {
        std::string answer = std::move(*e.answer);
        e.answer.reset();
        return answer;
    }
    if (!e.standing) {
        e.standing = true;
        e.answer.reset();
        e.prompt = prompt;
        e.initial = initial;
        e.font = font();
        e.own_font = e.font == kNone;
        if (e.own_font) e.font = font_add("font.ttf", 32, false);
        text_field_open(e.initial);
    }
    return std::string(initial);
}

bool text_entry_standing() { return entry().standing; }

bool text_entry_frame(sdl::SdlBackend& sdl) {
    Entry& e = entry();
    if (!e.standing) return false;
    sdl::WindowRect field;
    if (sdl::text_dialog_field(field))
        text_field_place(field.x, field.y, field.w, field.h, sdl.window_width(), sdl.window_height());
    sdl::draw_text_dialog(e.prompt, e.font);
    const FieldState state = text_field_state();
    if (state == FieldState::Open) return false;
    // Escape, like the desktop dialog's, gives back the text the dialog started with; an answer
    // keeps to the desktop dialog's rule before the game's own rules (its length) see it.
    e.answer = state == FieldState::Accepted ? sdl::without_control_characters(text_field_text()) : e.initial;
    text_field_close();
    if (e.own_font) font_delete(e.font);
    e.font = kNone;
    e.own_font = false;
    e.standing = false;
    return true;
}

void text_entry_settled() {
    Entry& e = entry();
    if (!e.standing) e.answer.reset();
}

}  // namespace pf::web
