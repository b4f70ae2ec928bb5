/*
 * Keeps the switch read and the engine output out of the header's logging templates.
 */
#include "sdk/SdkLog.h"

#include "engine/core/Log.h"
#include "sdk/TestMgr.h"

bool SdkLog::Enabled() {
    return TestMgr::Instance().NeedLog.load();
}

void SdkLog::Write(bool error, const std::string& line) {
    if (error)
        engine::Log::Error(line);
    else
        engine::Log::Info(line);
}
