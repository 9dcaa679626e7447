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

// One manifest line: frames of frame_w x frame_h pixels laid out left to right in `columns`, row
// after row, from the top left of the image; the origin is the point of a frame that is drawn at
// the given position. The reader keeps every number within a sheet that a PNG can hold.
struct ImageInfo {
    std::string name;
    int line = 0;  // in the manifest, counted from 1
    int frames = 1, columns = 1;
    int frame_w = 1, frame_h = 1;
    double xorigin = 0, yorigin = 0;
    enum class Load { Pending, Ready, Failed } load = Load::Pending;
    int texture = -1;
    int tex_w = 1, tex_h = 1;  // the texture's size, once it exists

    int rows() const { return (frames + columns - 1) / columns; }
};

// An image line of the manifest ("name frames columns w h xorigin yorigin", blank-separated) as
// an image, or false with the reason when a field is missing, is not a number of its kind, or
// lies outside the sheet (a frame size or grid beyond kMaxImageSide, an origin outside a frame).
bool parse_manifest_line(const std::string& line, ImageInfo& img, std::string& why);

// Where one frame lies in its image's texture.
struct FrameRegion {
    int texture = -1;
    float rect[4] = {0, 0, 1, 1};  // texture space x, y, w, h
};

// A frame number taken modulo the frame count, negative ones too (fractions round down).
int wrap_frame(double frame, int frames);

class ImageTable {
public:
    // Reads `<dir>/manifest.tsv`; a missing or unreadable manifest logs a line and leaves the
    // table empty, and a line that cannot be read is logged and skipped.
    void load_manifest(const std::string& sprites_dir);
    // The image of that name, kNone (logged once per name) when the manifest has none.
    ImageId find(std::string_view name);
    const ImageInfo* get(ImageId id) const {
        return id >= 0 && id < int(images_.size()) ? &images_[id] : nullptr;
    }
    // The region of a frame for drawing; false when the image cannot be drawn. With
    // `read_pixels` off (no GPU) the texture is sized from the manifest and no file is read; with
    // it on, an image whose PNG is missing, broken, or smaller than its line's frames need is
    // logged once and draws nothing.
    bool region(ImageId id, int frame, Textures& textures, bool read_pixels, FrameRegion& out);

private:
    bool load(ImageInfo& img, Textures& textures, bool read_pixels);

    std::string dir_;
    std::vector<ImageInfo> images_;
    std::unordered_map<std::string, ImageId> by_name_;
    std::unordered_map<std::string, bool> unknown_logged_;
};

}  // namespace pf::render
