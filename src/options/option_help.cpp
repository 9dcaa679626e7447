// The help lines, the data reset warning and the texts built from numbers. The English help is
// empty by design: the English item names say enough.
#include <cmath>

#include "options/option_texts.h"
#include "platform/storage.h"

// Rows are languages and columns are item numbers, so the order of the strings matters.
// Neighbouring literals without a comma form one entry: a comma lost between two entries would
// join them, shift all later help texts by one item and leave the last pointer null. The third
// entry stays empty here because the speed help is built from numbers by speed_help and written
// over the table's copy.
const char* const text_read_fixed[kOptionLanguages][kOptionItems] = {
    {
        "ゲーム全体の難易度を変更できます。#　#"
        "  ■やさしい：何本の指でタッチしても反応します。タブレットでは最大10点、スマートフォンでは最大5点まで。#　#"
        "  ■ふつう：反応するタッチは最大2点までです。3点目のタッチには反応しません。#　#"
        "  ■じょうたつ：普通の音符はタップしないと取れません（スライドでは取れません）。すべてのタッチに反応します。",
        "ゲーム内で表示されるプレイヤー名を変更できます。名前は1文字以上16文字以内です。",
        "",
        "音符のオフセットを設定できます。音符と曲のタイミングがずれているときに使ってください。",
        "フィールドに表示される線の数を設定できます。",
        "音楽と音符のずれを自動的に補正する機能です。##"
        "  ■高性能な端末では、オフにすると描画がより滑らかになるのでおすすめです。",
        "コンピューターが代わりにプレイするモードです。リザルト画面で結果は保存されず、経験値も得られません。",
        "ゲームの言語を変更できます。",
        "プレイヤーのいろいろなデータを見ることができます。",
        "すべてのセーブデータを消去します。",
        "画面を端末の細かさ（最大2倍）で描きます。#　#"
        "  ■オフにすると1倍で描き、描画が軽くなります。動きがカクつく端末ではオフがおすすめです。",
        "曲の音量を設定できます。選曲画面の試聴、プレイ中の曲、タイミング調整のクリック音に使われます。",
        "音符に合わせて鳴る音をオン・オフします。オフの間も音量の設定は残ります。",
        "音符に合わせて鳴る音の音量を設定できます。",
        "タイトルやリザルトなど、各画面の音楽の音量を設定できます。",
        "音符をヒットするたびに端末を短く振動させます。",
    },
    {
        "可以更改整個遊戲的難度。#　#"
        "  ■開心快樂：任意數量的手指都會有反應，平板最多10點，手機最多5點。#　#"
        "  ■平常心態：最多只對2個觸控點有反應，第3個觸控點不會有反應。#　#"
        "  ■兇惡狡猾：普通音符必須點擊，不能滑動接住；所有觸控點都會有反應。",
        "可以更改遊戲中顯示的玩家名稱。名稱長度為1至16個字。",
        "",
        "可以手動調整音符的位置偏移。當音符與歌曲節奏對不上時使用。",
        "可以設定打歌面板上顯示的分割線數量。",
        "自動修正音符與音樂之間偏差的功能。##"
        "  ■在高性能的裝置上，建議關閉此功能，畫面會更流暢。",
        "由電腦代替遊玩的模式。結算畫面不會儲存成績，也不會獲得經驗值。",
        "可以更改遊戲的語言。",
        "可以查看玩家的各種資料。",
        "清除所有的遊戲記錄與資訊。",
        "以裝置的精細度（最多2倍）繪製畫面。#　#"
        "  ■關閉後以1倍繪製，繪圖負擔較輕。畫面不流暢的裝置建議關閉。",
        "可以設定歌曲的音量。用於選曲畫面的試聽、遊玩中的歌曲與校準的節拍音。",
        "開啟或關閉隨音符響起的音效。關閉時音量設定仍會保留。",
        "可以設定隨音符響起的音效音量。",
        "可以設定標題、結算等各畫面音樂的音量。",
        "每次擊中音符時讓裝置短暫震動。",
    },
    {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""},
};

const char* const text_reset[kOptionLanguages] = {
    "すべてのセーブデータが、ゲームを初めて起動する前の状態に戻ります。#この操作は取り消せません。#"
    "よろしければボタンを押してください。",
    "所有存檔資料將回到第一次啟動遊戲之前的狀態。#此操作無法復原。#確定的話請按下按鈕。",
    "It will return all saved data before starting the game.#This operation can not be canceled.#Please press "
    "the button if you really mind.",
};

// Both ranges shrink as the speed grows: at speed 4 the visible one is 16000 / 4 / 2 = 2000 ms and
// the clear one 10000 / 4 / 2 = 1250 ms. The speed must not be zero; option_screen::on_create
// raises it to at least 1 before the first call.
std::string speed_help(double speed, int language) {
    const std::string s = pf::number_text(speed);
    const std::string visible = pf::number_text(16000 / speed / 2);
    const std::string clear = pf::number_text(10000 / speed / 2);
    switch (language) {
        case 0:
            return "譜面が流れる速さを変更できます。#スピード " + s + " のとき、見える範囲は " + visible +
                   " ミリ秒、はっきり見える範囲は " + clear + " ミリ秒です。";
        case 1:
            return "可以更改譜面流動的速度。#速度為 " + s + " 時，可見範圍為 " + visible + " 毫秒，清晰可見範圍為 " +
                   clear + " 毫秒。";
        default: return "";
    }
}

// Takes the date as one decimal number, year * 10000 + month * 100 + day. 20310405 splits into
// 2031, then 203104 mod 100 = 4, then 5. English puts the month first, the other languages the
// year.
std::string text_date(double start_time, int language) {
    const std::string year = pf::number_text(std::trunc(start_time / 10000));
    const std::string month = pf::number_text(std::fmod(std::trunc(start_time / 100), 100));
    const std::string day = pf::number_text(std::fmod(start_time, 100));
    if (language == 2) return month + " / " + day + " / " + year;
    return year + " 年 " + month + " 月 " + day + " 日";
}

// Splits a number of seconds: 3725 gives 1 hour, 62 mod 60 = 2 minutes and 5 seconds. Hours are
// not folded into days, so they grow without limit. The seconds are not truncated, so a fraction
// in the total reaches number_text.
std::string text_playtime(double all_time, int language) {
    const std::string h = pf::number_text(std::trunc(all_time / 3600));
    const std::string m = pf::number_text(std::fmod(std::trunc(all_time / 60), 60));
    const std::string s = pf::number_text(std::fmod(all_time, 60));
    switch (language) {
        case 0: return h + " 時間 " + m + " 分 " + s + " 秒";
        case 1: return h + " 小時 " + m + " 分鐘 " + s + " 秒";
        default: return h + " H " + m + " M " + s + " S";
    }
}
