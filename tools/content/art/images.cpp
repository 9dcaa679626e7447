// art::images: draws every sprite (on all cores), writes sprites/<name>.png and the manifest,
// and lays everything out on meta/contact_sheet.png for review, the song pictures also on
// meta/song_sheet.png.
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "common/png_writer.h"
#include "contact_sheet.h"
#include "content.h"
#include "modules.h"
#include "text_raster.h"

namespace content::art {
namespace {

std::vector<SpriteMaker> all_makers(const std::vector<SongInfo>& listed) {
    std::vector<SpriteMaker> all;
    // The elements of a braced list are const, so part is a copy, and the makers are moved out of
    // that copy.
    for (auto part : {common_sprites(), field_sprites(), hud_sprites(), select_sprites(listed), result_sprites(),
                      title_sprites(), option_sprites()})
        for (auto& m : part) all.push_back(std::move(m));
    return all;
}

// The cores this process may run on (a build limited to two cores gets two workers).
unsigned usable_cores() {
    cpu_set_t set;
    // Pid 0 asks about the calling thread. If the call fails, the hardware count is used; that may
    // be 0 when unknown, hence the lower bound of 1.
    if (sched_getaffinity(0, sizeof set, &set) == 0) return unsigned(std::max(1, CPU_COUNT(&set)));
    return std::max(1u, std::thread::hardware_concurrency());
}

// Runs job(i) for i in [0, n) on the machine's cores; each worker keeps one typesetter.
template <class Job>
void parallel(std::size_t n, const std::string& font_bytes, Job job) {
    // A shared counter hands out the jobs, so a worker with quick images simply takes more of
    // them.
    std::atomic<std::size_t> next{0};
    // No more workers than jobs: 3 jobs on 16 cores start 3 threads.
    const unsigned workers = std::max(1u, std::min(usable_cores(), unsigned(n)));
    std::vector<std::thread> pool;
    for (unsigned w = 0; w < workers; ++w)
        pool.emplace_back([&] {
            Typesetter type(font_bytes);
            // The atomic increment gives each index to exactly one worker. Every worker overshoots
            // once before it stops, so 10 jobs on 4 workers leave next at 14.
            for (std::size_t i; (i = next++) < n;) job(i, type);
        });
    // The threads use next, job and the font bytes by reference, so they must end before this
    // function returns.
    for (auto& t : pool) t.join();
}

}  // namespace

bool images(const std::vector<SongInfo>& listed, const Paths& paths) {
    std::string font_bytes;
    {
        std::ifstream in(paths.out + "/font.ttf", std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        font_bytes = s.str();
    }
    // A file that cannot be read leaves the string empty. The font is tried once here because the
    // workers do not check ok() themselves.
    if (font_bytes.empty() || !Typesetter(font_bytes).ok()) {
        std::fprintf(stderr, "content: the art needs %s/font.ttf\n", paths.out.c_str());
        return false;
    }

    // The result vectors get their full size up front and job i writes only to slot i, so the
    // workers need no lock for them.
    const auto makers = all_makers(listed);
    std::vector<Sprite> sprites(makers.size());
    std::vector<std::string> pngs(makers.size());
    std::vector<std::string> lines(makers.size());
    std::vector<SheetEntry> entries(makers.size());
    std::string song_sheet_png;  // made by whichever worker draws the song pictures
    parallel(makers.size(), font_bytes, [&](std::size_t i, Typesetter& type) {
        sprites[i] = makers[i](type);
        int w = 0, h = 0;
        const std::vector<std::uint8_t> rgba = grid_rgba8(sprites[i], w, h);
        pngs[i] = encode_png(w, h, rgba);
        lines[i] = manifest_line(sprites[i]);
        entries[i] = sheet_entry(sprites[i], rgba, w, h);
        if (sprites[i].name == "songimage") {
            int sw = 0, sh = 0;
            const std::vector<std::uint8_t> sheet = song_sheet(sprites[i], listed, type, sw, sh);
            song_sheet_png = encode_png(sw, sh, sheet);
        }
        // This must stay the last step, since the grid, the manifest line and the song sheet are
        // made before it. The name is kept for sorting and for the file path.
        sprites[i].frames.clear();  // the pixels are in the PNG now; keep memory low
    });

    bool ok = true;
    std::vector<std::size_t> order(sprites.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorts indices instead of sprites, so the parallel vectors still match: names b, a, c give
    // the order 1, 0, 2. Equal names end up side by side, which is why the check below compares
    // neighbours only.
    std::sort(order.begin(), order.end(), [&](auto a, auto b) { return sprites[a].name < sprites[b].name; });
    std::string manifest;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const std::size_t i = order[k];
        if (k > 0 && sprites[i].name == sprites[order[k - 1]].name) {
            std::fprintf(stderr, "content: two images named %s\n", sprites[i].name.c_str());
            ok = false;
        }
        if (pngs[i].empty()) {
            std::fprintf(stderr, "content: cannot encode %s\n", sprites[i].name.c_str());
            ok = false;
            // An image that failed to encode gets no manifest line, but the others are still
            // written.
            continue;
        }
        manifest += lines[i];
        // The write stands before && ok so that it runs even after an earlier failure.
        ok = write_file_if_changed(paths.out + "/sprites/" + sprites[i].name + ".png", pngs[i]) && ok;
    }
    ok = write_file_if_changed(paths.out + "/sprites/manifest.tsv", manifest) && ok;

    std::vector<const SheetEntry*> sorted;
    // These point into entries, which must not be resized until the sheet is made.
    for (std::size_t i : order) sorted.push_back(&entries[i]);
    Typesetter type(font_bytes);
    int w = 0, h = 0;
    const std::vector<std::uint8_t> sheet = contact_sheet(sorted, type, w, h);
    ok = write_file_if_changed(paths.meta + "/contact_sheet.png", encode_png(w, h, sheet)) && ok;
    // Also empty when no sprite is named songimage.
    if (song_sheet_png.empty()) {
        std::fprintf(stderr, "content: cannot encode the song sheet\n");
        ok = false;
    } else {
        ok = write_file_if_changed(paths.meta + "/song_sheet.png", song_sheet_png) && ok;
    }
    return ok;
}

}  // namespace content::art
