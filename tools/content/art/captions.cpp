/*
 * Holds the tutorial's texts as one constant table, built on the first call and handed out by
 * reference from then on.
 */
#include "captions.h"

namespace content::art {

const std::array<std::array<Caption, 8>, 3>& captions() {
    // A function-local static is set up once, even if several threads call at the same moment, and
    // stays valid until the program exits. The extra braces are for the plain array inside each
    // std::array. A row left out would still compile, moving the later ones up and leaving an
    // empty caption at the end, so keep the three blocks in step: captions()[2][3].head is "Let's
    // practise!".
    static const std::array<std::array<Caption, 8>, 3> texts = {{
        {{
            {"ようこそ！ノーツは奥から流れてきます", "手前の光るラインが判定ラインです"},
            {"ノーツが判定ラインに重なったら", "その下の画面下半分をタップ！"},
            {"幅の広いノーツもあります", "幅のどこをタッチしてもOK"},
            {"練習してみよう！", "リズムに合わせてタップ"},
            {"帯のついたノーツはロングノーツ", "帯が終わるまで指を離さずにホールド！"},
            {"ロングノーツを練習しよう！", "最後まで指を離さないでね"},
            {"帯が曲がったら指をすべらせて", "光の帯を追いかけよう"},
            {"チュートリアルはこれでおしまい！", "さあ、曲を選んで遊ぼう"},
        }},
        {{
            {"欢迎！音符会从远处流过来", "近处发光的线就是判定线"},
            {"音符到达判定线时", "点击它下方的屏幕下半部分！"},
            {"也有很宽的音符", "触碰宽度内的任意位置都可以"},
            {"来练习一下吧！", "跟着节奏点击"},
            {"带着光带的是长按音符", "按住不要松开，直到光带结束！"},
            {"来练习长按音符吧！", "手指不要离开屏幕哦"},
            {"光带弯曲时，滑动手指", "追着光带走吧"},
            {"教程到此结束！", "去选一首歌开始游戏吧"},
        }},
        {{
            {"Welcome! Notes flow toward you along the field.", "The glowing line in front is the judgement line."},
            {"When a note meets the judgement line,", "tap the lower half of the screen under it!"},
            {"Some notes are wide.", "Touch anywhere along their width."},
            {"Let's practise!", "Tap along with the rhythm."},
            {"Notes with a trail are holds.", "Keep your finger down until the trail ends!"},
            {"Practise the holds!", "Don't lift your finger before the end."},
            {"When a trail bends, slide your finger", "and follow the light."},
            {"That's the end of the tutorial!", "Now pick a song and play."},
        }},
    }};
    return texts;
}

}  // namespace content::art
