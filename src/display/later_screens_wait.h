// The files of the song select, options and result screens come after the first screens' in the
// browser (a first start fetches them in the background, while the title or the tutorial
// shows): one of those screens opened before they are here holds on black with how far they
// have come, and opens once they are. An image drawn before its file is here would stay blank
// for the whole run. Where every file is on disk nothing waits.
#pragma once
#include "platform/engine.h"
#include "platform/types.h"

class later_screens_wait : public pf::Object {
public:
    explicit later_screens_wait(pf::ScreenId screen) : screen_(screen) {}

    // True when the later screens' files are not here: a wait that opens `screen` once they are
    // has begun, and the screen's controller is to end at once, before it does anything.
    static bool hold(pf::ScreenId screen);

    void on_step() override;
    void on_draw_gui() override;

private:
    pf::ScreenId screen_;
    int frames_ = 0;  // asking again every five seconds after a failure
};
