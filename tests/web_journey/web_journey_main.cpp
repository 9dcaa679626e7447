// The browser build of the game with one scripted player added, as the desktop journey has it
// (../e2e_journey): the player looks at the screens and asks the page's driver (drive.py) for
// touches and pictures, which the driver gives through the browser. One page load is one part
// of the journey, named in the address with what the parts before it found:
//   ?part=first                      empty storage: boot, nickname, the tutorial to its result
//   ?part=again&carry=...            no prompt, the title, a song chosen and played to its result
//   ?part=record&carry=...           the record of that song on the song list, played again
//   ?part=offline&carry=...          the network off: a song never fetched says so, the song
//                                    played before plays again
//   ?part=update&carry=...           a new build over the old one: its start, the save as it was
//   ?part=interrupt&carry=...        the page hidden and frozen mid-play: the pause menu with the
//                                    song held, then resumed to its result
//   ?part=font                       empty storage, a nickname outside the font's subset: the
//                                    whole font fetched for it
// and two pages for checks of their own, driven from outside: ?part=sound (sound_check.cpp) and
// ?part=draw (draw_check.cpp).
// Each part ends by handing the driver its report (Module.journey.report) once the save file
// is durable in IndexedDB; `carry` holds what the next part must find stored.
#include <emscripten.h>

#include <string>
#include <vector>

#include "../e2e_journey/journey_player.h"
#include "../support/nickname_script.h"
#include "app/game_install.h"
#include "draw_check.h"
#include "figures.h"
#include "platform/engine.h"
#include "state/language.h"
#include "state/screens.h"
#include "title/init_screen.h"
#include "web_parts.h"

namespace {

journey::Report g_report;
std::string g_part;
journey::Carry g_carry;

std::string query(const char* name) {
    const std::string script = std::string("new URLSearchParams(location.search).get('") + name + "') || ''";
    return emscripten_run_script_string(script.c_str());
}

EM_JS(void, page_journey_begin, (), { Module.journey = {ops: [], report: null}; });

EM_JS(void, page_nickname_script, (const char* json), { Module.journey.nickname = JSON.parse(UTF8ToString(json)); });

EM_JS(void, page_report, (const char* json), { Module.journey.report = JSON.parse(UTF8ToString(json)); });

std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (const char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
    return out + "\"";
}

std::string json_list(const std::vector<std::string>& items) {
    std::string out = "[";
    for (const std::string& s : items) out += (out.size() > 1 ? ", " : "") + quoted(s);
    return out + "]";
}

// What the driver types into the page's field at a first start (Module.journey.nickname): the
// nickname script, and the message that must refuse each answer before the last, in English as
// the driver's Chromium speaks it. The font's part gives its nickname alone.
void publish_nickname_script() {
    const bool font = g_part == "font";
    const std::vector<std::string> answers =
        font ? std::vector<std::string>{journey::kFontNickname} : nickname_script::answers(journey::kNickname);
    const std::vector<std::string> refusals =
        font ? std::vector<std::string>{} : nickname_script::messages(index(Language::en));
    const std::string json = "{\"answers\": " + json_list(answers) + ", \"refusals\": " + json_list(refusals) + "}";
    page_nickname_script(json.c_str());
}

// Each step passed as [what, frames, seconds].
std::string step_times() {
    std::string out = "[";
    for (const journey::Report::StepTime& t : g_report.steps)
        out += (out.size() > 1 ? ", [" : "[") + quoted(t.what) + ", " + std::to_string(t.frames) + ", " +
               journey::fixed(t.ms / 1000, 2) + "]";
    return out + "]";
}

void report() {
    const std::string json = "{\"error\": " + quoted(g_report.error) + ", \"summaries\": " + json_list(g_report.summaries) +
                             ", \"carry\": " + quoted(g_carry.text()) + ", \"figures\": " + journey::figures().json() +
                             ", \"steps\": " + step_times() + "}";
    page_report(json.c_str());
}

// Hands the report to the driver as the game quits (the journey over, or cut short): the page's
// run ends with that frame and frees the world without a word.
struct Reporter : pf::Object {
    const journey::JourneyPlayer* player;
    explicit Reporter(const journey::JourneyPlayer* p) : player(p) { persistent = true; }
    void on_step() override {
        if (!pf::world().quitting()) return;
        if (g_report.error.empty() && !player->pending_step().empty())
            g_report.error = "the game quit before: " + player->pending_step();
        report();
    }
};

// The game's own install, with the scripted player added.
void install(pf::World& world) {
    install_game(world);
    g_report.expected = {};
    auto* player = world.create<journey::JourneyPlayer>("", g_part == "font" ? journey::kFontNickname : journey::kNickname,
                                                        g_report);
    journey::add_part(*player, g_part, g_carry);
    world.create<Reporter>(player);
}

}  // namespace

int main() {
    page_journey_begin();
    g_part = query("part");
    g_carry = journey::Carry::parse(query("carry"));
    if (g_part == "sound") {
        // The sound check (sound_check.cpp): the game alone, its page driven from outside.
        pf::GameSetup setup;
        setup.install = install_game;
        setup.first_screen = rInit;
        return pf::run_sdl(setup);
    }
    if (g_part == "draw") {
        pf::GameSetup setup;
        setup.install = journey::install_draw_check;
        setup.first_screen = journey::draw_check_first_screen();
        return pf::run_sdl(setup);
    }
    if (!journey::known_part(g_part)) {
        g_report.error = "no journey part \"" + g_part + "\"";
        report();
        return 1;
    }
    if (g_part == "first" || g_part == "font") publish_nickname_script();
    pf::GameSetup setup;
    setup.install = install;
    setup.first_screen = rInit;
    return pf::run_sdl(setup);
}
