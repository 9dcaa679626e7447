// The nickname dialog's texts by language (0 Japanese, 1 Chinese, 2 English) and message:
// 0 the prompt, 1 an empty name, 2 and 3 a name too long, around its length in characters.
// The boot screen and the options screen's nickname change use the same table.
#pragma once
#include <string_view>

#include "platform/text.h"

inline constexpr const char* name_text[3][4] = {
    {"ニックネームを入力してください", "空っぽはダメだよ！", "ちょっと長すぎない？ ", " 文字から 16 文字以内に直して！"},
    {"请输入你的昵称", "留空可不行哦~", "是不是有点太长了？请从 ", " 个字减少到 16 字以内吧！"},
    {"Please enter your nickname !", "Please do not leave blank !", "Is it a bit too long? Please reduce from ",
     " words to 16 words ."},
};

inline constexpr int kNameMax = 16;

// A nickname's length in characters. Bytes that form no character do not count, so a name of
// such bytes alone is blank.
inline int name_length(std::string_view name) { return pf::utf8_length(name); }
// Whether a nickname can be kept: 1 to 16 characters. The boot asks until the stored name fits,
// and the options screen keeps only an answer that fits.
inline bool name_fits(std::string_view name) {
    const int n = name_length(name);
    return n >= 1 && n <= kNameMax;
}
