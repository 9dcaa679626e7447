// Stands between the game and the real backend to see the nickname dialog: nothing in the world
// runs while it stands. It notes each prompt and whether the save file existed at that moment,
// and each message; it queues a typed answer and Enter for a prompt (the given answers in turn,
// the last one again once they run out) and lets the real dialog take them, and dismisses a
// message itself.
#pragma once
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"

class PromptWatch final : public pf::Backend {
public:
    struct Prompt {
        std::string text;
        bool save_file_present;
    };

    PromptWatch(pf::Backend& real, std::string save_file, std::vector<std::string> answers)
        : real_(real), save_file_(std::move(save_file)), answers_(std::move(answers)) {}

    const std::vector<Prompt>& prompts() const { return prompts_; }
    const std::vector<std::string>& messages() const { return messages_; }
    void dialog_open(const pf::DialogRequest& request) override {
        if (request.kind == pf::DialogRequest::Kind::message) {
            // Seen and dismissed here: the system's message box is the first start's journey's
            // to close (../e2e_journey).
            messages_.push_back(request.text);
            message_standing_ = true;
            return;
        }
        prompts_.push_back({request.text, std::filesystem::exists(save_file_)});
        // Opened first: SDL drops text pushed while no text input is on.
        real_.dialog_open(request);
        const std::string& answer = answers_[std::min(next_++, answers_.size() - 1)];
        SDL_Event text{};
        text.type = SDL_TEXTINPUT;
        std::strncpy(text.text.text, answer.c_str(), sizeof text.text.text - 1);
        if (!answer.empty()) SDL_PushEvent(&text);
        SDL_Event enter{};
        enter.type = SDL_KEYDOWN;
        enter.key.state = SDL_PRESSED;
        enter.key.keysym.sym = SDLK_RETURN;
        SDL_PushEvent(&enter);
    }
    std::optional<std::string> dialog_frame() override {
        if (!message_standing_) return real_.dialog_frame();
        message_standing_ = false;
        return std::string();
    }

    double now_ms() override { return real_.now_ms(); }
    void sample_input(pf::InputFrame& frame) override { real_.sample_input(frame); }
    bool quit_requested() override { return real_.quit_requested(); }
    int window_width() override { return real_.window_width(); }
    int window_height() override { return real_.window_height(); }
    bool window_has_focus() override { return real_.window_has_focus(); }
    void window_set_size(int w, int h) override { real_.window_set_size(w, h); }
    void window_set_min_size(int w, int h) override { real_.window_set_min_size(w, h); }
    void window_toggle_fullscreen() override { real_.window_toggle_fullscreen(); }
    bool window_fullscreen() override { return real_.window_fullscreen(); }
    std::string os_language() override { return real_.os_language(); }
    pf::LocalTime local_time() override { return real_.local_time(); }
    void show_message(std::string_view text) override { real_.show_message(text); }
    std::string save_dir() override { return real_.save_dir(); }
    pf::Tilt device_tilt() override { return real_.device_tilt(); }
    int display_orientation() override { return real_.display_orientation(); }
    void set_double_tap_detection(bool on) override { real_.set_double_tap_detection(on); }

private:
    pf::Backend& real_;
    std::string save_file_;
    std::vector<std::string> answers_;
    std::size_t next_ = 0;  // the answer for the next prompt
    std::vector<Prompt> prompts_;
    std::vector<std::string> messages_;
    bool message_standing_ = false;
};
