/*
 * Identifies a render by a hash of what goes into it and keeps finished renders on disk under that
 * hash. The source files and the compiler's identity make one fingerprint, which song_key()
 * combines with the score, sound and target of a song. An entry is written by entry_bytes() and
 * read back by parse_entry(), so those two must agree on the layout. Entries carry their own key
 * and a closing hash, which lets load() reject a file that does not match. Since the key is part
 * of the file name, a changed input leads to a new file, and keep_only() clears out the old ones.
 */
#include "song_cache.h"

#include <unistd.h>
#include <vorbis/codec.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace content::music {

namespace fs = std::filesystem;

// The state carries over between calls, so "ab" followed by "c" hashes the same as "abc"; callers
// feeding data of variable length must add the length themselves or use text().
Hasher& Hasher::bytes(const void* data, size_t n) {
    // FNV-128 prime: 2^88 + 2^8 + 0x3b.
    const unsigned __int128 prime = (static_cast<unsigned __int128>(1) << 88) | 0x13b;
    const auto* p = static_cast<const uint8_t*>(data);
    // FNV-1a order: xor the byte in first, then multiply. The product wraps modulo 2^128, which is
    // well defined for an unsigned type.
    for (size_t i = 0; i < n; ++i) h_ = (h_ ^ p[i]) * prime;
    return *this;
}

// Splits the number by shifts, low byte first, so the hash does not depend on the machine's byte
// order: 0x0102 goes in as 02, 01 and six zeros.
Hasher& Hasher::u64(uint64_t v) {
    uint8_t b[8];
    for (int i = 0; i < 8; ++i) b[i] = static_cast<uint8_t>(v >> (8 * i));
    return bytes(b, 8);
}

Hasher& Hasher::text(const std::string& s) { return u64(s.size()).bytes(s.data(), s.size()); }

// Puts the most significant byte first, so hex() prints the state as an ordinary number. The state
// is left as it is, and hashing may continue afterwards.
Key Hasher::digest() const {
    Key k;
    for (int i = 0; i < 16; ++i) k[i] = static_cast<uint8_t>(h_ >> (8 * (15 - i)));
    return k;
}

