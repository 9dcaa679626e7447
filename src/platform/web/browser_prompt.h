// The browser's own prompt, which blocks the page while it is open: the text dialog of the
// desktop runs a loop of its own, which a page cannot.
#pragma once
#include <string>
#include <string_view>

namespace pf::web {

// The text the player entered; empty when the prompt was dismissed.
std::string browser_prompt(std::string_view prompt, std::string_view initial);

}  // namespace pf::web
