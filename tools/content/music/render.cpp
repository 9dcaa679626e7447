#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>

#include "content.h"
#include "master.h"
#include "mixer.h"
#include "pool.h"

namespace content::music {

namespace {

bool write_events(const SongScore& score, const std::string& path) {
    // The shared writer prints to a file; keep unchanged lists untouched by going through a
    // temporary one.
    const std::string tmp = path + ".new";
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (!write_event_list(score, tmp)) {
        std::fprintf(stderr, "content: cannot write %s\n", tmp.c_str());
        return false;
    }
    std::ostringstream bytes;
    bytes << std::ifstream(tmp, std::ios::binary).rdbuf();
    std::filesystem::remove(tmp, ec);
    return write_file_if_changed(path, bytes.str());
}

}  // namespace

bool render(const std::vector<SongScore>& scores, const Paths& paths) {
    // Longest songs first, so the last thread to finish is not left with a long one.
    std::vector<size_t> order(scores.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return scores[a].length_ms > scores[b].length_ms; });
    std::vector<Mastered> done(scores.size());
    parallel_for(order.size(), [&](size_t job) {
        const SongScore& s = scores[order[job]];
        const Stereo mix = mix_score(s, sound_for(s.info.style, s.info.seed), frames_for_ms(s.length_ms));
        done[order[job]] = master(mix, {-14, -1}, stream_serial(s.info.keyword), s.info.title, s.info.artist);
    });
    bool ok = true;
    std::string table;
    for (size_t i = 0; i < scores.size(); ++i) {
        const SongScore& s = scores[i];
        ok = write_file_if_changed(paths.out + "/ogg/" + s.info.keyword + ".ogg", done[i].ogg) && ok;
        ok = write_events(s, paths.meta + "/events/" + s.info.keyword + ".tsv") && ok;
        char line[256];
        std::snprintf(line, sizeof line, "%s\t%g\t%.3f\t%.2f\t%.2f\n", s.info.keyword.c_str(), s.tempo.front().bpm,
                      s.length_ms / 1000.0, done[i].loudness.lufs, done[i].loudness.peak_db);
        table += line;
    }
    ok = write_file_if_changed(paths.meta + "/music.tsv", table) && ok;
    return ok;
}

}  // namespace content::music
