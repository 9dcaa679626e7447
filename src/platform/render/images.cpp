#include "platform/render/images.h"

#include <cmath>
#include <sstream>

#include "platform/render/png_io.h"
#include "platform/storage.h"
#include "platform/system.h"

namespace pf::render {

int wrap_frame(double frame, int frames) {
    if (frames <= 1 || !std::isfinite(frame)) return 0;
    const double f = std::floor(frame);
    if (std::abs(f) < 2147483647.0) {
        const int i = int(f) % frames;
        return i < 0 ? i + frames : i;
    }
    const int i = int(std::fmod(f, double(frames)));
    return i < 0 ? i + frames : i;
}

void ImageTable::load_manifest(const std::string& sprites_dir) {
    dir_ = sprites_dir;
    images_.clear();
    by_name_.clear();
    std::vector<std::string> lines;
    const std::string path = dir_ + "/manifest.tsv";
    if (!read_text_lines(path, lines)) {
        log("no sprite manifest at " + path + ": no image can be drawn");
        return;
    }
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        ImageInfo img;
        if (!(in >> img.name >> img.frames >> img.columns >> img.frame_w >> img.frame_h >> img.xorigin >>
              img.yorigin) ||
            img.frames < 1 || img.columns < 1 || img.frame_w < 1 || img.frame_h < 1) {
            log("sprite manifest line " + std::to_string(n + 1) + " is malformed and skipped");
            continue;
        }
        if (by_name_.count(img.name)) continue;
        by_name_.emplace(img.name, ImageId(images_.size()));
        images_.push_back(std::move(img));
    }
}

ImageId ImageTable::find(std::string_view name) {
    const std::string key(name);
    if (auto it = by_name_.find(key); it != by_name_.end()) return it->second;
    if (!unknown_logged_[key]) {
        unknown_logged_[key] = true;
        log("unknown image \"" + key + "\"");
    }
    return kNone;
}

// Frame k lies at column k % columns, row k / columns of the sheet.
void ImageTable::frame_rects(ImageInfo& img, int tex_w, int tex_h) {
    img.rects.resize(std::size_t(img.frames));
    for (int k = 0; k < img.frames; ++k) {
        FrameRect& fr = img.rects[k];
        fr.r[0] = float((k % img.columns) * img.frame_w) / float(tex_w);
        fr.r[1] = float((k / img.columns) * img.frame_h) / float(tex_h);
        fr.r[2] = float(img.frame_w) / float(tex_w);
        fr.r[3] = float(img.frame_h) / float(tex_h);
    }
}

bool ImageTable::load(ImageInfo& img, Textures& textures, bool read_pixels) {
    const int rows = (img.frames + img.columns - 1) / img.columns;
    const int grid_w = img.columns * img.frame_w, grid_h = rows * img.frame_h;
    if (!read_pixels) {
        img.texture = textures.create(grid_w, grid_h, 4, nullptr);
        frame_rects(img, grid_w, grid_h);
        return true;
    }
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    std::string error;
    const std::string path = dir_ + "/" + img.name + ".png";
    if (!png_read(path, px, w, h, error)) {
        log("image " + path + " cannot be read (" + error + "): it draws nothing");
        return false;
    }
    if (w < grid_w || h < grid_h)
        log("image " + path + " is smaller than its " + std::to_string(img.frames) + " frames need");
    // Premultiplied so that linear filtering does not pull in the colour of transparent texels.
    for (std::size_t i = 0; i < px.size(); i += 4) {
        const unsigned a = px[i + 3];
        for (int c = 0; c < 3; ++c) px[i + c] = std::uint8_t((px[i + c] * a + 127) / 255);
    }
    img.texture = textures.create(w, h, 4, px.data());
    frame_rects(img, w, h);
    return true;
}

bool ImageTable::region(ImageId id, int frame, Textures& textures, bool read_pixels, FrameRegion& out) {
    if (id < 0 || id >= int(images_.size())) return false;
    ImageInfo& img = images_[id];
    if (img.load == ImageInfo::Load::Pending)
        img.load = load(img, textures, read_pixels) ? ImageInfo::Load::Ready : ImageInfo::Load::Failed;
    if (img.load != ImageInfo::Load::Ready) return false;
    const FrameRect& fr = img.rects[wrap_frame(frame, img.frames)];
    out.texture = img.texture;
    for (int i = 0; i < 4; ++i) out.rect[i] = fr.r[i];
    return true;
}

}  // namespace pf::render
