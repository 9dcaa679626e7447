// Rendered songs kept between runs of the generator. Mixing, mastering and encoding take seconds
// per song; a song whose score, sound, mastering target and render code are all unchanged gets
// the files of its previous render back instead.
#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "master.h"
#include "song_events.h"
#include "sound.h"

namespace content::music {

// What the songs are mastered to.
inline constexpr MasterTarget kSongTarget{-14, -1};

// Everything the render of one song produces, and so what a cache entry holds.
struct RenderedSong {
    std::string ogg;    // ogg/<keyword>.ogg
    Loudness loudness;  // of the decoded ogg, for meta/music.tsv
    // Further files about the song, written under paths.meta: (relative path, bytes).
    std::vector<std::pair<std::string, std::string>> meta_files;
};

// 128-bit FNV-1a.
class Hasher {
public:
    Hasher& bytes(const void* data, size_t n);
    Hasher& text(const std::string& s);  // length first, so ("ab","c") differs from ("a","bc")
    Hasher& u64(uint64_t v);
    std::array<uint8_t, 16> digest() const;

private:
    unsigned __int128 h_ = (static_cast<unsigned __int128>(0x6c62272e07bb0142ull) << 64) | 0x62b821756295c58dull;
};

using Key = std::array<uint8_t, 16>;
std::string hex(const Key& key);

// The files whose contents decide how a score and a sound become the song's files, relative to
// the repository root, sorted. Empty when `source_dir` does not hold the generator's sources.
std::vector<std::string> render_sources(const std::string& source_dir);
// Hash of those files' names and contents and of the compiler; nullopt when they are missing.
std::optional<Key> code_fingerprint(const std::string& source_dir);

// The cache key of one song: its whole score, its sound with every parameter, the mastering
// target and the render code, serialised exactly (doubles and floats by their bits).
Key song_key(const SongScore& score, const Sound& sound, const MasterTarget& target, const Key& code);

// Cache entries as files <keyword>.<key>.song in one folder.
class SongCache {
public:
    explicit SongCache(std::string dir) : dir_(std::move(dir)) {}

    // The entry of `keyword` under `key`, or nullopt. A damaged entry (cut short, bytes changed)
    // counts as missing and sets `damaged`.
    std::optional<RenderedSong> load(const std::string& keyword, const Key& key, bool* damaged = nullptr) const;
    // Writes the entry through a temporary file, so an interrupted run leaves no half entry.
    bool store(const std::string& keyword, const Key& key, const RenderedSong& song) const;
    // Removes every entry and leftover temporary file but those of `current` (keyword, key) and
    // those written or read within `unused_for`: songs whose key changed, or that left the
    // roster, keep nothing behind for long, while another work tree sharing the folder (at
    // another commit, or rendering at the same moment) keeps what it uses.
    void keep_only(const std::vector<std::pair<std::string, Key>>& current,
                   std::chrono::hours unused_for = std::chrono::hours(24)) const;

    std::string path_of(const std::string& keyword, const Key& key) const;

private:
    std::string dir_;
};

}  // namespace content::music
