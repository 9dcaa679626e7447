// A headless session whose first screen is the title screen; song selection and options are
// marks, so that a test can see where the title screen went.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "draw/helpers.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/headless.h"
#include "state/game_state.h"
#include "state/screens.h"
#include "title/title_screen.h"

namespace titletest {

struct ScreenMark : pf::Object {
    explicit ScreenMark(pf::ScreenId id) : id(id) {}
    pf::ScreenId id;
};

// Starts the title screen on a 1920 x `height` screen with the given number of all-combo
// records; `after` runs right after the controller is made (to add probes).
inline std::unique_ptr<pf::headless::Session> start_title(int height, double allcombo,
                                                          std::function<void(pf::World&)> after = {}) {
    static std::function<void(pf::World&)> extra;
    extra = std::move(after);
    GameState& g = gs();
    g.ALLCOMBO_NUM = allcombo;
    g.PLAYERNAME = "Player1";
    g.PLAYEREXP = 12;
    seed_game_random(7);
    pf::GameSetup setup;
    setup.install = [](pf::World& w) {
        w.register_screen(rTitle, [](pf::World& world) {
            gs().BGM_TITLE = pf::audio_create_stream("system_sound/title.ogg");
            world.create<title_screen>();
            if (extra) extra(world);
        });
        w.register_screen(rSelect, [](pf::World& world) { world.create<ScreenMark>(rSelect); });
        w.register_screen(rOption, [](pf::World& world) { world.create<ScreenMark>(rOption); });
    };
    setup.first_screen = rTitle;
    pf::headless::Options options;
    options.window_h = height;
    options.load_fonts = false;
    auto session = std::make_unique<pf::headless::Session>(setup, options);
    session->start();
    return session;
}

inline title_screen* screen(pf::headless::Session& s) { return s.world().first<title_screen>(); }

// The mean position of a set of objects.
template <class T>
pf::Vec3 mean_position(const std::vector<T*>& objects) {
    pf::Vec3 sum;
    for (const T* o : objects) sum.x += o->x, sum.y += o->y;
    const double n = static_cast<double>(objects.size());
    return {sum.x / n, sum.y / n, 0};
}

}  // namespace titletest
