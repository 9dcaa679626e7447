// Checks that a screenshot shows something: prints its size and the share of pixels that are
// not black, and exits 0 only when that share reaches the given minimum (default 0.01).
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <png> [minimum share of non-black pixels]\n", argv[0]);
        return 2;
    }
    const double minimum = argc > 2 ? std::atof(argv[2]) : 0.01;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, argv[1])) {
        std::fprintf(stderr, "%s: cannot read %s: %s\n", argv[0], argv[1], image.message);
        return 1;
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        std::fprintf(stderr, "%s: cannot decode %s: %s\n", argv[0], argv[1], image.message);
        return 1;
    }
    long lit = 0;
    const long pixels = static_cast<long>(image.width) * image.height;
    for (long i = 0; i < pixels; ++i)
        if (rgb[3 * i] > 8 || rgb[3 * i + 1] > 8 || rgb[3 * i + 2] > 8) ++lit;
    const double share = pixels > 0 ? static_cast<double>(lit) / pixels : 0;
    std::printf("%ux%u, non-black share %.4f\n", image.width, image.height, share);
    return share >= minimum ? 0 : 1;
}
