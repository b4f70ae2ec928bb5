#include "gameplay/MainManager.h"

#include <algorithm>

#include "app/App_61.h"
#include "app/Timer.h"
#include "assets/AssetManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/TemplateContext.h"
#include "events/EventMgr.h"
#include "gameplay/LevelHooks.h"
#include "gameplay/MainGamePanel.h"
#include "gameplay/ParkingScript.h"
#include "gameplay/PlayController.h"
#include "gameplay/ScreenLookup.h"
#include "ui/UIManager.h"

using engine::Log;
using engine::PlayerPrefs;

void MainManager::OnInit() {
    engine::Engine::Get().targetFrameRate = 60;
    engine::Input::multiTouchEnabled = false;
    _currentLevelObj.Reset();
    _nextLevelObj.Reset();
}

int MainManager::TemplateIndexFor(int i, int total, int loopStart) {
    if (i < total) return i;
    int loopLength = total - loopStart;
    // A loop start at or past the end (or below 0) has no templates to loop
    // over; loop over the whole set rather than divide by nothing.
    if (loopStart < 0 || loopLength <= 0) {
        loopStart = 0;
        loopLength = total;
    }
    if (loopLength <= 0) return 0;
    return loopStart + (i - total) % loopLength;
}

engine::GameObject* MainManager::LoadLevel(int oneBasedIndex, bool quietWhenMissing) {
    AssetManager* assets = AssetManager::Instance();
    if (!assets) {
        Log::Error("MainManager: no AssetManager in the scene; cannot load " + TemplateName(oneBasedIndex));
        return nullptr;
    }
    const std::string name = TemplateName(oneBasedIndex);
    if (quietWhenMissing) {
        // Past the last template the preload asks for one that does not
        // exist; that is the normal end of the set, not an error.
        engine::BundleArchive* bundle = assets->LoadAssetBundle(LevelBundle);
        if (!bundle || !bundle->HasEntry(name + ".json")) return nullptr;
    }
    auto tpl = assets->LoadAsset(LevelBundle, name);
    if (!tpl) return nullptr;
    return tpl->Instantiate(transform());
}

void MainManager::CreateLevel(int i) {
    if (!templatesChecked) CheckTemplateCount();
    if (i < 0) {
        // A damaged record or a typed level below the first must not leave
        // the player with no level at all.
        Log::Error("MainManager: level " + std::to_string(i) + " does not exist; level 1 is built instead");
        if (App_61::gameData && App_61::gameData->level == i) App_61::gameData->level = 0;
        i = 0;
    }
    if (engine::GameObject* old = _currentLevelObj.Get()) {
        // Off at once so none of its pieces acts again in this frame; the
        // object itself goes at the end of the frame.
        old->SetActive(false);
        engine::Object::Destroy(old);
    }
    _currentLevelObj.Reset();

    const int t = TemplateIndexFor(i, totalLevelCount, xunHuan);
    currentLevelIndex = t + 1;
    engine::GameObject* pre = _nextLevelObj.Get();
    if (pre && nextLevelIndex != currentLevelIndex) {
        // Preloaded for the level after a win, but another one was asked for
        // (a level jump or a retry in the moments after parking): that
        // template is built instead, so the number shown and the level played
        // agree.
        engine::Object::Destroy(pre);
        pre = nullptr;
    }
    _nextLevelObj.Reset();
    if (pre) {
        pre->SetActive(true);
        _currentLevelObj = pre;
    } else {
        _currentLevelObj = LoadLevel(currentLevelIndex, false);
    }
    // A template that does not make a playable level would hold the player
    // on it for good: the next templates are tried in turn, each failure named.
    for (int tries = 0; tries < std::max(1, totalLevelCount); ++tries) {
        std::string why = UnplayableReason(_currentLevelObj.Get());
        if (why.empty()) break;
        Log::Error("MainManager: " + TemplateName(currentLevelIndex) + " of the bundle \"" + LevelBundle +
                   "\" cannot be played (" + why + "); the next template is built instead");
        if (engine::GameObject* bad = _currentLevelObj.Get()) {
            bad->SetActive(false);
            engine::Object::Destroy(bad);
        }
        _currentLevelObj.Reset();
        currentLevelIndex = currentLevelIndex >= totalLevelCount ? xunHuan + 1 : currentLevelIndex + 1;
        _currentLevelObj = LoadLevel(currentLevelIndex, false);
    }

    GameState = ::GameState::Start;
    if (auto* hud = ScreenLookup::Open<MainGamePanel>(EUITYPE::MainGamePanel)) hud->EnAbleAllButton();
    ScreenLookup::SetButtonsEnabled(ScreenLookup::OpenBase(EUITYPE::UIGameTop_61), true);
    EventMgr::EmitEvent("LEVELTXT");

    const int hasGuide = App_61::gameData ? App_61::gameData->hasGuide : 0;
    Log::Info(std::to_string(hasGuide) + "guide");
    const bool wz = LevelHooks::wzIsOpen();
    if ((hasGuide > 0 || !wz) && !isRetry) LevelHooks::OnGameStar();
    if (wz) OfferGift();
    isRetry = false;
}

