// A writer killed at any instant must leave a file that opens as one whole
// saved state. The writer is this test program itself, re-run with a filter
// that selects only the disabled writer loop below.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "PrefsTestDir.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

using namespace engine;

namespace {

constexpr const char* kDirEnv = "SLOTDRIFT_PREFS_KILL_DIR";
constexpr const char* kFdEnv = "SLOTDRIFT_PREFS_KILL_FD";

// Two states that differ in every value and in part of their key sets, so a
// file holding pieces of both cannot pass for either.
void Fill(PrefsStore& store, char state) {
    store.DeleteAll();
    for (int i = 0; i < 200; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "%c%03d", (state == 'B' && i >= 190) ? 'b' : 'k', i);
        int salt = state == 'A' ? 0 : 1000;
        switch (i % 3) {
            case 0:
                store.SetInt(key, i + salt);
                break;
            case 1:
                store.SetFloat(key, i + salt + 0.25f);
                break;
            default:
                store.SetString(key, std::string(state == 'A' ? "A-" : "Bee-") + std::to_string(i));
                break;
        }
    }
}

std::map<std::string, PrefsStore::Value> State(char state) {
    PrefsStore s;
    Fill(s, state);
    return s.Values();
}

}  // namespace

// The child: saves A, B, A, B... until killed. Tells the parent through the
// pipe once the first save is on disk.
TEST(PrefsKillHelper, DISABLED_WriterLoop) {
    const char* dir = std::getenv(kDirEnv);
    const char* fd = std::getenv(kFdEnv);
    if (!dir || !fd) GTEST_SKIP() << "run by PrefsKill only";
    PrefsStore store;
    store.Open(std::filesystem::path(dir) / "prefs.json");
    bool told = false;
    for (long n = 0;; ++n) {
        Fill(store, n % 2 ? 'B' : 'A');
        if (!store.Save()) std::_Exit(3);
        if (!told) {
            char c = 'x';
            if (::write(std::atoi(fd), &c, 1) != 1) std::_Exit(4);
            told = true;
        }
    }
}

TEST(PrefsKill, KilledWriterAlwaysLeavesOneWholeState) {
    PrefsTestDir tmp;
    const auto a = State('A'), b = State('B');
    std::random_device rd;
    const unsigned seed = rd();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(0, 6000);
    int sawA = 0, sawB = 0;
    const int rounds = 60;
    for (int round = 0; round < rounds; ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(pipeFds[0]);
            int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::setenv(kDirEnv, tmp.dir.c_str(), 1);
            ::setenv(kFdEnv, std::to_string(pipeFds[1]).c_str(), 1);
            char filter[] = "--gtest_filter=PrefsKillHelper.DISABLED_WriterLoop";
            char disabled[] = "--gtest_also_run_disabled_tests";
            char self[] = "/proc/self/exe";
            char* argv[] = {self, filter, disabled, nullptr};
            ::execv(self, argv);
            std::_Exit(127);
        }
        ::close(pipeFds[1]);
        pollfd p{pipeFds[0], POLLIN, 0};
        char c;
        bool ready = ::poll(&p, 1, 10000) == 1 && ::read(pipeFds[0], &c, 1) == 1;
        ::close(pipeFds[0]);
        if (ready) std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(ready) << "the writer never finished its first save (exit status " << status << ")";
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;

        LogCapture log;
        PrefsStore store;
        store.Open(tmp / "prefs.json");
        ASSERT_TRUE(log.Entries().empty()) << "round " << round << ": " << log.Entries()[0].text;
        if (store.Values() == a)
            ++sawA;
        else if (store.Values() == b)
            ++sawB;
        else
            FAIL() << "round " << round << ": the file holds neither state (" << store.Values().size()
                   << " keys)";
        ASSERT_TRUE(tmp.Others().empty()) << "round " << round << ": " << tmp.Others()[0];
    }
    EXPECT_EQ(sawA + sawB, rounds);
    std::printf("killed %d writers: %d left state A, %d state B\n", rounds, sawA, sawB);
}
