// The sprite manifest is what the engine trusts: every line must name a PNG whose size matches
// its frame grid, the frame counts the screens index into must be right, and a re-run must give
// the same bytes.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "art_test_util.h"
#include "common/png_writer.h"
#include "content.h"

namespace {

namespace fs = std::filesystem;

// One manifest line without its name. w and h are the size of a single frame, not of the sheet,
// and ox, oy is the origin in pixels inside that frame: 300 × 100 with origin 150, 50 is anchored
// at its centre.
struct Entry {
    int frames, columns, w, h;
    double ox, oy;
};

// Takes the name up to the first tab, so it may contain spaces, then six numbers separated by
// whitespace. A line with no tab, with a missing number or with nothing on it goes to bad and
// stays out of the map. A repeated name keeps its last line. Empty text gives an empty map and no
// bad lines, so a caller has to check the map's size as well.
std::map<std::string, Entry> parse_manifest(const std::string& text, std::vector<std::string>& bad) {
    std::map<std::string, Entry> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::istringstream f(line);
        std::string name;
        Entry e{};
        if (!std::getline(f, name, '\t') || !(f >> e.frames >> e.columns >> e.w >> e.h >> e.ox >> e.oy)) bad.push_back(line);
        else out[name] = e;
    }
    return out;
}

// Keeps roster order. The pictures are made from this list and the expected frame count of
// songimage is its size, so listing another song moves both together.
std::vector<content::SongInfo> listed_songs() {
    std::vector<content::SongInfo> out;
    for (const auto& s : content::roster())
        if (s.listed) out.push_back(s);
    return out;
}

class Art : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = art_test::scratch("images");
        content::Paths paths{dir_.string(), (dir_ / "meta").string(), TESSORIA_FONT_SOURCE, TESSORIA_FONT_LICENSE};
        // The images step is skipped when the font step fails. The manifest is parsed either way:
        // with no file it comes out empty, and made_ is what the tests assert first.
        made_ = content::art::font(paths) && content::art::images(listed_songs(), paths);
        std::vector<std::string> bad;
        manifest_ = parse_manifest(art_test::read_file(dir_ / "sprites" / "manifest.tsv"), bad);
        bad_lines_ = bad.size();
    }
    static inline fs::path dir_;
    static inline bool made_ = false;
    static inline std::map<std::string, Entry> manifest_;
    static inline std::size_t bad_lines_ = 0;
};

TEST_F(Art, EveryManifestLineNamesAPngOfItsGridSize) {
    ASSERT_TRUE(made_);
    EXPECT_EQ(bad_lines_, 0u);
    // A missing manifest has no bad lines and would let the loop below pass without checking
    // anything; this minimum rules that out.
    ASSERT_GT(manifest_.size(), 50u);
    for (const auto& [name, e] : manifest_) {
        SCOPED_TRACE(name);
        ASSERT_GE(e.frames, 1);
        ASSERT_GE(e.columns, 1);
        ASSERT_LE(e.columns, e.frames);
        int w = 0, h = 0;
        std::vector<std::uint8_t> rgba;
        ASSERT_TRUE(content::decode_png(art_test::read_file(dir_ / "sprites" / (name + ".png")), w, h, rgba));
        // Rounds up, because a partly filled last row still takes its full height: 11 frames in 4
        // columns need (11 + 3) / 4 = 3 rows. The assertion on columns above keeps the divisor
        // from being 0.
        const int rows = (e.frames + e.columns - 1) / e.columns;
        EXPECT_EQ(w, e.columns * e.w);
        EXPECT_EQ(h, rows * e.h);
        EXPECT_LE(w, 8192);
        EXPECT_LE(h, 8192);
        // Nothing is left blank by mistake: some pixel of the sheet is visible.
        bool visible = false;
        for (std::size_t i = 3; i < rgba.size() && !visible; i += 4) visible = rgba[i] > 0;
        EXPECT_TRUE(visible);
    }
}

