/*
 * Holds text that changes only at its end, with initial text and insertions passing through one
 * control character filter; the composition is kept apart, unfiltered, and replaced whole.
 */
#include "platform/sdl/text_edit.h"

namespace pf::sdl {

std::string without_control_characters(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes of multi-byte UTF-8 sequences are 0x80 or above, so this test cannot split a
        // character.
        if (byte < 0x20 || byte == 0x7f) continue;
        out += c;
    }
    return out;
}

TextEdit::TextEdit(std::string_view initial) { insert(initial); }

void TextEdit::insert(std::string_view utf8) { text_ += without_control_characters(utf8); }

void TextEdit::backspace() {
    // Continuation bytes are 10xxxxxx: drop them and then the lead byte before them.
    while (!text_.empty()) {
        const auto byte = static_cast<unsigned char>(text_.back());
        text_.pop_back();
        if ((byte & 0xC0) != 0x80) break;
    }
}

void TextEdit::set_composition(std::string_view utf8) { composition_.assign(utf8); }

}  // namespace pf::sdl
