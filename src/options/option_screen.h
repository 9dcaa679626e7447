// The options screen's controller: a list of items that scrolls and flings like the song
// list; a tap opens an item's panel with its controls, a help line and, for some, more to read.
// Settings change the global state at once; leaving by the back button writes the save file.
// The update lives in option_screen.cpp and option_list.cpp, the item controls in
// option_controls.cpp, the drawing in option_draw.cpp and option_panels.cpp; the drawing reads
// the fields and changes none of them but the value column.
#pragma once
#include <string>

#include "input/list_drag.h"
#include "options/option_rows.h"
#include "options/option_texts.h"
#include "platform/engine.h"
#include "state/name_entry.h"

// The texts that the screen builds when it opens: the help lines (the speed help follows SPEED
// every frame), and the start date and play time as they were on entry.
struct OptionTexts {
    std::string read[kOptionLanguages][kOptionItems];
    std::string date[kOptionLanguages];
    std::string playtime[kOptionLanguages];

    void build(double start_time, double all_time);
    void rebuild_speed_help(double speed);
};

// The list's scroll and drag (list_y, list_ym, list_touch...) come from list_drag.
class option_screen : public pf::Object, public list_drag {
public:
    void on_create() override;
    void on_step_begin() override;  // the open item's controls
    void on_step() override;
    void on_draw() override;
    void on_draw_gui() override;

    double timeline = 0;
    OptionRows rows = option_rows(false);  // with the high resolution item where there is the choice
    double list_max = rows.count;
    double select = -1;  // the open item's number, -1 for none
    double select_timeline = 0;
    double backflag = 0, backtimer = 0;
    std::string testing[kOptionItems];  // the value column
    OptionTexts texts;

    // A panel closed by one of its controls this frame: the same release must not reach the list.
    bool closed_this_frame = false;
    // The data reset could not delete the save file: its help line says so until the panel closes.
    bool reset_failed = false;
    // The nickname change of item 1, asking while its dialog stands.
    name_entry nickname;
    // This frame was the nickname change's: the screen does not run its update.
    bool held_by_nickname = false;
};

// The top of row i as the list stands now.
double option_row_top(const option_screen& s, double i);
// The current language as a table index.
int option_language();
