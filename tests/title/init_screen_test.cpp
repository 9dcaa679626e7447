/*
 * Boots the game headless and checks what the boot screen leaves behind: the nickname dialog, the
 * saved record, the drawing and the screen that follows. The fixture writes a save file, queues
 * the answers and runs frames until a name is taken, so a test starts at the first frame of the
 * logo's timeline. From there the tests step exact numbers of frames and read the global game
 * state, the save file or the draw list. Two tests cover a boot that cannot go on: one whose font
 * is missing and one whose next screen is still downloading.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "boot_fixture.h"
#include "platform/audio.h"
#include "state/name_text.h"
#include "title/lazer.h"

using namespace boottest;

namespace {

// Repeats a whole UTF-8 piece, so n counts characters and not bytes: "é" taken 17 times is 34
// bytes.
std::string repeat(const std::string& piece, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += piece;
    return out;
}

TEST(BootName, AStoredNameOfSixteenCharactersIsKeptWithoutADialog) {
    const std::string name = repeat("あ", 16);  // 48 bytes, 16 characters
    pf::headless::Options options;
    // Differs from the stored language 1 on purpose, so the check below can tell which of the two
    // was used.
    options.language = "ja";
    auto s = boot({{"player", "playername", name}, {"player", "language", "1"}}, {}, options);
    EXPECT_TRUE(s->prompts().empty());
    EXPECT_TRUE(s->messages().empty());
    EXPECT_EQ(gs().PLAYERNAME, name);
    EXPECT_EQ(gs().LANGUAGE, Language::zh);  // the system's language is taken only with the dialog
}

TEST(BootName, AsksInTheSystemLanguageUntilTheNameFits) {
    const struct {
        // A code other than the three known ones falls back to English, and so does an empty one.
        const char* code;
        Language language;
    } rows[] = {{"ja", Language::ja}, {"zh", Language::zh}, {"en", Language::en}, {"fr", Language::en}, {"", Language::en}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.code);
        pf::headless::Options options;
        options.language = r.code;
        // One character over the limit of 16, so the dialog opens although a name is stored.
        const std::string stored = repeat("é", 17);
        auto s = boot({{"player", "playername", stored}, {"player", "language", "1"}},
                      {repeat("x", 17), "", repeat("名", 20), "Mika"}, options);
        const auto& text = name_text[index(r.language)];
        // The stored name is refused without a message, so the four prompts have only three
        // messages between them: 17 characters, blank, 20 characters. The fourth answer fits.
        ASSERT_EQ(s->prompts().size(), 4u);
        for (const auto& p : s->prompts()) EXPECT_EQ(p, text[0]);
        ASSERT_EQ(s->messages().size(), 3u);
        EXPECT_EQ(s->messages()[0], std::string(text[2]) + "17" + text[3]);
        EXPECT_EQ(s->messages()[1], text[1]);
        EXPECT_EQ(s->messages()[2], std::string(text[2]) + "20" + text[3]);
        EXPECT_EQ(gs().PLAYERNAME, "Mika");
        // The dialog replaces the stored language 1 with the system's.
        EXPECT_EQ(gs().LANGUAGE, r.language);
    }
}

TEST(BootName, TheEnglishTooLongMessageReadsInFull) {
    // The two answers stand on either side of the limit: 17 characters are refused and 16 are
    // taken.
    auto s = boot({}, {"abcdefghijklmnopq", "abcdefghijklmnop"});
    ASSERT_EQ(s->messages().size(), 1u);
    EXPECT_EQ(s->messages()[0], "Is it a bit too long? Please reduce from 17 words to 16 words .");
    EXPECT_EQ(gs().PLAYERNAME, "abcdefghijklmnop");
}

TEST(BootRecord, AFirstRunStampsTheDateAndWritesTheSaveFile) {
    pf::headless::Options options;
    options.time = {2027, 3, 4, 12, 0, 0};
    auto s = boot({}, {"Mika"}, options);
    // The date is packed as one number: 2027 * 10000 + 3 * 100 + 4.
    EXPECT_EQ(gs().START_TIME, 20270304);
    EXPECT_EQ(gs().PLAYEREXP, 1);
    const pf::IniFile file = saved(*s);
    EXPECT_EQ(file.read_string("player", "playername", ""), "Mika");
    EXPECT_EQ(file.read_real("achieve", "starttime", 0), 20270304);
    EXPECT_EQ(file.read_real("player", "playerexp", 0), 1);
    EXPECT_EQ(file.read_real("player", "language", -1), 2);
}

TEST(BootRecord, KeepsAStoredDateAndRaisesExperienceToOne) {
    const struct {
        const char* stored_exp;
        // Experience has a floor of 1 and is not counted up: 0.5 becomes 1, while 1 and 250 stay
        // as they are.
        double exp;
    } rows[] = {{"0", 1}, {"-40", 1}, {"0.5", 1}, {"1", 1}, {"250", 250}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.stored_exp);
        auto s = boot({{"player", "playername", "Rin"},
                       {"player", "playerexp", r.stored_exp},
                       {"achieve", "starttime", "20240102"}},
                      {});
        EXPECT_EQ(gs().START_TIME, 20240102);
        EXPECT_EQ(gs().PLAYEREXP, r.exp);
        EXPECT_EQ(saved(*s).read_real("player", "playerexp", 0), r.exp);
        EXPECT_EQ(saved(*s).read_real("achieve", "starttime", 0), 20240102);
    }
}

TEST(BootRecord, ResetsTheChosenSongAndTheRunCountersAndStartsTheJingle) {
    gs() = GameState{};
    auto s = boot({{"player", "playername", "Rin"}}, {});
    // boot() starts from a fresh record; the controller must write these itself, so spoil them
    // and boot once more on the same save file.
    gs().SONG_ID = 42;
    gs().SONG_NAME = "Old";
    gs().SONG_HARD = 3;
    gs().SONG_KEYWORD = "old";
    gs().COMBO = 9;
    gs().HIT = 9;
    gs().ONPU_CNT = 9;
    gs().SCORE = 50;
    // No frame runs after this, so the values below must already be set when create() returns. The
    // stored name is valid, so no dialog gets in the way.
    const init_screen* c = s->world().create<init_screen>();
    const GameState& g = gs();
    EXPECT_EQ(g.SONG_ID, 0);
    EXPECT_EQ(g.SONG_NAME, "");
    EXPECT_EQ(g.SONG_HARD, 0);
    EXPECT_EQ(g.SONG_KEYWORD, "tutorial");
    EXPECT_EQ(g.SONG_LENGTH, 1);
    EXPECT_EQ(g.COMBO, 0);
    EXPECT_EQ(g.HIT, 0);
    EXPECT_EQ(g.ONPU_CNT, 1);
    EXPECT_EQ(g.SCORE, 0);
    EXPECT_EQ(g.VERSION, 0.1);
    EXPECT_TRUE(pf::audio_is_playing(c->jingle));
    EXPECT_NE(g.FONT_S, pf::kNone);
    EXPECT_NE(g.BGM_RESULT, pf::kNone);
}

TEST(BootRoute, GoesOnInFrame241ToTheTutorialOrTheTitle) {
    const struct {
        const char* play_times;
        pf::ScreenId next;
    } rows[] = {{"0", rGame}, {"1", rTitle}, {"12", rTitle}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.play_times);
        auto s = boot({{"player", "playername", "Rin"}, {"achieve", "playtimes", r.play_times}}, {});
        // The stored name needs no dialog, so the fixture has run no frame yet and the count
        // really begins at 0.
        s->frame(241);  // frames 0..240
        EXPECT_EQ(s->world().screen(), rInit);
        EXPECT_EQ(gs().SONG_ID, 0);
        s->tap(0, 960, 540);  // touches change nothing
        s->frame();
        EXPECT_EQ(s->world().screen(), r.next);
        // Only a play count of 0 leads to the tutorial, and only then are the song's fields filled
        // in, in the same frame as the change of screen.
        if (r.next == rGame) {
            EXPECT_EQ(gs().SONG_ID, 10000);
            EXPECT_EQ(gs().SONG_NAME, "Tutorial");
            EXPECT_EQ(gs().SONG_ARTIST, "Corvanne");
            EXPECT_EQ(gs().SONG_RANK, 1);
            EXPECT_EQ(gs().SONG_KEYWORD, "tutorial");
            EXPECT_EQ(gs().SONG_LENGTH, 45);
            EXPECT_EQ(gs().SONG_HARD, 0);
        } else {
            EXPECT_EQ(gs().SONG_ID, 0);
        }
        EXPECT_EQ(s->world().count<lazer_segment>(), 0);  // the logo ends with the screen
    }
}

TEST(BootDraw, TheCreditAndTheFadeToBlackOverTheLogo) {
    auto s = boot({{"player", "playername", "Rin"}, {"achieve", "playtimes", "1"}}, {});
    s->frame();
    std::vector<pf::render::DrawCall> credit;
    for (const auto& c : s->draws())
        if (c.kind == pf::render::DrawCall::Kind::Text && c.text == "♪ st007 -Pellwick") credit.push_back(c);
    ASSERT_EQ(credit.size(), 5u);  // four outline copies and the body
    for (const auto& c : credit) {
        EXPECT_EQ(c.font, gs().FONT_S);
        EXPECT_EQ(c.halign, pf::HAlign::Left);
        EXPECT_EQ(c.valign, pf::VAlign::Top);
    }
    // The body is drawn after its outline copies, so it is the last one collected.
    EXPECT_EQ(credit.back().x, 20);
    EXPECT_EQ(credit.back().y, 1080 - 40);
    EXPECT_EQ(credit.back().color, pf::kWhite);
    // The pointer leads into the current draw list, so each check looks the fade up again and does
    // not keep it across a frame.
    auto fade = [&]() -> const pf::render::DrawCall* {
        for (const auto& c : s->draws())
            if (c.image == "fade_black") return &c;
        return nullptr;
    };
    s->frame(180);  // the drawing of frame 180 sees t = 180
    EXPECT_EQ(fade(), nullptr);
    s->frame();
    ASSERT_NE(fade(), nullptr);
    // The fade's alpha is (t - 180) / 60: nothing is drawn at t = 180, and t = 181 gives 1/60.
    EXPECT_NEAR(fade()->alpha, 1.0 / 60, 1e-12);
    EXPECT_EQ(fade()->xscale, 1920);
    EXPECT_EQ(fade()->yscale, 1080);
    EXPECT_EQ(&s->draws().back(), fade());  // over every segment of the logo
    // Brings t to 240, where 60 / 60 makes the screen fully black just before the change of screen
    // in frame 241.
    s->frame(59);
    EXPECT_EQ(fade()->alpha, 1);
}

TEST(BootFailure, AMissingFontQuitsBeforeTheSaveFileIsTouched) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("tessoria-boot-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // The data folder gets the four sounds but no font, so the font is what fails to load.
    fs::create_directories(dir / "system_sound");
    for (const char* f : {"init", "title", "onpu", "result"})
        fs::copy_file(fs::path(TESSORIA_DATA_DIR) / "system_sound" / (std::string(f) + ".ogg"),
                      dir / "system_sound" / (std::string(f) + ".ogg"));
    pf::headless::Options options;
    options.data_dir = dir.string();
    auto s = boot({}, {"Mika"}, options);
    EXPECT_TRUE(boot_failed());
    EXPECT_TRUE(s->world().quitting());
    // The queued answer is never asked for: the boot gives up before the dialog, and with it
    // before anything is saved.
    EXPECT_TRUE(s->prompts().empty());
    EXPECT_FALSE(pf::file_exists(s->save_dir() + "savedata"));
    // One frame later the boot screen's object is gone and no stroke of the logo has been
    // launched.
    s->frame();
    EXPECT_EQ(s->world().count<init_screen>(), 0);
    EXPECT_EQ(s->world().count<lazer_creator>(), 0);
    fs::remove_all(dir);
    s.reset();

    // boot_failed() takes no session, so its answer could outlast the failed one; a good boot has
    // to clear it.
    auto ok = boot({{"player", "playername", "Rin"}}, {});
    EXPECT_FALSE(boot_failed());
}

}  // namespace

TEST(BootRoute, KeepsTheLogoUntilTheNextScreensFilesHaveComeAndAsksAgainAfterAFailure) {
    auto s = boot({{"player", "playername", "Rin"}, {"player", "language", "2"}, {"achieve", "playtimes", "1"}}, {});
    s->set_content("screens", {pf::Content::State::fetching, 0.42});
    auto drawn = [&](const std::string& text) {
        // Asking for white picks the text's body and skips outline copies in another colour.
        for (const auto& c : s->draws())
            if (c.kind == pf::render::DrawCall::Kind::Text && c.text == text && c.color == pf::kWhite) return &c;
        // The cast gives both returns the same type; a bare nullptr would leave the lambda's
        // return type in conflict.
        return static_cast<const pf::render::DrawCall*>(nullptr);
    };
    s->frame(700);
    EXPECT_EQ(s->world().screen(), rInit);
    // Far more than the usual 241 frames have passed, but the timeline waits at 180, the last
    // value before the fade would start.
    EXPECT_EQ(controller(*s)->timeline, 180);
    ASSERT_NE(drawn("Downloading 42%"), nullptr);
    EXPECT_EQ(drawn("Downloading 42%")->halign, pf::HAlign::Center);
    EXPECT_EQ(drawn("Downloading 42%")->x, 960);
    EXPECT_EQ(drawn("Downloading 42%")->y, 796);  // beneath the logo
    for (const auto& c : s->draws()) EXPECT_NE(c.image, "fade_black");  // the logo stays unfaded

    // A failure says so and is asked again every five seconds, not every frame.
    s->set_content("screens", {pf::Content::State::failed, 0});
    // Earlier requests are subtracted, so only those made after the failure count.
    const auto asked = s->content_wanted().size();
    s->frame(600);
    EXPECT_NE(drawn("Cannot download — check your connection"), nullptr);
    // Five seconds are 300 frames here, so 600 frames bring two requests.
    EXPECT_EQ(s->content_wanted().size() - asked, 2u);

    // A default state counts as ready. The timeline goes on from 180 and does not start over:
    // after 61 frames the boot is still showing, and the next one changes to the title.
    s->set_content("screens", {});
    s->frame(61);
    EXPECT_EQ(s->world().screen(), rInit);
    s->frame();
    EXPECT_EQ(s->world().screen(), rTitle);
}