// Two lower-case digits per byte, high half first, so a key gives 32 characters: 0xa7 becomes
// "a7".
std::string hex(const Key& key) {
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (uint8_t b : key) {
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

namespace {

// Feeds values to the hasher in a fixed-width form; strings and lists carry their length, so the
// byte sequence determines the values.
struct Feed {
    // Belongs to the caller, who adds to it before and after the feeding and takes the digest.
    Hasher& h;
    // Works on the bits, not the value: 0.0 and -0.0 compare equal yet give different keys, which
    // costs a render but cannot return a wrong one.
    void operator()(double v) { h.u64(std::bit_cast<uint64_t>(v)); }
    void operator()(float v) { h.u64(std::bit_cast<uint32_t>(v)); }
    // Widened with its sign before the cast, so -1 becomes 64 one-bits whatever the width of int.
    void operator()(int v) { h.u64(static_cast<uint64_t>(static_cast<int64_t>(v))); }
    void operator()(uint32_t v) { h.u64(v); }
    void operator()(bool v) { h.u64(v ? 1 : 0); }
    void operator()(Voice v) { h.u64(static_cast<uint64_t>(v)); }
    void operator()(const std::string& s) { h.text(s); }
    // Each struct is taken apart with a structured binding naming every member: a member added
    // later stops this from compiling until it is fed too, so no parameter escapes the key.
    void operator()(const Adsr& a) {
        const auto& [attack, decay, sustain, release] = a;
        all(attack, decay, sustain, release);
    }
    void operator()(const Patch& p) {
        const auto& [saw, pulse, tri, sine, noise, width, unison, detune, spread, sub, octave, amp, cutoff, keytrack,
                     resonance, env_oct, fenv, lfo_rate, lfo_oct, vibrato, vibrato_rate, vibrato_delay, glide, drive,
                     level, pan, reverb, delay, duck] = p;
        all(saw, pulse, tri, sine, noise, width, unison, detune, spread, sub, octave, amp, cutoff, keytrack, resonance,
            env_oct, fenv, lfo_rate, lfo_oct, vibrato, vibrato_rate, vibrato_delay, glide, drive, level, pan, reverb,
            delay, duck);
    }
    void operator()(const Kit& k) {
        const auto& [kick_hi, kick_lo, kick_sweep, kick_decay, kick_click, kick_drive, snare_tone, snare_decay,
                     snare_noise, snare_bright, clap_tone, hat_hp, hat_decay, open_decay, crash_decay, level, reverb,
                     snare_reverb, chip] = k;
        all(kick_hi, kick_lo, kick_sweep, kick_decay, kick_click, kick_drive, snare_tone, snare_decay, snare_noise,
            snare_bright, clap_tone, hat_hp, hat_decay, open_decay, crash_decay, level, reverb, snare_reverb, chip);
    }
    void operator()(const Sound& s) {
        const auto& [bass, chord, lead, arp, pad, fx, kit, reverb_time, reverb_damp, reverb_return, delay_beats,
                     delay_feedback, delay_return, duck_depth, duck_release] = s;
        all(bass, chord, lead, arp, pad, fx, kit, reverb_time, reverb_damp, reverb_return, delay_beats, delay_feedback,
            delay_return, duck_depth, duck_release);
    }
    void operator()(const SongInfo& i) {
        const auto& [id, keyword, title, artist, style, seed, bpm, tempo_changes, beats_per_measure, length_s, charts,
                     listed] = i;
        all(id, keyword, title, artist, style, seed, bpm, tempo_changes, beats_per_measure, length_s, charts, listed);
    }
    void operator()(const TempoPoint& t) {
        const auto& [measure, bpm] = t;
        all(measure, bpm);
    }
    void operator()(const Section& s) {
        const auto& [start_measure, start_ms, name, energy] = s;
        all(start_measure, start_ms, name, energy);
    }
    void operator()(const NoteEvent& e) {
        const auto& [measure, ms, voice, pitch, length_ms, velocity] = e;
        all(measure, ms, voice, pitch, length_ms, velocity);
    }
    template <class T>
    void operator()(const std::vector<T>& list) {
        // The count goes first, so that items cannot move between neighbouring lists without
        // changing the hash.
        h.u64(list.size());
        for (const T& item : list) (*this)(item);
    }
    void operator()(const SongScore& s) {
        const auto& [info, offset_s, beat, tempo, sections, events, length_ms, preview_ms, swing, swing_grid] = s;
        all(info, offset_s, beat, tempo, sections, events, length_ms, preview_ms, swing, swing_grid);
    }
    void operator()(const MasterTarget& t) {
        const auto& [lufs, peak_db] = t;
        all(lufs, peak_db);
    }
    // The comma fold runs strictly left to right, so values are hashed in the order listed.
    // Reordering an argument list changes the keys and makes existing entries unreachable. Structs
    // and lists among the arguments recurse through their own overloads.
    template <class... T>
    void all(const T&... v) {
        ((*this)(v), ...);
    }
};

// The compiler and the options that can change floating-point results.
std::string compiler_identity() {
    // The macros tested below reflect the flags this source file is itself compiled with.
    std::string id = __VERSION__;
#ifdef __OPTIMIZE__
    id += " optimize";
#endif
#ifdef __FAST_MATH__
    id += " fast-math";
#endif
#ifdef __FP_FAST_FMA
    id += " fma";
#endif
#ifdef __AVX__
    id += " avx";
#endif
    // The encoder's own version: a system upgrade changes the bytes of a song as a compiler would.
    id += std::string(" ") + vorbis_version_string();
    return id;
}

// Gives nullopt when the file cannot be opened or a read error occurs; an empty file opens fine
// and is not treated as missing.
std::optional<std::string> read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(bytes).str();
}

// Entry layout: magic, key, loudness (two doubles), the meta files (count, then name and bytes
// of each), the ogg, and a hash of all before it. Numbers are 64-bit little-endian; every
// string is preceded by its length.
constexpr char kMagic[8] = {'T', 'S', 'S', 'O', 'N', 'G', '0', '1'};

void put_u64(std::string& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out += static_cast<char>(v >> (8 * i));
}

void put_text(std::string& out, const std::string& s) {
    put_u64(out, s.size());
    out += s;
}

// A cursor over in[at, end) that relies on `at` not passing `end`. A failed read clears `ok`, and
// nothing sets it again, so a caller can make several reads and test it once at the end.
struct Reader {
    const std::string& in;
    size_t at;
    size_t end;
    bool ok = true;
    uint64_t u64() {
        if (end - at < 8) {
            ok = false;
            return 0;
        }
        uint64_t v = 0;
        // The cast to uint8_t comes first because char may be signed: 0xff would otherwise widen
        // to all ones and overwrite the higher bytes.
        for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(static_cast<uint8_t>(in[at + i])) << (8 * i);
        at += 8;
        return v;
    }
    std::string text() {
        const uint64_t n = u64();
        // Compares against what is left instead of computing at + n, which a huge length could
        // wrap round to a small number.
        if (!ok || n > end - at) {
            ok = false;
            return {};
        }
        std::string s = in.substr(at, n);
        at += n;
        return s;
    }
};

// parse_entry() reads the fields back in exactly this order. A changed layout needs a new kMagic,
// so that entries in the former layout are refused instead of misread.
std::string entry_bytes(const Key& key, const RenderedSong& song) {
    std::string out(kMagic, sizeof kMagic);
    out.append(reinterpret_cast<const char*>(key.data()), key.size());
    put_u64(out, std::bit_cast<uint64_t>(song.loudness.lufs));
    put_u64(out, std::bit_cast<uint64_t>(song.loudness.peak_db));
    put_u64(out, song.meta_files.size());
    for (const auto& [name, bytes] : song.meta_files) {
        put_text(out, name);
        put_text(out, bytes);
    }
    put_text(out, song.ogg);
    // Covers everything appended so far, the magic and the key included.
    const Key check = Hasher().bytes(out.data(), out.size()).digest();
    out.append(reinterpret_cast<const char*>(check.data()), check.size());
    return out;
}

std::optional<RenderedSong> parse_entry(const std::string& in, const Key& key) {
    constexpr size_t kHead = sizeof kMagic + 16;
    // The smallest size considered is 40 bytes: 8 of magic, 16 of key and 16 of closing hash. The
    // test also keeps the subtraction below from wrapping.
    if (in.size() < kHead + 16) return std::nullopt;
    const size_t body = in.size() - 16;
    const Key check = Hasher().bytes(in.data(), body).digest();
    if (std::memcmp(check.data(), in.data() + body, 16) != 0) return std::nullopt;
    if (std::memcmp(in.data(), kMagic, sizeof kMagic) != 0) return std::nullopt;
    // The key inside has to match the one asked for, so an entry that was renamed to another key's
    // file is not accepted.
    if (std::memcmp(in.data() + sizeof kMagic, key.data(), 16) != 0) return std::nullopt;
    // Starts after the magic and key, at byte 24, and ends before the closing hash, so that hash
    // can never be read as song data.
    Reader r{in, kHead, body};
    RenderedSong song;
    song.loudness.lufs = std::bit_cast<double>(r.u64());
    song.loudness.peak_db = std::bit_cast<double>(r.u64());
    const uint64_t files = r.u64();
    // Testing r.ok here ends the loop as soon as the data runs out, however large the stored count
    // is.
    for (uint64_t i = 0; r.ok && i < files; ++i) {
        std::string name = r.text();
        std::string bytes = r.text();
        song.meta_files.emplace_back(std::move(name), std::move(bytes));
    }
    song.ogg = r.text();
    // Bytes left over after the ogg are refused as well as a short entry.
    if (!r.ok || r.at != body) return std::nullopt;
    return song;
}

// Matches finished entries and the ".song.tmp<pid>" names that store() uses, so that keep_only()
// leaves unrelated files in the folder alone. A name consisting of just ".song" does not match.
bool is_cache_file(const std::string& name) {
    const std::string ext = ".song";
    return (name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0) ||
           name.find(ext + ".tmp") != std::string::npos;
}

}  // namespace

std::vector<std::string> render_sources(const std::string& source_dir) {
    // Everything under music/ counts, the composition as well as the render: the score and the
    // sound are keyed as data, but a helper living in any of these files may be on the render's
    // path, and a file added there later is covered without a change here.
    const fs::path root(source_dir);
    const std::vector<std::string> named = {"tools/content/content.h", "tools/content/roster.h",
                                            "tools/content/song_events.h", "tools/content/song_events.cpp"};
    std::vector<std::string> files;
    for (const std::string& f : named) {
        // One absent file makes the whole list empty, which code_fingerprint() turns into nullopt.
        if (!fs::is_regular_file(root / f)) return {};
        files.push_back(f);
    }
    std::error_code ec;
    // Looks at the folder itself and does not descend into subfolders.
    for (const auto& entry : fs::directory_iterator(root / "tools/content/music", ec)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp"))
            files.push_back("tools/content/music/" + entry.path().filename().string());
    }
    // A size equal to that of `named` means the music folder contributed nothing, which counts as
    // not having the sources.
    if (ec || files.size() == named.size()) return {};
    // Directory iteration has no defined order; without sorting, the same sources could give
    // different fingerprints.
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<Key> code_fingerprint(const std::string& source_dir) {
    const std::vector<std::string> files = render_sources(source_dir);
    if (files.empty()) return std::nullopt;
    Hasher h;
    h.text(compiler_identity());
    h.u64(files.size());
    for (const std::string& f : files) {
        const auto bytes = read_file(fs::path(source_dir) / f);
        if (!bytes) return std::nullopt;
        // Hashes the relative path, not the full one, so identical checkouts in different places
        // get the same fingerprint and can share entries.
        h.text(f).text(*bytes);
    }
    return h.digest();
}

Key song_key(const SongScore& score, const Sound& sound, const MasterTarget& target, const Key& code) {
    Hasher h;
    // A fixed opening text that sets these keys apart; changing it invalidates existing entries.
    h.text("tessoria song render 1");
    h.bytes(code.data(), code.size());
    Feed feed{h};
    feed.all(score, sound, target);
    return h.digest();
}

std::string SongCache::path_of(const std::string& keyword, const Key& key) const {
    return dir_ + "/" + keyword + "." + hex(key) + ".song";
}

// An absent file gives nullopt with `damaged` false; one that exists but cannot be read or parsed
// gives nullopt with `damaged` true. A good entry also gets a fresh modification time, which
// keep_only() uses as its time of last use.
std::optional<RenderedSong> SongCache::load(const std::string& keyword, const Key& key, bool* damaged) const {
    const std::string path = path_of(keyword, key);
    std::error_code ec;
    if (damaged) *damaged = false;
    if (!fs::exists(path, ec)) return std::nullopt;
    const auto bytes = read_file(path);
    auto song = bytes ? parse_entry(*bytes, key) : std::nullopt;
    if (!song && damaged) *damaged = true;
    // Marks the entry as in use for the other work trees' runs that share the folder.
    if (song) fs::last_write_time(path, fs::file_time_type::clock::now(), ec);
    return song;
}

bool SongCache::store(const std::string& keyword, const Key& key, const RenderedSong& song) const {
    const std::string path = path_of(keyword, key);
    // The process id keeps two runs sharing the folder from writing to the same temporary file.
    const std::string tmp = path + ".tmp" + std::to_string(getpid());
    std::error_code ec;
    fs::create_directories(dir_, ec);
    const std::string bytes = entry_bytes(key, song);
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing before the test flushes the buffer, so a full disk shows up here and not after
        // the rename.
        out.close();
        if (!out) {
            std::fprintf(stderr, "content: cannot write the cache entry %s\n", tmp.c_str());
            fs::remove(tmp, ec);
            return false;
        }
    }
    // Both names are in the same folder, so on POSIX the rename swaps the file in atomically:
    // another run sees the former entry or the complete new one.
    fs::rename(tmp, path, ec);
    if (ec) {
        std::fprintf(stderr, "content: cannot write the cache entry %s: %s\n", path.c_str(), ec.message().c_str());
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

void SongCache::keep_only(const std::vector<std::pair<std::string, Key>>& current,
                          std::chrono::hours unused_for) const {
    std::set<std::string> keep;
    // Reduced to bare file names, because that is what the directory loop compares with.
    for (const auto& [keyword, key] : current) keep.insert(fs::path(path_of(keyword, key)).filename().string());
    const auto now = fs::file_time_type::clock::now();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir_, ec)) {
        const std::string name = entry.path().filename().string();
        // Entries of the current songs are skipped by name, however old they are.
        if (!entry.is_regular_file() || !is_cache_file(name) || keep.count(name)) continue;
        std::error_code when_ec;
        const auto when = entry.last_write_time(when_ec);
        // With a limit of 24 hours, an entry touched 3 hours ago stays and one from 30 hours ago
        // goes. A file written after `now` was taken has a negative age and stays too. If the time
        // cannot be read, the file is removed.
        if (!when_ec && now - when < unused_for) continue;
        fs::remove(entry.path(), ec);
    }
}

}  // namespace content::music
