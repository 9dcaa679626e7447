// A small OpenType collection reader: finds a face by its family name and writes that face out
// as a standalone sfnt file (the game loads one face from font.ttf, not a collection).
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace content::art {

struct FaceName {
    std::string family;     // name ID 1, e.g. "Noto Sans CJK JP"
    std::string subfamily;  // name ID 2, e.g. "Regular"
};

// The family and subfamily of every face of a collection (or of a single sfnt), in face order.
// Empty when `file` is not an sfnt or collection.
std::vector<FaceName> face_names(const std::string& file);

// Index of the face whose family and subfamily match, if any.
std::optional<int> find_face(const std::string& file, const std::string& family, const std::string& subfamily);

// Face `index` of the collection as a standalone sfnt: its tables copied in tag order, each
// 4-byte aligned, with a fresh table directory, table checksums and head.checkSumAdjustment.
// Empty when the index or the file is invalid.
std::string extract_face(const std::string& file, int index);

}  // namespace content::art
