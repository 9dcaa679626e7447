// Files: the read-only data folder, the per-user save folder, an INI key-value store, text lines.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pf {

// Path of a file in the game's data folder (beside the program in the build tree, or the install
// prefix's share/tessoria). Names are relative; the caller keeps them inside the folder.
std::string data_path(std::string_view name);
// Path of a file in the per-user save folder (which follows XDG_DATA_HOME); empty when there is
// no save folder, so that nothing is read from or written to the working folder instead.
std::string save_path(std::string_view name);

bool file_exists(const std::string& path);

// What reading a whole file found.
enum class ReadResult {
    ok,          // the bytes are the file's
    missing,     // nothing stands at the path
    unreadable,  // something stands there that cannot be read as a file: a folder, a file without
                 // permission, a read error
};
// Reads the whole file at `path` into `bytes` (emptied on any failure); `why`, when given, gets a
// short reason ("Is a directory"). Every file the game reads goes through here: it never throws.
ReadResult read_file(const std::string& path, std::string& bytes, std::string* why = nullptr);
// What read_file would find, found by reading only the first byte: for the readers that open
// their file themselves (FreeType maps a 16 MB font), so that they can say why it failed.
ReadResult probe_file(const std::string& path, std::string* why = nullptr);
bool file_delete(const std::string& path);  // true when the file is gone afterwards
// Whether anything (a file, a folder, a link) stands at the path.
bool path_taken(const std::string& path);
// Renames whatever stands at `path` to `path` + `suffix`, or to `path` + `suffix` + "-2", "-3"
// and so on when that name is taken: nothing is ever replaced. The new path, or empty (with the
// reason in `why`) when it cannot be moved.
std::string move_aside(const std::string& path, const std::string& suffix, std::string* why = nullptr);

// Reads a UTF-8 text file into lines without their line ends (LF or CRLF; no extra empty line
// after a final line end). False when the file is missing or cannot be read.
bool read_text_lines(const std::string& path, std::vector<std::string>& lines);
// The same, telling a missing file from one that cannot be read, with the reason in `why`.
ReadResult read_text_lines(const std::string& path, std::vector<std::string>& lines, std::string& why);

// An INI file held in memory: sections of keys with one value each. Reading accepts the common
// variants (spaces around "=", quoted values, ";" and "#" comment lines, CRLF, a UTF-8 byte order
// mark) and skips lines it cannot read; writing escapes values so that any text round-trips (line
// breaks, "=", "[", ";", quotes, any script). Section and key names are the program's own words:
// no line breaks, no blanks around them, no "]" in a section name, no "=" in a key, and a key
// does not start with "[", ";" or "#"; a write under another name is logged and ignored.
class IniFile {
public:
    // Loads `path`; a missing or unreadable file gives an empty store bound to that path, and
    // load_result() tells which. Bytes that are no text at all (see is_ini_text) count as
    // unreadable.
    explicit IniFile(std::string path);
    IniFile() = default;

    // A value that is missing, or that does not read wholly as a number, gives `fallback`.
    double read_real(std::string_view section, std::string_view key, double fallback) const;
    std::string read_string(std::string_view section, std::string_view key, std::string_view fallback) const;
    bool has(std::string_view section, std::string_view key) const;

    // A value that is not finite is logged and not written: the key keeps what it holds.
    void write_real(std::string_view section, std::string_view key, double value);
    void write_string(std::string_view section, std::string_view key, std::string_view value);
    void remove_key(std::string_view section, std::string_view key);

    // Writes the whole store to a temporary file beside the target, flushes it to disk and
    // renames it over the old file, so a crash leaves either the old or the new file.
    bool save() const;
    // The text that save() writes.
    std::string serialise() const;
    // Replaces the contents with those parsed from `text`.
    void parse(std::string_view text);

    const std::string& path() const { return path_; }
    // What the constructor found at the path (ok for a store made from nothing or from parse()).
    ReadResult load_result() const { return load_result_; }
    // Why the file was unreadable ("Is a directory", "holds a NUL byte"); empty otherwise.
    const std::string& load_problem() const { return load_problem_; }
    // The same sections, keys and values in the same order (the paths are not compared).
    bool operator==(const IniFile& other) const { return sections_ == other.sections_; }

private:
    using Keys = std::vector<std::pair<std::string, std::string>>;
    const std::string* find(std::string_view section, std::string_view key) const;
    // The section and key numbers of a key in sections_, through the index.
    const std::pair<std::size_t, std::size_t>* locate(std::string_view section, std::string_view key) const;
    static std::string index_key(std::string_view section, std::string_view key);
    Keys& section_named(std::string_view section);  // made when missing
    void set(std::string_view section, std::string_view key, std::string value);

    std::string path_;
    ReadResult load_result_ = ReadResult::ok;
    std::string load_problem_;
    // Sections and keys keep the order in which they were first seen.
    std::vector<std::pair<std::string, Keys>> sections_;
    // Where each "section\nkey" stands in sections_, kept up to date as keys are added and rebuilt
    // on the first look-up after a removal, so that reading and writing thousands of score
    // records does not scan the file once per key.
    mutable std::unordered_map<std::string, std::pair<std::size_t, std::size_t>> index_;
    mutable bool indexed_ = false;
};

// Whether bytes can be taken as the text of an INI file at all: no NUL byte anywhere, and UTF-8
// everywhere but in values (section headers, keys, comments and skipped lines). Values keep any
// bytes, since a nickname may hold them. False gives the reason in `why`. A file with a few
// broken lines is text: the reader skips those lines.
bool is_ini_text(std::string_view bytes, std::string* why = nullptr);

// Number to text the way the game shows numbers: no decimals when whole, else two (312.50).
std::string number_text(double v);

// The whole text as one finite decimal number (an optional leading "+" allowed), or false. The
// same on every standard library (some have no from_chars for reals).
bool parse_number(std::string_view text, double& out);
// The shortest text that reads back as exactly the same number (whole numbers without exponent).
std::string format_number(double v);

}  // namespace pf
