// The modal text dialog, drawn by the game itself: a dark panel with the prompt and the entered
// text with a caret, the input method's composition underlined after it. It runs its own event
// loop and presents its own frames until it is answered.
#pragma once
#include <string>
#include <string_view>

#include "platform/types.h"

namespace pf::sdl {

class SdlBackend;

// Enter accepts the text; Escape, or closing the window (which also asks the game to quit),
// returns `initial`. While the input method composes, Enter, Escape and Backspace are its own.
std::string run_text_dialog(SdlBackend& sdl, std::string_view prompt, std::string_view initial);

struct WindowRect {
    double x, y, w, h;
};
// Where the entry field lies in window coordinates; false while the window has no size.
bool text_dialog_field(WindowRect& out);
// One frame of the dialog with an empty field and no caret, for a page whose own text field
// lies over it; the game's drawing state is left as it was.
void draw_text_dialog(std::string_view prompt, FontId f);

}  // namespace pf::sdl
