// The review sheet: every image with all its frames, labelled, on the game's dark ground.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "roster.h"
#include "sprite.h"
#include "text_raster.h"

namespace content::art {

// One sprite as the sheet shows it: its label and its frame grid (straight-alpha RGBA),
// shrunk or blown up to be seen.
struct SheetEntry {
    std::string label;
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};
SheetEntry sheet_entry(const Sprite& s, const std::vector<std::uint8_t>& rgba, int width, int height);

// The entries laid out in rows, in the order given, as opaque RGBA of `width` × `height`.
std::vector<std::uint8_t> contact_sheet(const std::vector<const SheetEntry*>& entries, Typesetter& type, int& width,
                                        int& height);

// The song pictures (`songimage`) at full size in catalogue order, eight to a row, each under its
// song's keyword and style, as opaque RGBA of `width` × `height`.
std::vector<std::uint8_t> song_sheet(const Sprite& pictures, const std::vector<SongInfo>& listed, Typesetter& type,
                                     int& width, int& height);

}  // namespace content::art
