/*
 * Reads the sprite manifest into a table of images and resolves an image and frame number to a
 * texture and a rectangle within it. load_manifest comes first and touches no image file; find
 * turns a name into an id, and region loads the image the first time that id is asked for. Bad
 * manifest lines and unreadable images are logged and passed over, so one faulty sprite does not
 * stop the others.
 */
#include "platform/render/images.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "platform/render/png_io.h"
#include "platform/storage.h"
#include "platform/system.h"

namespace pf::render {

// Rounds down, then wraps into 0..frames - 1: with 4 frames, 5.7 gives 1 and -1 gives 3. A single
// frame, or a frame number that is infinite or NaN, gives 0.
int wrap_frame(double frame, int frames) {
    if (frames <= 1 || !std::isfinite(frame)) return 0;
    const double f = std::floor(frame);
    // Converting a double outside int's range is undefined, so larger values take the slower fmod
    // below.
    if (std::abs(f) < 2147483647.0) {
        const int i = int(f) % frames;
        return i < 0 ? i + frames : i;
    }
    const int i = int(std::fmod(f, double(frames)));
    // Like %, fmod keeps the sign of its first operand, so a negative remainder is moved up by one
    // cycle.
    return i < 0 ? i + frames : i;
}

namespace {

// The blank-separated fields of a line.
std::vector<std::string_view> fields_of(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        const std::size_t end = line.find_first_of(" \t", i);
        // For the last field `end` is npos; the count is then huge and substr stops at the end of
        // the line.
        out.push_back(line.substr(i, end - i));
        i = end == std::string_view::npos ? line.size() : end;
    }
    return out;
}

// A whole field as a number from 1 to kMaxImageSide.
bool read_side(std::string_view text, int& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Checking `end` refuses trailing text: "12px" parses as 12 but is not a whole field.
    return ec == std::errc() && end == text.data() + text.size() && out >= 1 && out <= kMaxImageSide;
}

// A whole field as a real number from 0 to `limit`.
bool read_origin(std::string_view text, int limit, double& out) {
    return parse_number(text, out) && out >= 0 && out <= limit;
}

std::string columns_text(int n) { return std::to_string(n) + (n == 1 ? " column" : " columns"); }

std::string line_name(const ImageInfo& img) {
    return "sprite manifest line " + std::to_string(img.line) + " (" + img.name + ")";
}

}  // namespace

// The fields are name, frame count, columns, frame width, frame height, x origin and y origin;
// further ones are ignored. On false `why` holds the reason and img may be partly filled, so the
// caller has to drop it.
bool parse_manifest_line(const std::string& line, ImageInfo& img, std::string& why) {
    const std::vector<std::string_view> f = fields_of(line);
    if (f.size() < 7) {
        why = "it has fewer than seven fields";
        return false;
    }
    img.name = std::string(f[0]);
    int frames = 0;
    // Every frame lies on the sheet, so a count beyond the sheet's cells (which no PNG can hold)
    // fails with the sheet check below.
    const auto [end, ec] = std::from_chars(f[1].data(), f[1].data() + f[1].size(), frames);
    if (ec != std::errc() || end != f[1].data() + f[1].size() || frames < 1) {
        why = "the frame count \"" + std::string(f[1]) + "\" is not a whole number of at least 1";
        return false;
    }
    const char* const side_names[3] = {"column count", "frame width", "frame height"};
    int* const sides[3] = {&img.columns, &img.frame_w, &img.frame_h};
    for (int k = 0; k < 3; ++k)
        if (!read_side(f[2 + k], *sides[k])) {
            why = std::string("the ") + side_names[k] + " \"" + std::string(f[2 + k]) +
                  "\" is not a whole number from 1 to " + std::to_string(kMaxImageSide);
            return false;
        }
    img.frames = frames;
    // Worked out in 64 bits, since a large frame count times the frame height can pass int's
    // range. Rows round up: 10 frames in 4 columns take (10 + 3) / 4 = 3. Passing this check is
    // what lets load use plain int for the sheet.
    const std::int64_t sheet_w = std::int64_t(img.columns) * img.frame_w;
    const std::int64_t sheet_h = (std::int64_t(frames) + img.columns - 1) / img.columns * img.frame_h;
    if (sheet_w > kMaxImageSide || sheet_h > kMaxImageSide) {
        why = std::to_string(frames) + " frames of " + std::to_string(img.frame_w) + " x " +
              std::to_string(img.frame_h) + " in " + columns_text(img.columns) +
              " need a larger image than a PNG can be";
        return false;
    }
    if (!read_origin(f[5], img.frame_w, img.xorigin) || !read_origin(f[6], img.frame_h, img.yorigin)) {
        why = "the origin " + std::string(f[5]) + ", " + std::string(f[6]) + " is not a point of the " +
              std::to_string(img.frame_w) + " x " + std::to_string(img.frame_h) + " frame";
        return false;
    }
    return true;
}

