/*
 * Draws spectrograms of signals whose picture is known beforehand and checks the decoded pixels:
 * two pure tones, silence, and input that is empty or very short. Drawing and decoding both run,
 * so the tests judge the finished PNG. A last test reads the built songs from their ogg files and
 * writes pictures for a person to look at; it is skipped unless its environment variable is set.
 */
#include "spectrogram.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "common/png_writer.h"
#include "compose.h"
#include "roster.h"

namespace content::music {
namespace {

constexpr int kRate = 48000;

struct Image {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    // Rows follow one another at four bytes a pixel: in an image 1200 wide, pixel (2, 1) starts at
    // byte (1200 + 2) * 4 = 4808.
    const std::uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
    int light(int x, int y) const { return at(x, y)[0] + at(x, y)[1] + at(x, y)[2]; }
};

Image decoded(const std::string& png) {
    Image im;
    EXPECT_TRUE(decode_png(png, im.w, im.h, im.rgba));
    return im;
}

std::vector<float> tone(double hz, double seconds) {
    std::vector<float> x(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < x.size(); ++i) x[i] = 0.5f * static_cast<float>(std::sin(2 * M_PI * hz * i / kRate));
    return x;
}

// The row that is brightest over columns [from, to).
int brightest_row(const Image& im, int from, int to) {
    // A later row must be strictly brighter to win, so ties go to the topmost. Starting from -1
    // lets even a black image give row 0.
    int best = 0;
    long best_sum = -1;
    for (int y = 0; y < im.h; ++y) {
        long sum = 0;
        for (int x = from; x < to; ++x) sum += im.light(x, y);
        if (sum > best_sum) best_sum = sum, best = y;
    }
    return best;
}

TEST(Spectrogram, ATonePutsItsBrightestRowAtItsFrequencyAndMarksStandWhereAsked) {
    std::vector<float> signal = tone(440, 10);
    const std::vector<float> high = tone(3000, 10);
    signal.insert(signal.end(), high.begin(), high.end());
    const auto start = std::chrono::steady_clock::now();
    // Marks are in ms. Twenty seconds on 1200 columns make 60 a second, so the marks fall at
    // columns 300 and 600, the second right where the tone changes.
    const std::string png = spectrogram_png(signal, kRate, {5000, 10000});
    std::printf("20 s spectrogram in %.0f ms\n",
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    const Image im = decoded(png);
    ASSERT_EQ(im.w, kSpectrogramWidth);
    ASSERT_EQ(im.h, kSpectrogramHeight);

    // Clear of the ticks on the left edge, the marks at 300 and 600 and the change itself.
    const struct {
        double hz;
        int from, to;
    } halves[] = {{440, 20, 290}, {440, 310, 590}, {3000, 620, 1180}};
    for (const auto& half : halves) {
        const double found = spectrogram_row_hz(brightest_row(im, half.from, half.to));
        // As a ratio the tolerance is 2% at either pitch, about 431 to 449 Hz for the lower tone.
        EXPECT_NEAR(found / half.hz, 1, 0.02) << half.hz << " Hz came out at " << found << " Hz";
    }

    // The marks are dashed: look along a stretch of rows below both tones.
    const auto column = [&](int x) {
        // Averaging 60 rows takes in dashes and gaps alike; a single row could fall into a gap.
        int sum = 0;
        for (int y = 300; y < 360; ++y) sum += im.light(x, y);
        return sum / 60;
    };
    EXPECT_GT(column(300), column(290) + 150) << "the mark at 5 s";
    EXPECT_GT(column(600), column(610) + 150) << "the mark at 10 s";
    const std::uint8_t* ground = im.at(150, 5);  // near 16 kHz while the 440 Hz tone plays
    EXPECT_NEAR(ground[0], 0x0a, 2);
    EXPECT_NEAR(ground[1], 0x06, 2);
    EXPECT_NEAR(ground[2], 0x12, 2);
}

TEST(Spectrogram, NothingToDrawGivesNoImageAndSilenceOnlyTheGround) {
    EXPECT_TRUE(spectrogram_png({}, kRate, {}).empty());
    EXPECT_TRUE(spectrogram_png(tone(440, 1), 0, {}).empty());

    const Image silence = decoded(spectrogram_png(std::vector<float>(kRate * 2, 0.0f), kRate, {}));
    ASSERT_EQ(silence.w, kSpectrogramWidth);
    // A coarse grid is enough for a flat picture, and starting at column 20 avoids the ticks on
    // the left edge.
    for (int y = 0; y < silence.h; y += 37)
        for (int x = 20; x < silence.w; x += 101) {
            ASSERT_EQ(silence.at(x, y)[0], 0x0a) << x << "," << y;
            ASSERT_EQ(silence.at(x, y)[2], 0x12) << x << "," << y;
        }

    // Fewer samples than columns still make a whole picture.
    EXPECT_EQ(decoded(spectrogram_png(tone(1000, 0.01), kRate, {5})).w, kSpectrogramWidth);
}

// For review, not a check: with TESSORIA_SPECTROGRAM_OUT set to a folder, writes each listed
// song's spectrogram there as <keyword>.png, from the generated music with its sections marked.
std::vector<float> ogg_mono(const std::string& path, int& rate) {
    // Stays empty if the file cannot be opened, and rate then keeps the value the caller gave it.
    std::vector<float> out;
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return out;
    rate = static_cast<int>(ov_info(&vf, -1)->rate);
    const int channels = ov_info(&vf, -1)->channels;
    for (;;) {
        // vorbisfile owns the buffers behind pcm and reuses them, so each pass copies its samples
        // out before the next read.
        float** pcm = nullptr;
        int section = 0;
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        // Zero is the end of the stream and a negative value an error; both end the loop with what
        // was read so far.
        if (n <= 0) break;
        for (long i = 0; i < n; ++i) {
            float sum = 0;
            for (int c = 0; c < channels; ++c) sum += pcm[c][i];
            // The mean, not the sum: channels at 0.8 and 0.6 give 0.7 and stay in range.
            out.push_back(sum / channels);
        }
    }
    ov_clear(&vf);
    return out;
}

TEST(Spectrogram, WritesTheSongsForReviewWhenAsked) {
    const char* out = std::getenv("TESSORIA_SPECTROGRAM_OUT");
    if (!out || !*out) GTEST_SKIP() << "set TESSORIA_SPECTROGRAM_OUT to a folder to write the songs' spectrograms";
    for (const SongInfo& info : roster()) {
        if (!info.listed) continue;
        int rate = 0;
        const std::vector<float> mono = ogg_mono(std::string(TESSORIA_DATA_DIR) + "/ogg/" + info.keyword + ".ogg", rate);
        ASSERT_FALSE(mono.empty()) << info.keyword << ": build the data first";
        std::vector<double> marks;
        // The ogg is read for sound alone, so the marks come from composing the song anew; they
        // fit only if the data was built from the same roster and composer.
        for (const Section& s : compose_song(info).sections)
            if (s.start_ms > 0) marks.push_back(s.start_ms);
        const auto start = std::chrono::steady_clock::now();
        const std::string png = spectrogram_png(mono, rate, marks);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const std::string path = std::string(out) + "/" + info.keyword + ".png";
        std::ofstream(path, std::ios::binary) << png;
        std::printf("%s: %.0f s of music in %.0f ms\n", path.c_str(), mono.size() / double(rate), ms);
    }
}

}  // namespace
}  // namespace content::music
