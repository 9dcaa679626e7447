// Stands between the game and the real backend to see the nickname prompt: the dialog is modal,
// so nothing in the world runs while it is up. It notes each prompt and whether the save file
// existed at that moment, queues a typed answer and Enter, and lets the real dialog take them.
#pragma once
#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/backend.h"

class PromptWatch final : public pf::Backend {
public:
    struct Prompt {
        std::string text;
        bool save_file_present;
    };

    PromptWatch(pf::Backend& real, std::string save_file, std::string answer)
        : real_(real), save_file_(std::move(save_file)), answer_(std::move(answer)) {}

    const std::vector<Prompt>& prompts() const { return prompts_; }

    std::string get_string(std::string_view prompt, std::string_view initial) override {
        prompts_.push_back({std::string(prompt), std::filesystem::exists(save_file_)});
        SDL_Event text{};
        text.type = SDL_TEXTINPUT;
        std::strncpy(text.text.text, answer_.c_str(), sizeof text.text.text - 1);
        SDL_PushEvent(&text);
        SDL_Event enter{};
        enter.type = SDL_KEYDOWN;
        enter.key.state = SDL_PRESSED;
        enter.key.keysym.sym = SDLK_RETURN;
        SDL_PushEvent(&enter);
        return real_.get_string(prompt, initial);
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
    std::string answer_;
    std::vector<Prompt> prompts_;
};
