// The sprite manifest with an image it describes. The input is the manifest's text, a NUL byte,
// then the bytes of "a.png"; a manifest line names "a" to reach those pixels (other names find no
// file). Every image of the table is drawn a few frames in, with the pixels read as on a GPU and
// sized from the manifest as without one: nothing may fault, and every frame that can be drawn
// lies inside its texture.
#include <unistd.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/render/images.h"
#include "platform/render/textures.h"

namespace {

void require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "broken image invariant: %s\n", what);
    std::abort();
}

// The folder of the input being run; made for it and removed after it.
const std::string& sprites_dir() {
    static const std::string dir = "/tmp/tessoria-fuzz-images-" + std::to_string(::getpid());
    return dir;
}

bool write(const std::string& name, std::string_view bytes) {
    std::FILE* f = std::fopen((sprites_dir() + "/" + name).c_str(), "wb");
    if (!f) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && written;
}

void draw_every_image(pf::render::ImageTable& table, pf::render::Textures& textures, bool read_pixels) {
    for (int id = 0; table.get(id); ++id) {
        const pf::render::ImageInfo& img = *table.get(id);
        require(img.frames >= 1 && img.columns >= 1 && img.frame_w >= 1 && img.frame_h >= 1, "sizes are positive");
        require(img.xorigin >= 0 && img.xorigin <= img.frame_w && img.yorigin >= 0 && img.yorigin <= img.frame_h,
                "the origin lies in the frame");
        for (const int frame : {0, -1, 7, img.frames - 1, INT_MAX, INT_MIN}) {
            pf::render::FrameRegion r;
            if (!table.region(id, frame, textures, read_pixels, r)) continue;
            require(r.rect[0] >= 0 && r.rect[1] >= 0 && r.rect[2] > 0 && r.rect[3] > 0, "a frame has a size");
            require(r.rect[0] + r.rect[2] <= 1.0001f && r.rect[1] + r.rect[3] <= 1.0001f,
                    "a frame lies inside its texture");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t nul = input.find('\0');
    const std::string_view manifest = input.substr(0, nul);
    const std::string_view png = nul == std::string_view::npos ? std::string_view() : input.substr(nul + 1);
    std::error_code ec;
    std::filesystem::create_directories(sprites_dir(), ec);
    if (write("manifest.tsv", manifest) && write("a.png", png))
        for (const bool read_pixels : {true, false}) {
            pf::render::Textures textures;  // no device: only sizes are kept
            pf::render::ImageTable table;
            table.load_manifest(sprites_dir());
            draw_every_image(table, textures, read_pixels);
        }
    std::filesystem::remove_all(sprites_dir(), ec);
    return 0;
}
