/*
 * Decodes UTF-8 one character at a time, and counts or cuts text by those characters. Each step
 * moves at least one byte, so loops over a text end even on broken input. The decoder reads the
 * byte at i unchecked, so callers must keep i below the size.
 */
#include "platform/render/utf8.h"

#include "platform/text.h"

namespace pf::render {

char32_t utf8_next(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int len;
    char32_t code, min;
    // The lead byte gives the length and the top bits; min is the smallest value that needs that
    // length. C0 AF decodes to 0x2F, below 0x80, and is refused as overlong.
    if ((b0 & 0xE0) == 0xC0) len = 2, code = b0 & 0x1F, min = 0x80;
    else if ((b0 & 0xF0) == 0xE0) len = 3, code = b0 & 0x0F, min = 0x800;
    else if ((b0 & 0xF8) == 0xF0) len = 4, code = b0 & 0x07, min = 0x10000;
    else {
        ++i;
        return kInvalidCode;
    }
    if (i + len > s.size()) {
        ++i;
        return kInvalidCode;
    }
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            // Moving one byte rather than len lets the byte that broke the sequence be read
            // afresh: E2 41 gives one invalid code, then "A".
            ++i;
            return kInvalidCode;
        }
        code = (code << 6) | (b & 0x3F);
    }
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++i;
        return kInvalidCode;
    }
    i += len;
    return code;
}

}  // namespace pf::render

namespace pf {

int utf8_length(std::string_view text) {
    int n = 0;
    for (std::size_t i = 0; i < text.size();)
        if (render::utf8_next(text, i) != render::kInvalidCode) ++n;
    return n;
}

std::string_view utf8_prefix(std::string_view text, int n) {
    if (n <= 0) return text.substr(0, 0);
    int count = 0;
    for (std::size_t i = 0; i < text.size();) {
        // Only valid characters raise the count, and the cut falls right behind the n-th one, so
        // no sequence is split.
        if (render::utf8_next(text, i) != render::kInvalidCode && ++count == n) return text.substr(0, i);
    }
    return text;
}

}  // namespace pf
