// The song pictures are how a player tells songs apart on the select screen: every picture must
// be lit and differ clearly from every other, also between songs of one style.
//
// Distance of two pictures: the motif area (the picture above the title strip, inside the
// frame line) is averaged in linear light onto a 16 × 16 grid (cells of about 18 × 14 px, the
// size of a detail that still reads when the picture is shown small), each cell taken to CIELAB,
// and the distance is the mean over the cells of the colour difference ΔE*ab. One look of a
// style drawn with another seed comes out at 0–10, another composition or leading colour at
// 15–50.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "art/contact_sheet.h"
#include "art/song_art.h"
#include "art/text_raster.h"
#include "art_test_util.h"
#include "common/png_writer.h"
#include "content.h"
#include "song_rows.h"

namespace {

using content::SongInfo;
using content::art::Sprite;

constexpr int kGrid = 16;
constexpr int kX0 = 4, kX1 = 296, kY0 = 4, kY1 = 230;  // the motif area
constexpr double kMinDistance = 12.0;                  // between any two pictures
// A motif shows light: the ground alone averages L* ≈ 3 with no cell above 5.
constexpr double kMinMeanLightness = 10.0, kMinPeakLightness = 30.0;

using Lab = std::array<double, 3>;

double linear(std::uint8_t v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Lab to_lab(double r, double g, double b) {
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// The motif area of a picture as kGrid × kGrid cells in CIELAB.
std::vector<Lab> motif_cells(const content::art::Canvas& picture) {
    const std::vector<std::uint8_t> rgba = picture.to_rgba8();
    const int w = picture.width();
    std::vector<std::array<double, 4>> acc(kGrid * kGrid);
    for (int y = kY0; y < kY1; ++y)
        for (int x = kX0; x < kX1; ++x) {
            const std::uint8_t* p = &rgba[(std::size_t(y) * w + x) * 4];
            auto& a = acc[std::size_t((y - kY0) * kGrid / (kY1 - kY0) * kGrid + (x - kX0) * kGrid / (kX1 - kX0))];
            a[0] += linear(p[0]), a[1] += linear(p[1]), a[2] += linear(p[2]), a[3] += 1;
        }
    std::vector<Lab> out;
    for (const auto& a : acc) out.push_back(to_lab(a[0] / a[3], a[1] / a[3], a[2] / a[3]));
    return out;
}

double distance(const std::vector<Lab>& a, const std::vector<Lab>& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        sum += std::hypot(a[i][0] - b[i][0], a[i][1] - b[i][1], a[i][2] - b[i][2]);
    return sum / double(a.size());
}

class SongPictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const auto dir = art_test::scratch("song_art");
        content::Paths paths{dir.string(), (dir / "meta").string(), TESSORIA_FONT_SOURCE, TESSORIA_FONT_LICENSE, ""};
        if (!content::art::font(paths)) return;
        font_ = art_test::read_file(dir / "font.ttf");
        type_ = new content::art::Typesetter(font_);
        rows_ = art_test::song_rows();
        pictures_ = content::art::song_pictures(rows_, *type_);
        for (const auto& f : pictures_.frames) cells_.push_back(motif_cells(f));
    }
    static void TearDownTestSuite() {
        delete type_;
        type_ = nullptr;
    }
    static inline std::string font_;
    static inline content::art::Typesetter* type_ = nullptr;
    static inline std::vector<SongInfo> rows_;
    static inline Sprite pictures_;
    static inline std::vector<std::vector<Lab>> cells_;
};

TEST_F(SongPictures, EveryPairDiffersClearly) {
    ASSERT_NE(type_, nullptr);
    ASSERT_EQ(pictures_.frames.size(), rows_.size());
    struct Least {
        double d = 1e9;
        std::size_t a = 0, b = 0;
    } least, least_in_style;
    std::string close;
    for (std::size_t i = 0; i < cells_.size(); ++i)
        for (std::size_t j = i + 1; j < cells_.size(); ++j) {
            const double d = distance(cells_[i], cells_[j]);
            if (d < least.d) least = {d, i, j};
            if (rows_[i].style == rows_[j].style && d < least_in_style.d) least_in_style = {d, i, j};
            if (d < kMinDistance)
                close += "  " + rows_[i].keyword + " / " + rows_[j].keyword + ": " + std::to_string(d) + "\n";
        }
    const std::pair<const char*, Least> report[] = {{"", least}, {" within a style", least_in_style}};
    for (const auto& [what, l] : report)
        std::printf("least distance%s %.2f: %s (%s) / %s (%s)\n", what, l.d, rows_[l.a].keyword.c_str(),
                    rows_[l.a].style.c_str(), rows_[l.b].keyword.c_str(), rows_[l.b].style.c_str());
    EXPECT_GE(least.d, kMinDistance) << "pictures too alike:\n" << close;
}

TEST_F(SongPictures, EveryMotifIsLit) {
    ASSERT_EQ(cells_.size(), rows_.size());
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        double sum = 0, peak = 0;
        for (const Lab& c : cells_[i]) sum += c[0], peak = std::max(peak, c[0]);
        EXPECT_GE(sum / double(cells_[i].size()), kMinMeanLightness) << rows_[i].keyword;
        EXPECT_GE(peak, kMinPeakLightness) << rows_[i].keyword;
    }
}

