// The page's own text field, laid over the game's drawn entry field: a phone raises its
// on-screen keyboard for it and the browser's input method composes in it, which a canvas
// cannot do. The field shows its text and the composition itself; the game draws the dialog
// around it.
#pragma once
#include <string>

namespace pf::web {

enum class FieldState { Closed, Open, Accepted, Dismissed };

// Shows the field, empty but for `initial`, and focuses it.
void text_field_open(const std::string& initial);
// Lays the field over a window rectangle (window coordinates of a window of ww × wh).
void text_field_place(double x, double y, double w, double h, int ww, int wh);
// Open until Enter or the OK button accepts (Accepted) or Escape dismisses it (Dismissed).
FieldState text_field_state();
// The text it holds, committed text only, whole (a NUL typed into it included).
std::string text_field_text();
void text_field_close();

}  // namespace pf::web
