// The game's modal text dialog in a page. The game asks in the middle of its frame and wants the
// answer when the call returns, which a page cannot wait for without stopping its frames. So the
// first ask opens the page's field and returns at once, as a dialog closed with the window would:
// quit_requested() reads true while the field stands, and the game's loops stop asking. The page
// then shows only the dialog until it is answered and has the game ask once more (run_web.cpp
// says how); this time the answer is waiting, and the game's own rules on it apply as usual.
#pragma once
#include <string>
#include <string_view>

namespace pf::sdl {
class SdlBackend;
}

namespace pf::web {

// The backend's text dialog: the waiting answer when there is one for this prompt, else
// `initial` (the field opens, if it is not open yet).
std::string ask_text(std::string_view prompt, std::string_view initial);
// From the first ask until the player answers.
bool text_entry_standing();
// One frame of the standing dialog: the game's dialog drawn with the field laid over it. True
// when the player has just answered: the answer waits for the game's next ask.
bool text_entry_frame(sdl::SdlBackend& sdl);
// After the game has been asked again: an answer it did not take is dropped.
void text_entry_settled();

}  // namespace pf::web
