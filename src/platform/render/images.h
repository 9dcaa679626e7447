// The sprite manifest and the images it names. The manifest is read once; an image's PNG is read
// on its first draw, so that start-up stays fast with a hundred images.
#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/textures.h"
#include "platform/types.h"

namespace pf::render {

struct FrameRect {
    float r[4];  // texture space x, y, w, h
};

struct ImageInfo {
    std::string name;
    int frames = 1, columns = 1;
    int frame_w = 1, frame_h = 1;
    double xorigin = 0, yorigin = 0;
    enum class Load { Pending, Ready, Failed } load = Load::Pending;
    int texture = -1;
    std::vector<FrameRect> rects;  // one per frame, once the texture exists
};

// Where one frame lies in its image's texture.
struct FrameRegion {
    int texture = -1;
    float rect[4] = {0, 0, 1, 1};  // texture space x, y, w, h
};

// A frame number taken modulo the frame count, negative ones too (fractions round down).
int wrap_frame(double frame, int frames);

class ImageTable {
public:
    // Reads `<dir>/manifest.tsv`; a missing manifest logs a line and leaves the table empty.
    void load_manifest(const std::string& sprites_dir);
    // The image of that name, kNone (logged once per name) when the manifest has none.
    ImageId find(std::string_view name);
    const ImageInfo* get(ImageId id) const {
        return id >= 0 && id < int(images_.size()) ? &images_[id] : nullptr;
    }
    // The region of a frame for drawing; false when the image cannot be drawn. With
    // `read_pixels` off (no GPU) the texture is sized from the manifest and no file is read.
    bool region(ImageId id, int frame, Textures& textures, bool read_pixels, FrameRegion& out);

private:
    bool load(ImageInfo& img, Textures& textures, bool read_pixels);
    static void frame_rects(ImageInfo& img, int tex_w, int tex_h);

    std::string dir_;
    std::vector<ImageInfo> images_;
    std::unordered_map<std::string, ImageId> by_name_;
    std::unordered_map<std::string, bool> unknown_logged_;
};

}  // namespace pf::render
