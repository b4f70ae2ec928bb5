// The replay test program. With --rerecord [NAME...] it plays the scripted
// runs again (all, or the named ones) and rewrites their recordings and
// expected hashes instead of testing; do that only when a change is meant to
// alter how a played level turns out, and say why in the commit.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Scenarios.h"

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--rerecord") == 0) {
        std::vector<std::string> names(argv + 2, argv + argc);
        return replay_test::Rerecord(names);
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
