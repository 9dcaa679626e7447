/*
 * Runs one frame on the given backend, through the world, a standing dialog, or both in turn.
 */
#include "platform/frame_driver.h"

#include "platform/backend.h"
#include "platform/dialog.h"
#include "platform/engine.h"
#include "platform/system.h"

namespace pf {

FrameEnd drive_frame(Backend& b, double work_ms) {
    const double start = b.now_ms();
    if (!dialog_standing()) {
        InputFrame input;
        b.sample_input(input);
        if (b.quit_requested()) return FrameEnd::quit;
        input_install(input);
        world().frame();
    }
    // Asked afresh, not as an else: the world's frame above may have opened a dialog.
    if (dialog_standing()) {
        dialog_frame(b);
        if (b.quit_requested()) return FrameEnd::quit;
    }
    stats_frame(start, work_ms >= 0 ? work_ms : b.now_ms() - start);
    return FrameEnd::shown;
}

}  // namespace pf
