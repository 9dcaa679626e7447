// Where the controls of each item's panel lie. Every control is a button image drawn from its
// rectangle's top-left corner; x is given from the screen's centre c = W / 2.
#pragma once
#include <span>

#include "options/option_texts.h"

struct OptionControl {
    double left, top, width, height;  // left relative to c
    const char* image;
};

namespace option_layout {
inline constexpr double kTop = 360, kHeight = 120;

inline constexpr OptionControl kThree[] = {{-660, kTop, 360, kHeight, "option_button_l"},
                                           {-180, kTop, 360, kHeight, "option_button_l"},
                                           {300, kTop, 360, kHeight, "option_button_l"}};
inline constexpr OptionControl kChange[] = {{-180, kTop, 360, kHeight, "option_button_l"}};
inline constexpr OptionControl kMinusPlus[] = {{-600, kTop, 120, kHeight, "option_button_s"},
                                               {480, kTop, 120, kHeight, "option_button_s"}};
inline constexpr OptionControl kOffset[] = {{-600, kTop, 120, kHeight, "option_button_s"},
                                            {480, kTop, 120, kHeight, "option_button_s"},
                                            {690, kTop, 240, kHeight, "option_button_m"},
                                            // The calibration screen's button, under the unit line.
                                            {-180, 620, 360, kHeight, "option_button_l"}};
inline constexpr OptionControl kOffOn[] = {{-420, kTop, 360, kHeight, "option_button_l"},
                                           {60, kTop, 360, kHeight, "option_button_l"}};
inline constexpr OptionControl kDelete[] = {{-180, 640, 360, 120, "option_button_r"}};

// Frames an item must have been open before its delete button answers.
inline constexpr double kDeleteLiveAfter = 300;
}  // namespace option_layout

// The controls of an item (none for the player data page).
inline std::span<const OptionControl> item_controls(int item) {
    using namespace option_layout;
    switch (item) {
        case 0: case 7: return kThree;
        case 1: return kChange;
        case 2: case 4: case kMusicVolumeItem: case kNoteVolumeItem: case kScreenVolumeItem: return kMinusPlus;
        case 3: return kOffset;
        case 5: case 6: case kHighResItem: case kNoteSoundsItem: case kVibrationItem: return kOffOn;
        case 9: return kDelete;
        default: return {};
    }
}
