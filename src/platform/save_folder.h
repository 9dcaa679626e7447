// Choosing the per-user save folder, apart from the backends so that a test reaches it without a
// window.
#pragma once
#include <string>

namespace pf {

// The save folder, made when missing, with a trailing slash: "<XDG_DATA_HOME>/tessoria/" when
// XDG_DATA_HOME is set (an empty value counts as unset), else the default
// "<HOME>/.local/share/tessoria/". A folder that cannot be made or written to (a file in the
// way, a relative XDG_DATA_HOME, which the XDG rules ignore) is logged with its name and the
// default is tried instead; when that fails too, the result is empty and the game plays without
// saving. Never the working folder.
std::string choose_save_folder(const char* xdg_data_home, const char* home);

}  // namespace pf
