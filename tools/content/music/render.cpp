/*
 * Produces the output files for a list of scores, reusing earlier renders where it can. With a
 * cache folder set, it first fingerprints the render sources and derives a key per song. Worker
 * threads then load or render each song, longest first, and write its ogg and meta files, leaving
 * results in slots indexed by the song's place in `scores`. Once the threads have joined, the
 * cache is pruned, and the event lists and the summary table are written on the calling thread in
 * the order of `scores`.
 */
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <numeric>
#include <optional>
#include <sstream>

#include "content.h"
#include "master.h"
#include "mixer.h"
#include "pool.h"
#include "spectrogram.h"
#include "song_cache.h"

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
    // The temporary file is read back whole and removed before the comparison, so it is gone
    // whether or not the real file gets rewritten.
    std::ostringstream bytes;
    bytes << std::ifstream(tmp, std::ios::binary).rdbuf();
    std::filesystem::remove(tmp, ec);
    return write_file_if_changed(path, bytes.str());
}

// The expensive part: mix, master and encode. Further files about a song (for review, under
// paths.meta) go into meta_files here; they are cached and written out with the ogg.
RenderedSong render_song(const SongScore& s) {
    // The sound is looked up with the same style and seed that render() passes to song_key(); the
    // two calls have to agree, or a key would describe a different sound from the one rendered.
    const Stereo mix = mix_score(s, sound_for(s.info.style, s.info.seed), frames_for_ms(s.length_ms));
    Mastered mastered = master(mix, kSongTarget, stream_serial(s.info.keyword), s.info.title, s.info.artist);
    RenderedSong song;
    song.ogg = std::move(mastered.ogg);
    song.loudness = mastered.loudness;
    std::vector<float> mono(mix.frames());
    // Averaging keeps the mono signal within the range of the two channels: 0.8 and 0.4 give 0.6.
    // It is taken from the unmastered mix.
    for (size_t k = 0; k < mono.size(); ++k) mono[k] = 0.5f * (mix.l[k] + mix.r[k]);
    std::vector<double> marks;
    for (const Section& sec : s.sections) marks.push_back(sec.start_ms);
    const std::string picture = spectrogram_png(mono, kSampleRate, marks);
    if (!picture.empty()) song.meta_files.emplace_back("spectrograms/" + s.info.keyword + ".png", picture);
    return song;
}

bool write_song(const SongScore& s, const RenderedSong& song, const Paths& paths) {
    bool ok = write_file_if_changed(paths.out + "/ogg/" + s.info.keyword + ".ogg", song.ogg);
    // The write stands before `&& ok`, so one failed file does not stop the remaining ones from
    // being written.
    for (const auto& [name, bytes] : song.meta_files) ok = write_file_if_changed(paths.meta + "/" + name, bytes) && ok;
    return ok;
}

}  // namespace

bool render(const std::vector<SongScore>& scores, const Paths& paths, std::vector<Made>* made) {
    // Stays empty when no cache folder is given; the later `if (code)` tests then skip loading,
    // storing and pruning.
    std::optional<Key> code;
    if (!paths.cache.empty()) {
        code = code_fingerprint(paths.source);
        if (!code) {
            std::fprintf(stderr, "content: the render sources are not under '%s' (--source), so the song cache "
                                 "cannot be keyed\n", paths.source.c_str());
            return false;
        }
    }
    const SongCache cache(paths.cache);
    std::vector<Key> keys(scores.size());
    if (code)
        for (size_t i = 0; i < scores.size(); ++i)
            keys[i] = song_key(scores[i], sound_for(scores[i].info.style, scores[i].info.seed), kSongTarget, *code);

    // Longest songs first, so the last thread to finish is not left with a long one.
    std::vector<size_t> order(scores.size());
    // Sorts indices and leaves `scores` in place, so keys, loudness and the other result lists
    // keep lining up with it. Songs of equal length keep their order.
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return scores[a].length_ms > scores[b].length_ms; });
    int width = 0;
    for (const SongScore& s : scores) width = std::max(width, static_cast<int>(s.info.keyword.size()));
    const int digits = static_cast<int>(std::to_string(scores.size()).size());

    std::vector<Loudness> loudness(scores.size());
    std::vector<Made> how(scores.size(), Made::Rendered);
    // Chars instead of vector<bool>, which packs neighbouring flags into shared bytes that two
    // threads could not write independently.
    std::vector<char> written(scores.size(), 0);
    std::mutex report;
    size_t finished = 0;
    parallel_for(order.size(), [&](size_t job) {
        const size_t i = order[job];
        const SongScore& s = scores[i];
        const auto start = std::chrono::steady_clock::now();
        std::optional<RenderedSong> song;
        if (code) {
            bool damaged = false;
            song = cache.load(s.info.keyword, keys[i], &damaged);
            if (damaged)
                progress("cache entry %s is damaged; rendering %s again",
                         cache.path_of(s.info.keyword, keys[i]).c_str(), s.info.keyword.c_str());
        }
        // A reused song goes through write_song() below just like a fresh one, so output files
        // that are missing come back from the cache.
        if (song) {
            how[i] = Made::Reused;
        } else {
            song = render_song(s);
            // A failed store costs only the next run's time; the song itself is fine.
            if (code) cache.store(s.info.keyword, keys[i], *song);
        }
        loudness[i] = song->loudness;
        written[i] = write_song(s, *song, paths);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The lock covers both the counter and the line it is printed in, so the numbers appear in
        // rising order.
        const std::lock_guard<std::mutex> lock(report);
        progress("[%*zu/%zu] %-*s %-8s %5.1f s", digits, ++finished, scores.size(), width, s.info.keyword.c_str(),
                 how[i] == Made::Reused ? "reused" : "rendered", seconds);
    });
    // Has to wait until parallel_for() has joined its threads. The keys of all scores are passed,
    // including songs whose output could not be written, so their renders survive for the next
    // run.
    if (code) {
        std::vector<std::pair<std::string, Key>> current;
        for (size_t i = 0; i < scores.size(); ++i) current.emplace_back(scores[i].info.keyword, keys[i]);
        cache.keep_only(current, std::chrono::hours(paths.cache_keep_hours));
    }
    if (made) *made = how;

    bool ok = std::all_of(written.begin(), written.end(), [](char w) { return w != 0; });
    std::string table;
    for (size_t i = 0; i < scores.size(); ++i) {
        const SongScore& s = scores[i];
        ok = write_events(s, paths.meta + "/events/" + s.info.keyword + ".tsv") && ok;
        char line[256];
        // The tempo column holds the first tempo point, so a score needs at least one. The length
        // goes from milliseconds to seconds: 183250 becomes 183.250.
        std::snprintf(line, sizeof line, "%s\t%g\t%.3f\t%.2f\t%.2f\n", s.info.keyword.c_str(), s.tempo.front().bpm,
                      s.length_ms / 1000.0, loudness[i].lufs, loudness[i].peak_db);
        table += line;
    }
    ok = write_file_if_changed(paths.meta + "/music.tsv", table) && ok;
    return ok;
}

}  // namespace content::music
