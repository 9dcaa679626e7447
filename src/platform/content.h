// Data files that arrive while the game runs. The browser build fetches a song's music and
// charts the first time the song is wanted, and the screens after the boot screen while the
// boot screen shows (the first screens', then the later screens', then the song pictures); on the
// desktop every file is on disk from the start and all is ready.
#pragma once
#include <string_view>

namespace pf {

struct Content {
    enum class State {
        ready,     // the files are in the data folder
        absent,    // not here and not asked for
        fetching,  // on their way: `fraction` of their bytes have come
        failed,    // the last fetch failed (no network, an error); asking again tries again
    };
    State state = State::ready;
    double fraction = 1;

    bool ready() const { return state == State::ready; }
};

// Asks for a song's music and charts (by the song's keyword): a fetch begins unless they are
// here or on their way. How they stand is the answer.
Content want_song(std::string_view keyword);
// How a song's files stand, asking for nothing.
Content song_content(std::string_view keyword);
// The files of the screens after the boot screen (the first start fetches them while the boot
// screen shows). Asking again after a failure tries again.
Content want_screens();
Content screens_content();
// The files of the screens after the first (song select, options, result): the browser fetches
// them after the first screens'.
Content want_later_screens();
Content later_screens_content();
// The song pictures (fetched after the later screens').
Content want_pictures();
Content pictures_content();

}  // namespace pf
