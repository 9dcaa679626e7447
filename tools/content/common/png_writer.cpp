/*
 * Converts between raw RGBA pixels and PNG bytes held in memory, using libpng with callbacks in
 * place of a file. Encoding appends libpng's output to a string; decoding hands it bytes through a
 * cursor that moves along the input. Errors inside libpng jump back to the setjmp point of the
 * running function, which frees the libpng structs and reports failure.
 */
#include "png_writer.h"

#include <png.h>

#include <cstring>

namespace content {
namespace {

void append_bytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

void no_flush(png_structp) {}

struct ReadCursor {
    const std::string* bytes;
    std::size_t at;
};

// A request past the end of the input goes to png_error, which does not return, so neither the
// copy nor the advance happens.
void read_bytes(png_structp png, png_bytep data, png_size_t length) {
    auto* c = static_cast<ReadCursor*>(png_get_io_ptr(png));
    if (c->at + length > c->bytes->size()) png_error(png, "truncated");
    std::memcpy(data, c->bytes->data() + c->at, length);
    c->at += length;
}

}  // namespace

std::string encode_png(int width, int height, const std::vector<std::uint8_t>& rgba) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return {};
    png_infop info = png_create_info_struct(png);
    // Errors in the libpng calls below land here, so the caller gets an empty string and never a
    // partial image.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return {};
    }
    png_set_write_fn(png, &out, append_bytes, no_flush);
    // Level 6 with adaptive filters: most of the art is glow on transparent ground, which
    // compresses well; higher levels cost time for a few per cent.
    png_set_compression_level(png, 3);
    png_set_filter(png, 0, PNG_FILTER_UP);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(rgba.data() + static_cast<std::size_t>(y) * width * 4));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// The outputs count only when this returns true: an error in the pixel data comes after width,
// height and rgba have been overwritten.
bool decode_png(const std::string& bytes, int& width, int& height, std::vector<std::uint8_t>& rgba) {
    if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0)
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return false;
    }
    ReadCursor cursor{&bytes, 0};
    png_set_read_fn(png, &cursor, read_bytes);
    png_read_info(png, info);
    // These conversions bring palette, grey and 16-bit images to four bytes a pixel; the filler
    // makes images without alpha opaque.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    // Must follow the conversions and precede reading rows, since it puts them into effect for the
    // row layout.
    png_read_update_info(png, info);
    width = static_cast<int>(png_get_image_width(png, info));
    height = static_cast<int>(png_get_image_height(png, info));
    // The cast comes first so that the product is computed in size_t, not int.
    rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    std::vector<png_bytep> rows(height);
    for (int y = 0; y < height; ++y) rows[y] = rgba.data() + static_cast<std::size_t>(y) * width * 4;
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace content
