// The desktop journey's hands and eyes: SDL events in the game's own queue, seen by the next
// update, and the X window read between two frames.
#include <cstdio>

#include "journey_io.h"
#include "sdl_events.h"
#include "x_capture.h"

namespace journey {

void put_finger(Uint32 type, SDL_FingerID finger, double x, double y) { push_finger(type, finger, x, y); }

void save_screen_picture(const std::string& folder, const std::string& name) {
    // Between two frames the window shows the frame presented last.
    sync_game_display();
    Picture p;
    if (!capture_window(game_x_window(), p) || !save_picture(p, folder + "/" + name))
        std::fprintf(stderr, "journey: cannot save the picture %s\n", name.c_str());
}

// The game's queue is read by the next frame.
double input_delay_ms(double frame_ms) { return frame_ms; }

}  // namespace journey
