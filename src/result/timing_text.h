// The texts of the play's timing on the result screen, by language (0 Japanese, 1 Chinese,
// 2 English): the heading, the early and late counts, the median, and the advice to move the
// offset (late: raise it; early: lower it), and what a touch on the box does with it.
#pragma once
#include <string>

#include "draw/helpers.h"
#include "state/language.h"

namespace timing_text {

inline constexpr const char* heading[3] = {"タイミング", "击打时机", "TIMING"};
inline constexpr const char* early[3] = {"早い ", "偏早 ", "EARLY "};
inline constexpr const char* late[3] = {"遅い ", "偏晚 ", "LATE "};
inline constexpr const char* median[3] = {"中央値 ", "中位数 ", "MEDIAN "};
inline constexpr const char* advice_late[3] = {"遅れ気味 — OFFSETを", "击打偏晚 — 将OFFSET调整", "Hits run late — move OFFSET by "};
inline constexpr const char* advice_early[3] = {"早め気味 — OFFSETを", "击打偏早 — 将OFFSET调整", "Hits run early — move OFFSET by "};
inline constexpr const char* advice_end[3] = {"ずらしましょう", "", ""};

inline constexpr const char* apply_hint[3] = {"タッチで反映します", "點擊此處即可套用", "Tap here to apply it"};
inline constexpr const char* applied[3] = {"OFFSETを", "OFFSET已設為 ", "OFFSET set to "};
inline constexpr const char* applied_end[3] = {"にしました", "", ""};
inline constexpr const char* undo_hint[3] = {"もう一度タッチで元に戻します", "再次點擊即可還原", "Tap again to undo"};

inline std::string advice_line(double advice_ms, Language language) {
    const int l = index(language);
    return std::string(advice_ms > 0 ? advice_late[l] : advice_early[l]) + ::signed_ms(advice_ms) + advice_end[l];
}

// The offset as the applied advice left it.
inline std::string applied_line(double offset_ms, Language language) {
    const int l = index(language);
    return std::string(applied[l]) + ::signed_ms(offset_ms) + applied_end[l];
}

}  // namespace timing_text
