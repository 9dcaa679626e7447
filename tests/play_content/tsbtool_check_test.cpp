// `tsbtool check` on every chart the game ships: exit status 0 and only its summary line, so the
// content generator writes no line the reader would drop or repair.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>

#include "content_charts.h"

namespace {

struct ToolRun {
    int status = -1;
    std::string output;
};

ToolRun run_check(const std::string& chart) {
    ToolRun run;
    const std::string command = std::string("'") + TSBTOOL_PATH + "' check '" + chart + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
    const int raw = ::pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

TEST(TsbtoolCheck, EveryContentChartIsClean) {
    const std::regex summary(R"([1-9][0-9]* notes \(kind [0-9]+: [0-9]+(, kind [0-9]+: [0-9]+)*\), length [0-9.]+ s, [0-9.]+ notes per second\n)");
    const auto charts = playcontent::content_charts();
    ASSERT_GT(charts.size(), 1u);
    for (const playcontent::ContentChart& c : charts) {
        const ToolRun run = run_check(playcontent::chart_path(c));
        EXPECT_EQ(run.status, 0) << chart_label(c) << ":\n" << run.output;
        EXPECT_TRUE(std::regex_match(run.output, summary)) << chart_label(c) << ":\n" << run.output;
    }
}

// The check is only worth something if it fails on a chart with a fault.
TEST(TsbtoolCheck, ReportsAHoldWithoutItsParent) {
    char name[] = "/tmp/tessoria-tsbcheck-XXXXXX.tsb";
    const int fd = ::mkstemps(name, 4);
    ASSERT_GE(fd, 0);
    const std::string chart = "#BPM_NUMBER=1;\n#BEAT=4;\n#BPM[0]=120;\n#BPMS[0]=0;\n"
                              "<1><1><1><2><4><0><0>\n<2><6><2><2><4><0><9>\n";
    ASSERT_EQ(::write(fd, chart.data(), chart.size()), static_cast<ssize_t>(chart.size()));
    ::close(fd);
    const ToolRun run = run_check(name);
    std::remove(name);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_TRUE(std::regex_search(run.output, std::regex("^6: ", std::regex::multiline))) << run.output;
}

}  // namespace
