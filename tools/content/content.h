// The content generator's parts. Each writes its files under paths.out (the game's data folder)
// and what the content test needs under paths.meta; each returns false after printing why.
#pragma once
#include <string>
#include <vector>

#include "roster.h"
#include "song_events.h"

namespace content {

struct Paths {
    std::string out;           // the data folder, e.g. build/data
    std::string meta;          // review and test material, e.g. build/content-meta
    std::string font_source;   // the font collection the game font is taken from
    std::string font_license;  // its licence text
    std::string icons = {};         // the desktop icon theme folder (hicolor/...), empty for none
    std::string source = {};        // the repository root, whose render code keys the song cache
    std::string cache = {};         // where rendered songs are kept between runs, empty for none
    // How long an entry no run uses stays in the cache: the folder may be shared by work trees
    // at other commits.
    int cache_keep_hours = 24;
};

namespace music {
// Composes every song of the roster: form, harmony, parts, and the event list.
std::vector<SongScore> compose(const std::vector<SongInfo>& songs);
enum class Made { Rendered, Reused };
// Renders, masters and encodes ogg/<keyword>.ogg for each score; writes meta/events/<keyword>.tsv
// and meta/music.tsv (keyword, tempo, length, integrated loudness, true peak). With
// paths.cache, a song whose score, sound and render code are unchanged is taken from there;
// `made` (when given) gets, per score, which of the two happened. Prints a line per song.
bool render(const std::vector<SongScore>& scores, const Paths& paths, std::vector<Made>* made = nullptr);
// system_sound/init.ogg, title.ogg, onpu.ogg, result.ogg.
bool system_sounds(const Paths& paths);
// The calibration's click track (options/click_track.h).
bool click_track(const Paths& paths);
}  // namespace music

namespace charts {
// bitmap/<keyword>.<hard>.tsb for every score and difficulty, and songlist.tsf;
// meta/charts.tsv lists notes, notes per second and level per chart. Reads each song's
// ogg/<keyword>.ogg under paths.out (taps go only where its audio has an attack), so the songs
// are rendered first.
bool write(const std::vector<SongScore>& scores, const Paths& paths);
}  // namespace charts

namespace art {
// Every image the game draws, as PNG strips under sprites/ with sprites/manifest.tsv, and
// meta/contact_sheet.png. `listed` are the catalogue's songs in catalogue order (song pictures).
bool images(const std::vector<SongInfo>& listed, const Paths& paths);
// font.ttf (one face of the collection) and font-LICENSE.
bool font(const Paths& paths);
// shaders/shader0.vert and shaders/shader0.frag.
bool shader(const Paths& paths);
// The application icon, hicolor/<n>x<n>/apps/tessoria.png under paths.icons, at several sizes.
bool icon(const Paths& paths);
}  // namespace art

// Writes `bytes` to `path` unless the file already holds exactly them, creating folders on the
// way; keeps a re-run from touching unchanged files. Returns false (after printing) on failure.
bool write_file_if_changed(const std::string& path, const std::string& bytes);

// Prints one line of progress ("content: " and the text) to stdout and flushes it; lines from
// several threads come out whole.
void progress(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace content
