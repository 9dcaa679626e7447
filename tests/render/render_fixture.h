// A headless renderer over a data folder of its own: a sprite manifest with a few small images.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/draw.h"
#include "platform/render/draw_log.h"
#include "platform/render/frame.h"
#include "platform/render/png_io.h"
#include "platform/render/renderer.h"
#include "platform/text.h"

namespace fs = std::filesystem;

// The game's font when the build has made it, else the system's CJK font.
inline std::string test_font_path() {
    const std::string built = std::string(TESSORIA_DATA_DIR) + "/font.ttf";
    if (fs::exists(built)) return built;
    // This path is not checked for existence; a test that needs a font has to check the id
    // font_add returns.
    return "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
}

// Gives each test a fresh data folder and a renderer started on it, with three images already
// looked up. The ids belong to that renderer, so a test that restarts it must look them up again.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests that run in parallel out of each other's folder.
        dir_ = fs::temp_directory_path() / ("tessoria_render_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_ / "sprites");
        fs::create_directories(dir_ / "shaders");
        // Sizes must agree with the PNGs written below: card has 4 frames of 10 x 20 in 2 columns,
        // so its sheet is 20 x 40. The last line lacks its numbers on purpose.
        std::ofstream(dir_ / "sprites/manifest.tsv") << "# name frames columns w h xo yo\n"
                                                        "dot\t1\t1\t1\t1\t0\t0\n"
                                                        "card\t4\t2\t10\t20\t5\t10\n"
                                                        "glow\t3\t3\t8\t8\t4\t4\n"
                                                        "broken line\n";
        write_png("dot", 1, 1);
        write_png("card", 20, 40);
        write_png("glow", 24, 8);
        std::ofstream(dir_ / "shaders/tint.vert") << "#version 330 core\nvoid main() {}\n";
        std::ofstream(dir_ / "shaders/tint.frag") << "#version 330 core\nvoid main() {}\n";
        ::setenv("TESSORIA_DATA", dir_.c_str(), 1);
        pf::render::set_recording(true);
        // Files and environment variable have to be in place by now, because init reads the
        // manifest from the folder.
        ASSERT_TRUE(pf::render::init_headless(1920, 1080, window_w_, window_h_));
        dot = pf::image("dot");
        card = pf::image("card");
        glow = pf::image("glow");
    }
    void TearDown() override {
        pf::render::shutdown();
        ::unsetenv("TESSORIA_DATA");
        fs::remove_all(dir_);
    }
    void write_png(const std::string& name, int w, int h) {
        // Every byte is 255, so the image is opaque white with four bytes a pixel.
        std::vector<std::uint8_t> px(std::size_t(w) * h * 4, 255);
        pf::render::png_write((dir_ / "sprites" / (name + ".png")).string(), px.data(), w, h);
    }
    // The frame being built, before frame_end hands it over.
    const pf::render::Batcher& building() const { return pf::render::renderer()->batcher; }

    fs::path dir_;
    int window_w_ = 1920, window_h_ = 1080;
    pf::ImageId dot = pf::kNone, card = pf::kNone, glow = pf::kNone;
};
