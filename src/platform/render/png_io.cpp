/*
 * Decodes PNG files into tightly packed RGBA bytes and encodes such bytes back with libpng.
 * Reading takes the whole file into memory and feeds it to libpng through a cursor, while writing
 * goes straight to a C stream. Both directions share one error handler, which stores the message
 * and jumps back to the setjmp point, so cleanup sits after that point, where success and failure
 * meet.
 */
#include "platform/render/png_io.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/storage.h"

namespace pf::render {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// libpng reports errors by longjmp; the message is kept for the caller's log line.
void on_error(png_structp png, png_const_charp msg) {
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    if (error) *error = msg;
    png_longjmp(png, 1);
}
// Without a handler of its own libpng prints warnings to stderr; this one drops them.
void on_warning(png_structp, png_const_charp) {}

// The file's bytes, read whole beforehand, as libpng's input.
struct Bytes {
    const std::string& data;
    std::size_t at = 0;
};
void read_bytes(png_structp png, png_bytep out, png_size_t n) {
    auto* in = static_cast<Bytes*>(png_get_io_ptr(png));
    // The cursor never passes the end, so the subtraction cannot wrap. png_error does not return,
    // so the copy below runs only when all n bytes are there.
    if (n > in->data.size() - in->at) png_error(png, "the file ends early");
    std::memcpy(out, in->data.data() + in->at, n);
    in->at += n;
}

}  // namespace

bool png_read(const std::string& path, std::vector<std::uint8_t>& rgba, int& w, int& h, std::string& error) {
    std::string bytes;
    if (read_file(path, bytes, &error) != ReadResult::ok) return false;
    if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0) {
        error = "not a PNG file";
        return false;
    }
    // The cursor starts behind the 8 signature bytes checked above; png_set_sig_bytes below must
    // tell libpng the same number.
    Bytes input{bytes, 8};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, on_error, on_warning);
    if (!png) {
        error = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // Locals touched after setjmp must not live in registers across the longjmp.
    std::vector<png_bytep>* volatile rows = new std::vector<png_bytep>();
    volatile bool ok = false;
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, &input, read_bytes);
        png_set_sig_bytes(png, 8);
        png_read_info(png, info);
        const png_uint_32 width = png_get_image_width(png, info);
        const png_uint_32 height = png_get_image_height(png, info);
        if (width == 0 || height == 0 || width > png_uint_32(kMaxImageSide) || height > png_uint_32(kMaxImageSide)) {
            error = "unsupported image size";
        } else {
            // Together these steps turn palette, grey, 16-bit and alpha-less images into four
            // bytes a pixel, which the buffer size and row offsets below rely on. They must be set
            // before png_read_update_info.
            png_set_expand(png);
            png_set_strip_16(png);
            png_set_gray_to_rgb(png);
            png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
            png_set_interlace_handling(png);
            png_read_update_info(png, info);
            rgba.assign(std::size_t(width) * height * 4, 0);
            rows->resize(height);
            // Rows lie back to back: with a width of 3, row 2 starts at byte 24.
            for (png_uint_32 y = 0; y < height; ++y) (*rows)[y] = rgba.data() + std::size_t(y) * width * 4;
            png_read_image(png, rows->data());
            // Reading on to the end chunk makes a file cut off after its pixels fail too, before w
            // and h are set.
            png_read_end(png, nullptr);
            w = int(width);
            h = int(height);
            ok = true;
        }
    }
    delete rows;
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    // A jump out of the decoding can leave some rows filled, so a failed read hands back no
    // pixels.
    if (!ok) rgba.clear();
    return ok;
}

bool png_write(const std::string& path, const std::uint8_t* rgba, int w, int h) {
    if (w <= 0 || h <= 0) return false;
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    std::string error;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, on_error, on_warning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    volatile bool ok = false;
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file.get());
        png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < h; ++y) png_write_row(png, rgba + std::size_t(y) * w * 4);
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, info ? &info : nullptr);
    // Flushing here brings a late write error, such as a full disk, into the result; FileCloser
    // ignores what fclose returns.
    return ok && std::fflush(file.get()) == 0;
}

}  // namespace pf::render
