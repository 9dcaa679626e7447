// A field of the game state as the number the save file and the options' choices give it, and
// back. A number set into a whole field is already whole and within the field's range.
#pragma once
#include "state/language.h"

inline double as_number(double v) { return v; }
inline double as_number(int v) { return v; }
inline double as_number(bool v) { return v ? 1 : 0; }
inline double as_number(Language v) { return index(v); }

inline void from_number(double n, double& v) { v = n; }
inline void from_number(double n, int& v) { v = static_cast<int>(n); }
inline void from_number(double n, bool& v) { v = n != 0; }
inline void from_number(double n, Language& v) { v = language_from_number(n); }
