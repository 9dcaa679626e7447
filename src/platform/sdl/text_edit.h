// The text being entered in the modal text dialog: committed UTF-8 text with the caret at its
// end, and the input method's composition (pre-edit) shown after it until it is committed.
#pragma once
#include <string>
#include <string_view>

namespace pf::sdl {

// The dialog's rule for what a text may hold: its control characters (the C0 codes, such as a
// NUL, a tab or a line break, and DEL) are left out. The browser's text field answers by it too.
std::string without_control_characters(std::string_view utf8);

class TextEdit {
public:
    explicit TextEdit(std::string_view initial = {});

    // Appends committed text; control characters (line breaks, tabs) are left out.
    void insert(std::string_view utf8);
    // Removes the last whole character (all bytes of its UTF-8 sequence).
    void backspace();
    // The input method's pre-edit text; empty when nothing is being composed.
    void set_composition(std::string_view utf8);

    const std::string& text() const { return text_; }
    const std::string& composition() const { return composition_; }
    bool composing() const { return !composition_.empty(); }

private:
    std::string text_;
    std::string composition_;
};

}  // namespace pf::sdl
