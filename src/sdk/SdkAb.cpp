/*
 * Keeps the cached flag _allowGameFun in step with the host: OnGameInit computes it, then
 * registers an "eid" listener that computes it again on each notice. The rating and review
 * switches are not cached here; each call asks the manager.
 */
#include "sdk/SdkAb.h"

#include <nlohmann/json.hpp>

#include "sdk/Sdk.h"

void SdkAb::OnGameInit() {
    // The stored callback doubles as the started mark, so a repeated start registers nothing.
    if (_eidABCallback) return;
    UpdateAllowGameFun();
    _eidABCallback = AbAction([](bool) { UpdateAllowGameFun(); });
    AddAbListener("eid", _eidABCallback);
}

void SdkAb::ResetForTests() {
    _allowGameFun = false;
    _eidABCallback = nullptr;
}

void SdkAb::UpdateAllowGameFun() {
    auto& m = Mgr::Instance();
    bool allow = false;
    if (m.Is("AllowGameFun")) {
        std::string content = Sdk::GetAbContent("eid");
        if (!content.empty()) {
            auto jo = nlohmann::ordered_json::parse(content, nullptr, false);
            allow = m.GetJsonValue<int>(jo, "lucky_gold_switch", 0) == 1 ||
                    m.GetJsonValue<int>(jo, "game_gold_switch", 0) == 1 ||
                    m.GetJsonValue<int>(jo, "wz_state", 0) == 1;
        }
    }
    _allowGameFun = allow;
}

bool SdkAb::IsRateOpen() {
    // The default 2 is simply not 1, so missing switches read as closed.
    return GetFunAb<int>("rate", "fun_rate_switch", 2) == 1 ||
           GetFunAb<int>("rate", "fun_rate_state", 2) == 1;
}

bool SdkAb::IsAuditMode() {
    // 9 means no answer. A switch of 0 gives false without reading the state; 9 for both gives
    // true.
    int s = GetFunAb<int>("audit_mode", "audit_mode_switch", 9);
    if (s != 9) return s == 1;
    int t = GetFunAb<int>("audit_mode", "audit_mode_state", 9);
    return t == 9 || t == 1;
}

void SdkAb::AddAbListener(const std::string& serverName, const AbAction& action) {
    Mgr::Instance().AddAbListener(serverName, action);
}

void SdkAb::RemoveAbListener(const std::string& serverName, const AbAction& action) {
    Mgr::Instance().RemoveAbListener(serverName, action);
}
