/*
 * Runs the `tsbtool` program as a child process on fixture charts and compares its exit status and
 * its exact text. `tsbtool` builds the shell command and collects the result, and `fixture`
 * supplies the paths. The expected statuses are 0 for a good chart, 1 when `check` lists problems
 * and 2 for a missing file or bad arguments.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

struct ToolRun {
    int status;
    std::string output;  // standard output and standard error together
};

// `args` is pasted into a shell command, so the shell splits it at blanks: "dump a b" arrives as
// three arguments. A status of -1 means that the pipe could not be opened or the child did not
// exit normally.
ToolRun tsbtool(const std::string& args) {
    const std::string command = std::string(TSBTOOL_PATH) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, ""};
    ToolRun run{0, ""};
    char buf[4096];
    // The pipe is read to its end before `pclose`, so a child with much output can finish writing.
    // `buf` has no terminator, which is why `n` goes to `append`.
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) run.output.append(buf, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string fixture(const char* name) { return std::string(CHART_FIXTURES_DIR) + "/" + name; }

// The fifth column is the fourth converted to milliseconds by the chart's tempo: 1.5 is one
// measure at 120 and half a one at 60, 2000 + 2000 = 4000.
TEST(Tsbtool, DumpPrintsTheNoteTable) {
    const ToolRun r = tsbtool("dump " + fixture("good.tsb"));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output,
              "0\t2\t5\t0.25\t500\t7\t1\t0\t0\n"
              "1\t1\t1\t0.5\t1000\t3\t2\t0\t0\n"
              "2\t3\t6\t1\t2000\t3\t2\t0\t1\n"
              "3\t4\t7\t1.5\t4000\t3\t2\t0\t2\n");
}

TEST(Tsbtool, TempoPrintsEveryEntryWithTheClosingOne) {
    const ToolRun r = tsbtool("tempo " + fixture("good.tsb"));
    EXPECT_EQ(r.status, 0);
    // The closing time is 2 + 499 * 4 = 1998 s.
    EXPECT_EQ(r.output, "0\t0\t120\t0\n1\t1\t60\t2\n2\t500\t120\t1998\n");
}

TEST(Tsbtool, CheckSummarisesAGoodChart) {
    const ToolRun r = tsbtool("check " + fixture("good.tsb"));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output,
              "4 notes (kind 1: 1, kind 5: 1, kind 6: 1, kind 7: 1), length 4.00 s, "
              "1.00 notes per second\n");
}

TEST(Tsbtool, CheckListsEveryProblemByLine) {
    const ToolRun r = tsbtool("check " + fixture("broken.tsb"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.output,
              "2: hold node's parent id 9 matches no note; the node is dropped\n"
              "3: note line has 0 of its 7 fields; the line is skipped\n"
              "4: tempo entry 1 has no BPM line\n"
              "4: tempo entry 1 has no BPMS line\n"
              "5: field 3 (ichi) \"x\" is not a number; the line is skipped\n");
}

// A note partly inside the field is cut to its edge and kept; one wholly outside it is dropped,
// like one of unknown kind.
TEST(Tsbtool, CheckNamesNotesOutsideTheFieldAndOfNoKnownKind) {
    const ToolRun r = tsbtool("check " + fixture("field.tsb"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.output,
              "3: note's lanes 7 to 1000000007 reach past the field's 16 lanes; it is cut to 7 to 16\n"
              "4: kind 99 is not a note kind (1, 5, 6 or 7); the line is skipped\n"
              "5: note's lanes -6 to -4 lie outside the field's 16 lanes; the line is skipped\n");
}

TEST(Tsbtool, MissingFileAndBadArguments) {
    const ToolRun missing = tsbtool("check " + fixture("missing.tsb"));
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.output.find("missing.tsb"), std::string::npos);
    // Adjacent literals are joined at compile time, so `CHART_FIXTURES_DIR` must be a string
    // literal itself.
    for (const char* args : {"", "dump", "frobnicate " CHART_FIXTURES_DIR "/good.tsb",
                             "dump a b"}) {
        SCOPED_TRACE(args);
        const ToolRun r = tsbtool(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.output.find("usage:"), std::string::npos);
    }
}

}  // namespace
