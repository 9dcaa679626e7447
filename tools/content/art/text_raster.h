// Text in the art: lines set in the game font with FreeType, as coverage masks painted onto a
// canvas with an outline and, where wanted, a glow.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "canvas.h"

namespace content::art {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
    float size = 32;        // pixel size of the em
    bool bold = false;      // emboldened outlines, as the game's bold fonts are
    Color fill = pal::white;
    float outline = 0;      // outline width in pixels; 0 for none
    Color outline_color = pal::violet;
    float glow = 0;         // glow strength added as light; 0 for none
    float glow_sigma = 6;
    Color glow_color = pal::violet;
    float spacing = 0;      // extra pixels between characters
    HAlign halign = HAlign::Center;
    VAlign valign = VAlign::Middle;
    float max_width = 0;    // when > 0, the size shrinks until the widest line fits
};

// One FreeType face over the bytes of font.ttf, which must outlive it. Not shared between
// threads: each drawing thread makes its own (opening a face from memory is cheap).
class Typesetter {
public:
    explicit Typesetter(const std::string& font_bytes);
    ~Typesetter();
    Typesetter(const Typesetter&) = delete;
    Typesetter& operator=(const Typesetter&) = delete;
    bool ok() const;

    // Width of the widest line of a UTF-8 text ("\n" breaks lines) at a size.
    float width(const std::string& text, float size, bool bold = false, float spacing = 0);
    // Draws the text anchored at (x, y) by the style's alignment.
    void draw(Canvas& c, const std::string& text, float x, float y, const TextStyle& style);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// UTF-8 to code points; invalid bytes become U+FFFD.
std::u32string utf8_decode(const std::string& s);

}  // namespace content::art
