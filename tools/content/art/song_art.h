// The song pictures (`songimage`): one frame per catalogue song, in catalogue order, each with
// a motif of its own style and its title.
#pragma once
#include <vector>

#include "roster.h"
#include "sprite.h"
#include "text_raster.h"

namespace content::art {

Sprite song_pictures(const std::vector<SongInfo>& listed, Typesetter& type);

}  // namespace content::art
