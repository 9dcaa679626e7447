// The INI store. Kept apart from the rest of storage so that the parser's fuzz target links it
// alone.
//
// Format written: "[section]" lines, then "key=value" lines. A value that would not read back
// as itself unquoted (blanks at either end, a leading quote, control characters) is written in
// double quotes with backslash escapes: \\ \" \n \r \t and \xHH for other control bytes. Bytes
// of 0x80 and above pass through, so any script is kept as it is.
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/backend.h"
#include "platform/render/utf8.h"
#include "platform/storage.h"
#include "platform/system.h"

namespace pf {

namespace {

// Carriage return is not a blank here, so parse() has to take it off before trimming.
constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The result is a view into s and lives no longer than its text. In "  a b " the first non-blank
// is at 2 and the last at 4, so 4 - 2 + 1 = 3 characters remain: "a b".
std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(kBlanks);
    // An all-blank text has no first character; going on with npos would make substr() throw.
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

bool is_control(unsigned char c) { return c < 0x20 || c == 0x7f; }

// Section names are written without escapes, so a "]" or a blank at either end would not read
// back. The empty name passes: it is written as "[]" and reads back as the unnamed section.
bool valid_section_name(std::string_view name) {
    return trim(name) == name && name.find_first_of("]\r\n") == std::string_view::npos;
}

// Keys are written bare too. An "=" would end the key early, and a leading "[", ";" or "#" would
// turn the whole line into a header or a comment.
bool valid_key_name(std::string_view key) {
    return !key.empty() && trim(key) == key && key.find_first_of("=\r\n") == std::string_view::npos &&
           key.front() != '[' && key.front() != ';' && key.front() != '#';
}

// Gives -1 for anything that is not a hex digit, which read_quoted() uses to reject a malformed \x
// escape. Both letter cases are read, though append_value() writes lower case.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The value of a quoted text (starting at its opening quote); anything after the closing quote
// is ignored. An unknown escape keeps its backslash. False when the quote is never closed.
bool read_quoted(std::string_view raw, std::string& out) {
    out.clear();
    for (std::size_t i = 1; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '"') return true;
        // A backslash as the very last character has nothing to escape and is kept as text.
        if (c != '\\' || i + 1 == raw.size()) {
            out += c;
            continue;
        }
        const char e = raw[i + 1];
        switch (e) {
            case '\\': out += '\\'; ++i; continue;
            case '"': out += '"'; ++i; continue;
            case 'n': out += '\n'; ++i; continue;
            case 'r': out += '\r'; ++i; continue;
            case 't': out += '\t'; ++i; continue;
            default: break;
        }
        // Both digits must be present and valid: \x1f gives 1 * 16 + 15 = 31. Otherwise the
        // sequence falls through and stays as written.
        if (e == 'x' && i + 3 < raw.size() && hex_digit(raw[i + 2]) >= 0 && hex_digit(raw[i + 3]) >= 0) {
            out += static_cast<char>(hex_digit(raw[i + 2]) * 16 + hex_digit(raw[i + 3]));
            i += 3;
            continue;
        }
        // Only the backslash is added. The character after it is taken as ordinary text on the
        // next turn, so \q comes out as \q.
        out += c;
    }
    return false;
}

// Escapes count only inside quotes, so an unquoted C:\new keeps its backslash. If the opening
// quote is never closed, the partly decoded text is dropped and the raw text returned, quote
// included.
std::string read_value(std::string_view raw) {
    std::string value;
    if (!raw.empty() && raw.front() == '"' && read_quoted(raw, value)) return value;
    return std::string(raw);
}

bool needs_quotes(std::string_view v) {
    // Also keeps front() and back() below from being called on an empty view.
    if (v.empty()) return false;
    if (kBlanks.find(v.front()) != std::string_view::npos || kBlanks.find(v.back()) != std::string_view::npos)
        return true;
    // Only a leading quote matters, since read_value() looks nowhere else for one: say "hi" can be
    // written as it is.
    if (v.front() == '"') return true;
    for (const char c : v)
        if (is_control(static_cast<unsigned char>(c))) return true;
    return false;
}

void append_value(std::string& out, std::string_view v) {
    if (!needs_quotes(v)) {
        out += v;
        return;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : v) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (is_control(u)) {
                    // Always two digits, so a hex-looking character that follows is not taken into
                    // the escape: byte 0x1b has the halves 1 and 11 and is written \x1b.
                    out += "\\x";
                    out += kHex[u >> 4];
                    out += kHex[u & 15];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

bool write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        // write() may take only part of the text. The part taken is cut off and the loop goes on
        // with the rest: of 100 bytes with 60 taken, 40 remain.
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Makes a rename inside the file's folder durable.
void sync_folder_of(const std::string& path) {
    const auto slash = path.find_last_of('/');
    // "saves/a.ini" gives "saves" and a bare "a.ini" gives ".". "/a.ini" needs its own case,
    // because the text before its slash is empty.
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Not reported to save(): the renamed file is already in place, and only its durability is
    // left unconfirmed.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool is_utf8(std::string_view s) {
    // There is no increment here because utf8_next() moves i past the character it reads.
    for (std::size_t i = 0; i < s.size();)
        if (render::utf8_next(s, i) == render::kInvalidCode) return false;
    return true;
}

}  // namespace

// Checks a whole file before any of it is parsed. `why` may be null and is written only on
// failure.
bool is_ini_text(std::string_view bytes, std::string* why) {
    const auto fail = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (bytes.find('\0') != std::string_view::npos) return fail("it holds a NUL byte");
    while (!bytes.empty()) {
        const auto nl = bytes.find('\n');
        std::string_view line = bytes.substr(0, nl);
        bytes.remove_prefix(nl == std::string_view::npos ? bytes.size() : nl + 1);
        const std::string_view body = trim(line);
        const auto eq = body.find('=');
        // A key line's value may hold any bytes; everything else must be UTF-8.
        const bool key_line = !body.empty() && body.front() != '[' && body.front() != ';' && body.front() != '#' &&
                              eq != std::string_view::npos;
        if (!is_utf8(key_line ? body.substr(0, eq) : line)) return fail("it is not UTF-8 text");
    }
    return true;
}

// Ends in one of three states. A readable file is parsed; a missing one counts as a normal first
// run, with an empty store and no problem text; anything else leaves the store empty with the
// reason in load_problem_.
IniFile::IniFile(std::string path) : path_(std::move(path)) {
    std::string text;
    load_result_ = read_file(path_, text, &load_problem_);
    if (load_result_ == ReadResult::ok && !is_ini_text(text, &load_problem_)) load_result_ = ReadResult::unreadable;
    if (load_result_ == ReadResult::ok) parse(text);
    else if (load_result_ == ReadResult::missing) load_problem_.clear();
}

// Malformed lines are skipped, not reported. Values go in through set(), so a repeated key keeps
// its first place but takes the last value, and a section that appears twice is merged into one.
void IniFile::parse(std::string_view text) {
    sections_.clear();
    // The first lookup below then rebuilds the index from the emptied store, and set() keeps it up
    // to date from there.
    indexed_ = false;
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    std::string section;  // keys before any section header belong to the unnamed section
    while (!text.empty()) {
        const auto nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        // For files with CRLF line ends; otherwise the "\r" would become part of an unquoted
        // value.
        if (line.ends_with('\r')) line.remove_suffix(1);
        line = trim(line);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            const auto close = line.find(']');
            // The current section does not change, so keys after an unclosed header still go to
            // the section before it.
            if (close == std::string_view::npos) continue;
            // In "[ video ]" the bracket closes at 8, so the 7 characters from 1 are taken and
            // trimmed to "video".
            section = std::string(trim(line.substr(1, close - 1)));
            // Records the section even if no key follows, so an empty one survives a save.
            section_named(section);
            continue;
        }
        // The first "=" divides the line, so "a=b=c" is key "a" with value "b=c".
        const auto eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string_view key = trim(line.substr(0, eq));
        if (key.empty()) continue;
        set(section, key, read_value(trim(line.substr(eq + 1))));
    }
}

// Sections and keys come out in the order they were first added, with a blank line between
// sections. Comments are not stored by parse() and so do not appear.
std::string IniFile::serialise() const {
    std::string out;
    for (const auto& [name, keys] : sections_) {
        if (!out.empty()) out += '\n';
        out += '[';
        out += name;
        out += "]\n";
        for (const auto& [key, value] : keys) {
            out += key;
            out += '=';
            append_value(out, value);
            out += '\n';
        }
    }
    return out;
}

// Names never hold a line break, so "section\nkey" names one key alone.
std::string IniFile::index_key(std::string_view section, std::string_view key) {
    // Without the separator, section "ab" with key "c" and section "a" with key "bc" would share
    // one entry.
    std::string out;
    out.reserve(section.size() + 1 + key.size());
    out.append(section).append(1, '\n').append(key);
    return out;
}

// Gives the position of a key as (section, key within section), or null. The index is built on the
// first lookup after it was marked stale, so even a lookup on a const store may write to it.
const std::pair<std::size_t, std::size_t>* IniFile::locate(std::string_view section, std::string_view key) const {
    if (!indexed_) {
        index_.clear();
        for (std::size_t i = 0; i < sections_.size(); ++i)
            for (std::size_t j = 0; j < sections_[i].second.size(); ++j)
                index_.emplace(index_key(sections_[i].first, sections_[i].second[j].first), std::pair{i, j});
        indexed_ = true;
    }
    const auto at = index_.find(index_key(section, key));
    return at == index_.end() ? nullptr : &at->second;
}

// The pointer leads into the store itself and should be used before the next change, which may
// move or erase the value.
const std::string* IniFile::find(std::string_view section, std::string_view key) const {
    const auto* at = locate(section, key);
    return at ? &sections_[at->first].second[at->second].second : nullptr;
}

IniFile::Keys& IniFile::section_named(std::string_view section) {
    for (auto& [name, keys] : sections_)
        if (name == section) return keys;
    return sections_.emplace_back(std::string(section), Keys{}).second;
}

// The lookup at the top also brings the index up to date, so the entry added at the end joins a
// complete one. Overwriting moves nothing and needs no index change.
void IniFile::set(std::string_view section, std::string_view key, std::string value) {
    if (const auto* at = locate(section, key)) {
        sections_[at->first].second[at->second].second = std::move(value);
        return;
    }
    std::size_t i = 0;
    while (i < sections_.size() && sections_[i].first != section) ++i;
    if (i == sections_.size()) sections_.emplace_back(std::string(section), Keys{});
    Keys& keys = sections_[i].second;
    keys.emplace_back(std::string(key), std::move(value));
    // New entries go at the end, so earlier positions stay right: the third key of the first
    // section is recorded as (0, 2).
    index_.emplace(index_key(section, key), std::pair{i, keys.size() - 1});
}

bool IniFile::has(std::string_view section, std::string_view key) const { return find(section, key) != nullptr; }

double IniFile::read_real(std::string_view section, std::string_view key, double fallback) const {
    const std::string* v = find(section, key);
    double out = 0;
    // The fallback covers a missing key and a text that is not wholly a finite number, such as
    // "12abc".
    return v && parse_number(*v, out) ? out : fallback;
}

std::string IniFile::read_string(std::string_view section, std::string_view key, std::string_view fallback) const {
    const std::string* v = find(section, key);
    // A key stored with an empty value returns that empty text, not the fallback.
    return v ? *v : std::string(fallback);
}

void IniFile::write_real(std::string_view section, std::string_view key, double value) {
    // "inf" would read back as no number at all, and so as the key's default.
    if (!std::isfinite(value)) {
        // The key keeps the value it had before, if any.
        log("did not write [" + std::string(section) + "] " + std::string(key) + ": " + format_number(value) +
            " is not a finite number");
        return;
    }
    write_string(section, key, format_number(value));
}

// Changes the store in memory only; save() puts it on disk. Names are checked here because
// serialise() writes them unescaped, and a bad one could change how the lines after it are read.
void IniFile::write_string(std::string_view section, std::string_view key, std::string_view value) {
    if (!valid_section_name(section) || !valid_key_name(key)) {
        log("ignored a save value under the unusable name [" + std::string(section) + "] " + std::string(key));
        return;
    }
    set(section, key, std::string(value));
}

void IniFile::remove_key(std::string_view section, std::string_view key) {
    // Erasing a key moves the later ones down a place, so the recorded positions can no longer be
    // used. The section itself stays, even when empty.
    indexed_ = false;
    for (auto& [name, keys] : sections_)
        if (name == section)
            std::erase_if(keys, [&](const auto& kv) { return kv.first == key; });
}

// Writes a complete temporary file beside the real one, then renames it over the old. The old
// contents stay in place until the rename, so a failure on the way does not leave a half-written
// save.
bool IniFile::save() const {
    if (path_.empty()) return false;
    const std::string temp = path_ + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // The data must reach the disk before the rename, or after a power cut the real name could
    // stand for an incomplete file.
    bool ok = write_all(fd, serialise()) && ::fsync(fd) == 0;
    // close() comes first in the expression so that it runs even when writing failed; its own
    // error also counts as a failed save.
    ok = ::close(fd) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), path_.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    sync_folder_of(path_);
    // Reached only once the new file is in place, so a failed save gives no notice.
    notify_save_folder_written();
    return true;
}

}  // namespace pf
