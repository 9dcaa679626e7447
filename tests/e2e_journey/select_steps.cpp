// The song select screen as the player meets it: a row tapped for its preview and again for the
// panel, a chart difficulty and the speed in the panel, then start; or the back button.
#include <cmath>
#include <memory>

#include "journey_steps.h"
#include "platform/audio.h"
#include "platform/content.h"
#include "platform/window.h"
#include "select/select_button_back.h"
#include "select/select_layout.h"
#include "select/select_screen.h"
#include "state/game_state.h"
#include "title/title_screen.h"

namespace journey {

namespace {

select_screen* selector() { return pf::world().first<select_screen>(); }

double W() { return pf::screen_w(); }
double H() { return pf::screen_h(); }

constexpr double kRow = select_layout::kRowHeight;

// Follows the list's scroll position at the moment of the call, so it is worked out anew for each
// tap.
double row_centre_y(int row) { return select_layout::row_top(selector() ? selector()->list_y : 0, row) + kRow / 2; }

bool panel_open() {
    const select_screen* s = selector();
    // dif_switch alone is not enough: the panel's buttons are placed from dif_x, which has to be
    // within a pixel of its open position before they are tapped.
    return s && s->dif_switch == 1 && std::abs(s->dif_x - select_layout::panel_open_x()) < 1;
}

// What the steps of one choose_chart hand on to each other: each condition runs after the function
// has returned, so they share one of these through a shared_ptr.
struct PreviewSeen {
    double from = 0, to = 0;
    double speed_before = 0;
    // The song's download, where its files were not here (the browser's first time).
    int fetch_steps = 0;  // frames in which more of it had come
    // Below any real progress, so a first report of 0 counts as a step; if it is still -1
    // afterwards, no download was seen.
    double fetch_last = -1;
    bool fetch_pictured = false;
};

}  // namespace

void choose_chart(JourneyPlayer& j, int row, int hard, int speed_steps, bool with_pictures,
                  const std::function<void(JourneyPlayer&)>& while_previewing) {
    auto seen = std::make_shared<PreviewSeen>();
    j.wait_for("the song list to settle", 10 * kSecond, [&j, row, with_pictures] {
        const select_screen* s = selector();
        if (!s || s->timeline < 120) return false;
        if (with_pictures) j.snap("select_list.png");
        const double y = row_centre_y(row);
        // The row has to exist, and its centre has to lie more than one row height from the top
        // and bottom of the screen, so that the tap lands on the list.
        return j.check(s->song_num > row, "the song list has no row " + std::to_string(row)) &&
               j.check(y > kRow && y < H() - kRow, "row " + std::to_string(row) + " lies outside the list");
    });
    // Used for both taps on the row. On a screen 1920 wide, x is 1560.
    const auto at_row = [row](double& x, double& y) {
        x = W() * 13 / 16;
        y = row_centre_y(row);
    };
    j.tap("row " + std::to_string(row), at_row);
    // Where the song's files are fetched the first time it is wanted, its row shows how far.
    j.wait_for("the song's files", 120 * kSecond, [&j, row, seen, with_pictures] {
        const select_screen* s = selector();
        if (!s || s->select != row) return false;
        const pf::Content c = pf::song_content(s->songs[row].song_keyword);
        if (c.state == pf::Content::State::fetching) {
            // Counts rises, not polls: progress seen as 0, 0.3, 0.3, 0.7 makes three steps.
            if (c.fraction > seen->fetch_last) {
                seen->fetch_last = c.fraction;
                ++seen->fetch_steps;
            }
            if (with_pictures && !seen->fetch_pictured && c.fraction >= 0.2) {
                j.snap("select_fetching.png");
                seen->fetch_pictured = true;
            }
            return false;
        }
        if (seen->fetch_last >= 0)
            j.summary("song select: the song's files came as it was tapped, their progress seen at " +
                      std::to_string(seen->fetch_steps) + " steps on its row");
        // Reached once nothing is being fetched, so a song that is still not ready has failed and
        // the journey stops here rather than at the preview.
        return j.check(c.ready(), "the song's files could not be fetched");
    });
    j.wait_for("its preview", 2 * kSecond, [&j, row, seen] {
        const select_screen* s = selector();
        if (!s || s->select != row || s->bgm_play == pf::kNone) return false;
        seen->from = pf::audio_position(s->bgm_play);
        // Allows half a second below the stored position: a preview set at 30 s may be read at
        // 29.5 s.
        return j.check(seen->from >= s->songs[row].song_preview - 0.5,
                       "the preview did not start from the song's preview position");
    });
    j.wait_for("the preview to play on", 5 * kSecond, [seen] {
        const select_screen* s = selector();
        if (!s) return false;
        seen->to = pf::audio_position(s->bgm_play);
        // A position that has moved on by more than half a second shows that the music is really
        // playing and not just loaded.
        return seen->to > seen->from + 0.5;
    });
    // Called while the steps are being added, so the steps it adds run between the preview and the
    // tap that opens the panel.
    if (while_previewing) while_previewing(j);
    j.tap("the selected row again", at_row);
    j.wait_for("the panel to slide open", 5 * kSecond, panel_open);
    // The four chart buttons stand two by two right of the panel's edge.
    j.tap("chart difficulty " + std::to_string(hard) + " in the panel", [hard](double& x, double& y) {
        // Placed from the panel's current edge; the wait before it makes sure that the panel is
        // there and at rest.
        const PanelPoint c = panel_button_centre(hard, selector()->dif_x);
        x = c.x;
        y = c.y;
    });
    j.wait_for("the chart difficulty chosen", kSecond, [&j, hard, seen, speed_steps] {
        if (gs().SONG_HARD != hard) return false;
        // The old speed comes from the expected save, not from the panel, so the check below also
        // proves that the game loaded the stored setting. The expected speed moves to its target
        // before the taps: from 3 with +1 it becomes 4, which "the speed set" then waits for.
        seen->speed_before = j.expected().setting("speed");
        j.expected().set("speed", seen->speed_before + speed_steps);
        return j.check(gs().SPEED == seen->speed_before,
                       "the panel shows speed " + fixed(gs().SPEED, 0) + ", not " + fixed(seen->speed_before, 0));
    });
    // One tap for each step: +2 taps the plus twice, -1 taps the minus once, and 0 goes straight
    // on to the wait.
    for (int i = 0; i < std::abs(speed_steps); ++i) {
        const double sign = speed_steps > 0 ? 1 : -1;
        j.tap(sign > 0 ? "the speed's plus" : "the speed's minus", [sign](double& x, double& y) {
            x = select_layout::speed_button_x(sign > 0 ? 1 : 0, selector()->dif_x);
            y = select_layout::kSpeedY;
        });
    }
    j.wait_for("the speed set", kSecond, [&j, with_pictures] {
        // Waits until the game has caught up with the expected speed, so start is not tapped while
        // a speed tap is still on its way.
        if (gs().SPEED != j.expected().setting("speed")) return false;
        if (with_pictures) j.snap("select_panel.png");
        return true;
    });
    // The middle of the area that acts on a release.
    j.tap("start", [](double& x, double& y) {
        const select_layout::Area a = select_layout::start_press_area();
        x = (a.left + a.right) / 2;
        y = (a.top + a.bottom) / 2;
    });
    j.wait_for("the start's fade", 5 * kSecond, [&j, seen, with_pictures, row, hard] {
        const select_screen* s = selector();
        // The summary needs the song list, so it is written during the fade, while the select
        // screen still exists.
        if (!s || s->startflag != 1 || s->starttimer < 80) return false;
        if (with_pictures) j.snap("select_start.png");
        j.summary("song select: \"" + s->songs[row].song_name + "\" previewed from " + fixed(seen->from, 2) +
                  " s to " + fixed(seen->to, 2) + " s; chart difficulty " + std::to_string(hard) + ", speed " +
                  fixed(seen->speed_before, 0) + " -> " + fixed(gs().SPEED, 0) + ", started");
        return true;
    });
}

void select_back_to_title(JourneyPlayer& j) {
    // The back button slides in and comes to rest at x 160.
    j.wait_for("the select screen's back button at rest", 10 * kSecond, [] {
        const select_button_back* b = pf::world().first<select_button_back>();
        // The button is tapped at its own position, so it has to have stopped moving first.
        return b && std::abs(b->x - 160) < 1;
    });
    j.tap("the select screen's back button", [](double& x, double& y) {
        const select_button_back* b = pf::world().first<select_button_back>();
        // Without a button the tap goes far off the screen, where it cannot press something else
        // by chance.
        x = b ? b->x : -1000;
        y = b ? b->y : -1000;
    });
    j.wait_for("the title after the song select", 10 * kSecond,
               [] { return pf::world().first<title_screen>() != nullptr; });
}

}  // namespace journey
