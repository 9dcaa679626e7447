// The game's dialog in a page: the game's drawn dialog with the page's own text field laid over
// it (a phone raises its keyboard for it, the browser's input method composes in it), and the
// page's message box over the game. A message is dismissed at once: the page's box stands over
// the prompt that opens after it until OK is pressed or the next answer is given.
#pragma once
#include <optional>
#include <string>

#include "platform/backend.h"

namespace pf::sdl {
class SdlCore;
}

namespace pf::web {

void text_entry_open(const DialogRequest& request);
// One frame of the standing dialog; the answer once the player has given it.
std::optional<std::string> text_entry_frame(sdl::SdlCore& sdl);

}  // namespace pf::web
