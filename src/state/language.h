// The interface language, and the one place that turns a system code, a stored number or a text
// table's row into it and back. Every text table of the game has its rows in this order.
#pragma once
#include <string_view>

enum class Language { ja = 0, zh = 1, en = 2 };

inline constexpr int kLanguages = 3;

// "ja" Japanese, "zh" Chinese, anything else English.
inline Language language_from_code(std::string_view code) {
    if (code == "ja") return Language::ja;
    if (code == "zh") return Language::zh;
    return Language::en;
}

// The code the platform's own texts take (the inverse of language_from_code for the three).
inline const char* language_code(Language l) {
    static constexpr const char* kCodes[kLanguages] = {"ja", "zh", "en"};
    return kCodes[static_cast<int>(l)];
}

// A stored or chosen number as a language: the nearest of the three (the save file's rule for
// a number outside what it can mean).
inline Language language_from_number(double n) {
    if (!(n >= 0.5)) return Language::ja;  // also NaN
    if (n < 1.5) return Language::zh;
    return Language::en;
}

// The row of a text table.
inline int index(Language l) { return static_cast<int>(l); }
