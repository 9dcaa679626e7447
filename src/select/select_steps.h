// The select screen's update steps, as free functions over its controller, in the order in
// which select_screen::on_step runs them.
#pragma once
#include "select/select_screen.h"

// Step 1: clamp the aim and ease the list toward it (the selected row's centring while the
// panel is open), unless a drag is under way.
void ease_list(select_screen& s);
// Step 3: press, fling, release (tap or throw) and drag of the list with pointer 0.
void list_input(select_screen& s);
// Selects row r: the old preview stops, the new one rises from silence from the row's
// preview position. A song whose files are not here yet is asked for, and its preview waits.
void select_row(select_screen& s, int r);
// Step 3 too: the waiting preview starts once the selected song's files have come.
void start_waiting_preview(select_screen& s);
// Step 3 too: the preview stops while the app is away and plays on from there once it is back.
void hold_preview_while_away(select_screen& s);
