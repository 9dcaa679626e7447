// The frame's phases, countdowns, removal, screen switches and restarts, on a headless session.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/draw.h"
#include "platform/engine.h"
#include "platform/headless.h"

namespace {

// Shared by all tracers and tests, so it has to be emptied before each part that is compared. The
// fixture's constructor and run_frame do that.
std::vector<std::string> trace;

// Records every hook it receives as "<name>.<hook>".
struct Tracer : pf::Object {
    explicit Tracer(std::string n) : name(std::move(n)) {}
    void on_create() override { note("create"); }
    void on_step_begin() override { note("step_begin"); }
    // The alarm's index is part of the hook name, as in "a.alarm7".
    void on_alarm(int i) override { note("alarm" + std::to_string(i)); }
    void on_step() override { note("step"); }
    void on_draw() override { note("draw"); }
    void on_draw_end() override { note("draw_end"); }
    void on_draw_gui() override { note("gui"); }
    void on_draw_gui_end() override { note("gui_end"); }
    void on_destroy() override { note("destroy"); }
    void note(const std::string& hook) { trace.push_back(name + "." + hook); }
    std::string name;
};

// A session whose screens 1, 2 and 3 each create one Tracer named "screen<id>@<install>", so a
// name tells which install registered the factory that made it.
class EngineTest : public ::testing::Test {
protected:
    // The body runs after session_ has been built, so anything recorded during that construction
    // is dropped as well.
    EngineTest() { trace.clear(); }
    static pf::GameSetup make_setup(int* installs) {
        pf::GameSetup setup;
        setup.first_screen = 1;
        setup.install = [installs](pf::World& w) {
            // n is copied into each factory, so a factory keeps the number of its own install even
            // after the counter has moved on.
            const int n = ++*installs;
            // Only these ids exist; a test that needs an unknown screen uses another number.
            for (int id : {1, 2, 3})
                w.register_screen(id, [id, n](pf::World& w) {
                    w.create<Tracer>("screen" + std::to_string(id) + "@" + std::to_string(n));
                });
        };
        return setup;
    }
    // Returns the hooks of exactly one frame, as a copy that later frames do not change.
    std::vector<std::string> run_frame() {
        trace.clear();
        session_.frame();
        return trace;
    }
    // Lists live tracers only, in creation order, so a result shows both who survived and in which
    // order they were made.
    std::vector<std::string> tracer_names() {
        std::vector<std::string> names;
        for (auto* t : session_.world().all<Tracer>()) names.push_back(t->name);
        return names;
    }

