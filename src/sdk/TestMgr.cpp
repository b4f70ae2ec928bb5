/*
 * Keeps one process-wide set of test settings and, at game start, fills it from the host's
 * configuration and reports the test mode back to the host.
 */
#include "sdk/TestMgr.h"

#include <memory>

#include "sdk/Mgr.h"

namespace {
std::unique_ptr<TestMgr>& TestSlot() {
    static std::unique_ptr<TestMgr> instance;
    return instance;
}
}  // namespace

TestMgr& TestMgr::Instance() {
    auto& s = TestSlot();
    if (!s) s = std::make_unique<TestMgr>();
    return *s;
}

void TestMgr::ResetForTests() {
    TestSlot() = std::make_unique<TestMgr>();
}

void TestMgr::OnGameInit() {
    _testConfig = Mgr::Instance().GetString("TestConfig", "");
    // Configuration can only turn the log on; a switch already on stays on.
    if (!NeedLog.load()) {
        bool log = GetTest<bool>("unitylog", false);
        if (!log) log = GetTest<bool>("log", false);
        NeedLog.store(log);
    }
    Mgr::Instance().SetKeyVal("testMode", TestMode ? "1" : "0");
}
