/*
 * Parses a font file held whole in memory as a byte string and rebuilds one of its faces as a file
 * of its own. Both public paths start from face_offsets, which yields one table directory per
 * face, and tables_at, which turns a directory into checked byte ranges. Because they share that
 * face order, an index from find_face can go straight to extract_face. Structural problems show up
 * as empty results, which callers have to test for.
 */
#include "sfnt.h"

#include <algorithm>
#include <cstdint>

namespace content::art {
namespace {

// Reads beyond the end give 0, so a caller may fetch a field first and check the range afterwards,
// as tables_at does. The casts through uint8_t stop a signed char from spreading its sign bit into
// the higher bytes.
std::uint32_t be32(const std::string& b, std::size_t at) {
    if (at + 4 > b.size()) return 0;
    return (std::uint32_t(std::uint8_t(b[at])) << 24) | (std::uint32_t(std::uint8_t(b[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(b[at + 2])) << 8) | std::uint32_t(std::uint8_t(b[at + 3]));
}

std::uint16_t be16(const std::string& b, std::size_t at) {
    if (at + 2 > b.size()) return 0;
    return std::uint16_t((std::uint8_t(b[at]) << 8) | std::uint8_t(b[at + 1]));
}

// Overwrites four bytes that must already exist; extract_face makes the room with resize before it
// fills in records.
void put32(std::string& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = char(v >> (24 - 8 * i));
}

void append16(std::string& b, std::uint16_t v) {
    b.push_back(char(v >> 8));
    b.push_back(char(v));
}

void append32(std::string& b, std::uint32_t v) {
    append16(b, std::uint16_t(v >> 16));
    append16(b, std::uint16_t(v));
}

// Sum of big-endian 32-bit words, the data zero-padded to a multiple of 4.
std::uint32_t checksum(const std::string& b, std::size_t at, std::size_t length) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < length; i += 4) {
        std::uint32_t word = 0;
        // Missing bytes count as zero: with a length of 5, the second word is byte 4 followed by
        // three zero bytes.
        for (std::size_t k = 0; k < 4; ++k)
            word = (word << 8) | (i + k < length ? std::uint8_t(b[at + i + k]) : 0);
        sum += word;
    }
    return sum;
}

struct Table {
    std::uint32_t tag, offset, length;
};

// Offsets of the table directories: one per face of a collection, or just 0 for a single face.
std::vector<std::uint32_t> face_offsets(const std::string& file) {
    if (file.size() < 12) return {};
    const std::uint32_t tag = be32(file, 0);
    if (tag == 0x74746366) {  // 'ttcf'
        const std::uint32_t n = be32(file, 8);
        // The collection header takes 12 bytes and each offset 4, so 3 faces need at least 24
        // bytes.
        if (12 + std::size_t(n) * 4 > file.size()) return {};
        std::vector<std::uint32_t> out;
        for (std::uint32_t i = 0; i < n; ++i) out.push_back(be32(file, 12 + i * 4));
        return out;
    }
    if (tag == 0x00010000 || tag == 0x4F54544F /* 'OTTO' */ || tag == 0x74727565 /* 'true' */) return {0};
    return {};
}

// Table offsets count from the start of the file, not from the face, so faces of a collection can
// share tables. One record out of range rejects the whole directory. The stored checksum at rec +
// 4 is skipped because extract_face computes a new one.
std::vector<Table> tables_at(const std::string& file, std::uint32_t dir) {
    const std::uint16_t n = be16(file, dir + 4);
    std::vector<Table> out;
    for (std::uint16_t i = 0; i < n; ++i) {
        const std::size_t rec = dir + 12 + std::size_t(i) * 16;
        const Table t{be32(file, rec), be32(file, rec + 8), be32(file, rec + 12)};
        if (rec + 16 > file.size() || std::size_t(t.offset) + t.length > file.size()) return {};
        out.push_back(t);
    }
    return out;
}

// A name record's text: UTF-16BE (Windows and Unicode platforms) narrowed to ASCII, which every
// family name we look for is; Macintosh Roman is ASCII below 128.
std::string name_text(const std::string& file, std::size_t at, std::uint16_t length, bool utf16) {
    std::string out;
    if (utf16) {
        // Stepping by two with i + 1 < length drops an odd last byte.
        for (std::uint16_t i = 0; i + 1 < length; i += 2) {
            const std::uint16_t c = be16(file, at + i);
            out.push_back(c < 128 ? char(c) : '?');
        }
    } else {
        out.assign(file, at, length);
    }
    return out;
}

FaceName read_names(const std::string& file, const std::vector<Table>& tables) {
    FaceName names;
    const auto name = std::find_if(tables.begin(), tables.end(), [](const Table& t) { return t.tag == 0x6E616D65; });
    if (name == tables.end()) return names;
    const std::size_t base = name->offset;
    const std::uint16_t count = be16(file, base + 2);
    const std::size_t strings = base + be16(file, base + 4);
    // 99 ranks below the real ranks 0 to 2, so the first usable record is taken. The strict
    // comparison then keeps the earlier of two equal records.
    int family_rank = 99, sub_rank = 99;
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::size_t rec = base + 6 + std::size_t(i) * 12;
        const std::uint16_t platform = be16(file, rec), encoding = be16(file, rec + 2), language = be16(file, rec + 4);
        const std::uint16_t id = be16(file, rec + 6), length = be16(file, rec + 8), offset = be16(file, rec + 10);
        if (id != 1 && id != 2) continue;
        // Prefer Windows English (US), then any Windows or Unicode record, then Macintosh.
        int rank;
        if (platform == 3 && encoding == 1 && language == 0x409) rank = 0;
        else if (platform == 3 || platform == 0) rank = 1;
        else if (platform == 1 && encoding == 0) rank = 2;
        else continue;
        const std::string text = name_text(file, strings + offset, length, platform != 1);
        if (id == 1 && rank < family_rank) names.family = text, family_rank = rank;
        if (id == 2 && rank < sub_rank) names.subfamily = text, sub_rank = rank;
    }
    return names;
}

}  // namespace

