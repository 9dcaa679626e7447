// The title and the options screen as the player meets them: the two title buttons, the options
// list's items opened by a tap on their row, their choices and steppers, and the back button.
#include <cmath>
#include <memory>

#include "journey_steps.h"
#include "options/option_button_back.h"
#include "options/option_screen.h"
#include "platform/system.h"
#include "platform/window.h"
#include "select/select_screen.h"
#include "state/game_state.h"
#include "state/state_number.h"
#include "title/title_buttons.h"
#include "title/title_screen.h"

namespace journey {

namespace {

template <class T>
T* find() {
    // The lambdas below call this afresh on each frame and keep no pointer between frames, because
    // a screen or button may appear or go while a step waits; each caller handles null.
    return pf::world().first<T>();
}

double c() { return pf::screen_w() / 2; }

// A button rests once it is within one unit of its target (xm, ym) on both axes. The title screen
// must exist too, so a button without its title does not count.
template <class Button>
bool title_button_rests() {
    const Button* b = find<Button>();
    return find<title_screen>() && b && std::abs(b->x - b->xm) < 1 && std::abs(b->y - b->ym) < 1;
}

template <class Button>
void tap_title_button(JourneyPlayer& j, const std::string& name) {
    j.wait_for(name + " at rest on the title", 20 * kSecond, title_button_rests<Button>);
    j.tap(name, [](double& x, double& y) {
        const Button* b = find<Button>();
        // The position is read when the finger goes down, not when the step is queued. If the
        // button has gone by then, the tap lands off the screen and the next wait reports the
        // failure.
        x = b ? b->x : -1000;
        y = b ? b->y : -1000;
    });
}

// Holds when no item is open (select is -1), no touch is on the list, the screen is not being left
// and the scroll has settled to within half a unit of its target.
bool list_at_rest() {
    const option_screen* o = find<option_screen>();
    return o && o->select == -1 && o->list_touch == 0 && o->backflag == 0 && std::abs(o->list_y - o->list_ym) < 0.5;
}

// The middle of item i's row as the list stands now; x keeps clear of the value column.
double row_middle_y(int i) {
    const option_screen* o = find<option_screen>();
    // Rows are 120 high and start at y 120, less the scroll; 60 more reaches the middle. Row 2 of
    // an unscrolled list gives 120 + 240 + 60 = 420. The item number goes through row_of, as an
    // item's row can differ from its number.
    return 120 - (o ? o->list_y : 0) + 120 * (o ? o->rows.row_of(i) : i) + 60;
}

void tap_back(JourneyPlayer& j, const std::string& what) {
    j.wait_for("the options' back button at rest", 10 * kSecond, [] {
        const option_button_back* b = find<option_button_back>();
        return b && std::abs(b->x - 160) < 1;
    });
    j.tap("back, " + what, [](double& x, double& y) {
        const option_button_back* b = find<option_button_back>();
        x = b ? b->x : -1000;
        y = b ? b->y : -1000;
    });
}

// Where each item keeps its value, under its save file key.
struct ItemSetting {
    // A function rather than a number, so the setting is read when a step checks it, not when the
    // step is queued.
    double (*value)();
    const char* key;
    double unit;  // what one step or choice index moves it by
};

// Language (7) is the default case, so an item missing from the switch would be checked as the
// language.
ItemSetting item_setting(int item) {
    switch (item) {
        case 0: return {[] { return as_number(gs().GAME_DIF); }, "gamedif", 1};
        case 2: return {[] { return as_number(gs().SPEED); }, "speed", 1};
        case 3: return {[] { return as_number(gs().OFFSET_GB); }, "offsetgb", 10};
        case 4: return {[] { return as_number(gs().RAIL_NUMBER); }, "railnumber", 1};
        case 5: return {[] { return as_number(gs().AUTO_RESET); }, "autoreset", 1};
        case 6: return {[] { return as_number(gs().AUTOPLAY); }, "autoplay", 1};
        case kHighResItem: return {[] { return as_number(gs().HIGH_RES); }, "highres", 1};
        default: return {[] { return as_number(gs().LANGUAGE); }, "language", 1};
    }
}

}  // namespace

void open_item(JourneyPlayer& j, int item, const std::string& name) {
    j.wait_for("the options list at rest before " + name, 10 * kSecond, list_at_rest);
    j.wait_for(name + "'s row in the list", 1, [&j, item, name] {
        const double y = row_middle_y(item);
        // The player does not scroll: a row whose middle is within 130 of the top or bottom edge
        // fails the journey here instead of sending a tap astray.
        return j.check(y > 130 && y < pf::screen_h() - 130, name + "'s row lies outside the list");
    });
    j.tap("the row " + name, [item](double& x, double& y) {
        x = 600;
        y = row_middle_y(item);
    });
    // The controls answer once they have faded in.
    j.wait_for(name + " open", 5 * kSecond, [item] {
        const option_screen* o = find<option_screen>();
        return o && o->select == item && o->select_timeline >= 31;
    });
}

void title_to_select(JourneyPlayer& j) {
    tap_title_button<title_button>(j, "START");
    j.wait_for("the song select screen from the title", 10 * kSecond, [] { return find<select_screen>() != nullptr; });
}

void title_to_options(JourneyPlayer& j, bool with_pictures) {
    if (with_pictures)
        j.wait_for("the title's buttons at rest for a picture", 20 * kSecond, [&j] {
            // Both buttons must rest, though only one is tapped later, since the picture shows the
            // two. Returning true right after the snap keeps it to one picture.
            if (!title_button_rests<title_button>() || !title_button_rests<title_option>()) return false;
            j.snap("title.png");
            return true;
        });
    tap_title_button<title_option>(j, "OPTION");
    j.wait_for("the options screen", 10 * kSecond, [] { return find<option_screen>() != nullptr; });
    if (with_pictures)
        j.wait_for("the options list faded in for a picture", 10 * kSecond, [&j] {
            const option_screen* o = find<option_screen>();
            if (!o || o->timeline < 150 || !list_at_rest()) return false;
            j.snap("options.png");
            return true;
        });
}

void choose_option(JourneyPlayer& j, int item, int k, const std::string& name) {
    open_item(j, item, name);
    // Three choices stand 480 apart around the centre; two stand at -240 and +240.
    const int count = item == 0 || item == 7 ? 3 : 2;
    // On a screen 1920 wide, three choices stand at 480, 960 and 1440, and two at 720 and 1200.
    const double x = count == 3 ? c() + (k - 1) * 480 : c() + (k == 0 ? -240 : 240);
    j.tap(name + " choice " + std::to_string(k), [x](double& tx, double& ty) {
        tx = x;
        ty = 420;
    });
    j.wait_for(name + " chosen, its panel closed", kSecond, [&j, item, k, name] {
        const option_screen* o = find<option_screen>();
        if (!o || o->select != -1) return false;
        const ItemSetting s = item_setting(item);
        // The index itself is stored, without the unit; that is right only because each choice
        // item has a unit of 1.
        j.expected().set(s.key, k);
        return j.check(s.value() == k, name + " reads " + fixed(s.value(), 0) + " after choice " +
                                               std::to_string(k));
    });
}

// Nothing here limits the sum to the setting's range: if the game stops at a bound before all the
// steps are taken, the check at the end fails.
void step_option(JourneyPlayer& j, int item, int direction, int times, const std::string& name) {
    const ItemSetting s = item_setting(item);
    j.wait_for(name + " before the steps", 1, [&j, s, direction, times] {
        // Worked out in a step of its own because steps are queued before they run: read earlier,
        // the expected value would lack changes made by steps still waiting. Three minus taps on
        // the offset lower it by 3 * 10 = 30.
        j.expected().set(s.key, j.expected().setting(s.key) + direction * times * s.unit);
        return true;
    });
    open_item(j, item, name);
    for (int i = 0; i < times; ++i)
        j.tap(name + (direction > 0 ? " +" : " -"), [direction](double& x, double& y) {
            x = c() + 540 * direction;
            y = 420;
        });
    // With an item open the back button closes only that item; the options screen stays.
    tap_back(j, "closing " + name);
    j.wait_for(name + " closed", kSecond, [&j, s, name] {
        const option_screen* o = find<option_screen>();
        if (!o || o->select != -1) return false;
        return j.check(s.value() == j.expected().setting(s.key),
                       name + " reads " + fixed(s.value(), 0) + ", not " + fixed(j.expected().setting(s.key), 0));
    });
}

// Every item must be closed first, or the tap would close the open one and the wait for the title
// would run out.
void leave_options(JourneyPlayer& j) {
    tap_back(j, "leaving the options");
    j.wait_for("the title after the options", 10 * kSecond, [&j] {
        if (!find<title_screen>()) return false;
        // The expected save time, in seconds, is taken on the first frame that finds the title, so
        // it falls slightly after the tap that left the options.
        j.expected().saved_at(pf::current_time_ms() / 1000);
        return true;
    });
}

}  // namespace journey
