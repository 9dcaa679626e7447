#include "platform/headless/headless_backend.h"

namespace pf::headless {

HeadlessBackend::HeadlessBackend(const Options& options, std::string save_dir)
    : window_w_(options.window_w),
      window_h_(options.window_h),
      pending_w_(options.window_w),
      pending_h_(options.window_h),
      language_(options.language),
      time_(options.time),
      save_dir_(std::move(save_dir)) {}

void HeadlessBackend::script(int device, PointerEvent::Kind kind, double x, double y) {
    if (device >= 0 && device < kPointerDevices) pending_pointers_.push_back({kind, device, x, y});
}

void HeadlessBackend::resize_window(int w, int h) {
    pending_w_ = w;
    pending_h_ = h;
}

// The game's own resize takes effect at once, as a window manager that grants it would.
void HeadlessBackend::window_set_size(int w, int h) {
    window_w_ = pending_w_ = w;
    window_h_ = pending_h_ = h;
}

void HeadlessBackend::sample_input(InputFrame& frame) {
    for (auto& p : state_.pointers) p.pressed = p.released = false;
    for (bool& k : state_.key_pressed) k = false;
    for (bool& k : state_.key_held) k = false;

    // In script order, so a down and an up in one frame give both a press and a release. A move
    // of a device that is not held is a hover: like the real backend's mouse, it moves nothing.
    for (const PointerEvent& e : pending_pointers_) {
        PointerState& p = state_.pointers[e.device];
        if (e.kind == PointerEvent::Move && !p.held) continue;
        p.x = e.x;
        p.y = e.y;
        if (e.kind == PointerEvent::Down && !p.held) p.held = p.pressed = true;
        if (e.kind == PointerEvent::Up && p.held) {
            p.held = false;
            p.released = true;
        }
    }
    pending_pointers_.clear();
    // A scripted key is a press that is held for the one frame.
    for (const Key k : pending_keys_) state_.key_pressed[static_cast<int>(k)] = state_.key_held[static_cast<int>(k)] = true;
    pending_keys_.clear();

    focus_ = pending_focus_;
    tilt_ = pending_tilt_;
    window_w_ = pending_w_;
    window_h_ = pending_h_;
    frame = state_;
}

Content HeadlessBackend::content(std::string_view name, bool want) {
    if (want) wanted_.emplace_back(name);
    if (auto it = content_.find(name); it != content_.end()) return it->second;
    return Backend::content(name, want);
}

std::string HeadlessBackend::get_string(std::string_view prompt, std::string_view initial) {
    prompts_.emplace_back(prompt);
    if (answers_.empty()) return std::string(initial);
    std::string answer = std::move(answers_.front());
    answers_.pop_front();
    return answer;
}

}  // namespace pf::headless