std::string MainManager::UnplayableReason(engine::GameObject* level) {
    if (!level) return "it could not be loaded";
    if (!level->GetComponentInChildren<PlayController>(true)) return "it has no PlayController";
    if (!level->GetComponentInChildren<ParkingScript>(true)) return "it has no ParkingSlot";
    return "";
}

void MainManager::CheckTemplateCount() {
    templatesChecked = true;
    AssetManager* assets = AssetManager::Instance();
    engine::BundleArchive* bundle = assets ? assets->LoadAssetBundle(LevelBundle) : nullptr;
    if (!bundle) return;  // LoadLevel names the missing bundle
    int present = 0;
    while (bundle->HasEntry(TemplateName(present + 1) + ".json")) ++present;
    if (present >= totalLevelCount) return;
    if (present == 0) {
        Log::Error("MainManager: the bundle \"" + std::string(LevelBundle) +
                   "\" holds no Level1; no level can be built");
        return;
    }
    // Levels past the last template would never build: the count follows the bundle.
    Log::Error("MainManager: totalLevelCount is " + std::to_string(totalLevelCount) + " but the bundle \"" +
               LevelBundle + "\" holds Level1 to " + TemplateName(present) + "; playing with " +
               std::to_string(present) + " levels");
    totalLevelCount = present;
    if (xunHuan >= totalLevelCount) xunHuan = 0;
}

void MainManager::OfferGift() {
    const int level = App_61::PlayerLevel();
    const std::string giftKey = "Gift_" + std::to_string(level + 1);
    auto later = [this] { StartDelay(0.1f, [this] { ShowGift(); }); };
    if (PlayerPrefs::HasKey("BoxLevel")) {
        // C++ keeps the sign of the dividend, as the cadence wants: a level
        // below the stored one still lands on the 3-step grid.
        if ((level - PlayerPrefs::GetInt("BoxLevel")) % 3 == 0 && !PlayerPrefs::HasKey(giftKey)) later();
    } else if (level > 0 && !PlayerPrefs::HasKey(giftKey)) {
        later();
        if (level == 4) PlayerPrefs::SetInt("BoxLevel", 4);
    }
}

void MainManager::NextLevel() {
    CreateLevel(App_61::PlayerLevel());
    EventMgr::EmitEvent("LEVELTXT");
}

void MainManager::RetryLevel() {
    CreateLevel(App_61::PlayerLevel());
    EventMgr::EmitEvent("LEVELTXT");
}

void MainManager::WinToLoad() {
    nextLevelIndex = currentLevelIndex + 1;
    if (engine::GameObject* waiting = _nextLevelObj.Get()) engine::Object::Destroy(waiting);
    _nextLevelObj.Reset();
    const int wanted = nextLevelIndex;
    Timer::Schedule(this, 0, [this, wanted] {
        engine::GameObject* obj = LoadLevel(wanted, true);
        if (!obj) return;
        obj->SetActive(false);
        _nextLevelObj = obj;
    });
}

void MainManager::ShowGift() {
    if (UIManager* ui = UIManager::Instance()) ui->OpenUI(EUITYPE::UIGift_61);
}

void MainManager::Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) {
    totalLevelCount = ctx.Int(fields, "totalLevelCount", totalLevelCount);
    xunHuan = ctx.Int(fields, "xunHuan", xunHuan);
    if (totalLevelCount < 1) ctx.Error("totalLevelCount", "must be at least 1");
    if (xunHuan < 0 || xunHuan >= totalLevelCount)
        ctx.Error("xunHuan", "must lie in 0 .. totalLevelCount - 1; the loop then covers every level");
}
