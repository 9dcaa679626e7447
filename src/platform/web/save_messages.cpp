#include "platform/web/save_messages.h"

namespace pf::web {

namespace {

// By language (0 Japanese, 1 Chinese, 2 English): a copy that failed, before the browser's
// reason; the reason when the browser gave none in time; a damaged save, around the name of
// the file that keeps it. The Chinese is simplified, as the game's own texts are.
constexpr const char* kTexts[3][4] = {
    {"このブラウザには進行状況を保存できません：", "数秒たってもブラウザが保存を終えませんでした",
     "このブラウザに保存された進行状況を読み込めませんでした。", " として残し、新しいセーブを始めます。"},
    {"无法在此浏览器中保存进度：", "浏览器在几秒内没有完成保存", "无法读取此浏览器中保存的进度。已将其保留为 ",
     "，并开始新的存档。"},
    {"Your progress cannot be saved in this browser: ", "the browser did not finish storing it within a few seconds",
     "Your progress saved in this browser cannot be read. It is kept as ", ", and a fresh save begins."},
};

int language_index(std::string_view language) {
    if (language == "ja") return 0;
    if (language == "zh") return 1;
    return 2;
}

}  // namespace

std::string save_problem_text(const SaveProblem& problem, std::string_view language) {
    const auto& t = kTexts[language_index(language)];
    if (problem.kind == SaveProblem::Kind::kept) return std::string(t[2]) + problem.detail + t[3];
    return std::string(t[0]) + (problem.detail.empty() ? t[1] : problem.detail);
}

}  // namespace pf::web