TEST_F(Art, FrameCountsAndOriginsAreThoseTheScreensUse) {
    ASSERT_TRUE(made_);
    // The two wildcards differ because a real frame is never 0 pixels wide, while 0 is a real
    // origin, the frame's edge; only a negative origin is free to mean any. {"lazer_w1", 1, 1, 0,
    // 0, -1} thus fixes one frame, width 1 and ox 0, and leaves height and oy open.
    struct Want {
        const char* name;
        int frames;
        int w, h;        // 0: any
        double ox, oy;   // < 0: any
    };
    const Want wants[] = {
        {"fade_black", 1, 1, 1, 0, 0},        {"fade_white", 1, 1, 1, 0, 0},
        {"screen_pass", 1, 1, 1, 0, 0},       {"lazer_w1", 1, 1, 0, 0, -1},
        {"lazer_h1", 1, 0, 1, -1, 0},         {"game_tutorial", 24, 0, 0, -1, -1},
        {"game_pause_button", 2, 0, 0, -1, -1}, {"game_pause_menu", 6, 0, 0, -1, -1},
        {"game_allcombo", 9, 0, 0, -1, -1},   {"game_init", 1, 0, 0, -1, -1},
        {"game_getready", 1, 0, 0, -1, -1},   {"game_lazer_point", 11, 0, 0, -1, -1},
        {"game_hantei_hit", 11, 0, 0, -1, -1}, {"game_hantei_miss", 11, 0, 0, -1, -1},
        {"game_number", 10, 0, 0, -1, -1},    {"game_mark", 2, 0, 0, -1, -1},
        {"game_pandingline", 2, 0, 0, -1, -1}, {"game_nagaoshi", 3, 0, 0, -1, -1},
        {"game_nagaoshi_kawa", 2, 0, 0, -1, -1}, {"game_onpu", 2, 0, 0, -1, -1},
        {"result_maru", 3, 0, 0, -1, -1},     {"result_number_large", 10, 0, 0, 0, 0},
        {"result_number_large_full", 10, 0, 0, 0, 0}, {"result_mark", 2, 0, 0, -1, -1},
        {"result_mark_full", 2, 0, 0, -1, -1}, {"result_text", 9, 0, 0, -1, -1},
        {"result_number_small", 11, 0, 0, -1, -1}, {"result_buttton", 4, 800, 120, 800, 60},
        {"result_exp", 3, 0, 0, -1, -1},      {"select_dif", 4, 0, 0, -1, -1},
        {"select_dif_title", 4, 0, 0, -1, -1}, {"select_dif_button", 4, 0, 0, -1, -1},
        {"select_speed_pm", 4, 0, 0, -1, -1}, {"select_start", 3, 0, 0, -1, -1},
        {"select_button_back", 2, 300, 100, 150, 50}, {"option_button_back", 2, 300, 100, 150, 50},
        {"title_button", 2, 500, 100, 250, 50}, {"title_option", 2, 500, 100, 250, 50},
        {"title_ball", 2, 0, 0, -1, -1},      {"title_logo", 1, 550, 90, 0, 0},
        {"title_box", 1, 120, 120, 0, 0},     {"songimage", int(listed_songs().size()), 300, 300, 0, 0},
        {"option_button_l", 2, 360, 120, 0, 0}, {"option_button_m", 2, 240, 120, 0, 0},
        {"option_button_s", 2, 120, 120, 0, 0}, {"option_button_r", 2, 360, 120, 0, 0},
        {"lazer_w64", 1, 0, 0, -1, -1},       {"lazer_d64", 1, 0, 0, -1, -1},
        {"select_lazer_u128", 1, 0, 0, -1, -1}, {"lazer_d128", 1, 0, 0, -1, -1},
        {"lazer_point", 1, 0, 0, -1, -1},     {"title_fadenaname", 1, 0, 0, -1, -1},
    };
    for (const Want& w : wants) {
        SCOPED_TRACE(w.name);
        const auto it = manifest_.find(w.name);
        ASSERT_NE(it, manifest_.end());
        const Entry& e = it->second;
        EXPECT_EQ(e.frames, w.frames);
        if (w.w) {
            EXPECT_EQ(e.w, w.w);
        }
        if (w.h) {
            EXPECT_EQ(e.h, w.h);
        }
        if (w.ox >= 0) {
            EXPECT_EQ(e.ox, w.ox);
        }
        if (w.oy >= 0) {
            EXPECT_EQ(e.oy, w.oy);
        }
    }
    // Level digits show every level the charts reach and every speed 1..16.
    for (const char* d : {"select_number_easy", "select_number_normal", "select_number_hard", "select_number_ultra"}) {
        ASSERT_TRUE(manifest_.count(d)) << d;
        // Frames count from 0, so an index that goes up to 16 needs 17 of them.
        EXPECT_GE(manifest_.at(d).frames, 17) << d;
    }
    // A segment image is centred on the point where the segment stands.
    for (const char* s : {"lazer_w64", "lazer_w500", "lazer_h64", "lazer_h128", "lazer_d64", "lazer_u64",
                          "select_lazer_w400", "select_lazer_h400", "select_lazer_u128", "lazer_d128", "lazer_u128"}) {
        ASSERT_TRUE(manifest_.count(s)) << s;
        // Doubling the origin instead of halving the size keeps odd sizes exact: w = 65 needs ox =
        // 32.5, whereas 65 / 2 in int would give 32.
        EXPECT_EQ(manifest_.at(s).ox * 2, manifest_.at(s).w) << s;
        EXPECT_EQ(manifest_.at(s).oy * 2, manifest_.at(s).h) << s;
    }
}

