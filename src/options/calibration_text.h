// The calibration screen's texts, by language (0 Japanese, 1 Chinese, 2 English).
#pragma once

namespace calibration_text {

// The three strings of each text keep the same language order, because the language number is the
// index, as the options panel does with open.
inline constexpr const char* title[3] = {"タイミング調整", "时机校准", "TIMING CALIBRATION"};
// The options panel's button that leads here.
inline constexpr const char* open[3] = {"タイミング調整", "时机校准", "CALIBRATE"};
inline constexpr const char* step_listen[3] = {"1  聴いて合わせる", "1  听声音", "1  LISTENING"};
inline constexpr const char* step_see[3] = {"2  見て合わせる", "2  看画面", "2  SEEING"};
// The tap count and the count-in are written out here. They repeat kCalibrationTaps and
// click_track::kCountIn, so a change to either constant needs all three strings edited too.
inline constexpr const char* listen_help[3] = {
    "4回のカウントのあと、クリックに合わせて画面のどこでもタップしてください（24回）。#目を閉じてもかまいません。",
    "听完四下预备拍后，随着每一下咔嗒声点击屏幕任意位置（24次）。#可以闭上眼睛。",
    "After four count-in clicks, tap anywhere on every click, 24 times.#Close your eyes if you like.",
};
inline constexpr const char* listen_now[3] = {"クリックに合わせてタップ", "随着咔嗒声点击", "Tap on every click"};
inline constexpr const char* see_help[3] = {
    "ノーツが判定ラインを通る瞬間とクリックが重なるように合わせてください。#ノーツが遅れて見えるなら +、早く見えるなら −。",
    "调整到音符越过判定线的瞬间与咔嗒声重合。#音符看起来偏晚按 +，偏早按 −。",
    "Nudge until each note crosses the line on its click.#+ if the notes look late, − if they look early.",
};
inline constexpr const char* start[3] = {"スタート", "开始", "START"};
inline constexpr const char* back[3] = {"戻る", "返回", "BACK"};
inline constexpr const char* retry[3] = {"やり直す", "重试", "TRY AGAIN"};
inline constexpr const char* apply[3] = {"適用", "应用", "APPLY"};
inline constexpr const char* next[3] = {"次へ", "下一步", "NEXT"};
inline constexpr const char* done[3] = {"完了", "完成", "DONE"};
inline constexpr const char* median[3] = {"中央値 ", "中位数 ", "MEDIAN "};
inline constexpr const char* spread[3] = {"ばらつき ", "离散 ", "SPREAD "};
inline constexpr const char* too_wide[3] = {
    "タップのばらつきが大きすぎて信頼できません。もう一度試してください。",
    "点击过于分散，结果不可靠。请再试一次。",
    "The taps are too scattered to trust. Please try again.",
};
// Fits a false TapVerdict::enough. A second tap on the same click is not counted, so 24 touches
// can still fall short.
inline constexpr const char* too_few[3] = {
    "タップが足りませんでした。もう一度試してください。",
    "点击次数不足。请再试一次。",
    "Not enough taps. Please try again.",
};
// Fits a false TapVerdict::lined_up: the median lies outside -100..1000 ms, however close together
// the taps are.
inline constexpr const char* not_lined_up[3] = {
    "タップがクリックと揃いませんでした。もう一度試してください。",
    "点击没有对上咔嗒声。请再试一次。",
    "The taps did not line up with the clicks. Please try again.",
};
inline constexpr const char* applied[3] = {"OFFSETを設定しました：", "OFFSET已设为 ", "OFFSET set to "};
// The offset panel appends the number and "ms" directly, so the trailing space is the only gap
// between them.
inline constexpr const char* visual[3] = {"表示 ", "画面 ", "VISUAL "};

}  // namespace calibration_text
