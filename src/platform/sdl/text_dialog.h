// The nickname prompt in a window, drawn by the game itself: a dark panel with the prompt and the
// entered text with a caret, the input method's composition underlined after it. It runs a frame
// at a time in the frame loop, taking the window's events itself while it stands.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/backend.h"
#include "platform/sdl/text_edit.h"
#include "platform/types.h"

namespace pf::sdl {

class SdlCore;

class TextDialog {
public:
    void open(const DialogRequest& request);
    // One frame: the events that came since the last, then the drawing. Enter accepts the text
    // (the answer); Escape gives back the initial text. While the input method composes, Enter,
    // Escape and Backspace are its own.
    // Closing the window asks the game to quit and leaves the dialog standing.
    std::optional<std::string> frame(SdlCore& sdl);

private:
    void close(SdlCore& sdl);

    DialogRequest request_;
    TextEdit edit_;
    FontId font_ = kNone;
    bool own_font_ = false;
};

struct WindowRect {
    double x, y, w, h;
};
// Where the entry field lies in window coordinates; false while the window has no size.
bool text_dialog_field(WindowRect& out);
// One frame of the dialog with an empty field and no caret, for a page whose own text field
// lies over it; the game's drawing state is left as it was.
void draw_text_dialog(std::string_view prompt, FontId f);

}  // namespace pf::sdl
