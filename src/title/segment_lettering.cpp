/*
 * Turns glyph letters into strokes and strokes into flying creators. Positions across stay
 * relative to the screen's centre until launch, so one table of strokes serves whatever the screen
 * width. segment_writer walks such a table, launching one stroke per step.
 */
#include "title/segment_lettering.h"

#include "platform/window.h"
#include "title/lazer.h"

segment_stroke glyph_stroke(const lettering_grid& grid, const segment_glyph& g, char code) {
    const double c = g.centre, hw = g.half_width;
    switch (code) {
        case 'a': return {segment_kind::horizontal, c, grid.top, false};
        case 'g': return {segment_kind::horizontal, c, grid.middle(), false};
        case 'd': return {segment_kind::horizontal, c, grid.bottom(), false};
        case 'f': return {segment_kind::vertical, c - hw, grid.upper(), false};
        case 'e': return {segment_kind::vertical, c - hw, grid.lower(), true};
        case 'b': return {segment_kind::vertical, c + hw, grid.upper(), false};
        case 'c': return {segment_kind::vertical, c + hw, grid.lower(), true};
        case 'i': return {segment_kind::vertical, c, grid.upper(), false};
        case 'j': return {segment_kind::vertical, c, grid.lower(), false};
        case 'k': return {segment_kind::vertical, c, grid.lower(), true};
        case 'r': return {segment_kind::down, c, grid.lower(), false};
        // The boot logo's M, with centre 282 and half width 64, puts p at 250 and q at 314, so the
        // two diagonals meet at 282.
        case 'p': return {segment_kind::down, c - hw / 2, grid.upper(), false};
        case 'q': return {segment_kind::up, c + hw / 2, grid.upper(), false};
        case 'L': return {segment_kind::tall, c - hw, grid.middle(), true};
        case 'R': return {segment_kind::tall, c + hw, grid.middle(), true};
    }
    // An unknown letter gives a horizontal stroke at dx 0, y 0, not an error.
    return {};
}

void launch_segment_stroke(const segment_stroke& s) {
    const double x = pf::screen_w() / 2.0 + s.dx, rev = s.reverse ? 1 : 0;
    switch (s.kind) {
        case segment_kind::horizontal: launch<lazer_w_creator64>(x, s.y, rev); break;
        case segment_kind::vertical: launch<lazer_h_creator64>(x, s.y, rev); break;
        case segment_kind::down: launch<lazer_d_creator64>(x, s.y, rev); break;
        case segment_kind::up: launch<lazer_u_creator64>(x, s.y, rev); break;
        case segment_kind::tall: launch<lazer_h_creator128>(x, s.y, rev); break;
    }
}

void segment_writer::on_step() {
    // The stroke is read before the end is tested, so a word needs at least one; the strokes must
    // outlive this writer.
    launch_segment_stroke(strokes_[moment_]);
    if (++moment_ == strokes_.size()) destroy();
}