// Songs of one style make way for each other, and for nobody else: a picture stays as it is when
// songs of other styles join the catalogue (the written pieces' pictures never move).
TEST_F(SongPictures, OtherStylesLeaveAPictureAsItIs) {
    ASSERT_NE(type_, nullptr);
    for (const char* style : {"synthwave", "lofi", "odd", "dnb"}) {
        std::vector<SongInfo> alone;
        std::vector<std::size_t> at;
        for (std::size_t i = 0; i < rows_.size(); ++i)
            if (rows_[i].style == style) alone.push_back(rows_[i]), at.push_back(i);
        ASSERT_GE(alone.size(), 2u) << style;
        const Sprite own = content::art::song_pictures(alone, *type_);
        for (std::size_t k = 0; k < alone.size(); ++k)
            EXPECT_EQ(own.frames[k].to_rgba8(), pictures_.frames[at[k]].to_rgba8()) << alone[k].keyword;
    }
}

// The review sheet shows picture k in tile k, eight to a row, under the song's keyword. Set
// TESSORIA_SONG_SHEET to a path to keep this catalogue's sheet there for a look.
TEST_F(SongPictures, SheetShowsEveryPictureInCatalogueOrder) {
    ASSERT_NE(type_, nullptr);
    int w = 0, h = 0;
    const std::vector<std::uint8_t> sheet = content::art::song_sheet(pictures_, rows_, *type_, w, h);
    ASSERT_EQ(sheet.size(), std::size_t(w) * h * 4);
    constexpr int kCols = 8, kTile = 300, kGap = 24, kLabel = 34;
    EXPECT_EQ(w, kGap + kCols * (kTile + kGap));
    EXPECT_EQ(h, kGap + int((rows_.size() + kCols - 1) / kCols) * (kLabel + kTile + kGap));
    for (std::size_t k = 0; k < rows_.size(); ++k) {
        const int x0 = kGap + int(k % kCols) * (kTile + kGap),
                  y0 = kGap + int(k / kCols) * (kLabel + kTile + kGap) + kLabel;
        const std::vector<std::uint8_t> frame = pictures_.frames[k].to_rgba8();
        bool same = true;
        for (int y = 0; y < kTile && same; ++y)
            same = std::equal(&frame[std::size_t(y) * kTile * 4], &frame[std::size_t(y + 1) * kTile * 4],
                              &sheet[(std::size_t(y0 + y) * w + x0) * 4]);
        EXPECT_TRUE(same) << rows_[k].keyword;
        // The label strip above the tile holds text.
        int lit = 0;
        for (int y = y0 - kLabel; y < y0; ++y)
            for (int x = x0; x < x0 + 120; ++x) lit += sheet[(std::size_t(y) * w + x) * 4] > 0x60;
        EXPECT_GT(lit, 20) << rows_[k].keyword;
    }
    if (const char* keep = std::getenv("TESSORIA_SONG_SHEET")) {
        EXPECT_TRUE(content::write_file_if_changed(keep, content::encode_png(w, h, sheet)));
    }
}

}  // namespace
