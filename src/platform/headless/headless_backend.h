// The machine side of a headless session: a frame-counting clock, input from a script, dialogs
// answered from a queue in their first frame.
#pragma once
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/headless.h"

namespace pf::headless {

class HeadlessBackend final : public Backend {
public:
    HeadlessBackend(const Options& options, std::string save_dir);

    // Frame k runs at k x 1000 / 60 ms (plus the time spent away, see away_for), computed from k
    // so that no rounding builds up.
    void next_frame() { ++frame_; }

    // Script: everything here is reported at the next sample_input. A pointer event happens at
    // `at_ms` (by default at the next frame's time) and is reported by the first frame at or
    // after it, with that time.
    static constexpr double kNextFrame = -1;
    void pointer_down(int device, double x, double y, double at_ms = kNextFrame) {
        script(device, Scripted::Down, x, y, at_ms);
    }
    void pointer_move(int device, double x, double y, double at_ms = kNextFrame) {
        script(device, Scripted::Move, x, y, at_ms);
    }
    void pointer_up(int device, double x, double y, double at_ms = kNextFrame) {
        script(device, Scripted::Up, x, y, at_ms);
    }
    void key_press(Key k) { pending_keys_.push_back(k); }
    void set_tilt(Tilt t) { pending_tilt_ = t; }
    void set_focus(bool focused) { pending_focus_ = focused; }
    // The app is sent away from the next frame on (its first frame away reports the
    // interruption), or is back.
    void set_away(bool away) { pending_away_ = away; }
    // The app is sent away and back between two frames, `ms` long: the clock jumps by it and the
    // next frame reports the interruption.
    void away_for(double ms) {
        skipped_ms_ += ms;
        pending_interrupt_ = true;
    }
    void resize_window(int w, int h);
    void queue_text_answer(std::string text) { answers_.push_back(std::move(text)); }
    void set_content(const std::string& name, Content c) { content_[name] = c; }
    const std::vector<std::string>& content_wanted() const { return wanted_; }

    const std::vector<std::string>& prompts() const { return prompts_; }
    const std::vector<std::string>& messages() const { return messages_; }
    const std::string& save_folder() const { return save_dir_; }

    double now_ms() override { return static_cast<double>(frame_) * 1000.0 / kLogicFps + skipped_ms_; }
    void sample_input(InputFrame& frame) override;
    bool quit_requested() override { return false; }

    int window_width() override { return window_w_; }
    int window_height() override { return window_h_; }
    bool window_has_focus() override { return focus_; }
    void window_set_size(int w, int h) override;
    // No window manager here to hold a window to its minimum.
    void window_set_min_size(int w, int h) override {}
    void window_toggle_fullscreen() override { fullscreen_ = !fullscreen_; }
    bool window_fullscreen() override { return fullscreen_; }

    std::string os_language() override { return language_; }
    LocalTime local_time() override { return time_; }
    void show_message(std::string_view text) override { messages_.emplace_back(text); }
    // A prompt is answered from the queue, or dismissed when the queue is empty; a message is
    // read and dismissed.
    void dialog_open(const DialogRequest& request) override;
    std::optional<std::string> dialog_frame() override;
    std::string save_dir() override { return save_dir_; }
    Tilt device_tilt() override { return tilt_; }
    int display_orientation() override { return 0; }
    // Scripted taps are never turned into secondary clicks.
    void set_double_tap_detection(bool on) override {}
    bool dense_drawing_choice() override { return dense_choice_; }
    void set_dense_drawing(bool on) override { dense_ = on; }
    bool dense_drawing() const { return dense_; }
    bool vibration_available() override { return vibration_; }
    void vibrate(int ms) override { vibrations_.push_back(ms); }
    const std::vector<int>& vibrations() const { return vibrations_; }
    // As scripted; what was never scripted stands as on the desktop.
    Content content(std::string_view name, bool want) override;

private:
    struct Scripted {
        enum Kind { Down, Move, Up } kind;
        int device;
        double x, y;
        double at_ms;  // when it happens
    };
    void script(int device, Scripted::Kind kind, double x, double y, double at_ms);

    long long frame_ = 0;
    InputFrame state_;
    std::vector<Scripted> pending_pointers_;  // in time order
    std::vector<Key> pending_keys_;
    bool focus_ = true, pending_focus_ = true;
    bool away_ = false, pending_away_ = false, pending_interrupt_ = false;
    double skipped_ms_ = 0;
    int window_w_, window_h_, pending_w_, pending_h_;
    bool fullscreen_ = false;
    bool dense_choice_, dense_ = true;
    bool vibration_;
    std::vector<int> vibrations_;
    Tilt tilt_, pending_tilt_;
    std::string language_;
    LocalTime time_;
    std::string save_dir_;
    std::deque<std::string> answers_;
    DialogRequest dialog_;
    std::vector<std::string> prompts_, messages_;
    std::map<std::string, Content, std::less<>> content_;
    std::vector<std::string> wanted_;
};

}  // namespace pf::headless
