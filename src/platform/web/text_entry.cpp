#include "platform/web/text_entry.h"

#include "platform/draw.h"
#include "platform/sdl/sdl_core.h"
#include "platform/sdl/text_dialog.h"
#include "platform/sdl/text_edit.h"
#include "platform/text.h"
#include "platform/web/page_message.h"
#include "platform/web/text_field.h"

namespace pf::web {

namespace {

struct Entry {
    DialogRequest request;
    FontId font = kNone;
    bool own_font = false;
};

Entry& entry() {
    static Entry e;
    return e;
}

}  // namespace

void text_entry_open(const DialogRequest& request) {
    Entry& e = entry();
    e.request = request;
    if (request.kind == DialogRequest::Kind::message) return show_page_message(request.text);
    e.font = font();
    e.own_font = e.font == kNone;
    if (e.own_font) e.font = font_add("font.ttf", 32, false);
    text_field_open(request.initial);
}

std::optional<std::string> text_entry_frame(sdl::SdlCore& sdl) {
    Entry& e = entry();
    if (e.request.kind == DialogRequest::Kind::message) return std::string();
    // The page's events that are not the field's (the canvas's) are the dialog's: none of them
    // reaches the game.
    sdl::StampedEvent stamped;
    while (!sdl.quit_requested() && sdl.poll_event(stamped)) sdl.handle_event(stamped.event, false, stamped.ms);
    sdl::WindowRect field;
    if (sdl::text_dialog_field(field))
        text_field_place(field.x, field.y, field.w, field.h, sdl.window_width(), sdl.window_height());
    sdl::draw_text_dialog(e.request.text, e.font);
    const FieldState state = text_field_state();
    if (state == FieldState::Open) return std::nullopt;
    // Escape, like the desktop dialog's, gives back the text the dialog started with; an answer
    // keeps to the desktop dialog's rule before the game's own rules (its length) see it.
    std::string answer = state == FieldState::Accepted ? sdl::without_control_characters(text_field_text())
                                                       : e.request.initial;
    text_field_close();
    sdl.drop_input_latches();
    if (e.own_font) font_delete(e.font);
    e.font = kNone;
    e.own_font = false;
    return answer;
}

}  // namespace pf::web
