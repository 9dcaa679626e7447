#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/note_line.h"

namespace {

using Status = chart::NoteFields::Status;

struct ScanCase {
    const char* line;
    Status status;
    std::vector<std::string> fields;
};

TEST(ScanNoteFields, FindsFieldsByTheScanningRule) {
    const ScanCase cases[] = {
        {"<1><2><3><4><5><6><7>", Status::ok, {"1", "2", "3", "4", "5", "6", "7"}},
        // Text between and around fields is passed over.
        {"a <1>, <2>x<3>  <4>--<5><6> <7> end", Status::ok, {"1", "2", "3", "4", "5", "6", "7"}},
        // Fields after the seventh are not read, even an unclosed one.
        {"<1><2><3><4><5><6><7><8><9", Status::ok, {"1", "2", "3", "4", "5", "6", "7"}},
        // A "<" inside a field opens a further field closing at the same ">".
        {"<a<b><3><4><5><6><7>", Status::ok, {"a<b", "b", "3", "4", "5", "6", "7"}},
        {"<1><2><3><4><5><6><7", Status::unclosed, {"1", "2", "3", "4", "5", "6"}},
        {"<1><2", Status::unclosed, {"1"}},
        // The last character never opens a field, so this line is short, not unclosed.
        {"<1><2><3><4><5><6><", Status::too_few, {"1", "2", "3", "4", "5", "6"}},
        {"<1><2><3>", Status::too_few, {"1", "2", "3"}},
        {"", Status::too_few, {}},
        {"<><><><><><><>", Status::ok, {"", "", "", "", "", "", ""}},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.line);
        const chart::NoteFields f = chart::scan_note_fields(c.line);
        EXPECT_EQ(f.status, c.status);
        ASSERT_EQ(f.count, static_cast<int>(c.fields.size()));
        for (int i = 0; i < f.count; ++i) EXPECT_EQ(f.text[i], c.fields[i]);
    }
}

}  // namespace
