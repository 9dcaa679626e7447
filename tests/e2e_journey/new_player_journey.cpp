// The plays of the journey and why each is there: the tutorial the first start brings; one song
// on Hard with the default rules, paused, resumed and retried from the pause menu, played to its
// result and retried from there, then left through the pause menu; one on Easy with autoplay
// under the strictest rules; one on Normal under the gentlest rules, left through the pause
// menu. Between them the options change the rules, autoplay, the dividing lines and the offset.
// Each part ends with the options left, which saves (and so fixes the running time stored).
#include "new_player_journey.h"

#include <fstream>

#include "journey_steps.h"
#include "platform/storage.h"
#include "state/tutorial_song.h"

namespace journey {

namespace {
// Catalogue rows and their song ids.
constexpr int kPrismRush = 1, kPixelGarden = 2, kShatterCode = 6;
constexpr double kPrismRushId = 10002, kPixelGardenId = 10003, kShatterCodeId = 10007;
constexpr int kEasy = 0, kNormal = 1, kHard = 2;

// Options items and their choices.
constexpr int kGameDifficulty = 0, kOffset = 3, kDividers = 4, kAutoplay = 6;

// An empty save folder: the boot, the nickname, the tutorial; then the options opened and left.
void part_first(JourneyPlayer& j) {
    boot_into_tutorial(j);
    result_back(j);
    select_back_to_title(j);
    title_to_options(j, false);
    leave_options(j);
}

// After the tutorial: Prism Rush on Hard, paused, resumed, retried, to its result, retried and
// left; then the strictest rules with autoplay.
void part_hard(JourneyPlayer& j) {
    second_start(j);
    title_to_select(j);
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
}

// Shatter//Code on Easy by autoplay under the strictest rules; then the gentlest rules by hand.
void part_autoplay(JourneyPlayer& j) {
    second_start(j);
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
}

// Pixel Garden on Normal under the gentlest rules, left through the pause menu; then the
// dividing lines and the offset.
void part_lenient(JourneyPlayer& j) {
    second_start(j);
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

// Note lines of a chart file: every line that starts with '<'.
double chart_notes(double song_id, const std::string& keyword, int hard) {
    std::ifstream in(pf::data_path("bitmap/" + keyword + "." + std::to_string(hard) + ".tsb"));
    double n = 0;
    for (std::string line; std::getline(in, line);) n += !line.empty() && line[0] == '<';
    return n;
}

// A play from its start to its result, at `hits` of its notes, as play_starts and play_to_result
// record it.
void played(ExpectedSave& e, double song_id, const std::string& keyword, int hard, double rank, double missed) {
    const double notes = chart_notes(song_id, keyword, hard);
    const double game_dif = e.setting("gamedif");
    e.play_started(song_id, hard, e.setting("speed"), game_dif);
    e.play_finished(song_id, hard, rank, game_dif, e.setting("autoplay") != 0, notes - missed, notes);
}

}  // namespace

bool known_part(const std::string& part) {
    return part == "first" || part == "hard" || part == "autoplay" || part == "lenient";
}

void new_player_part(JourneyPlayer& j, const std::string& part) {
    if (part == "first") part_first(j);
    else if (part == "hard") part_hard(j);
    else if (part == "autoplay") part_autoplay(j);
    else part_lenient(j);
}

void prepare_save(const std::string& part, const std::string& nickname, ExpectedSave& e) {
    // The first start on the first of December; the tutorial with every note hit.
    e.boot(nickname, 20261201, 0);
    played(e, tutorial_song::kId, tutorial_song::kKeyword, kEasy, tutorial_song::kRank, 0);
    e.ran_before(95);
    if (part == "hard") return;

    // Prism Rush on Hard at speed 4: paused twice, retried from the pause menu, to its result
    // with four notes missed, retried from the result and left through the pause menu.
    e.set("speed", e.setting("speed") + 1);
    const double speed = e.setting("speed"), game_dif = e.setting("gamedif");
    e.play_started(kPrismRushId, kHard, speed, game_dif);
    e.paused();
    e.paused();
    e.retried();
    played(e, kPrismRushId, "prism_rush", kHard, 8, 4);
    e.retried();
    e.play_started(kPrismRushId, kHard, speed, game_dif);
    e.paused();
    e.backed();
    e.set("gamedif", 2);
    e.set("autoplay", 1);
    e.ran_before(95 + 230);
    if (part == "autoplay") return;

    // Shatter//Code on Easy by autoplay.
    played(e, kShatterCodeId, "shatter_code", kEasy, 3, 0);
    e.set("gamedif", 0);
    e.set("autoplay", 0);
    e.ran_before(95 + 230 + 150);
}

}  // namespace journey
