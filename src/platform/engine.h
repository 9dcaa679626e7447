// The engine model: objects in one world, screens, and the fixed-rate frame loop.
//
// One frame: sample input; for every live object in creation order the early update, then the
// countdowns (each of the twelve that is above 0 counts down; reaching 0 fires on_alarm), then the
// update; then the drawing phases (screen background, world drawing, end-of-frame drawing, overlay
// drawing, closing overlay drawing); then ended objects are destroyed, then a pending screen
// switch (every non-persistent object ends and the new screen's controller is created) or a
// program restart (every object ends and the first screen starts anew). Logic runs at 60 frames
// per second.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/types.h"

namespace pf {

class World;
struct GameSetup;
using ScreenId = int;
inline constexpr int kAlarms = 12;
inline constexpr int kLogicFps = 60;

class Object {
public:
    virtual ~Object() = default;

    // Hooks, in the order a frame calls them. on_create runs inside World::create.
    virtual void on_create() {}
    virtual void on_step_begin() {}
    virtual void on_alarm(int index) {}
    virtual void on_step() {}
    virtual void on_draw() { draw_self(); }  // world drawing; by default the object's own image
    virtual void on_draw_end() {}
    virtual void on_draw_gui() {}
    virtual void on_draw_gui_end() {}
    virtual void on_destroy() {}

    // Draws the object's own image at its frame, position, scale, rotation, tint and alpha.
    void draw_self() const;
    // Ends the object: it is destroyed at the end of this frame and gets no further hooks.
    void destroy();
    bool alive() const { return alive_; }
    std::uint64_t serial() const { return serial_; }

    double x = 0, y = 0;
    ImageId sprite = kNone;
    double image_index = 0;
    double image_xscale = 1, image_yscale = 1;
    double image_angle = 0;
    Rgb image_blend = kWhite;
    double image_alpha = 1;
    // An invisible object gets none of the drawing hooks.
    bool visible = true;
    // Frame countdowns: above 0 they count down once per frame and fire at 0; -1 is idle.
    int alarm[kAlarms] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    // A persistent object outlives screen switches (it still ends on a restart).
    bool persistent = false;

private:
    friend class World;
    bool alive_ = true;
    std::uint64_t serial_ = 0;
};

class World {
public:
    using ScreenFactory = std::function<void(World&)>;

    // Creates an object, adds it after every live one and runs its on_create before returning.
    template <class T, class... Args>
    T* create(Args&&... args) {
        auto obj = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = obj.get();
        adopt(std::move(obj));
        return raw;
    }

    // Every live object of a kind, in creation order.
    template <class T>
    std::vector<T*> all() const {
        std::vector<T*> out;
        for (const auto& o : objects_)
            if (o->alive_)
                if (auto* t = dynamic_cast<T*>(o.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* first() const {
        for (const auto& o : objects_)
            if (o->alive_)
                if (auto* t = dynamic_cast<T*>(o.get())) return t;
        return nullptr;
    }
    template <class T>
    int count() const {
        return static_cast<int>(all<T>().size());
    }
    // The live object of a kind nearest to (x, y); the first created among equals; null if none.
    template <class T>
    T* nearest(double px, double py) const {
        T* best = nullptr;
        double best_d = 0;
        for (const auto& o : objects_)
            if (o->alive_)
                if (auto* t = dynamic_cast<T*>(o.get())) {
                    const double d = (t->x - px) * (t->x - px) + (t->y - py) * (t->y - py);
                    if (!best || d < best_d) best = t, best_d = d;
                }
        return best;
    }

    // Screens: a factory creates a screen's controller (and whatever else it starts with).
    void register_screen(ScreenId id, ScreenFactory factory);
    bool has_screen(ScreenId id) const;
    // Switches at the end of this frame; the last call in a frame wins.
    void goto_screen(ScreenId id);
    ScreenId screen() const { return screen_; }
    // Restarts the program at the end of this frame: every object ends, the first screen starts.
    void restart();
    // Stops the frame loop after this frame.
    void quit();
    bool quitting() const { return quit_; }

    // Runs one frame's logic and drawing phases and the end-of-frame work (no presenting); the
    // loop samples the input before it.
    // Each phase visits the objects that were live when it began: an object created during a
    // phase takes part from the next phase on.
    void frame();
    // Runs the setup's install and keeps the setup, so that a restart can install it again.
    void install(const GameSetup& setup);
    // Starts the given screen now (used by the loop at start and by tests).
    void start(ScreenId first);
    std::uint64_t frame_count() const { return frames_; }
    int live_objects() const;

private:
    void adopt(std::unique_ptr<Object> obj);
    void end_frame();
    void end_objects(bool keep_persistent);
    void sweep_ended();
    void switch_to(ScreenId id);  // ends the non-persistent objects, then runs the factory
    template <class Hook>
    void each_live(Hook hook, bool drawing);

    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<std::pair<ScreenId, ScreenFactory>> screens_;
    const GameSetup* setup_ = nullptr;
    ScreenId first_screen_ = 0;
    ScreenId screen_ = -1;
    ScreenId pending_screen_ = -1;
    bool restart_pending_ = false;
    bool quit_ = false;
    std::uint64_t next_serial_ = 1;
    std::uint64_t frames_ = 0;
};

// The one world of the running program.
World& world();

// What the program does at start, for either backend.
struct GameSetup {
    // Registers the screens and any persistent services; called again after every restart
    // before the first screen starts (registrations are replaced).
    std::function<void(World&)> install;
    ScreenId first_screen = 0;
    const char* title = "Tessoria";
};

// Runs the game in a real window (the sdl backend) until it quits; returns the exit status. In
// the browser it hands the frames to the page and does not return.
int run_sdl(const GameSetup& setup);

}  // namespace pf