// Replaces the whole table, so ids from an earlier load no longer apply. If the manifest can't be
// read, the table stays empty and every find returns kNone.
void ImageTable::load_manifest(const std::string& sprites_dir) {
    dir_ = sprites_dir;
    images_.clear();
    by_name_.clear();
    std::vector<std::string> lines;
    const std::string path = dir_ + "/manifest.tsv";
    std::string why;
    if (const ReadResult r = read_text_lines(path, lines, why); r != ReadResult::ok) {
        log(r == ReadResult::missing ? "no sprite manifest at " + path + ": no image can be drawn"
                                     : "the sprite manifest " + path + " cannot be read (" + why +
                                           "): no image can be drawn");
        return;
    }
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        if (line.empty() || line[0] == '#') continue;
        ImageInfo img;
        img.line = int(n + 1);
        if (!parse_manifest_line(line, img, why)) {
            log("sprite manifest line " + std::to_string(n + 1) + " is skipped: " + why);
            continue;
        }
        // The first line with a given name wins; later ones are dropped without a message.
        if (by_name_.count(img.name)) continue;
        // The id is the index the image is about to take, so this has to come before the
        // push_back.
        by_name_.emplace(img.name, ImageId(images_.size()));
        images_.push_back(std::move(img));
    }
}

ImageId ImageTable::find(std::string_view name) {
    const std::string key(name);
    if (auto it = by_name_.find(key); it != by_name_.end()) return it->second;
    // Each unknown name is logged once, however often it is asked for.
    if (!unknown_logged_[key]) {
        unknown_logged_[key] = true;
        log("unknown image \"" + key + "\"");
    }
    return kNone;
}

bool ImageTable::load(ImageInfo& img, Textures& textures, bool read_pixels) {
    // Within kMaxImageSide: the manifest reader has checked the sheet.
    const int grid_w = img.columns * img.frame_w, grid_h = img.rows() * img.frame_h;
    // Without pixels the texture has the size the manifest calls for, so region still gives usable
    // rectangles and no file is opened.
    if (!read_pixels) {
        img.texture = textures.create(grid_w, grid_h, 4, nullptr);
        img.tex_w = grid_w;
        img.tex_h = grid_h;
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
    // A file larger than the grid is accepted; its true size is kept in tex_w and tex_h, because
    // region divides by it.
    if (w < grid_w || h < grid_h) {
        log(line_name(img) + ": " + std::to_string(img.frames) + " frames of " + std::to_string(img.frame_w) +
            " x " + std::to_string(img.frame_h) + " in " + columns_text(img.columns) + " need " +
            std::to_string(grid_w) + " x " + std::to_string(grid_h) + " pixels, but " + path + " is " +
            std::to_string(w) + " x " + std::to_string(h) + ": it draws nothing");
        return false;
    }
    // Premultiplied so that linear filtering does not pull in the colour of transparent texels.
    for (std::size_t i = 0; i < px.size(); i += 4) {
        const unsigned a = px[i + 3];
        // Adding 127 rounds to nearest: 200 at alpha 128 is 25600 / 255, about 100.4, stored as
        // 100. Alpha 255 leaves the colour as it was, and alpha 0 makes it black.
        for (int c = 0; c < 3; ++c) px[i + c] = std::uint8_t((px[i + c] * a + 127) / 255);
    }
    img.texture = textures.create(w, h, 4, px.data());
    img.tex_w = w;
    img.tex_h = h;
    return true;
}

// False for an id out of range, kNone included if negative, or for an image that failed to load.
bool ImageTable::region(ImageId id, int frame, Textures& textures, bool read_pixels, FrameRegion& out) {
    if (id < 0 || id >= int(images_.size())) return false;
    ImageInfo& img = images_[id];
    // Only a pending image is loaded. A failed one stays failed, so its file is not read and its
    // message not logged again on each draw.
    if (img.load == ImageInfo::Load::Pending)
        img.load = load(img, textures, read_pixels) ? ImageInfo::Load::Ready : ImageInfo::Load::Failed;
    if (img.load != ImageInfo::Load::Ready) return false;
    // Frame k lies at column k % columns, row k / columns of the sheet.
    const int k = wrap_frame(frame, img.frames);
    out.texture = img.texture;
    // The rectangle is left, top, width, height as fractions of the texture. Frame 5 of 32 x 32
    // frames in 4 columns on a 128 x 64 sheet lies at column 1, row 1: 0.25, 0.5, 0.25, 0.5.
    out.rect[0] = float((k % img.columns) * img.frame_w) / float(img.tex_w);
    out.rect[1] = float((k / img.columns) * img.frame_h) / float(img.tex_h);
    out.rect[2] = float(img.frame_w) / float(img.tex_w);
    out.rect[3] = float(img.frame_h) / float(img.tex_h);
    return true;
}

}  // namespace pf::render
