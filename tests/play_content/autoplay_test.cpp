// Autoplay of every chart the game ships, on the headless backend: each play runs from the
// screen's creation to its switch to the result, every note must be hit, the score must be 100
// and the all-combo decided as the play's rules say (never for the tutorial); every note sounded
// and lit on the way.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "chart/chart.h"
#include "content_charts.h"
#include "platform/headless.h"
#include "play/game_screen.h"
#include "play/play_state.h"
#include "state/game_state.h"
#include "state/screens.h"

namespace {

using playcontent::ContentChart;

bool g_result_reached = false;

struct ResultMark : pf::Object {
    void on_create() override { g_result_reached = true; }
};

// What the select screen sets before it starts a play, with autoplay on and the default rules.
void choose(const ContentChart& c) {
    reset_game_state();
    GameState& g = gs();
    g.SONG_ID = c.song_id;
    g.SONG_NAME = c.name;
    g.SONG_ARTIST = c.artist;
    g.SONG_KEYWORD = c.keyword;
    g.SONG_LENGTH = c.length;
    g.SONG_HARD = c.hard;
    g.SONG_RANK = c.level;
    g.AUTOPLAY = 1;
    g.AUTO_RESET = 1;
    g.OFFSET_GB = 0;
}

std::unique_ptr<pf::headless::Session> start_play() {
    pf::GameSetup setup;
    setup.install = [](pf::World& w) {
        w.register_screen(rGame, [](pf::World& world) { world.create<game_screen>(); });
        w.register_screen(rResult, [](pf::World& world) { world.create<ResultMark>(); });
    };
    setup.first_screen = rGame;
    pf::headless::Options options;
    options.data_dir = TESSORIA_DATA_DIR;
    options.load_fonts = false;
    auto session = std::make_unique<pf::headless::Session>(setup, options);
    session->start();
    return session;
}

class Autoplay : public testing::TestWithParam<ContentChart> {};

TEST_P(Autoplay, HitsEveryNoteToTheResult) {
    const ContentChart& c = GetParam();
    choose(c);
    g_result_reached = false;
    auto session = start_play();
    game_screen* play = session->world().first<game_screen>();
    ASSERT_NE(play, nullptr);
    ASSERT_GT(play->st.onpu_cnt, 0) << "the chart has no notes";
    const double last_note_ms = play->st.onpu.back().ms;

    // The song's length, the start lock and the fades, with a margin: a play that never ends fails.
    const int frame_limit = static_cast<int>((c.length + 30) * 60) + 400;
    int allcombo_flag = 0;
    std::vector<chart::onpu> at_end;  // the note table once the song's end was detected
    for (int f = 0; f < frame_limit && !g_result_reached; ++f) {
        if (game_screen* p = session->world().first<game_screen>()) {
            allcombo_flag = p->st.allcombo_flag;
            if (p->st.fade_flag == 1 && at_end.empty()) at_end = p->st.onpu;
        }
        session->frame();
    }
    ASSERT_TRUE(g_result_reached) << "no switch to the result within " << frame_limit << " frames";
    // The music starts after the 200-frame lock; the play can only end once its last note is due.
    EXPECT_GT(session->now_ms(), 200 * 1000.0 / 60 + last_note_ms);
    const GameState& g = gs();
    EXPECT_EQ(g.HIT, g.ONPU_CNT);
    EXPECT_DOUBLE_EQ(g.SCORE, 100);
    EXPECT_EQ(g.MAXCOMBO, g.ONPU_CNT);
    EXPECT_EQ(allcombo_flag, c.song_id == playcontent::kTutorialId ? 1 : 2);
    // Every sounding note played its sound and every hit note showed its light.
    ASSERT_EQ(at_end.size(), static_cast<size_t>(g.ONPU_CNT));
    for (size_t i = 0; i < at_end.size(); ++i) {
        EXPECT_EQ(at_end[i].snd, at_end[i].kind == 6 ? 1 : 0) << "note " << i;
        EXPECT_EQ(at_end[i].light, 0) << "note " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Content, Autoplay, testing::ValuesIn(playcontent::content_charts()),
                         [](const testing::TestParamInfo<ContentChart>& info) {
                             return playcontent::chart_label(info.param);
                         });

// The list above is empty when the catalogue cannot be read; that must fail, not pass silently.
TEST(ContentCharts, CatalogueListsChartsBesideTheTutorial) {
    EXPECT_GT(playcontent::content_charts().size(), 1u);
}

}  // namespace
