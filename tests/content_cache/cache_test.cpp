#include "song_cache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "content.h"

namespace content::music {
namespace {

namespace fs = std::filesystem;

// A few seconds of kick, bass and lead: enough to go through the whole mix and master.
SongScore short_score(const std::string& keyword, int root) {
    SongScore s;
    s.info = {99, keyword, "Probe " + keyword, "Tester", "synthwave", 0, 120, "", 4, 3, "E", true};
    // Filled in before the loop, because measure_to_ms takes the score to work out each event's
    // time.
    s.tempo = {{0, 120}};
    s.sections = {{0, 0, "verse", 0.5}};
    // Five beats give measures 0, 0.25, 0.5, 0.75 and 1.0. Each pushes kick, bass and lead in that
    // order, and tests rely on it when they pick by index: events[1] is the first bass note,
    // events[3] the second beat's kick and events[4] its bass.
    for (int beat = 0; beat < 5; ++beat) {
        const double m = beat / 4.0;
        const double ms = measure_to_ms(s, m);
        s.events.push_back({m, ms, Voice::Kick, 36, 0, 0.9});
        s.events.push_back({m, ms, Voice::Bass, root, 400, 0.7});
        // Two octaves above the root and a semitone higher on each beat: root 40 gives 64 to 68.
        s.events.push_back({m, ms, Voice::Lead, root + 24 + beat, 450, 0.6});
    }
    s.length_ms = 3000;
    return s;
}

// Owns its folder from construction to destruction. The process id in the name keeps test
// processes that run at once out of each other's files.
struct TempDir {
    fs::path path;
    explicit TempDir(const std::string& name)
        : path(fs::temp_directory_path() / ("tessoria_cache_test_" + name + "_" + std::to_string(getpid()))) {
        // An earlier process with the same id may have ended without its destructor, so what it
        // left goes first.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

// Binary, so that comparisons see the exact bytes. A file that can't be opened reads as an empty
// string rather than as an error.
std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void write(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    // The unnamed stream closes at the end of this statement, so the bytes are flushed before the
    // caller reads the file or changes its time.
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Stands in for the repository: the render sources the fingerprint reads, and a few that it
// must not.
void make_source_tree(const fs::path& root) {
    // Each file holds its own path as a comment, so no two have the same content and every edit
    // made by the tests really changes the bytes.
    for (const char* f : {"tools/content/content.h", "tools/content/roster.h", "tools/content/song_events.h",
                          "tools/content/song_events.cpp", "tools/content/roster.cpp", "tools/content/music/mixer.cpp",
                          "tools/content/music/sound.h", "tools/content/art/canvas.cpp"})
        write(root / f, std::string("// ") + f + "\n");
}

TEST(SongKey, EveryPartOfTheScoreSoundTargetAndCodeCounts) {
    const SongScore score = short_score("probe", 40);
    const Sound sound = sound_named("synthwave");
    const Key code{1, 2, 3};
    const Key base = song_key(score, sound, kSongTarget, code);
    // Equal values in fresh copies must give the same key. The copies live at other addresses, so
    // a key that took in a pointer or a string's address would show up here.
    EXPECT_EQ(song_key(SongScore(score), Sound(sound), kSongTarget, code), base);

    struct Change {
        const char* what;
        std::function<void(SongScore&, Sound&, MasterTarget&, Key&)> apply;
    };
    // Each row changes one thing in otherwise equal inputs. The one-ulp row demands that the key
    // take in a double's full precision, since text rounded to a few digits would hide the change.
    const std::vector<Change> changes = {
        {"an event's velocity by one ulp",
         [](SongScore& s, Sound&, MasterTarget&, Key&) { s.events[4].velocity = std::nextafter(s.events[4].velocity, 1.0); }},
        {"an event's voice", [](SongScore& s, Sound&, MasterTarget&, Key&) { s.events[1].voice = Voice::Pad; }},
        {"an event less", [](SongScore& s, Sound&, MasterTarget&, Key&) { s.events.pop_back(); }},
        {"a section's name", [](SongScore& s, Sound&, MasterTarget&, Key&) { s.sections[0].name = "chorus"; }},
        {"the tempo", [](SongScore& s, Sound&, MasterTarget&, Key&) { s.tempo[0].bpm = 121; }},
        {"the length", [](SongScore& s, Sound&, MasterTarget&, Key&) { s.length_ms += 1; }},
        {"the title", [](SongScore& s, Sound&, MasterTarget&, Key&) { s.info.title += "!"; }},
        {"title and artist split elsewhere",
         [](SongScore& s, Sound&, MasterTarget&, Key&) {
             // Title and artist still join to "Probe probeTester", as they do in the unchanged
             // score, so the keys differ only if the key also takes in where one string ends and
             // the next begins.
             s.info.title = "Probe probeT";
             s.info.artist = "ester";
         }},
        {"a patch cutoff", [](SongScore&, Sound& v, MasterTarget&, Key&) { v.bass.cutoff += 1; }},
        {"a nested envelope", [](SongScore&, Sound& v, MasterTarget&, Key&) { v.lead.amp.release *= 1.01f; }},
        {"the kit's flag", [](SongScore&, Sound& v, MasterTarget&, Key&) { v.kit.chip = !v.kit.chip; }},
        {"the last sound field", [](SongScore&, Sound& v, MasterTarget&, Key&) { v.duck_release += 0.01f; }},
        {"the loudness target", [](SongScore&, Sound&, MasterTarget& t, Key&) { t.lufs = -13; }},
        {"the code", [](SongScore&, Sound&, MasterTarget&, Key& c) { c[15] ^= 1; }},
    };
    // Each new key is compared with all earlier ones and not just with the base, so two different
    // changes may not land on the same key either.
    std::vector<Key> seen{base};
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        SongScore s = score;
        Sound v = sound;
        MasterTarget t = kSongTarget;
        Key k = code;
        c.apply(s, v, t, k);
        const Key changed = song_key(s, v, t, k);
        for (const Key& other : seen) EXPECT_NE(changed, other);
        seen.push_back(changed);
    }
}

TEST(CodeFingerprint, FollowsTheRenderSourcesAndNothingElse) {
    TempDir dir("fingerprint");
    const fs::path src = dir.path / "repo";
    EXPECT_FALSE(code_fingerprint(src.string()));  // no sources: no key, rather than a wrong one
    struct Edit {
        const char* file;
        const char* bytes;
        bool counts;
    };
    // The new header must count although it was not there before, so the fingerprint has to look
    // at what the music folder holds. The text file in the same folder must not, so being in the
    // folder is not enough.
    const Edit edits[] = {
        {"tools/content/music/mixer.cpp", "// louder\n", true},
        {"tools/content/music/new_voice.h", "// new\n", true},
        {"tools/content/song_events.cpp", "// edited\n", true},
        {"tools/content/roster.h", "// edited\n", true},
        {"tools/content/roster.cpp", "// one more song\n", false},
        {"tools/content/art/canvas.cpp", "// edited\n", false},
        {"tools/content/music/notes.txt", "not code\n", false},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.file);
        // The tree is built anew for each edit; otherwise an earlier edit would already be part of
        // the fingerprint taken before the next one.
        fs::remove_all(src);
        make_source_tree(src);
        const auto before = code_fingerprint(src.string());
        ASSERT_TRUE(before);
        write(src / e.file, e.bytes);
        const auto after = code_fingerprint(src.string());
        ASSERT_TRUE(after);
        // One comparison covers both directions: sources that count must change the fingerprint,
        // and the rest must leave it equal.
        EXPECT_EQ(*after != *before, e.counts);
    }
}

TEST(SongCache, EntriesComeBackWholeAndDamageIsCaught) {
    TempDir dir("entries");
    const SongCache cache(dir.path.string());
    const Key key{9, 9, 9};
    RenderedSong song;
    // The length 7 is given because the literal holds a zero byte, at which a plain C string would
    // end. An entry must carry such bytes unharmed.
    song.ogg = std::string("OggS\0\1\2", 7) + std::string(5000, 'x');
    // More digits than a short decimal text would keep. They are compared for exact equality
    // below, so the loudness must survive storage without rounding.
    song.loudness = {-14.0123456789, -1.25};
    song.meta_files = {{"spectrograms/probe.png", std::string("\x89PNG\0\0", 6)}, {"empty.txt", ""}};
    ASSERT_TRUE(cache.store("probe", key, song));
    // Starts as true so that the next load has to clear it: a key that was never stored is a plain
    // miss, not damage.
    bool damaged = true;
    EXPECT_FALSE(cache.load("probe", Key{9, 9, 8}, &damaged));
    EXPECT_FALSE(damaged);
    const auto back = cache.load("probe", key, &damaged);
    ASSERT_TRUE(back);
    EXPECT_FALSE(damaged);
    EXPECT_EQ(back->ogg, song.ogg);
    EXPECT_EQ(back->loudness.lufs, song.loudness.lufs);
    EXPECT_EQ(back->loudness.peak_db, song.loudness.peak_db);
    EXPECT_EQ(back->meta_files, song.meta_files);

    const std::string path = cache.path_of("probe", key);
    const std::string whole = read(path);
    struct Damage {
        const char* what;
        std::function<void(std::string&)> apply;
    };
    // Lost bytes, added bytes and flipped bits are all covered, so neither a check of the length
    // alone nor one of the content up to its expected end would do.
    const std::vector<Damage> damages = {
        {"empty", [](std::string& b) { b.clear(); }},
        {"one byte short", [](std::string& b) { b.pop_back(); }},
        {"cut in half", [](std::string& b) { b.resize(b.size() / 2); }},
        {"a byte of the ogg changed", [](std::string& b) { b[b.size() - 100] ^= 0x20; }},
        // After magic, key and loudness: the count of meta files.
        {"a count changed", [](std::string& b) { b[40] ^= 1; }},
        {"a byte more", [](std::string& b) { b += '\0'; }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        // Starts from the intact bytes each time, so every case shows its own damage only.
        std::string bytes = whole;
        d.apply(bytes);
        write(path, bytes);
        EXPECT_FALSE(cache.load("probe", key, &damaged));
        EXPECT_TRUE(damaged);
    }
}

// The folder is shared by every work tree on the machine: pruning takes only what no run has
// used for the given time, and a load marks its entry as used.
TEST(SongCache, PruningSparesWhatAnotherTreeUsedLately) {
    TempDir dir("prune");
    const SongCache cache(dir.path.string());
    RenderedSong song;
    song.ogg = "OggS" + std::string(100, 'y');
    // All four entries are stored under the one keyword, so pruning has to tell them apart by key
    // and age.
    const Key current{1}, other_recent{2}, other_old{3}, other_old_but_read{4};
    for (const Key& k : {current, other_recent, other_old, other_old_but_read}) ASSERT_TRUE(cache.store("probe", k, song));
    // A temporary file bears its entry's name with a suffix. This one belongs to a key that has no
    // entry at all.
    const std::string stale_tmp = cache.path_of("probe", Key{5}) + ".tmp123";
    write(stale_tmp, "half");
    // Two days must lie beyond the default time that keep_only spares unused entries, which the
    // checks below depend on.
    const auto two_days_ago = fs::file_time_type::clock::now() - std::chrono::hours(48);
    for (const std::string& p : {cache.path_of("probe", other_old), cache.path_of("probe", other_old_but_read), stale_tmp})
        fs::last_write_time(p, two_days_ago);
    // The current entry survives however old it is.
    fs::last_write_time(cache.path_of("probe", current), two_days_ago);
    // Has to follow the backdating: the load makes this entry recent again, and setting the old
    // time afterwards would undo that.
    ASSERT_TRUE(cache.load("probe", other_old_but_read));

    cache.keep_only({{"probe", current}});
    EXPECT_TRUE(fs::exists(cache.path_of("probe", current)));
    EXPECT_TRUE(fs::exists(cache.path_of("probe", other_recent)));
    EXPECT_TRUE(fs::exists(cache.path_of("probe", other_old_but_read)));
    EXPECT_FALSE(fs::exists(cache.path_of("probe", other_old)));
    EXPECT_FALSE(fs::exists(stale_tmp));

    // Asked to keep nothing unused, only the current entry stays.
    cache.keep_only({{"probe", current}}, std::chrono::hours(0));
    // Counts whatever is in the folder instead of asking for known names, so a forgotten temporary
    // file would be noticed too.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
}

class SongRender : public ::testing::Test {
protected:
    // Declared first, so the folder exists before the other members and goes after them. It is
    // named after the running test, which keeps the tests of this fixture apart.
    TempDir dir{::testing::UnitTest::GetInstance()->current_test_info()->name()};
    Paths paths;
    std::vector<SongScore> scores{short_score("probe_a", 40), short_score("probe_b", 45)};

    void SetUp() override {
        make_source_tree(dir.path / "repo");
        paths.out = (dir.path / "out").string();
        paths.meta = (dir.path / "meta").string();
        paths.source = (dir.path / "repo").string();
        paths.cache = (dir.path / "cache").string();
        // A cache of its own: what the run no longer uses goes at once.
        paths.cache_keep_hours = 0;
    }
    // Renders into an emptied out/ and meta/, so every byte there comes from this run.
    std::vector<Made> run() {
        // The cache folder is left alone. A reused song can therefore only get its files back from
        // its entry.
        fs::remove_all(paths.out);
        fs::remove_all(paths.meta);
        std::vector<Made> made;
        EXPECT_TRUE(render(scores, paths, &made));
        return made;
    }
    // The bar after each song keeps the borders between them visible, so bytes can't move from one
    // song to the next unnoticed. A missing file adds nothing but its bar.
    std::string output() const {
        std::string all;
        for (const SongScore& s : scores) all += read(paths.out + "/ogg/" + s.info.keyword + ".ogg") + "|";
        return all + read(paths.meta + "/music.tsv");
    }
    size_t cache_files() const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(paths.cache), fs::directory_iterator()));
    }
    // Builds the key from the scores and sources as they are at the time of the call, so the path
    // moves once either is edited. The source tree must exist, since the fingerprint is used
    // without a check.
    std::string entry_of(size_t i) const {
        const Key code = *code_fingerprint(paths.source);
        const SongScore& s = scores[i];
        return SongCache(paths.cache).path_of(s.info.keyword, song_key(s, sound_named(s.info.style), kSongTarget, code));
    }
};

using M = Made;

TEST_F(SongRender, UnchangedSongsAreReusedWithTheSameBytes) {
    Paths uncached = paths;
    uncached.cache.clear();
    // run() and output() read the member, so the variant without a cache is swapped in for one run
    // and swapped out again. Both write to the same out and meta folders.
    std::swap(paths, uncached);
    EXPECT_EQ(run(), (std::vector<Made>{M::Rendered, M::Rendered}));
    std::swap(paths, uncached);
    const std::string fresh = output();
    // With an empty cache path the run must not have created the folder. This has to be checked
    // before the next run, which fills it.
    EXPECT_FALSE(fs::exists(paths.cache));

    // The cache is still empty, so both songs are rendered once more. That the output matches
    // shows that rendering repeats itself exactly, without which reuse could not be compared with
    // it.
    EXPECT_EQ(run(), (std::vector<Made>{M::Rendered, M::Rendered}));
    EXPECT_EQ(output(), fresh);
    EXPECT_EQ(run(), (std::vector<Made>{M::Reused, M::Reused}));
    EXPECT_EQ(output(), fresh);

    // One event of one song: only that song is made again, and its old entry goes.
    scores[1].events[3].velocity = 0.5;
    EXPECT_EQ(run(), (std::vector<Made>{M::Reused, M::Rendered}));
    EXPECT_NE(output(), fresh);
    // The changed song got a new key and so a new file; three files here would mean its old entry
    // had stayed.
    EXPECT_EQ(cache_files(), 2u);
    EXPECT_EQ(run(), (std::vector<Made>{M::Reused, M::Reused}));

    // A song that leaves the roster leaves the cache too.
    scores.pop_back();
    run();
    EXPECT_EQ(cache_files(), 1u);
}

TEST_F(SongRender, ChangedRenderCodeRendersEverySongAgain) {
    run();
    write(dir.path / "repo/tools/content/music/mixer.cpp", "// a different mix\n");
    EXPECT_EQ(run(), (std::vector<Made>{M::Rendered, M::Rendered}));
    EXPECT_EQ(run(), (std::vector<Made>{M::Reused, M::Reused}));
    // The new fingerprint gives both songs new keys, so four files would be here if the two old
    // entries had not been removed.
    EXPECT_EQ(cache_files(), 2u);
}

TEST_F(SongRender, ADamagedEntryIsRenderedAgainAndReplaced) {
    run();
    const std::string fresh = output();
    // Taken before the damage. Neither score nor sources change afterwards, so the song made again
    // goes back to this same path.
    const std::string entry = entry_of(0);
    std::string bytes = read(entry);
    bytes[bytes.size() / 2] ^= 0x55;
    write(entry, bytes);
    // Lies beside an entry that is still in use, so it must go on its own account while that entry
    // stays. The count of two below shows it.
    write(entry_of(1) + ".tmp4242", "left by an interrupted run");
    EXPECT_EQ(run(), (std::vector<Made>{M::Rendered, M::Reused}));
    EXPECT_EQ(output(), fresh);
    EXPECT_EQ(cache_files(), 2u);
    EXPECT_EQ(run(), (std::vector<Made>{M::Reused, M::Reused}));
}

TEST_F(SongRender, AnEntrysMetaFilesAreWrittenOut) {
    RenderedSong song;
    // No render would produce these bytes, so finding them in out/ proves that they came from the
    // entry.
    song.ogg = "not really an ogg";
    song.loudness = {-20, -3};
    song.meta_files = {{"spectrograms/probe_a.png", "picture"}};
    // The lambda is called on the spot to make the key that render will look for. "synthwave" is
    // the style short_score gives, so the sound matches as well.
    ASSERT_TRUE(SongCache(paths.cache).store("probe_a", [&] {
        const Key code = *code_fingerprint(paths.source);
        return song_key(scores[0], sound_named("synthwave"), kSongTarget, code);
    }(), song));
    EXPECT_EQ(run()[0], M::Reused);
    EXPECT_EQ(read(paths.meta + "/spectrograms/probe_a.png"), "picture");
    EXPECT_EQ(read(paths.out + "/ogg/probe_a.ogg"), song.ogg);
    // The first 28 characters end just after "-3.", which leaves the number of decimals of the
    // peak open. The -20 and -3 are the entry's stored loudness, not a measurement of its bytes.
    EXPECT_EQ(read(paths.meta + "/music.tsv").substr(0, 28), "probe_a\t120\t3.000\t-20.00\t-3.");
}

TEST_F(SongRender, ACacheWithoutItsSourcesIsRefused) {
    // The cache path stays set while the sources are gone, so there is no fingerprint to make a
    // key from, and render must fail instead of going on with a key that ignores the code.
    paths.source = (dir.path / "nowhere").string();
    std::vector<Made> made;
    EXPECT_FALSE(render(scores, paths, &made));
}

}  // namespace
}  // namespace content::music