    // Must stay declared before session_. Members are initialised in this order, and the session's
    // setup holds a pointer to this counter.
    int installs_ = 0;
    pf::headless::Session session_{make_setup(&installs_)};
};

using Trace = std::vector<std::string>;

// The session is not started here, so no screen tracer joins in and the traces hold a and b alone.
TEST_F(EngineTest, PhasesRunInOrderAcrossObjectsInCreationOrder) {
    pf::World& w = session_.world();
    auto* a = w.create<Tracer>("a");
    auto* b = w.create<Tracer>("b");
    EXPECT_EQ(trace, (Trace{"a.create", "b.create"}));
    // A countdown of 1 fires in the very next frame. b is armed first, yet a's alarm comes first
    // below: objects go in creation order, not in the order of arming.
    b->alarm[4] = 1;
    a->alarm[7] = 1;
    EXPECT_EQ(run_frame(), (Trace{"a.step_begin", "b.step_begin", "a.alarm7", "b.alarm4", "a.step", "b.step", "a.draw",
                                  "b.draw", "a.draw_end", "b.draw_end", "a.gui", "b.gui", "a.gui_end", "b.gui_end"}));
    // An invisible object loses all four drawing hooks but keeps its updates.
    b->visible = false;
    EXPECT_EQ(run_frame(), (Trace{"a.step_begin", "b.step_begin", "a.step", "b.step", "a.draw", "a.draw_end", "a.gui",
                                  "a.gui_end"}));
    EXPECT_EQ(w.frame_count(), 2u);
}

// Marks each drawing hook with an untextured strip whose first corner lies at x = the hook's number.
struct LayerMarker : pf::Object {
    void on_draw() override { mark(1); }
    void on_draw_end() override { mark(2); }
    void on_draw_gui() override { mark(3); }
    void on_draw_gui_end() override { mark(4); }
    static void mark(double n) {
        pf::strip_begin(pf::kNone, 0);
        // The hook's number travels as the x of the first vertex, which is where the test reads it
        // back from the recorded draw call.
        pf::strip_vertex(n, 0, 0, 0);
        pf::strip_end();
    }
};

TEST_F(EngineTest, WorldDrawingGoesUnderTheOverlayAndTheFrameIsFinished) {
    session_.world().create<LayerMarker>();
    session_.frame();
    std::vector<std::pair<double, bool>> strips;  // (hook, overlay)
    // Keeps the strips only, in drawing order, so other kinds of draw call cannot disturb the
    // comparison.
    for (const auto& call : session_.draws())
        if (call.kind == pf::render::DrawCall::Kind::Strip) strips.emplace_back(call.vertices.at(0).x, call.overlay);
    EXPECT_EQ(strips, (std::vector<std::pair<double, bool>>{{1, false}, {2, false}, {3, true}, {4, true}}));
}

// Fires alarm 0 three frames after it is set; alarm 5 once after one frame and then, re-armed by
// its own hook, two frames later.
struct Countdown : pf::Object {
    void on_create() override {
        alarm[0] = 3;
        alarm[5] = 1;
    }
    void on_alarm(int i) override {
        // Alarms run before the update of the same frame, so frame still holds the number of the
        // frame being run.
        fired.emplace_back(frame, i);
        // Re-arming inside the hook does not count the current frame: set to 2 in frame 1, the
        // alarm fires in frame 3. The flag keeps it from arming itself again and again.
        if (i == 5 && !rearmed) alarm[5] = 2, rearmed = true;
    }
    void on_step() override { ++frame; }
    int frame = 1;  // the frame being run, counting from 1
    bool rearmed = false;
    std::vector<std::pair<int, int>> fired;
};

TEST_F(EngineTest, CountdownsFireOnceAtZeroAndIdleOnesNever) {
    auto* c = session_.world().create<Countdown>();
    session_.frame(8);
    // In frame 3 both alarms are due, and the lower index fires first.
    EXPECT_EQ(c->fired, (std::vector<std::pair<int, int>>{{1, 5}, {3, 0}, {3, 5}}));
    // -1 means idle. A fired countdown goes back to it, and the ones never set have it from the
    // start.
    for (int a : c->alarm) EXPECT_EQ(a, -1);
}

struct SelfDestroyer : Tracer {
    using Tracer::Tracer;
    void on_step() override {
        Tracer::on_step();
        // Called twice on purpose: the second call must not lead to a second destroy hook.
        destroy();
        destroy();
    }
};

TEST_F(EngineTest, AnObjectEndedInItsUpdateGetsNoMoreHooksAndIsDestroyedOnceAtFrameEnd) {
    pf::World& w = session_.world();
    auto* keep = w.create<Tracer>("keep");
    keep->x = 100;
    auto* gone = w.create<SelfDestroyer>("gone");
    // Placed exactly on the point that is searched from, so it would win the nearest query if it
    // were still counted.
    gone->x = 0;
    // Seen from a later object in the same update, the ended one is already out of every query.
    struct Looker : pf::Object {
        void on_step() override {
            all = pf::world().all<Tracer>().size();
            nearest = pf::world().nearest<Tracer>(0, 0);
        }
        std::size_t all = 0;
        Tracer* nearest = nullptr;
    };
    // Created last, so its update runs after the other one has ended itself. It is not a Tracer
    // and therefore appears neither in the trace nor in the numbers it takes.
    auto* looker = w.create<Looker>();
    // The ended object still gets the update it was in, then no drawing, and its destroy hook
    // comes after the last drawing phase.
    EXPECT_EQ(run_frame(), (Trace{"keep.step_begin", "gone.step_begin", "keep.step", "gone.step", "keep.draw", "keep.draw_end",
                                  "keep.gui", "keep.gui_end", "gone.destroy"}));
    EXPECT_EQ(looker->all, 1u);
    EXPECT_EQ(looker->nearest, keep);
    EXPECT_EQ(w.count<Tracer>(), 1);
    EXPECT_EQ(run_frame(), (Trace{"keep.step_begin", "keep.step", "keep.draw", "keep.draw_end", "keep.gui", "keep.gui_end"}));
}

// Creates a child in one chosen phase of its first frame.
struct Parent : pf::Object {
    explicit Parent(std::string p) : phase(std::move(p)) {}
    void on_step_begin() override { spawn("step_begin"); }
    void on_step() override { spawn("step"); }
    void on_draw() override { spawn("draw"); }
    void spawn(const std::string& now) {
        // Creates the child once, in the phase named at construction; the flag holds back later
        // frames.
        if (now == phase && !spawned) pf::world().create<Tracer>("child"), spawned = true;
    }
    std::string phase;
    bool spawned = false;
};

// The create hook runs at once, inside the parent's hook. The phase in which the child is made is
// already going over its objects and skips it; the child takes part from the following phase on.
TEST_F(EngineTest, AnObjectCreatedDuringAFrameJoinsFromTheNextPhase) {
    const struct {
        const char* phase;
        Trace child_hooks;
    } cases[] = {
        {"step_begin", {"child.create", "child.step", "child.draw", "child.draw_end", "child.gui", "child.gui_end"}},
        {"step", {"child.create", "child.draw", "child.draw_end", "child.gui", "child.gui_end"}},
        {"draw", {"child.create", "child.draw_end", "child.gui", "child.gui_end"}},
    };
    for (const auto& c : cases) {
        // Clears away the previous case. Ended objects leave at a frame's end, so a frame is run
        // before the next parent is created.
        for (auto* o : session_.world().all<pf::Object>()) o->destroy();
        session_.frame();
        session_.world().create<Parent>(c.phase);
        Trace child;
        // The parent records nothing, but the filter keeps the comparison to the child's own
        // hooks.
        for (const auto& t : run_frame())
            if (t.starts_with("child.")) child.push_back(t);
        EXPECT_EQ(child, c.child_hooks) << c.phase;
    }
}

TEST_F(EngineTest, ScreenSwitchEndsNonPersistentObjectsAndTheLastGotoWins) {
    // Creates the tracer of screen 1, the first object to be ended by the switch.
    session_.start();
    pf::World& w = session_.world();
    auto* keeper = w.create<Tracer>("keeper");
    keeper->persistent = true;
    w.create<Tracer>("temp");
    trace.clear();
    w.goto_screen(2);
    w.goto_screen(3);
    EXPECT_EQ(w.screen(), 1);  // not before the frame's end
    const Trace frame = run_frame();
    EXPECT_EQ(w.screen(), 3);
    // At the end of the frame the old objects are destroyed in creation order, and only then is
    // the new screen built. Screen 2 never appears, since the later request replaced it.
    EXPECT_EQ(Trace(frame.end() - 3, frame.end()), (Trace{"screen1@1.destroy", "temp.destroy", "screen3@1.create"}));
    EXPECT_EQ(tracer_names(), (Trace{"keeper", "screen3@1"}));

    w.goto_screen(9);  // never registered: refused, nothing ends
    session_.frame();
    EXPECT_EQ(w.screen(), 3);
    EXPECT_EQ(tracer_names(), (Trace{"keeper", "screen3@1"}));
}

TEST_F(EngineTest, RestartEndsEveryObjectAndInstallsAgainBeforeTheFirstScreen) {
    session_.start();
    pf::World& w = session_.world();
    // Persistence carries an object through the screen switch below, but not through the restart
    // that follows.
    w.create<Tracer>("keeper")->persistent = true;
    w.goto_screen(2);
    session_.frame();
    ASSERT_EQ(tracer_names(), (Trace{"keeper", "screen2@1"}));
    w.restart();
    // Asked for after the restart, so the restart wins by its kind and not by being the last call.
    w.goto_screen(3);  // a restart in the same frame takes precedence
    const Trace frame = run_frame();
    EXPECT_EQ(installs_, 2);
    EXPECT_EQ(w.screen(), 1);
    // The "@2" in the name shows that the setup was installed again before the first screen was
    // made; with the old factories it would read "@1".
    EXPECT_EQ(Trace(frame.end() - 3, frame.end()), (Trace{"keeper.destroy", "screen2@1.destroy", "screen1@2.create"}));
    EXPECT_EQ(tracer_names(), (Trace{"screen1@2"}));
}

TEST_F(EngineTest, QuitStopsTheSessionAfterThatFrame) {
    struct Quitter : pf::Object {
        void on_step() override {
            // Asks to quit in its second update. That frame is still finished, and the other three
            // of the five requested are not run.
            if (++steps == 2) pf::world().quit();
        }
        int steps = 0;
    };
    auto* q = session_.world().create<Quitter>();
    session_.frame(5);
    EXPECT_EQ(q->steps, 2);
    EXPECT_TRUE(session_.world().quitting());
}

}  // namespace
