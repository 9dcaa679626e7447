#include "platform/headless/headless_backend.h"

#include <algorithm>

namespace pf::headless {

HeadlessBackend::HeadlessBackend(const Options& options, std::string save_dir)
    : window_w_(options.window_w),
      window_h_(options.window_h),
      pending_w_(options.window_w),
      pending_h_(options.window_h),
      language_(options.language),
      dense_choice_(options.dense_drawing_choice),
      vibration_(options.vibration),
      time_(options.time),
      save_dir_(std::move(save_dir)) {}

void HeadlessBackend::script(int device, Scripted::Kind kind, double x, double y, double at_ms) {
    if (device < 0 || device >= kPointerDevices) return;
    // Kept in time order; events of the same time stay in script order.
    const double at = at_ms == kNextFrame ? static_cast<double>(frame_ + 1) * 1000.0 / kLogicFps + skipped_ms_ : at_ms;
    auto it = std::upper_bound(pending_pointers_.begin(), pending_pointers_.end(), at,
                               [](double t, const Scripted& e) { return t < e.at_ms; });
    pending_pointers_.insert(it, {kind, device, x, y, at});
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

    // In time order, so a down and an up in one frame give both a press and a release. A move
    // of a device that is not held is a hover: like the real backend's mouse, it moves nothing.
    state_.events.count = 0;
    const double now = now_ms();
    size_t taken = 0;
    for (; taken < pending_pointers_.size(); ++taken) {
        const Scripted& e = pending_pointers_[taken];
        const double at = e.at_ms;
        if (at > now) break;
        PointerState& p = state_.pointers[e.device];
        if (e.kind == Scripted::Move && !p.held) continue;
        p.x = e.x;
        p.y = e.y;
        if (e.kind == Scripted::Down && !p.held) {
            p.held = p.pressed = true;
            p.press_ms = at;
            state_.events.add({e.device, true, e.x, e.y, at});
        }
        if (e.kind == Scripted::Up && p.held) {
            p.held = false;
            p.released = true;
            p.release_ms = at;
            state_.events.add({e.device, false, e.x, e.y, at});
        }
    }
    pending_pointers_.erase(pending_pointers_.begin(), pending_pointers_.begin() + long(taken));
    // A scripted key is a press that is held for the one frame.
    for (const Key k : pending_keys_) state_.key_pressed[static_cast<int>(k)] = state_.key_held[static_cast<int>(k)] = true;
    pending_keys_.clear();

    focus_ = pending_focus_;
    state_.interrupted = pending_interrupt_ || (pending_away_ && !away_);
    state_.away = away_ = pending_away_;
    pending_interrupt_ = false;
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

void HeadlessBackend::dialog_open(const DialogRequest& request) {
    dialog_ = request;
    (request.kind == DialogRequest::Kind::text ? prompts_ : messages_).push_back(request.text);
}

std::optional<std::string> HeadlessBackend::dialog_frame() {
    if (dialog_.kind == DialogRequest::Kind::message || answers_.empty()) return dialog_.initial;
    std::string answer = std::move(answers_.front());
    answers_.pop_front();
    return answer;
}

}  // namespace pf::headless
