// The built-in tutorial's identity: the song the first start plays. The boot hands it to the play,
// the play knows it by its id, the content generator makes its music and chart under it, and the
// browser's packer (tools/web/pack_site.py) reads its keyword from this file.
#pragma once

namespace tutorial_song {
inline constexpr int kId = 10000;
inline constexpr const char* kName = "Tutorial";
inline constexpr const char* kArtist = "Corvanne";
inline constexpr const char* kKeyword = "tutorial";
inline constexpr int kLength = 45;  // seconds
inline constexpr int kRank = 1;
}  // namespace tutorial_song
