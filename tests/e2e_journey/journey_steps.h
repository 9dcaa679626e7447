// The parts a journey is made of, each adding its steps to the scripted player. A part begins
// on the screen the previous one left and says where it ends.
#pragma once
#include <functional>

#include "journey_player.h"

namespace journey {

// --- boot_steps.cpp
// An empty save folder: the boot logo, the nickname prompt (answered by the dialog driver), the
// tutorial played with fingers to its result. Ends on the result screen at its frame 320.
void boot_into_tutorial(JourneyPlayer& j);
// A save folder left by a finished journey: no prompt, the boot goes on to the title.
void second_start(JourneyPlayer& j);

// --- play_steps.cpp
// A play screen newly made (a first start, a retry): checks the chart and the settings it
// runs with and counts the play's start.
void play_starts(JourneyPlayer& j, const std::string& what, double song_id, double hard);
// Fingers (or autoplay) to the end of the song, with a picture of the play once the song clock
// passes `picture_at_ms` (none for 0); ends on the result screen once its buttons rest.
void play_to_result(JourneyPlayer& j, const std::string& what, double picture_at_ms = 0);
// Fingers until the song clock passes `at_ms`, then the pause button (a picture of the menu
// when asked).
void play_then_pause(JourneyPlayer& j, double at_ms, bool with_pictures);
void pause_resume(JourneyPlayer& j);
void pause_retry(JourneyPlayer& j);
// Ends on the song select screen.
void pause_back(JourneyPlayer& j);
// The result's retry button: a new play of the same chart.
void result_retry(JourneyPlayer& j);
// Ends on the song select screen.
void result_back(JourneyPlayer& j);

// --- select_steps.cpp
// Taps row `row` (its preview starts), taps it again (the panel opens), picks chart difficulty
// `hard` in the panel, moves the speed by `speed_steps` and starts. Ends on the play screen.
// `while_previewing`, when given, adds its steps once the preview plays on, before the panel opens.
void choose_chart(JourneyPlayer& j, int row, int hard, int speed_steps, bool with_pictures,
                  const std::function<void(JourneyPlayer&)>& while_previewing = {});
// Ends on the title screen.
void select_back_to_title(JourneyPlayer& j);

// --- menu_steps.cpp
void title_to_select(JourneyPlayer& j);
// Pictures of the title and of the options list on the way when asked.
void title_to_options(JourneyPlayer& j, bool with_pictures);
// Opens item `item` of the options list (at rest) by a tap on its row; ends once its
// controls have faded in.
void open_item(JourneyPlayer& j, int item, const std::string& name);
// A choice item (game difficulty 0, drift correction 5, autoplay 6, language 7, high resolution
// 10 where listed): opens it and taps choice `k`, which closes it.
void choose_option(JourneyPlayer& j, int item, int k, const std::string& name);
// A stepper item (speed 2, offset 3, dividing lines 4): opens it, taps minus (-1) or plus (+1)
// `times` times, closes it with the back button.
void step_option(JourneyPlayer& j, int item, int direction, int times, const std::string& name);
// The back button: the options are saved and the title comes back.
void leave_options(JourneyPlayer& j);

}  // namespace journey
