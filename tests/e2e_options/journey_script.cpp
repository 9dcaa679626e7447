/*
 * Queues the whole run as an ordered list of steps. script_journey only fills the Journey; the
 * lambdas read the world, gs() and the prompt watch later, in the frame where their step comes up.
 * The predicates and point helpers answer from the state of that moment, so a tap on something
 * that moves follows a wait for it to rest. The stages build on what earlier ones left behind,
 * such as the current screen, the scroll position, the language and the count of dialogs, so they
 * cannot be reordered freely.
 */
#include "journey_script.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>

#include "options/option_button_back.h"
#include "options/option_screen.h"
#include "platform/render/draw_log.h"
#include "platform/window.h"
#include "select/select_button_back.h"
#include "select/select_screen.h"
#include "state/game_state.h"
#include "state/screens.h"
#include "title/init_screen.h"
#include "title/title_buttons.h"
#include "title/title_screen.h"

namespace {

using pf::world;

double c() { return pf::screen_w() / 2.0; }
double bottom_bar() { return pf::screen_h() - 120.0; }

// Looked up anew at each call, since screens come and go and the data reset restarts the program.
// Null while no options screen exists.
option_screen* options() { return world().first<option_screen>(); }
title_screen* title() { return world().first<title_screen>(); }

bool on(pf::ScreenId id) { return world().screen() == id; }

// False while the button does not exist, so waiting on this also covers a screen that has not made
// its buttons yet.
template <class Button>
bool title_button_rests() {
    const Button* b = world().first<Button>();
    return b && std::abs(b->x - b->xm) < 1 && std::abs(b->y - b->ym) < 1;
}

// Without a button the point lies far off the logical screen, so that the tap misses and a later
// step reports the failure.
template <class Button>
LogicalPoint centre_of() {
    const Button* b = world().first<Button>();
    return b ? LogicalPoint{b->x, b->y} : LogicalPoint{-1000, -1000};
}

// The back buttons of the options and select screens come to rest at x 160.
template <class Button>
bool back_button_rests() {
    const Button* b = world().first<Button>();
    return b && std::abs(b->x - 160) < 1;
}

// Row positions hold still only in this state: no item open, no touch on the list, and list_y
// within half a unit of list_ym.
bool list_at_rest() {
    const option_screen* o = options();
    return o && o->select == -1 && o->list_touch == 0 && o->backflag == 0 && std::abs(o->list_y - o->list_ym) < 0.5;
}

// The middle of item i's row as the list stands now; x keeps clear of the value column.
LogicalPoint row_middle(int i) {
    const option_screen* o = options();
    // Rows are 120 high and start at y 120 when the list is unscrolled. Row 5 then has its middle
    // at 120 + 600 + 60 = 780.
    return {600, 120 - (o ? o->list_y : 0) + 120 * i + 60};
}

// Keeps taps off the strips above and below the list. On a screen 1080 high the limit is 950:
// unscrolled, row 6 at 900 passes and row 7 at 1020 does not, hence the scrolling before the later
// items.
bool row_in_band(int i) {
    const double y = row_middle(i).y;
    return y > 130 && y < bottom_bar() - 10;
}

bool item_open(int i, double frames) {
    const option_screen* o = options();
    return o && o->select == i && o->select_timeline >= frames;
}

// A key's value in a section of the save file, read as plain text.
std::optional<std::string> saved(const std::string& file, const std::string& section, const std::string& key) {
    // A file that cannot be opened yields no lines and so nullopt, which compares unequal to any
    // expected text.
    std::ifstream in(file);
    std::string line, current;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The size test comes first because front() and back() need a line that is not empty.
        if (line.size() > 1 && line.front() == '[' && line.back() == ']') {
            current = line.substr(1, line.size() - 2);
        } else if (current == section && line.starts_with(key + "=")) {
            // The first match wins. For "speed=5" the key has 5 characters, so the value starts at
            // index 6.
            return line.substr(key.size() + 1);
        }
    }
    return std::nullopt;
}

// Matches the full text of one draw call, not a part of it. It needs draw recording switched on,
// which main does before the run.
bool drawn_text(const std::string& text) {
    for (const pf::render::DrawCall& call : pf::render::last_frame_log())
        if (call.kind == pf::render::DrawCall::Kind::Text && call.text == text) return true;
    return false;
}

// Opens item i of the options list by a tap on its row.
void open_item(Journey& j, int i, const std::string& name) {
    j.then("the list rests before " + name, list_at_rest, 200);
    // A limit of one frame makes this an assertion: the list already rests, so waiting longer
    // would not bring the row into view.
    j.then("row " + std::to_string(i) + " (" + name + ") lies in the list band", [i] { return row_in_band(i); }, 1);
    j.tap("row " + name, [i] { return row_middle(i); });
    j.then(name + " is open and its controls fading in", [i] { return item_open(i, 31); }, 200);
}

