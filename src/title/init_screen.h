// The boot screen rInit: loads what every later screen shares, makes sure the player has a
// nickname, writes the save file, shows the boot logo and goes on to the title screen, or into
// the tutorial while no play has ever been finished.
#pragma once
#include <string_view>

#include "platform/engine.h"
#include "platform/types.h"

class init_screen : public pf::Object {
public:
    void on_create() override;
    void on_draw() override;
    void on_draw_end() override;

    double timeline = 0;
    pf::SoundHandle jingle = pf::kNone;  // the boot jingle's playing instance

private:
    // Ends the boot and the program before anything else of the boot runs.
    void stop(pf::Object* logo);
    // Whether the files of the screens after this one are here; while they are not, draws how
    // far they have come (asking again every five seconds after a failure).
    bool screens_here();

    double fade_alpha_ = 0;
    int wait_ = 0;  // frames spent waiting for the next screens' files
};

// True once a boot could not load the font or a system sound: the program has been told to quit
// and should exit with a non-zero status.
bool boot_failed();
