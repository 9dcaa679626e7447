// One offscreen window and GL 3.3 core context for the whole program, a renderer started anew
// for every test over a data folder the test writes, and reading pixels back.
#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/draw.h"
#include "platform/render/frame.h"
#include "platform/render/png_io.h"
#include "platform/text.h"

namespace fs = std::filesystem;

struct Px {
    int r, g, b;
};

class GlTest : public ::testing::Test {
protected:
    // Four logical units fall on one window pixel along each axis, so logical (960, 540) is read
    // at window pixel (240, 135).
    static constexpr int kWindowW = 480, kWindowH = 270;  // a quarter of the 1920 x 1080 screen

    // Runs once per suite. A failed ASSERT leaves just this function, so context_ can still be
    // null when a test begins, which is why SetUp checks it again.
    static void SetUpTestSuite() {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);  // a caller may ask for x11 under Xvfb
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // The variable was set without overwriting, so it holds the caller's choice or else
        // "offscreen"; SDL must not have settled on another driver.
        ASSERT_STREQ(SDL_GetCurrentVideoDriver(), std::getenv("SDL_VIDEODRIVER"));
        // These attributes take effect when the window and context are created, so they have to be
        // set before both.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        window_ = SDL_CreateWindow("render test", 0, 0, kWindowW, kWindowH, SDL_WINDOW_OPENGL);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        context_ = SDL_GL_CreateContext(window_);
        ASSERT_NE(context_, nullptr) << SDL_GetError();
    }
    static void TearDownTestSuite() {
        // The context goes before the window it was made for. Both pointers are reset because
        // suites built on this class share them.
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        context_ = nullptr;
        window_ = nullptr;
        SDL_Quit();
    }

    void SetUp() override {
        ASSERT_NE(context_, nullptr);
        // The process id keeps test programs that run at the same time out of each other's folder.
        dir_ = fs::temp_directory_path() / ("tessoria_render_gl_" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "sprites");
        fs::create_directories(dir_ / "shaders");
        std::ofstream(dir_ / "sprites/manifest.tsv") << "white\t1\t1\t1\t1\t0\t0\n"
                                                        "half\t1\t1\t1\t1\t0\t0\n"
                                                        "cells\t2\t2\t4\t4\t0\t0\n"
                                                        "corrupt\t1\t1\t8\t8\t0\t0\n";
        write_png("white", 1, 1, [](int, int) { return std::array<std::uint8_t, 4>{255, 255, 255, 255}; });
        write_png("half", 1, 1, [](int, int) { return std::array<std::uint8_t, 4>{255, 255, 255, 128}; });
        // Frame 0 green, frame 1 blue, side by side.
        write_png("cells", 8, 4, [](int x, int) {
            return x < 4 ? std::array<std::uint8_t, 4>{0, 255, 0, 255} : std::array<std::uint8_t, 4>{0, 0, 255, 255};
        });
        // Starts with the eight-byte PNG signature and goes on as plain text, so the signature
        // matches but there is no picture to decode.
        std::ofstream(dir_ / "sprites/corrupt.png") << "\x89PNG\r\n\x1a\n not really a picture";
        ::setenv("TESSORIA_DATA", dir_.c_str(), 1);
        ASSERT_TRUE(pf::render::init_gl(1920, 1080, kWindowW, kWindowH));
        white = pf::image("white");
        half = pf::image("half");
        cells = pf::image("cells");
    }
    void TearDown() override {
        // GoogleTest calls this after a failed SetUp too. The renderer is shut down while its data
        // folder still exists.
        pf::render::shutdown();
        ::unsetenv("TESSORIA_DATA");
        fs::remove_all(dir_);
    }

    // Calls pixel(x, y) row by row from the top and appends its four channels, giving w * h * 4
    // bytes in RGBA order. The name must match a manifest row.
    template <class F>
    void write_png(const std::string& name, int w, int h, F pixel) {
        std::vector<std::uint8_t> px;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (std::uint8_t c : pixel(x, y)) px.push_back(c);
        pf::render::png_write((dir_ / "sprites" / (name + ".png")).string(), px.data(), w, h);
    }

    // Ends the frame and reads the window back.
    void finish() {
        pf::render::frame_end();
        ASSERT_TRUE(pf::render::read_pixels(pixels_, read_w_, read_h_));
        ASSERT_EQ(read_w_, window_w_);
        ASSERT_EQ(read_h_, window_h_);
    }
    // The pixel at window coordinates (top row 0).
    Px at(int x, int y) const {
        // Four bytes per pixel, rows without padding: at(2, 1) in a window 480 wide starts at byte
        // (480 + 2) * 4 = 1928. finish() must have filled the buffer before.
        const std::size_t i = (std::size_t(y) * read_w_ + x) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }
    // The pixel under a logical point, for a window of the screen's aspect.
    Px at_logical(double x, double y) const { return at(int(x * read_w_ / 1920), int(y * read_h_ / 1080)); }

    static inline SDL_Window* window_ = nullptr;
    static inline SDL_GLContext context_ = nullptr;
    fs::path dir_;
    // The size finish() demands of the pixels read back; a test that draws at another window size
    // has to change these as well.
    int window_w_ = kWindowW, window_h_ = kWindowH;
    std::vector<std::uint8_t> pixels_;
    int read_w_ = 0, read_h_ = 0;
    pf::ImageId white = pf::kNone, half = pf::kNone, cells = pf::kNone;
};

// A macro so that a failure is reported at the caller's line. The pixel expression is evaluated
// once, and EXPECT lets the remaining channels be checked after one is off.
#define EXPECT_PX(p, R, G, B, tol)             \
    do {                                       \
        const Px px_ = (p);                    \
        EXPECT_NEAR(px_.r, R, tol) << "red";   \
        EXPECT_NEAR(px_.g, G, tol) << "green"; \
        EXPECT_NEAR(px_.b, B, tol) << "blue";  \
    } while (0)