// Scrolls the options list to its end by two slow drags upward from row 5, 420 each.
void scroll_to_end(Journey& j) {
    for (const char* which : {"first", "second"}) {
        j.then(std::string("the list rests before the ") + which + " drag", list_at_rest, 200);
        j.drag(std::string("the list upward, ") + which, [] { return LogicalPoint{600, 780}; }, -420, 12);
    }
    // For example, a list_max of 10 on a screen 1080 high shows 9 - 2 = 7 rows between the top
    // strip and the bottom bar, so the end is at (10 - 7) * 120 = 360.
    j.then("the list rests at its end", [] {
        // Its last row right above the bottom bar.
        const double end = (options()->list_max - (pf::screen_h() / 120 - 2)) * 120;
        return list_at_rest() && std::abs(options()->list_y - end) < 0.5;
    }, 200);
}

void close_item_by_back(Journey& j, const std::string& name) {
    j.then("the back button rests", back_button_rests<option_button_back>, 300);
    j.tap("back, closing " + name, centre_of<option_button_back>);
    // The same button leaves the screen when no item is open, so the screen is tested too, and
    // first, before options() is dereferenced.
    j.then(name + " closes and the screen stays", [] { return on(rOption) && options()->select == -1; }, 30);
}

void title_to_options(Journey& j) {
    j.then("OPTION rests", title_button_rests<title_option>, 600);
    j.check("OPTION rests at (W/2 + 480, 850)", [] {
        const LogicalPoint p = centre_of<title_option>();
        return std::abs(p.x - (c() + 480)) < 1 && std::abs(p.y - 850) < 1;
    });
    j.tap("OPTION", centre_of<title_option>);
    j.then("the options screen", [] { return on(rOption); }, 300);
}

void set_speed_and_offset(Journey& j) {
    open_item(j, 2, "speed");
    j.tap("speed +", [] { return LogicalPoint{c() + 540, 420}; });
    // Each tap's effect is awaited before the next tap, so a lost or doubled press shows up at the
    // step where it happened.
    j.then("SPEED 4", [] { return gs().SPEED == 4; }, 30);
    j.tap("speed +", [] { return LogicalPoint{c() + 540, 420}; });
    j.then("SPEED 5", [] { return gs().SPEED == 5; }, 30);
    j.check("SPEED 3 -> 5, the panel stays open", [] { return options()->select == 2; });
    close_item_by_back(j, "speed");

    open_item(j, 3, "offset");
    j.tap("offset +", [] { return LogicalPoint{c() + 540, 420}; });
    j.then("OFFSET_GB 0", [] { return gs().OFFSET_GB == 0; }, 30);
    j.tap("offset +", [] { return LogicalPoint{c() + 540, 420}; });
    j.then("OFFSET_GB 10", [] { return gs().OFFSET_GB == 10; }, 30);
    j.check("OFFSET_GB -10 -> 10, the panel stays open", [] { return options()->select == 3; });
    close_item_by_back(j, "offset");
}

void set_english(Journey& j) {
    open_item(j, 7, "language");
    j.tap("English", [] { return LogicalPoint{c() + 480, 420}; });
    j.then("LANGUAGE 2", [] { return gs().LANGUAGE == Language::en; }, 30);
    // Choosing a language closes the panel by itself, so no back tap follows; one here would leave
    // the options screen.
    j.check("LANGUAGE 0 -> 2 closes the panel", [] { return options()->select == -1; });
}

void player_data_and_list_shots(Journey& j) {
    open_item(j, 8, "player data");
    // The shot is tied to a frame of the whole run. Steps added earlier must still leave item 8
    // open for 70 frames by frame 1099, or kPlayerData has to move.
    j.hold_for_shot("the player data page", JourneyShots::kPlayerData, [] { return item_open(8, 70); });
    close_item_by_back(j, "player data");
    j.hold_for_shot("the options list in English", JourneyShots::kOptionsList,
                    [] { return list_at_rest() && gs().LANGUAGE == Language::en && options()->timeline > 150; });
}

void leave_options(Journey& j, const JourneyWorld& w) {
    j.then("the back button rests", back_button_rests<option_button_back>, 300);
    j.tap("back, leaving the options", centre_of<option_button_back>);
    j.then("the title again", [] { return on(rTitle); }, 300);
    // The path is copied while the script is being queued, so save_file must be set before
    // script_journey is called.
    j.check("the save file holds language=2, speed=5, offsetgb=10", [file = w.save_file] {
        return saved(file, "player", "language") == "2" && saved(file, "player", "speed") == "5" &&
               saved(file, "player", "offsetgb") == "10" && saved(file, "player", "playername") == "Nova";
    });
}

void select_shows_speed(Journey& j) {
    j.then("START rests", title_button_rests<title_button>, 600);
    j.tap("START", centre_of<title_button>);
    j.then("the song select screen", [] { return on(rSelect); }, 300);
    j.check("gs().SPEED is 5 on the select screen", [] { return gs().SPEED == 5; });
    j.then("the settings line reads \"■ SPEED : 5  ■ AUTOPLAY : OFF\"",
           [] { return drawn_text("■ SPEED : 5  ■ AUTOPLAY : OFF"); }, 600);
    j.note("the select screen draws \"■ SPEED : 5  ■ AUTOPLAY : OFF\"");
    j.then("the select back button rests", back_button_rests<select_button_back>, 300);
    j.tap("back, leaving the select screen", centre_of<select_button_back>);
    j.then("the title again", [] { return on(rTitle); }, 300);
}

