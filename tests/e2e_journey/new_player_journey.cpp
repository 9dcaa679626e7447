// The plays of the journey and why each is there: the tutorial the first start brings; one song
// on Hard with the default rules, paused, resumed and retried from the pause menu, played to its
// result and retried from there, then left through the pause menu; one on Easy with autoplay
// under the strictest rules; one on Normal under the gentlest rules, left through the pause
// menu. Between them the options change the rules, autoplay, the dividing lines and the offset.
#include "new_player_journey.h"

#include "journey_steps.h"

namespace journey {

namespace {
// Catalogue rows and their song ids.
constexpr int kPrismRush = 1, kPixelGarden = 2, kShatterCode = 6;
constexpr double kPrismRushId = 10002, kPixelGardenId = 10003, kShatterCodeId = 10007;
constexpr int kEasy = 0, kNormal = 1, kHard = 2;

// Options items and their choices.
constexpr int kGameDifficulty = 0, kOffset = 3, kDividers = 4, kAutoplay = 6;
}  // namespace

void new_player_journey(JourneyPlayer& j) {
    boot_into_tutorial(j);
    result_back(j);

    choose_chart(j, kPrismRush, kHard, +1, true);
    play_starts(j, "Prism Rush on Hard", kPrismRushId, kHard);
    play_then_pause(j, 6000, true);
    pause_resume(j);
    play_then_pause(j, 12000, false);
    pause_retry(j);
    play_starts(j, "Prism Rush on Hard after the pause menu's retry", kPrismRushId, kHard);
    play_to_result(j, "Prism Rush on Hard", 62000);
    result_retry(j);
    play_starts(j, "Prism Rush on Hard after the result's retry", kPrismRushId, kHard);
    play_then_pause(j, 5000, false);
    pause_back(j);
    select_back_to_title(j);

    title_to_options(j, true);
    choose_option(j, kGameDifficulty, 2, "game difficulty");
    choose_option(j, kAutoplay, 1, "autoplay");
    leave_options(j);
    title_to_select(j);
    choose_chart(j, kShatterCode, kEasy, 0, false);
    play_starts(j, "Shatter//Code on Easy", kShatterCodeId, kEasy);
    play_to_result(j, "Shatter//Code on Easy");
    result_back(j);
    select_back_to_title(j);

    title_to_options(j, false);
    choose_option(j, kGameDifficulty, 0, "game difficulty");
    choose_option(j, kAutoplay, 0, "autoplay");
    leave_options(j);
    title_to_select(j);
    choose_chart(j, kPixelGarden, kNormal, -1, false);
    play_starts(j, "Pixel Garden on Normal", kPixelGardenId, kNormal);
    play_then_pause(j, 8000, false);
    pause_back(j);
    select_back_to_title(j);

    title_to_options(j, false);
    step_option(j, kDividers, +1, 1, "dividing lines");
    step_option(j, kOffset, +1, 2, "offset");
    leave_options(j);
}

}  // namespace journey