std::vector<FaceName> face_names(const std::string& file) {
    std::vector<FaceName> out;
    // A face without names still adds an entry; skipping it would shift the indices that find_face
    // returns.
    for (const std::uint32_t dir : face_offsets(file)) out.push_back(read_names(file, tables_at(file, dir)));
    return out;
}

std::optional<int> find_face(const std::string& file, const std::string& family, const std::string& subfamily) {
    const auto names = face_names(file);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i].family == family && names[i].subfamily == subfamily) return int(i);
    return std::nullopt;
}

std::string extract_face(const std::string& file, int index) {
    const auto dirs = face_offsets(file);
    if (index < 0 || std::size_t(index) >= dirs.size()) return {};
    auto tables = tables_at(file, dirs[index]);
    if (tables.empty()) return {};
    // Readers may look tables up by binary search, which needs the directory in ascending tag
    // order.
    std::sort(tables.begin(), tables.end(), [](const Table& a, const Table& b) { return a.tag < b.tag; });

    const std::uint16_t n = std::uint16_t(tables.size());
    // Largest power of two not above n, for the directory's search fields: 10 tables give pow2 8
    // and log2 3, so the fields hold 128, 3 and 32.
    std::uint16_t pow2 = 1, log2 = 0;
    while (pow2 * 2 <= n) pow2 *= 2, ++log2;
    std::string out;
    append32(out, be32(file, dirs[index]));  // sfnt version of the face ('OTTO' for CFF outlines)
    append16(out, n);
    append16(out, std::uint16_t(pow2 * 16));
    append16(out, log2);
    append16(out, std::uint16_t(n * 16 - pow2 * 16));
    const std::size_t records = out.size();
    // Reserving the records before any table is appended makes out.size() the final offset of the
    // next table.
    out.resize(records + std::size_t(n) * 16, '\0');

    // 0 can stand for "no head table" because the header always comes before the first table.
    std::size_t head_at = 0;
    for (std::uint16_t i = 0; i < n; ++i) {
        const Table& t = tables[i];
        const std::size_t at = out.size();
        out.append(file, t.offset, t.length);
        // Pads to the next multiple of 4, 45 bytes becoming 48, while the record keeps the
        // unpadded length.
        out.resize((out.size() + 3) & ~std::size_t(3), '\0');
        if (t.tag == 0x68656164 /* 'head' */) {
            if (t.length < 12) return {};
            head_at = at;
            put32(out, at + 8, 0);  // checkSumAdjustment counts as 0 for the sums below
        }
        const std::size_t rec = records + std::size_t(i) * 16;
        put32(out, rec, t.tag);
        put32(out, rec + 4, checksum(out, at, t.length));
        put32(out, rec + 8, std::uint32_t(at));
        put32(out, rec + 12, t.length);
    }
    // Has to come last: the sum covers the finished records and tables, with the adjustment field
    // still 0.
    if (head_at) put32(out, head_at + 8, 0xB1B0AFBAu - checksum(out, 0, out.size()));
    return out;
}

}  // namespace content::art