// The prompts and messages from the `from`-th of each on, as the script says in English.
bool dialogs_since(const JourneyWorld& w, std::size_t prompts_from, std::size_t messages_from) {
    const auto& p = w.watch->prompts();
    const auto& m = w.watch->messages();
    // Exact counts, so an extra dialog fails as well: three prompts (blank, too long, accepted)
    // and two refusals. Called with 3 and 2, it wants 6 prompts and 4 messages in total. It also
    // keeps the indexing below in range.
    if (p.size() != prompts_from + 3 || m.size() != messages_from + 2) return false;
    for (std::size_t i = 0; i < 3; ++i)
        if (p[prompts_from + i].text != nickname_script::prompts(2)[i]) return false;
    return std::equal(m.begin() + long(messages_from), m.end(), nickname_script::messages(2).begin());
}

void change_nickname(Journey& j, const JourneyWorld& w) {
    open_item(j, 1, "nickname");
    j.tap("change", [] { return LogicalPoint{c(), 420}; });
    // The new name alone is not enough; the dialog must be over too, before the panel is used
    // again.
    j.then("the nickname change takes \"Vega\"", [] {
        return gs().PLAYERNAME == JourneyWorld::kChangedName && !options()->nickname.asking();
    }, 60);
    // Counting from zero relies on the boot having asked nothing, which the journey's first check
    // establishes. w is held by reference because its watch is set only at the first install.
    j.check("it refused a blank and a 17-character answer, each with its message, in English",
            [&w] { return dialogs_since(w, 0, 0); });
    j.check("the panel stays open", [] { return options()->select == 1; });
    close_item_by_back(j, "nickname");
}

void data_reset(Journey& j, const JourneyWorld& w) {
    title_to_options(j);
    change_nickname(j, w);
    scroll_to_end(j);
    open_item(j, 9, "data reset");
    j.then("the reset item open for 150 frames", [] { return item_open(9, 150); }, 200);
    j.tap("delete, too early", [] { return LogicalPoint{c(), 700}; });
    // The tap comes at about 150 frames, and deletion is expected only past 301. One install, item
    // 9 still open and the file still present together show that nothing was reset.
    j.check("an early delete does nothing", [&w] {
        return w.installs == 1 && on(rOption) && options()->select == 9 && std::filesystem::exists(w.save_file);
    });
    j.then("the reset item open for more than 301 frames", [] { return item_open(9, 302); }, 300);
    j.tap("delete", [] { return LogicalPoint{c(), 700}; });
    // The install callback raises the count on every start. The Journey outlives the restart and a
    // new player object carries on with the next step.
    j.then("the program restarts", [&w] { return w.installs == 2; }, 30);
    j.then("the boot takes a nickname", [] {
        const init_screen* boot = world().first<init_screen>();
        return boot && !boot->naming();
    }, 30);
    // Prompts 0 to 2 and messages 0 and 1 belong to the change in the options. dialogs_since runs
    // first and so guarantees that prompts 3 and 5 exist.
    j.check("the boot asked with no save file left, refusing a blank and a 17-character answer", [&w] {
        const auto& p = w.watch->prompts();
        return dialogs_since(w, 3, 2) && !p[3].save_file_present && !p[5].save_file_present;
    });
    j.check("the prompt reads \"Please enter your nickname !\"",
            [&w] { return w.watch->prompts().back().text == "Please enter your nickname !"; });
    // The name was Vega before the reset, so Nova here can only come from the new answer.
    j.check("the boot took the answer Nova with the settings back at their defaults", [] {
        const GameState& g = gs();
        return g.PLAYERNAME == JourneyWorld::kBootName && g.SPEED == 3 && g.OFFSET_GB == -10 && g.PLAY_TIMES == 0;
    });
}

}  // namespace

// Steps keep references to w, so it must outlive the journey.
void script_journey(Journey& j, const JourneyWorld& w) {
    j.then("the title", [] { return on(rTitle); }, 400);
    j.check("a stored nickname asks nothing at boot", [&w] { return w.watch->prompts().empty(); });
    // The title's timeline equals 199 in a single frame, so both buttons must already rest by
    // then; a late one cannot be waited for.
    j.hold_for_shot("the title at its frame 200", JourneyShots::kTitle, [] {
        // Before its update: the drawing of this frame sees one more.
        return on(rTitle) && title()->timeline + 1 == 200 && title_button_rests<title_button>() &&
               title_button_rests<title_option>();
    });
    title_to_options(j);
    j.check("the options open in Japanese with SPEED 3 and OFFSET_GB -10",
            [] { return gs().LANGUAGE == Language::ja && gs().SPEED == 3 && gs().OFFSET_GB == -10; });
    set_speed_and_offset(j);
    scroll_to_end(j);
    set_english(j);
    player_data_and_list_shots(j);
    leave_options(j, w);
    select_shows_speed(j);
    // Last, because it deletes the save file and restarts the program, undoing the settings the
    // stages above rely on.
    data_reset(j, w);
}
