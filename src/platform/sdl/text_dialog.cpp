/*
 * Runs a text prompt inside the game's frame loop. open() copies the request, seeds the edit and
 * starts SDL text input; frame() then feeds queued events to the edit, draws once, and returns a
 * string only when a key has ended the dialog, closing it first. Drawing borrows the game's global
 * drawing state and puts it back. One layout serves both the drawing and the field position
 * reported in window coordinates, so the two agree.
 */
#include "platform/sdl/text_dialog.h"

#include <SDL.h>

#include "platform/draw.h"
#include "platform/render/frame.h"
#include "platform/sdl/sdl_core.h"
#include "platform/sdl/text_edit.h"
#include "platform/text.h"
#include "platform/window.h"

namespace pf::sdl {

namespace {

constexpr Rgb kVeil{10, 6, 18};
constexpr Rgb kPanel{26, 14, 44};
constexpr Rgb kPanelEdge{160, 64, 255};
constexpr Rgb kField{10, 6, 18};
constexpr Rgb kFieldEdge{64, 224, 255};
constexpr double kPanelW = 1200, kPanelH = 320;
// The caret starts 2 past the text and is 3 wide, so it fits in kCaretRoom.
constexpr double kFieldInset = 60, kFieldTop = 170, kFieldH = 90, kTextPad = 20, kCaretRoom = 8;
constexpr Uint32 kCaretBlinkMs = 500;

enum class Outcome { Open, Accepted, Dismissed };

// Everything the game's drawing state holds that the dialog changes.
struct SavedDrawState {
    // The constructor reads the current state and the destructor writes it back, so an instance
    // must outlive the drawing it guards.
    SavedDrawState()
        : font_(font()), color_(color()), alpha_(alpha()), halign_(halign()), valign_(valign()), blend_(blend()) {}
    ~SavedDrawState() {
        set_font(font_);
        set_color(color_);
        set_alpha(alpha_);
        set_halign(halign_);
        set_valign(valign_);
        set_blend(blend_);
    }
    FontId font_;
    Rgb color_;
    double alpha_;
    HAlign halign_;
    VAlign valign_;
    Blend blend_;
};

void fill_rect(double x, double y, double w, double h, Rgb c) {
    strip_begin(kNone, 0);
    strip_vertex(x, y, 0, 0, c);
    strip_vertex(x + w, y, 1, 0, c);
    strip_vertex(x, y + h, 0, 1, c);
    strip_vertex(x + w, y + h, 1, 1, c);
    strip_end();
}

void frame_rect(double x, double y, double w, double h, double t, Rgb c) {
    // The bars lie inside the rectangle, so a frame does not widen the area it surrounds.
    fill_rect(x, y, w, t, c);
    fill_rect(x, y + h - t, w, t, c);
    fill_rect(x, y, t, h, c);
    fill_rect(x + w - t, y, t, h, c);
}

// The text as shown: "#" would break the line in drawn text, so it shows as its full-width form.
std::string shown(std::string_view text) {
    // For display only: the edit keeps its "#". Comparing single bytes works because UTF-8 uses no
    // ASCII byte inside a longer sequence.
    std::string out;
    for (const char c : text) {
        if (c == '#')
            out += "\xEF\xBC\x83";  // ＃
        else
            out += c;
    }
    return out;
}

// Drops whole characters from the front of `committed` (then of `composing`) until both fit.
void fit_tail(std::string& committed, std::string& composing, double width) {
    // Cutting from the front keeps the end of the text, where the caret stands, in view. The
    // emptiness test ends the loop even if nothing fits.
    while (text_width(committed + composing) > width && !(committed.empty() && composing.empty())) {
        std::string& s = committed.empty() ? composing : committed;
        s.erase(0, utf8_prefix(s, 1).size());
    }
}

struct Layout {
    double panel_x, panel_y, field_x, field_y, field_w;
};

Layout layout() {
    // On a 1920 by 1080 logical screen the panel starts at (360, 380) and the field at (420, 550),
    // 1080 wide.
    const double px = (screen_w() - kPanelW) / 2, py = (screen_h() - kPanelH) / 2;
    return {px, py, px + kFieldInset, py + kFieldTop, kPanelW - 2 * kFieldInset};
}

void draw_dialog(std::string_view prompt, const TextEdit& edit, FontId f, bool caret) {
    const Layout l = layout();
    render::frame_begin();
    set_blend(Blend::Normal);
    fill_rect(0, 0, screen_w(), screen_h(), kVeil);
    fill_rect(l.panel_x, l.panel_y, kPanelW, kPanelH, kPanel);
    frame_rect(l.panel_x, l.panel_y, kPanelW, kPanelH, 3, kPanelEdge);
    fill_rect(l.field_x, l.field_y, l.field_w, kFieldH, kField);
    frame_rect(l.field_x, l.field_y, l.field_w, kFieldH, 2, kFieldEdge);

    set_font(f);
    set_color(kWhite);
    set_alpha(1);
    set_halign(HAlign::Center);
    set_valign(VAlign::Middle);
    draw_text(screen_w() / 2.0, l.panel_y + 90, prompt);

    // These are copies, so trimming them leaves the edit's text whole.
    std::string committed = shown(edit.text()), composing = shown(edit.composition());
    fit_tail(committed, composing, l.field_w - 2 * kTextPad - kCaretRoom);
    const double tx = l.field_x + kTextPad, ty = l.field_y + kFieldH / 2;
    set_halign(HAlign::Left);
    draw_text(tx, ty, committed);
    const double cx = tx + text_width(committed);
    const double line_h = f == kNone ? 32 : text_height("M");
    if (!composing.empty()) {
        set_color(kFieldEdge);
        draw_text(cx, ty, composing);
        fill_rect(cx, ty + line_h / 2 + 2, text_width(composing), 3, kFieldEdge);
    }
    // Shown in even half seconds: at 1200 ms the quotient is 2 and the caret shows, at 1700 ms it
    // is 3 and it does not.
    if (caret && (SDL_GetTicks() / kCaretBlinkMs) % 2 == 0)
        fill_rect(cx + text_width(composing) + 2, ty - line_h / 2, 3, line_h, kWhite);
    render::overlay_begin();
    render::frame_end();
}

// Where the input method should place its candidate list: under the entry field.
void place_candidates() {
    WindowRect field;
    // Without a usable mapping the input method keeps the rectangle it had.
    if (!text_dialog_field(field)) return;
    SDL_Rect r;
    r.x = static_cast<int>(field.x);
    r.y = static_cast<int>(field.y);
    r.w = static_cast<int>(field.w);
    r.h = static_cast<int>(field.h);
    SDL_SetTextInputRect(&r);
}

Outcome on_key(const SDL_KeyboardEvent& k, TextEdit& edit) {
    // Otherwise the Enter that commits a composition could also accept the dialog.
    if (edit.composing()) return Outcome::Open;
    switch (k.keysym.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Outcome::Accepted;
        case SDLK_ESCAPE:
        // Android's back button arrives as this key.
        case SDLK_AC_BACK: return Outcome::Dismissed;
        case SDLK_BACKSPACE: edit.backspace(); break;
        case SDLK_v:
            if ((k.keysym.mod & KMOD_CTRL) && SDL_HasClipboardText()) {
                char* clip = SDL_GetClipboardText();
                // insert() appends a filtered copy, so the clipboard string, which SDL leaves to
                // the caller to free, can go right after. Pasted lines run together, as their
                // breaks are dropped.
                edit.insert(clip);
                SDL_free(clip);
            }
            break;
        default: break;
    }
    return Outcome::Open;
}

}  // namespace

// The letterbox mapping is affine, so two mapped points give its inverse.
bool text_dialog_field(WindowRect& out) {
    double ax = 0, ay = 0, bx = 0, by = 0;
    render::window_to_logical(0, 0, ax, ay);
    render::window_to_logical(1, 1, bx, by);
    // Equal coordinates mean no scale, and the division below would be by zero.
    if (bx == ax || by == ay) return false;
    const Layout l = layout();
    // If window point (1, 1) lies at logical (2, 2) and the origin at (0, 0), a field at x 420,
    // 1080 wide, comes out at 210, 540 wide.
    out = {(l.field_x - ax) / (bx - ax), (l.field_y - ay) / (by - ay), l.field_w / (bx - ax), kFieldH / (by - ay)};
    return true;
}

void draw_text_dialog(std::string_view prompt, FontId f) {
    const SavedDrawState saved;
    draw_dialog(prompt, TextEdit{}, f, false);
}

void TextDialog::open(const DialogRequest& request) {
    request_ = request;
    edit_ = TextEdit(request.initial);
    font_ = font();
    // Marks whether close() must delete the font: one the game had already set is only borrowed.
    own_font_ = font_ == kNone;
    if (own_font_) font_ = font_add("font.ttf", 32, false);
    place_candidates();
    // Compositions longer than a plain editing event holds (32 bytes, ten kana) come whole.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    SDL_StartTextInput();
}

void TextDialog::close(SdlCore& sdl) {
    SDL_StopTextInput();
    // Clicks and keys made in the dialog were for it, not for the screen below.
    sdl.drop_input_latches();
    if (own_font_) font_delete(font_);
    font_ = kNone;
    own_font_ = false;
}

std::optional<std::string> TextDialog::frame(SdlCore& sdl) {
    Outcome outcome = Outcome::Open;
    StampedEvent stamped;
    // poll_event() comes last, so once a key decides or a quit is requested no further event is
    // taken from the queue and lost.
    while (outcome == Outcome::Open && !sdl.quit_requested() && sdl.poll_event(stamped)) {
        SDL_Event& e = stamped.event;
        if (sdl.handle_event(e, false, stamped.ms)) continue;
        if (e.type == SDL_TEXTINPUT) {
            // The committed text replaces the composition; left in place, it would show twice and
            // keep on_key() ignoring Enter.
            edit_.set_composition("");
            edit_.insert(e.text.text);
        } else if (e.type == SDL_TEXTEDITING) {
            edit_.set_composition(e.edit.text);
        } else if (e.type == SDL_TEXTEDITING_EXT) {
            edit_.set_composition(e.editExt.text ? e.editExt.text : "");
            // SDL allocates the extended event's text for the receiver to free; set_composition()
            // has copied it by now.
            SDL_free(e.editExt.text);
        } else if (e.type == SDL_KEYDOWN) {
            outcome = on_key(e.key, edit_);
        }
    }
    {
        // The inner scope restores the game's font before close() may delete the dialog's own.
        const SavedDrawState saved;
        draw_dialog(request_.text, edit_, font_, true);
    }
    if (outcome == Outcome::Open) return std::nullopt;
    close(sdl);
    // Dismissal returns the initial text exactly as given, while accepted text has lost its
    // control characters. An accepted empty string still counts as an answer, unlike nullopt.
    return outcome == Outcome::Accepted ? edit_.text() : request_.initial;
}

}  // namespace pf::sdl
