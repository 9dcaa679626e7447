// The tutorial's eight captions in the three languages, in the order the tutorial song shows
// them: each has a headline and a second line.
#pragma once
#include <array>
#include <string>

namespace content::art {

struct Caption {
    std::string head, body;
};

// captions()[language][i]: language 0 Japanese, 1 Chinese, 2 English; i the caption window.
const std::array<std::array<Caption, 8>, 3>& captions();

}  // namespace content::art
