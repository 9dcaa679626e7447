// The catalogue reader: any bytes read as lines give rows without fault, every row's keyword is
// one that stays inside the data folder, and levels are whole numbers.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "select/catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= input.size()) {
        const std::size_t end = input.find('\n', start);
        lines.emplace_back(input.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    std::vector<std::string> notes;
    const std::vector<catalogue::SongRow> rows = catalogue::parse_catalogue(lines, notes);
    if (rows.size() + notes.size() < lines.size()) std::abort();  // every line is a row or noted
    for (const catalogue::SongRow& row : rows) {
        if (!catalogue::keyword_is_safe(row.song_keyword)) std::abort();
        for (const double level : row.song_hard)
            if (!std::isfinite(level) || level != std::floor(level)) std::abort();
    }
    return 0;
}
