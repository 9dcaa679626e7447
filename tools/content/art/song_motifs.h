// The song pictures of songs composed from a style's vocabulary: the style's motif (registered
// with the style, drawn in art/motifs/), in one of a few compositions with one of the palette's
// colours leading, so that the songs of a style share its image and still look different.
#pragma once
#include "canvas.h"
#include "motifs/pen.h"

namespace content::art {

// Compositions per style; with the three leading colours and the second element drawn or not, a
// style has kLayouts × 3 × 2 looks.
constexpr int kLayouts = 3;

// How one song's picture varies its style's image.
struct MotifLook {
    int layout = 0;     // 0..kLayouts-1: which composition
    int lead = 0;       // 0 violet, 1 magenta, 2 cyan: the colour that leads; the other two follow
    bool alt = false;   // the style's second element drawn over the composition
    bool flip = false;  // mirrored left to right
    unsigned seed = 1;  // counts, sizes, angles and positions within the composition
    int beats = 4;      // beats per measure of the song (the odd-metre ring counts them)
};

// Draws a style's motif in the look into the top 236 px of a 300 × 300 picture.
void seeded_motif(Canvas& c, Motif motif, const MotifLook& look);

}  // namespace content::art
