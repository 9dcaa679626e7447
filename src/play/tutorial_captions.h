// The tutorial song's eight caption windows, in song-clock milliseconds. Caption i shows while
// SHINDO lies strictly inside its window, as frame i + 8 x LANGUAGE of `game_tutorial`.
#pragma once
#include <array>
#include <vector>

#include "state/language.h"

namespace play {

struct CaptionWindow {
    double s, e;  // tutorial_s[i], tutorial_e[i]
};

inline constexpr std::array<CaptionWindow, 8> kTutorialCaptions{{
    {140, 2610},
    {2960, 5440},
    {5790, 8260},
    {8610, 16730},
    {22730, 25200},
    {25550, 32260},
    {34020, 39320},
    {39670, 43900},
}};

// The `game_tutorial` frames to show at this song clock and language, in caption order.
std::vector<int> tutorial_caption_frames(double shindo, Language language);

}  // namespace play
