// The world of objects and its frame: phases in a fixed order, removal at the end of the frame,
// then the pending screen switch or restart.
#include "platform/engine.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "platform/backend.h"
#include "platform/draw.h"
#include "platform/render/frame.h"
#include "platform/system.h"

namespace pf {

void Object::draw_self() const {
    draw_image(sprite, image_index, x, y, image_xscale, image_yscale, image_angle, image_blend, image_alpha);
}

void Object::destroy() { alive_ = false; }

void World::adopt(std::unique_ptr<Object> obj) {
    Object* raw = obj.get();
    raw->serial_ = next_serial_++;
    objects_.push_back(std::move(obj));
    raw->on_create();
}

int World::live_objects() const {
    return static_cast<int>(std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return o->alive_; }));
}

void World::register_screen(ScreenId id, ScreenFactory factory) {
    for (auto& [known, f] : screens_)
        if (known == id) {
            f = std::move(factory);
            return;
        }
    screens_.emplace_back(id, std::move(factory));
}

bool World::has_screen(ScreenId id) const {
    return std::any_of(screens_.begin(), screens_.end(), [id](const auto& s) { return s.first == id; });
}

void World::goto_screen(ScreenId id) { pending_screen_ = id; }

void World::restart() { restart_pending_ = true; }

void World::quit() { quit_ = true; }

void World::install(const GameSetup& setup) {
    setup_ = &setup;
    first_screen_ = setup.first_screen;
    if (setup.install) setup.install(*this);
}

void World::start(ScreenId first) {
    first_screen_ = first;
    switch_to(first);
}

// An unknown screen is refused before anything ends, so the program stays where it is.
void World::switch_to(ScreenId id) {
    const auto it = std::find_if(screens_.begin(), screens_.end(), [id](const auto& s) { return s.first == id; });
    if (it == screens_.end()) {
        log("no screen is registered as " + std::to_string(id) + "; staying on the current one");
        return;
    }
    // A copy: on_destroy hooks and the factory may register screens, which can move the table.
    const ScreenFactory factory = it->second;
    end_objects(true);
    // The background picture belongs to the screen that set it.
    set_background(kNone, 0);
    screen_ = id;
    if (factory) factory(*this);
}

// Visits the objects that were live when the phase began, skipping any that end on the way.
template <class Hook>
void World::each_live(Hook hook, bool drawing) {
    const std::size_t n = objects_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Object* o = objects_[i].get();
        if (o->alive_ && (!drawing || o->visible)) hook(*o);
    }
}

void World::frame() {
    each_live([](Object& o) { o.on_step_begin(); }, false);
    each_live(
        [](Object& o) {
            for (int i = 0; i < kAlarms && o.alive_; ++i)
                if (o.alarm[i] > 0 && --o.alarm[i] == 0) {
                    o.alarm[i] = -1;  // idle again unless the hook sets it anew
                    o.on_alarm(i);
                }
        },
        false);
    each_live([](Object& o) { o.on_step(); }, false);

    render::frame_begin();
    each_live([](Object& o) { o.on_draw(); }, true);
    each_live([](Object& o) { o.on_draw_end(); }, true);
    render::overlay_begin();
    each_live([](Object& o) { o.on_draw_gui(); }, true);
    each_live([](Object& o) { o.on_draw_gui_end(); }, true);
    render::frame_end();

    end_frame();
    ++frames_;
}

// Removes ended objects and then calls their on_destroy; those hooks may end or create others,
// so this repeats until every ended object is gone. The objects are freed only afterwards, so a
// hook may still look at an object that ended beside it.
void World::sweep_ended() {
    std::vector<std::unique_ptr<Object>> ended;
    while (true) {
        const auto first_ended = std::stable_partition(objects_.begin(), objects_.end(),
                                                       [](const auto& o) { return o->alive_; });
        if (first_ended == objects_.end()) break;
        const std::size_t from = ended.size();
        std::move(first_ended, objects_.end(), std::back_inserter(ended));
        objects_.erase(first_ended, objects_.end());
        for (std::size_t i = from; i < ended.size(); ++i) ended[i]->on_destroy();
    }
}

void World::end_objects(bool keep_persistent) {
    for (auto& o : objects_)
        if (!keep_persistent || !o->persistent) o->alive_ = false;
    sweep_ended();
}

void World::end_frame() {
    sweep_ended();
    if (restart_pending_) {
        restart_pending_ = false;
        pending_screen_ = -1;
        end_objects(false);
        // The install may create persistent services; the first screen starts beside them.
        if (setup_) {
            screens_.clear();
            if (setup_->install) setup_->install(*this);
            first_screen_ = setup_->first_screen;
        }
        switch_to(first_screen_);
    } else if (pending_screen_ != -1) {
        const ScreenId next = pending_screen_;
        pending_screen_ = -1;
        switch_to(next);
    }
}

namespace {
std::unique_ptr<World>& world_slot() {
    static auto slot = std::make_unique<World>();
    return slot;
}
}  // namespace

World& world() { return *world_slot(); }

// The old world's objects are freed without their on_destroy: the run they belonged to is over.
void reset_world() { world_slot() = std::make_unique<World>(); }

}  // namespace pf
