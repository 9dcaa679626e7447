// A headless boot: the screen rInit with a stored save file, queued nickname answers, and the
// two screens it can go on to, each of which leaves nothing on the screen. The boot is run until
// it has taken a nickname.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/storage.h"
#include "state/game_state.h"
#include "state/screens.h"
#include "title/init_screen.h"

namespace boottest {

struct Stored {
    std::string section, key, value;
};

// Runs the frames in which the boot asks for a nickname (each answer takes a frame, a refusing
// message goes with the next; the world holds still meanwhile), until the boot has taken a name;
// at most `most` frames.
inline void settle_name(pf::headless::Session& s, int most = 100) {
    for (int i = 0; i < most; ++i) {
        const init_screen* c = s.world().first<init_screen>();
        if (!c || !c->naming()) return;
        s.frame();
    }
}

inline std::unique_ptr<pf::headless::Session> boot(const std::vector<Stored>& stored,
                                                   const std::vector<std::string>& answers,
                                                   pf::headless::Options options = {}) {
    gs() = GameState{};
    pf::GameSetup setup;
    setup.install = [](pf::World& w) {
        w.register_screen(rInit, [](pf::World& world) { world.create<init_screen>(); });
        w.register_screen(rTitle, nullptr);
        w.register_screen(rGame, nullptr);
    };
    setup.first_screen = rInit;
    auto session = std::make_unique<pf::headless::Session>(setup, options);
    if (!stored.empty()) {
        pf::IniFile file(session->save_dir() + "savedata");
        for (const Stored& s : stored) file.write_string(s.section, s.key, s.value);
        file.save();
    }
    for (const std::string& a : answers) session->queue_text_answer(a);
    session->start();
    settle_name(*session);
    return session;
}

inline pf::IniFile saved(const pf::headless::Session& s) { return pf::IniFile(s.save_dir() + "savedata"); }

inline init_screen* controller(pf::headless::Session& s) { return s.world().first<init_screen>(); }

}  // namespace boottest
