/*
 * Turns the game's named SDK calls into keyed calls on the manager, with each shortcut supplying a
 * fixed key. It holds no state of its own: the log and test switches live in TestMgr and are also
 * sent to the host as "1" or "0". The iOS setters skip the keyed path and go directly to the
 * bridge in use.
 */
#include "sdk/Sdk.h"

#include "sdk/EmptyProxy.h"
#include "sdk/LocalProxy.h"
#include "sdk/Mgr.h"
#include "sdk/SdkAb.h"
#include "sdk/TestMgr.h"

namespace {
Mgr& M() {
    return Mgr::Instance();
}
}  // namespace

void Sdk::OnGameInit() {
    M().OnGameInit();
    // SdkAb reads the "eid" content through the manager, so the manager has to be started first.
    SdkAb::OnGameInit();
    Log(std::string("OnGameInit():SDK:") + Version);
}

void Sdk::On(const std::string& key) {
    M().On(key);
}

void Sdk::OnGameEnter() {
    Log("--OnGameEnter");
    M().On("GameEnter");
}

void Sdk::SetKeyVal(const std::string& key, const std::string& val) {
    M().SetKeyVal(key, val);
}
// Sends exactly as SetKeyVal does, so the host cannot tell the two apart.
void Sdk::SetTestKeyVal(const std::string& key, const std::string& val) {
    M().SetKeyVal(key, val);
}

int Sdk::GetInt(const std::string& key) {
    return M().GetInt(key);
}
int Sdk::GetFullAdTimes() {
    return M().GetInt("FullAdTimes");
}
int Sdk::GetRewardAdTimes() {
    return M().GetInt("RewardAdTimes");
}
int Sdk::GetNotchScreen() {
    return M().GetInt("NotchScreen");
}

std::string Sdk::GetString(const std::string& key, const std::string& str) {
    return M().GetString(key, str);
}
std::string Sdk::GetAbContent(const std::string& serverName) {
    // The server name travels as the second argument, which the other fixed-key getters leave
    // empty.
    return M().GetString("AbContent", serverName);
}
std::string Sdk::GetTestConfig() {
    return M().GetString("TestConfig", "");
}
std::string Sdk::GetCrashReportId() {
    // The key comes from LocalProxy, so both places share one spelling.
    return M().GetString(LocalProxy::CrashReportIdKey, "");
}
std::string Sdk::GetAppName() {
    return M().GetString("AppName", "");
}
std::string Sdk::GetEmail() {
    return M().GetString("Email", "");
}
std::string Sdk::GetSysLanguageCode() {
    return M().GetString("SysLanguageCode", "");
}
std::string Sdk::GetSysCountryCode() {
    return M().GetString("SysCountryCode", "");
}
std::string Sdk::GetNetCountryCode() {
    return M().GetString("NetCountryCode", "");
}
std::string Sdk::GetHost() {
    return M().GetString("Host", "");
}
std::string Sdk::GetHeader() {
    return M().GetString("Header", "");
}
std::string Sdk::GetGaId() {
    return M().GetString("GaId", "");
}
std::string Sdk::GetMediaSource() {
    return M().GetString("MediaSource", "");
}
std::string Sdk::GetMediaSourceAdSet() {
    return M().GetString("MediaSourceAdSet", "");
}

bool Sdk::Is(const std::string& key) {
    return M().Is(key);
}
bool Sdk::IsNetworkOk() {
    return M().Is("NetworkOk");
}
bool Sdk::IsSdkReady() {
    return M().Is("LoadingReady");
}
bool Sdk::IsUpdateUser() {
    return M().Is("UpdateUser");
}
bool Sdk::HadInitNtpTime() {
    return M().Is("InitNtpTime");
}
int64_t Sdk::GetCurrentNtpTime() {
    return M().GetLong("CurrentNtpTime");
}

void Sdk::Jump(const std::string& key, const std::string& url) {
    M().Jump(key, url);
}
void Sdk::Jump2Email(const std::string& eMai) {
    M().Jump("Email", eMai);
}
void Sdk::Jump2PrivacyCenter(const std::string& url) {
    M().Jump("PrivacyCenter", url);
}
void Sdk::Jump2TermsUse(const std::string& url) {
    M().Jump("TermsUseCenter", url);
}
void Sdk::Jump2GpMark() {
    M().Jump("Market", "");
}
void Sdk::Jump2FbPage() {
    M().Jump("FbPage", "");
}

void Sdk::SetAppLanguageCode(const std::string& code) {
    M().SetKeyVal("AppLanguageCode", code);
}
void Sdk::SetAppCurrency(const std::string& currencyUnit, float currencyRate, int decimalPoint) {
    M().SetAppCurrency(currencyUnit, currencyRate, decimalPoint);
}

bool Sdk::NeedLog() {
    return TestMgr::Instance().NeedLog.load();
}

void Sdk::SetNeedLog(bool log) {
    // The local switch changes first, so the manager's log line for the SetKeyVal call below
    // already follows the new value: written when turning logging on, silent when turning it off.
    TestMgr::Instance().NeedLog.store(log);
    M().SetKeyVal("unitylog", log ? "1" : "0");
}

void Sdk::SetTestMode(bool isTest) {
    TestMgr::Instance().TestMode = isTest;
    M().SetKeyVal("testMode", isTest ? "1" : "0");
}

bool Sdk::IsEmptyPackage() {
    // The real bridge is examined because getBridge returns the recording layer while recording is
    // on, and the cast would then miss an EmptyProxy behind it. With no bridge chosen yet, the
    // cast of a null pointer gives null and the answer is false.
    return dynamic_cast<EmptyProxy*>(M().RealBridge()) != nullptr;
}

void Sdk::Log(const std::string& message) {
    SdkLog::Log(message);
}

void Sdk::IOS_SetIdfaRewardCallback(engine::Action action) {
    // The bridge may be absent, so this and the setters below test for it; without one the
    // callback is dropped, not kept for later.
    if (auto* b = M().getBridge()) b->IOS_SetIdfaRewardCallback(std::move(action));
}
void Sdk::IOS_SetIsHideIdfaReward(bool hide) {
    if (auto* b = M().getBridge()) b->IOS_SetIsHideIdfaReward(hide);
}
void Sdk::IOS_SetIDFACallback(engine::Action action) {
    if (auto* b = M().getBridge()) b->IOS_SetIDFACallback(std::move(action));
}
void Sdk::IOS_SetAddTipsCallback(engine::Action action) {
    if (auto* b = M().getBridge()) b->IOS_SetAddTipsCallback(std::move(action));
}
void Sdk::IOS_SetAudioAction(engine::Callback<bool> action) {
    if (auto* b = M().getBridge()) b->IOS_SetAudioAction(std::move(action));
}