TEST_F(Art, FadesAreOpaqueBlackAndWhite) {
    ASSERT_TRUE(made_);
    for (auto [name, value] : {std::pair{"fade_black", 0}, std::pair{"fade_white", 255}}) {
        int w = 0, h = 0;
        std::vector<std::uint8_t> px;
        ASSERT_TRUE(content::decode_png(art_test::read_file(dir_ / "sprites" / (std::string(name) + ".png")), w, h, px));
        // One RGBA pixel is 4 bytes, so this proves a 1 × 1 picture and makes the four reads below
        // valid.
        ASSERT_EQ(px.size(), 4u);
        EXPECT_EQ(px[0], value);
        EXPECT_EQ(px[1], value);
        EXPECT_EQ(px[2], value);
        EXPECT_EQ(px[3], 255);
    }
}

TEST_F(Art, ContactSheetIsWritten) {
    ASSERT_TRUE(made_);
    int w = 0, h = 0;
    std::vector<std::uint8_t> px;
    EXPECT_TRUE(content::decode_png(art_test::read_file(dir_ / "meta" / "contact_sheet.png"), w, h, px));
    EXPECT_GT(w * h, 1000 * 1000);
    // The song pictures' own sheet: a row of tiles (300 px and a label) per eight songs.
    const int rows = int(listed_songs().size() + 7) / 8;
    EXPECT_TRUE(content::decode_png(art_test::read_file(dir_ / "meta" / "song_sheet.png"), w, h, px));
    // Rows round up, so 17 songs give (17 + 7) / 8 = 3 and the height must lie from 900 to 1139. A
    // second tile in each row would take at least 600 px per row and go past the upper limit.
    EXPECT_GE(h, rows * 300);
    EXPECT_LT(h, rows * 380) << "a label under each tile, not a second tile";
}

TEST_F(Art, ARerunWritesTheSameBytes) {
    ASSERT_TRUE(made_);
    // Needs a name of its own: scratch() empties the folder it is given, so reusing "images" would
    // delete the first run's files before they could be compared.
    const auto again = art_test::scratch("images_again");
    content::Paths paths{again.string(), (again / "meta").string(), TESSORIA_FONT_SOURCE, TESSORIA_FONT_LICENSE};
    ASSERT_TRUE(content::art::font(paths));
    ASSERT_TRUE(content::art::images(listed_songs(), paths));
    // Walks the first run's folder, which holds the manifest as well as the PNGs. A file the
    // second run did not write reads as an empty string and so shows up as a difference.
    for (const auto& entry : fs::directory_iterator(dir_ / "sprites")) {
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(art_test::read_file(entry.path()), art_test::read_file(again / "sprites" / entry.path().filename()));
    }
    for (const char* sheet : {"contact_sheet.png", "song_sheet.png"})
        EXPECT_EQ(art_test::read_file(dir_ / "meta" / sheet), art_test::read_file(again / "meta" / sheet)) << sheet;
}

TEST(Shader, ScreenPassDeclaresTheEngineInterface) {
    const auto dir = art_test::scratch("shader");
    content::Paths paths{dir.string(), (dir / "meta").string(), "", ""};
    ASSERT_TRUE(content::art::shader(paths));
    const std::string vert = art_test::read_file(dir / "shaders" / "shader0.vert");
    const std::string frag = art_test::read_file(dir / "shaders" / "shader0.frag");
    // rfind with position 0 can match only at the very start, so this is a starts-with test. GLSL
    // wants #version ahead of any other statement.
    EXPECT_EQ(vert.rfind("#version 330 core\n", 0), 0u);
    EXPECT_EQ(frag.rfind("#version 330 core\n", 0), 0u);
    // Searched as exact text, without compiling the shader: other spacing fails even where the
    // meaning is the same. The locations are part of the text, so swapping two attributes fails
    // too.
    for (const char* decl : {"uniform mat4 u_mvp;", "layout(location = 0) in vec2 a_pos;",
                             "layout(location = 1) in vec2 a_uv;", "layout(location = 2) in vec4 a_color;"})
        EXPECT_NE(vert.find(decl), std::string::npos) << decl;
    for (const char* decl : {"uniform sampler2D u_tex;", "uniform vec2 vRes;", "uniform float vTime;",
                             "uniform vec4 vMouse;", "uniform int fCount;", "out vec4 o_color;"})
        EXPECT_NE(frag.find(decl), std::string::npos) << decl;
}

}  // namespace
