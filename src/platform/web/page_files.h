// The data files that the page fetches while the game runs (its start script keeps them:
// Module.tessoriaContent): the screens after the boot screen, each song's music and charts the
// first time the song is wanted, and the fuller font. The page writes them into the data folder
// as they come.
#pragma once
#include <string_view>

#include "platform/content.h"

namespace pf::web {

// How the named files stand; with `want` the page begins fetching them unless they are here or
// on their way. A page without the start script (a bare test page) has them all.
Content page_files(std::string_view name, bool want);

}  // namespace pf::web
