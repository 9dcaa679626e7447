// UTF-8 decoding for text drawing and counting. Bytes that do not form a character (stray
// continuation bytes, truncated or overlong sequences, surrogates, values past U+10FFFF) are
// skipped one at a time and are not characters.
#pragma once
#include <cstddef>
#include <string_view>

namespace pf::render {

inline constexpr char32_t kInvalidCode = 0xFFFFFFFF;

// The character starting at byte `i`, advancing `i` past it; kInvalidCode (and one byte) for a
// byte that starts no character.
char32_t utf8_next(std::string_view s, std::size_t& i);

}  // namespace pf::render
