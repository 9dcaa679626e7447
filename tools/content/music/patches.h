// The patch shapes the styles' sounds are built from; each style sets its own levels and colour.
#pragma once
#include "sound.h"

namespace content::music {

Patch supersaw(float level);
Patch warm_pad(float level);
Patch saw_bass(float cutoff, float env);
Patch lead_saw(float cutoff);
Patch pluck(float cutoff, float decay);
Patch epiano(float level);
Patch chip_square(float width, float level);
Patch riser();

}  // namespace content::music
