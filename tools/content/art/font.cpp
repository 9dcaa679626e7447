// font.ttf: the one face of the Noto Sans CJK collection that covers every text of the game.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <fstream>
#include <sstream>

#include "content.h"
#include "sfnt.h"

namespace content::art {
namespace {

constexpr const char* kFamily = "Noto Sans CJK JP";
constexpr const char* kSubfamily = "Regular";

// Reads the whole file unchanged. False means it could not be opened; an empty file still gives
// true and an empty string.
bool read_file(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

// Latin, kana, the ideographs the menus need beyond the first 32768 codes, and the symbols of
// the status lines and credits.
constexpr const char32_t* kMustHave = U"Aazg09!?%:/ あアンー設遊難譜■♪";

// Loads the extracted bytes as a font, compares the family name and looks up each required
// character, stopping at the first one missing.
bool check_face(const std::string& bytes) {
    FT_Library lib;
    if (FT_Init_FreeType(&lib)) return false;
    FT_Face face;
    // FreeType returns 0 on success, hence the negation. It does not copy the memory, so bytes
    // must outlive the face.
    bool ok = !FT_New_Memory_Face(lib, reinterpret_cast<const FT_Byte*>(bytes.data()), FT_Long(bytes.size()), 0, &face);
    if (ok) {
        ok = std::string(face->family_name ? face->family_name : "") == kFamily;
        for (const char32_t* c = kMustHave; ok && *c; ++c) {
            // Glyph index 0 means that the font has no glyph for this character.
            if (!FT_Get_Char_Index(face, FT_ULong(*c))) {
                std::fprintf(stderr, "content: font.ttf has no glyph for U+%04X\n", unsigned(*c));
                ok = false;
            }
        }
        // The face has to go before the library that owns it.
        FT_Done_Face(face);
    }
    FT_Done_FreeType(lib);
    return ok;
}

}  // namespace

// Checks everything before writing, so a failed check leaves the existing output alone. images()
// reads the resulting font.ttf, so this has to run first.
bool font(const Paths& paths) {
    std::string collection, license;
    if (!read_file(paths.font_source, collection)) {
        std::fprintf(stderr, "content: cannot read the font collection %s\n", paths.font_source.c_str());
        return false;
    }
    if (!read_file(paths.font_license, license)) {
        std::fprintf(stderr, "content: cannot read the font licence %s\n", paths.font_license.c_str());
        return false;
    }
    const auto index = find_face(collection, kFamily, kSubfamily);
    if (!index) {
        std::fprintf(stderr, "content: %s has no face \"%s %s\"\n", paths.font_source.c_str(), kFamily, kSubfamily);
        return false;
    }
    const std::string face = extract_face(collection, *index);
    if (face.empty() || !check_face(face)) {
        std::fprintf(stderr, "content: face %d of %s does not load as a font\n", *index, paths.font_source.c_str());
        return false;
    }
    // The licence is written only once the font itself has been.
    return write_file_if_changed(paths.out + "/font.ttf", face) &&
           write_file_if_changed(paths.out + "/font-LICENSE", license);
}

}  // namespace content::art
