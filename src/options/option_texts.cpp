// The labels, names and units of the options screen.
#include "options/option_texts.h"

#include <cmath>

// A const at namespace scope is local to its file by default; the extern declarations in the
// included header are what let other files link to these tables.
const char* const text_title[kOptionLanguages] = {"ゲーム設定", "遊戯設定", "GAME SETTING"};

// The position in a row is the item number, so kHighResItem (10) must land on the eleventh text in
// all three languages. A row left short still compiles and ends in null pointers.
const char* const text_list[kOptionLanguages][kOptionItems] = {
    {"ゲーム難易度変更", "ニックネーム変更", "譜面の流れスピード", "音符のオフセット", "画面分割線の数",
     "音楽再生位置自動補正", "自動プレイモード", "ゲーム言語変更", "プレイヤーデータ", "データリセット",
     "高解像度で描画", "音楽の音量", "音符の音", "音符の音の音量", "画面の音の音量",
     "ヒット時の振動"},
    {"更改遊戯難度", "更改用戸名", "譜面流動速度", "音符位置手動調整", "打歌面板分割線数量", "音楽自動対準",
     "自動遊戯模式", "更改遊戯語言", "玩家信息", "存檔重置", "高解析度繪圖",
     "音樂音量", "音符音效", "音符音效音量", "畫面音效音量", "擊中時震動"},
    {"GLOBAL GAME DIFFICUTY", "CHANGE NICK-NAME", "CHANGE SPEED", "CHANGE OFFSET", "CHANGE DIVIDING LINE",
     "AUTOMATIC CORRECTION MODE", "AUTOPLAY MODE", "CHANGE LANGUAGE", "PLAYER DATA", "DATA RESET",
     "HIGH RESOLUTION", "MUSIC VOLUME", "NOTE SOUNDS", "NOTE SOUND VOLUME", "SCREEN SOUND VOLUME",
     "VIBRATION"},
};

const char* const text_dif[kOptionLanguages][3] = {
    {"やさしい", "ふつう", "じょうたつ"},
    {"開心快樂", "平常心態", "兇惡狡猾"},
    {"VERY EASY", "VERY NORMAL", "VERY HARD"},
};

// The index is a step, not the number of parts: 2 gives "4 div" and 4 gives "16 div".
const char* const text_railnum[kOptionLanguages][5] = {
    {"表示しない", "2分割", "4分割", "8分割", "16分割"},
    {"無表示", "2等分", "4等分", "8等分", "16等分"},
    {"no div", "2 div", "4 div", "8 div", "16 div"},
};

const char* const text_switch[kOptionLanguages][2] = {{"オフ", "オン"}, {"關", "開"}, {"OFF", "ON"}};

const char* const text_archieve[kOptionLanguages][6] = {
    {"ゲームスタート日付け", "総プレー回数", "クリア回数", "オールコンボ回数", "ミス回数", "総プレー時間"},
    {"開始遊戲日期", "總遊玩次數", "合格次數", "100%次數", "失誤次數", "總遊戲時間"},
    {"START DATE", "PLAY TIMES", "CLEAR TIMES", "ALL COMBO TIMES", "MISS TIMES", "ALL PLAY TIME"},
};

const char* const text_change[kOptionLanguages] = {"変更", "修改", "CHANGE"};
const char* const text_offset[kOptionLanguages] = {"単位：ミリ秒", "單位：毫秒", "Unit : ms"};
const char* const text_offset_reset[kOptionLanguages] = {"リセット", "恢復默認", "RESET"};
const char* const text_reset_button[kOptionLanguages] = {"消す", "消除", "DELETE"};
const char* const text_times[kOptionLanguages] = {"回", "回", "TIMES"};
const char* const text_language[kOptionLanguages] = {"日本語", "中文", "ENGLISH"};
const char* const text_reset_failed[kOptionLanguages] = {"セーブデータを削除できませんでした", "無法刪除存檔",
                                                         "The save data could not be deleted."};

// Needs rows of at least 1, since 0 would give -1. With 3 rows, -2 gives 0, 1.9 gives 1 and 7
// gives 2.
int table_row(double value, int rows) {
    // Written as a negated comparison because every comparison with NaN is false.
    if (!(value >= 0)) return 0;  // also NaN
    if (value >= rows - 1) return rows - 1;
    // Both range checks come first because converting a double that does not fit an int is
    // undefined.
    return static_cast<int>(std::trunc(value));
}
