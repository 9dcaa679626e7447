/*
 * Passes each question to the running backend under a string name, the flag saying whether a fetch
 * may begin; no state is kept here.
 */
#include "platform/content.h"

#include <string>

#include "platform/backend.h"

namespace pf {

// The prefix keeps keywords apart from the fixed names below: a song "later" is asked for as
// "song:later".
Content want_song(std::string_view keyword) { return backend().content("song:" + std::string(keyword), true); }

Content song_content(std::string_view keyword) {
    return backend().content("song:" + std::string(keyword), false);
}

Content want_screens() { return backend().content("screens", true); }

Content screens_content() { return backend().content("screens", false); }

Content want_later_screens() { return backend().content("later", true); }

Content later_screens_content() { return backend().content("later", false); }

Content want_pictures() { return backend().content("pictures", true); }

Content pictures_content() { return backend().content("pictures", false); }

}  // namespace pf
