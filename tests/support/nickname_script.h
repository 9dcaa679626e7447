// The nickname sequence that the boot's and the options' tests drive on every backend: an empty
// answer, one of 17 characters, then a name that fits; and what the game must show for it.
#pragma once
#include <string>
#include <vector>

#include "state/name_text.h"

namespace nickname_script {

inline constexpr const char* kSeventeen = "abcdefghijklmnopq";

inline std::vector<std::string> answers(const std::string& name) { return {"", kSeventeen, name}; }

// The prompt three times, and the two messages between them, in a language.
inline std::vector<std::string> prompts(int language) { return std::vector<std::string>(3, name_text[language][0]); }
inline std::vector<std::string> messages(int language) {
    const auto& t = name_text[language];
    return {t[1], std::string(t[2]) + "17" + t[3]};
}

}  // namespace nickname_script
