// The options screen's steps, as free functions over its controller.
#pragma once
#include "options/option_screen.h"

// Clamps the aim and eases the list toward it (the open item's row to the top), unless a drag
// is under way.
void ease_option_list(option_screen& s);
// Press, fling, release (tap or throw) and drag of the list with pointer 0.
void option_list_input(option_screen& s);

// The open item's controls: each fires on a release of pointer 0 inside its rectangle.
void option_item_controls(option_screen& s);
// While the nickname change asks (in the current language, until a name of 1 to 16 characters is
// given), its answers are read here and the screen holds still: true for such a frame, also the
// one that takes the new name, so that the screen's own counters run as if the dialog had taken
// no frames at all.
bool option_nickname_step(option_screen& s);

// The value column shown beside the items.
void fill_value_column(option_screen& s);
// The open item's controls and texts, drawn with the panel's alpha.
void draw_item_panel(const option_screen& s);
