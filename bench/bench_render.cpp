// The renderer's CPU side in headless mode: building a frame of sprites, laying out cached text.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "baseline_quads.h"
#include "platform/draw.h"
#include "platform/render/frame.h"
#include "platform/render/png_io.h"
#include "platform/text.h"

namespace fs = std::filesystem;

namespace {

// A data folder with one 32 x 32 image of 4 frames, and a headless renderer over it.
class Scene {
public:
    // The process id in the folder name keeps two runs at once from sharing files. The renderer
    // starts last, once the manifest, the image and TESSORIA_DATA are in place.
    Scene() {
        dir_ = fs::temp_directory_path() / ("tessoria_bench_render_" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "sprites");
        std::ofstream(dir_ / "sprites/manifest.tsv") << "spark\t4\t2\t32\t32\t16\t16\n";
        // Opaque white RGBA, 64 x 64 pixels: room for the four 32 x 32 frames as two rows of two.
        std::vector<std::uint8_t> px(64 * 64 * 4, 255);
        pf::render::png_write((dir_ / "sprites/spark.png").string(), px.data(), 64, 64);
        ::setenv("TESSORIA_DATA", dir_.c_str(), 1);
        pf::render::init_headless(1920, 1080, 1920, 1080);
    }
    ~Scene() {
        // The renderer goes down before its data folder is deleted.
        pf::render::shutdown();
        fs::remove_all(dir_);
    }

private:
    fs::path dir_;
};

void BM_SpriteBatch(benchmark::State& state) {
    Scene scene;
    const pf::ImageId img = pf::image("spark");
    const int n = int(state.range(0));
    for (auto _ : state) {
        pf::render::frame_begin();
        // Position, angle and scale follow the formulas of write_quads, so both benchmarks build
        // the same sprites: i = 100 lands at (1780, 460), and alpha 0.8 is the baseline's 204 of
        // 255.
        for (int i = 0; i < n; ++i)
            pf::draw_image(img, i, (i * 37) % 1920, (i * 91) % 1080, 1.5, 1.5, i % 360, pf::kWhite, 0.8);
        pf::render::frame_end();
    }
    // Read after the loop, so it describes the last frame alone, not a sum over iterations.
    state.counters["batches"] = pf::last_frame_batches();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SpriteBatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Baseline of the sprite batch: the same vertices into a plain array.
void BM_SpriteBatchBaseline(benchmark::State& state) {
    // Kept outside the loop: only the first pass allocates, later ones reuse the storage.
    std::vector<pf::render::Vertex> out;
    const int n = int(state.range(0));
    for (auto _ : state) bench::write_quads(out, n);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SpriteBatchBaseline)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_TextLayout(benchmark::State& state) {
    Scene scene;
    std::string font = std::string(TESSORIA_DATA_DIR) + "/font.ttf";
    if (!fs::exists(font)) font = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    pf::set_font(pf::font_add(font, 32, false));
    const std::string pool = "設定遊難易曲選択結果難度速度音楽譜面開始終了戻る再挑戦名前入力確認中止";
    const int chars = pf::utf8_length(pool);
    std::string text;
    for (int i = 0; i < int(state.range(0)); ++i) {
        // Cuts out one whole character as the longer prefix minus the shorter: at i = 2 the
        // prefixes hold 9 and 6 bytes, leaving the third character's 3 bytes. The modulo starts
        // the pool again when it runs out.
        const std::string_view upto = pf::utf8_prefix(pool, i % chars + 1);
        text += upto.substr(pf::utf8_prefix(pool, i % chars).size());
    }
    // This frame stays outside the timed loop, which would otherwise include the first
    // rasterising.
    pf::render::frame_begin();
    pf::draw_text(0, 0, text);  // rasterises every glyph once
    pf::render::frame_end();
    for (auto _ : state) {
        pf::render::frame_begin();
        pf::draw_text(100, 100, text);
        pf::render::frame_end();
    }
    // An item here is one character, not one call.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TextLayout)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
