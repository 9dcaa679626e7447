// The song catalogue "songlist.tsf": one song per line, eleven fields in angle brackets
// (id, name, artist, keyword, BPM text, length, preview start, and the four chart levels
// "E:", "N:", "H:", "U:"). The reader works on text alone so that it can be tested and fuzzed
// on strings; the select screen loads the file and then looks up the best scores.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace catalogue {

inline constexpr int kFields = 11;

// One catalogue row, with the player's best percentage per chart difficulty beside it.
struct SongRow {
    double song_id = 0;
    std::string song_name;
    std::string song_artist;
    std::string song_keyword;
    std::string song_bpm;
    double song_length = 0;
    double song_preview = 0;
    double song_hard[4] = {};     // chart levels by difficulty; 0: no chart
    double song_hiscore[4] = {};  // filled by the best-score lookup
};

// Field k is the text strictly between the k-th "<" and the k-th ">". Brackets pair by order, so
// a line whose brackets do not alternate "<", ">", "<", ... has no sound reading: nullopt.
std::optional<std::vector<std::string_view>> split_fields(std::string_view line);

// A level field: the first occurrence of `prefix` removed, the rest read as x, floor(x + 0.5).
// Nullopt when the rest is not a number.
std::optional<double> read_level(std::string_view field, std::string_view prefix);

// A keyword names "ogg/<keyword>.ogg" and "bitmap/<keyword>.<hard>.tsb": it must not be empty
// nor reach outside those folders ("/", "\", "..", a drive colon, control characters).
bool keyword_is_safe(std::string_view keyword);

// The rows of a catalogue's lines, in file order. Lines that cannot be read are skipped, and
// each skip or fallback is described in `notes` ("line N: ..."), for the log.
std::vector<SongRow> parse_catalogue(const std::vector<std::string>& lines, std::vector<std::string>& notes);

}  // namespace catalogue
