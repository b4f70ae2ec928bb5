#include <csignal>
#include <fstream>
#include <sstream>

#include "SdkFixture.h"
#include "engine/host/CrashReporter.h"

namespace {
using CrashReport = SdkFixture;

TEST_F(CrashReport, FatalSignalLeavesAReportTheNextLaunchAnnounces) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Not the fixture's folder: the death test's child process runs the test
    // again from the start, with a folder named after its own pid.
    auto folder =
        std::filesystem::temp_directory_path() / ("slotdrift_crash_test_" + std::to_string(::getuid()));
    engine::Paths::SetDataDir(folder);
    struct Case {
        int sig;
        const char* line;
    };
    std::vector<Case> cases = {{SIGABRT, "signal: SIGABRT (6)"}};
#if !defined(__SANITIZE_THREAD__) && !defined(__SANITIZE_ADDRESS__)
    // The sanitizers own these two signals.
    cases.push_back({SIGSEGV, "signal: SIGSEGV (11)"});
    cases.push_back({SIGFPE, "signal: SIGFPE (8)"});
#endif
    // Checks come after the loop: the child of each death test replays the
    // loop, and a failed check there would end it before its own signal.
    std::vector<std::string> reports;
    for (auto c : cases) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        EXPECT_EXIT(
            {
                engine::CrashReporter::Start("SLOTDRIFT1", folder);
                std::raise(c.sig);
            },
            ::testing::KilledBySignal(c.sig), "");
        std::ifstream in(folder / engine::CrashReporter::ReportName);
        std::stringstream text;
        text << in.rdbuf();
        reports.push_back(text.str());
    }
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].line);
        EXPECT_NE(reports[i].find("app: SLOTDRIFT1"), std::string::npos) << reports[i];
        EXPECT_NE(reports[i].find(cases[i].line), std::string::npos);
        EXPECT_NE(reports[i].find("backtrace:\n"), std::string::npos);
    }

    SDKManager::startCrashReporter = true;
    SDKManager::OnGameInit();
    EXPECT_TRUE(log.Contains("CrashReporter: the last run crashed; its report is at"));
    EXPECT_TRUE(std::filesystem::exists(folder / engine::CrashReporter::PreviousName));
    log.Clear();
    engine::CrashReporter::Start("SLOTDRIFT1", folder);
    EXPECT_FALSE(log.Contains("the last run crashed")) << "announced once";
    engine::CrashReporter::Stop();
    std::filesystem::remove_all(folder);
}
}  // namespace
