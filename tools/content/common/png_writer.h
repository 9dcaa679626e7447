// PNG encoding for the content generator: 8-bit RGBA, straight alpha, no time stamp, so that the
// same pixels always give the same bytes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace content {

// Encodes `rgba` (width × height × 4 bytes, rows top to bottom) as a PNG file image.
// Returns an empty string when libpng fails.
std::string encode_png(int width, int height, const std::vector<std::uint8_t>& rgba);

// Decodes a PNG file image into 8-bit RGBA; false when it is not a readable PNG.
bool decode_png(const std::string& bytes, int& width, int& height, std::vector<std::uint8_t>& rgba);

}  // namespace content
