/*
 * Spends a back press on the open panel first; with it closed it raises backflag, which also stops
 * the list input, and without a live select screen it refuses the press.
 */
#include "select/select_button_back.h"

#include "select/select_effects.h"
#include "select/select_screen.h"

select_button_back::select_button_back(double bx, double by) : back_button("select_button_back", bx, by) {}

back_button::Back select_button_back::on_back() {
    select_screen* screen = pf::world().first<select_screen>();
    if (!screen) return Back::kRefused;
    if (screen->dif_switch == 1) {
        screen->dif_switch = 0;
        return Back::kClosed;
    }
    screen->backflag = 1;
    return Back::kLeaving;
}

void select_button_back::on_removed() { spark_block(x - kHalfW, y - kHalfH, 30, 10, 0); }
