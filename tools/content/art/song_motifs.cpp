// A seeded song's picture: its style's motif in the song's look (colours in order, mirrored or
// not).
#include "song_motifs.h"

#include <utility>

#include "look.h"
#include "motifs/pen.h"

namespace content::art {

void seeded_motif(Canvas& c, Motif motif, const MotifLook& look) {
    const Color order[3] = {pal::violet, pal::magenta, pal::cyan};
    const int l = ((look.lead % 3) + 3) % 3;
    Pen p{c,        order[l],  order[(l + 1) % 3], order[(l + 2) % 3], Rng(look.seed), look.layout % kLayouts,
          look.alt, look.beats};
    motif(p);
    if (!look.flip) return;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width() / 2; ++x) {
            float* a = c.px(x, y);
            float* b = c.px(c.width() - 1 - x, y);
            for (int k = 0; k < 4; ++k) std::swap(a[k], b[k]);
        }
}

}  // namespace content::art
