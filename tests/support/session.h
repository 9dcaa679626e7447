// A headless session around one test object: the object is the only thing on the first screen.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/headless.h"

namespace test {

// Runs `make` on the first screen; the session starts at once, before any frame.
inline std::unique_ptr<pf::headless::Session> start_session(std::function<void(pf::World&)> make,
                                                            pf::headless::Options options = {}) {
    static std::function<void(pf::World&)> current;
    current = std::move(make);
    pf::GameSetup setup;
    setup.install = [](pf::World& w) { w.register_screen(0, [](pf::World& world) { current(world); }); };
    setup.first_screen = 0;
    auto session = std::make_unique<pf::headless::Session>(setup, options);
    session->start();
    return session;
}

// An object whose hooks are lambdas, for tests that need something to run each frame.
struct Probe : pf::Object {
    std::function<void()> step, draw, draw_gui;
    void on_step() override {
        if (step) step();
    }
    void on_draw() override {
        if (draw) draw();
    }
    void on_draw_gui() override {
        if (draw_gui) draw_gui();
    }
};

}  // namespace test
