// The song select screen's controller. The list of songs scrolls, flings and takes taps; a tap
// selects a song and plays its preview, a second tap slides the panel in (difficulty, speed,
// start). The update runs in select_screen.cpp and select_input.cpp, the drawing in
// select_draw.cpp; the drawing reads the fields and changes none of them.
#pragma once
#include <functional>
#include <vector>

#include "input/list_drag.h"
#include "platform/engine.h"
#include "platform/types.h"
#include "select/catalogue.h"
#include "select/select_draw.h"
#include "title/select_offset.h"

// dif_x, the panel slide (0 closed, 3W/8 open), comes from select_offset: the frame segments
// around the song picture slide with it. The list's scroll and drag (list_y, list_ym,
// list_touch...) come from list_drag.
class select_screen : public pf::Object, public select_offset, public list_drag {
public:
    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_draw_gui() override;
    void on_destroy() override;

    // Where the back button leads once the leave has run its 70 frames; the title screen
    // unless set otherwise (an empty function restores that).
    static void set_back_destination(std::function<void()> go);

    // The catalogue rows with their best scores, and their count.
    std::vector<catalogue::SongRow> songs;
    double song_num = 0;

    double timeline = 0;
    double select = -1;     // the selected row, -1 for none
    double dif_switch = 0;  // 1 while the panel is open
    pf::StreamId bgm = pf::kNone;
    pf::SoundHandle bgm_play = pf::kNone;
    bool preview_waiting = false;  // the selected song's files are on their way
    pf::SoundHandle preview_held = pf::kNone;  // the preview paused while the app is away
    double info_timer = 0;
    double startflag = 0, starttimer = 0;
    double backflag = 0, backtimer = 0;
    double song_hard_y[4] = {10000, 10000, 10000, 10000};
    const char* switch_text[2] = {"OFF", "ON"};
    SelectImages images;

    // The selected row, or null when none is selected.
    const catalogue::SongRow* selected() const;

private:
    void count_leave();  // the 70 frames toward the title
    void count_start();  // the 100 frames toward the play
    // Stops every sound and destroys the preview, on either way out.
    void release_preview();
};

// Rows that fit between the two bars: H / 120 - 2.
double select_rows_visible();
// The centre of the panel's square for chart difficulty d (210 x 210 pixels).
struct PanelPoint {
    double x, y;
};
PanelPoint panel_button_centre(int d, double dif_x);
// The chart level of a row for a difficulty; 0 (no chart) for a difficulty outside 0..3.
double chart_level(const catalogue::SongRow& row, double hard);
