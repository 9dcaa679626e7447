// The game's dialog requests as they wait their turn, and the answer for the game; the frame
// driver runs the standing one. The services of system.h (ask_text, text_answer...) are these.
#pragma once

namespace pf {

class Backend;

// One frame of the standing dialog on the backend, opening it first when its turn has just come.
void dialog_frame(Backend& b);
// Forgets every request and answer (a fresh headless session).
void dialog_reset();

}  // namespace pf
