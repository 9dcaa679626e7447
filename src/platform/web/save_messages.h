// The page's own words about its save folder, in the game's three languages.
#pragma once
#include <string>
#include <string_view>

#include "platform/web/save_folder.h"

namespace pf::web {

// The message for `problem` in `language` ("ja", "zh"; anything else is English).
std::string save_problem_text(const SaveProblem& problem, std::string_view language);

}  // namespace pf::web
