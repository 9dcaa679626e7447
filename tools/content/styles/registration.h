// What a style's registration is written with (styles/<group>.cpp), and the groups, one file
// each; the library is the groups together (library.cpp).
#pragma once
#include <vector>

#include "art/motifs/motifs.h"
#include "music/drum_feels.h"
#include "music/patches.h"
#include "styles/style_entry.h"

namespace content::styles {

using namespace music;
namespace motif = art::motif;
using B = BassLine;
using C = Comping;
using A = ArpLine;

const std::vector<StyleEntry>& electronic_styles();
const std::vector<StyleEntry>& digital_styles();
const std::vector<StyleEntry>& band_styles();
const std::vector<StyleEntry>& concert_styles();
const std::vector<StyleEntry>& metre_styles();

}  // namespace content::styles
