// The shipped levels, proven by the game binary's own checker: every level
// can be won, none without aiming.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

TEST(CheckLevels, EveryShippedLevelIsWinnableAndNeedsAiming) {
    const std::string command = std::string(SLOTDRIFT_BINARY) + " --check-levels 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    const int status = pclose(pipe);
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("40 of 40 levels winnable"), std::string::npos) << output;
    EXPECT_EQ(output.find("NOT WINNABLE"), std::string::npos) << output;
    EXPECT_EQ(output.find("WITHOUT AIMING"), std::string::npos) << output;
    EXPECT_NE(output.find("Level1 "), std::string::npos) << output;
}

}  // namespace
