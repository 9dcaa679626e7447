// The game's message box in a page. SDL's box in a browser is alert(), which stops the page's
// frames and its sound until it is answered and looks like the browser's, not the game's. This
// one stands over the game as the game's own panel with an OK button, and the game runs on: after
// a refused nickname the prompt opens again beneath it.
#pragma once
#include <string_view>

namespace pf::web {

// Shows `text` (a message already standing takes the new text) until OK is pressed or the
// next nickname is given.
void show_page_message(std::string_view text);

}  // namespace pf::web
