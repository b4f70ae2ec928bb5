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
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::Paths::SetDataDir(folder);
    EXPECT_EXIT(
        {
            engine::CrashReporter::Start("SLOTDRIFT1", folder);
            std::raise(SIGSEGV);
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    std::ifstream in(folder / engine::CrashReporter::ReportName);
    ASSERT_TRUE(in) << "the report was written";
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("app: SLOTDRIFT1"), std::string::npos);
    EXPECT_NE(text.str().find("signal: SIGSEGV (11)"), std::string::npos);
    EXPECT_NE(text.str().find("backtrace:\n"), std::string::npos);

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
