// The run's own save folder: $XDG_DATA_HOME/tessoria, never a player's. A save file with a
// nickname and one play is written before the start, so the boot goes to the title without
// asking for a name.
#pragma once
#include <string>

namespace soak {

// The folder (with a trailing slash), or an empty string with `error` set: XDG_DATA_HOME is
// unset, or the folder holds a save file already (it would be a real one).
std::string prepare_private_save(std::string& error);

}  // namespace soak
