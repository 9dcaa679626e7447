// The headless backend for tests: a virtual millisecond clock, scripted pointers, keys and text
// answers, recorded draw calls and a virtual mixer whose positions follow the virtual clock.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/content.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/render/draw_log.h"
#include "platform/system.h"

namespace pf::headless {

struct Options {
    int window_w = 1920, window_h = 1080;  // the logical height follows the aspect
    std::string data_dir;                  // empty: the build's data folder
    std::string save_dir;                  // empty: a fresh temporary folder
    std::string language = "en";
    LocalTime time{2026, 12, 22, 9, 5, 0};
    bool load_fonts = true;                // fonts rasterise with FreeType as in the game
    bool dense_drawing_choice = false;     // the window can draw finer, as a page on a dense screen
    bool vibration = false;                // the device can vibrate, as a phone's page
};

// One headless run of the game. Only one Session may exist at a time.
class Session {
public:
    Session(const GameSetup& setup, Options options = {});
    ~Session();

    void start();  // creates the first screen, at time 0
    // Runs n frames; each first advances the virtual clock by 1000/60 ms, so the k-th frame since
    // the session began (counting from 1) runs at exactly k x 1000 / 60 ms (plus the time spent away, away_for).
    void frame(int n = 1);
    double now_ms() const;
    World& world();

    // Scripted input, reported at the next frame's sampling. Positions are logical coordinates.
    void pointer_down(int device, double x, double y);
    void pointer_move(int device, double x, double y);  // moves only a held device (no hover)
    void pointer_up(int device, double x, double y);
    void tap(int device, double x, double y);  // down and up reported in the same frame
    // The same at an exact time of the virtual clock: reported, with that time, by the first
    // frame that runs at or after it (a time already past goes to the next frame).
    void pointer_down_at(double ms, int device, double x, double y);
    void pointer_up_at(double ms, int device, double x, double y);
    void key_press(Key k);
    void set_tilt(Tilt t);
    void set_focus(bool focused);
    // The app sent away from the next frame on, as a desktop window that lost its focus (the
    // frames run on; the first one away reports the interruption), or back again.
    void set_away(bool away);
    // The app sent away and back before the next frame, `ms` long, as a page whose frames stop
    // while it is hidden: the clock jumps by `ms`, the mixer does not move over the gap (the page
    // holds its sound while hidden) and the next frame reports the interruption.
    void away_for(double ms);
    void resize_window(int w, int h);
    // The game's last choice of dense drawing (true until it makes one).
    bool dense_drawing() const;
    // The vibrations asked for so far, each its length in ms.
    const std::vector<int>& vibrations() const;
    // Answers for the next modal text dialogs, in order; with none left a dialog returns its
    // initial text.
    void queue_text_answer(std::string text);
    // The prompts of the text dialogs and the texts of the message boxes shown so far.
    const std::vector<std::string>& prompts() const;
    const std::vector<std::string>& messages() const;

    // How the named files stand from now on ("song:<keyword>", "screens", "font"); what was
    // never set stands as on the desktop. The names asked for, in order, one entry an ask.
    void set_content(const std::string& name, Content c);
    const std::vector<std::string>& content_wanted() const;

    // A listener's ears: the sound path of a real device adds latency that no interface reports
    // (a sound server, Bluetooth headphones). With it set, heard_ms is what a listener hears of
    // an instance now: its reported position, in ms, that much later; the game sees nothing of it.
    void set_unreported_latency(double ms);
    double heard_ms(SoundHandle h) const;
    // The gain the mixer plays an instance at now: its own (its fades) times its group's.
    double mixed_gain(SoundHandle h) const;

    // The draw calls of the last frame run.
    const render::DrawLog& draws() const;
    const std::string& save_dir() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pf::headless
