// The texts of files that are fetched while the game runs (the browser build), by language
// (0 Japanese, 1 Chinese, 2 English): 0 the part before a percentage on the way, 1 a fetch that
// failed where the player can tap again, 2 one the boot screen tries again by itself.
#pragma once
#include <string>

#include "platform/content.h"
#include "state/language.h"

inline constexpr const char* fetch_text[3][3] = {
    {"ダウンロード中 ", "ダウンロードできません — タップで再試行", "ダウンロードできません — 接続を確認してください"},
    {"下载中 ", "无法下载 — 点击重试", "无法下载 — 请检查网络连接"},
    {"Downloading ", "Cannot download — tap to try again", "Cannot download — check your connection"},
};

// "Downloading 42%" while on the way, the failure text `failed` (1 or 2) after a failure, and
// nothing while ready or not asked for.
inline std::string fetch_line(const pf::Content& c, Language language, int failed) {
    const int l = index(language);
    if (c.state == pf::Content::State::fetching)
        return std::string(fetch_text[l][0]) + std::to_string(static_cast<int>(c.fraction * 100)) + "%";
    if (c.state == pf::Content::State::failed) return fetch_text[l][failed];
    return {};
}
