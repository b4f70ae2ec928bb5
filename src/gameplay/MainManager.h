#pragma once
// The level manager: builds the level the player is on from its template in
// the "level" bundle, keeps the gameplay state, and advances, retries and
// preloads levels. Levels are built as children of this object.
//
//   MainManager::Instance()->CreateLevel(App_61::gameData->level);
//   if (MainManager::GameState == GameState::Start) ...

#include <string>

#include "app/MonoSingleton.h"
#include "engine/core/GameObject.h"
#include "gameplay/GameState.h"

class MainManager : public MonoSingleton<MainManager> {
public:
    static inline ::GameState GameState = ::GameState::Start;

    int totalLevelCount = 0;  // level templates Level1 .. Level<totalLevelCount>
    int xunHuan = 0;          // zero-based template index where the endless loop begins
    engine::Ref<engine::GameObject> _currentLevelObj;
    engine::Ref<engine::GameObject> _nextLevelObj;  // preloaded, inactive
    int currentLevelIndex = 0;                      // one-based template number on screen
    int nextLevelIndex = 0;                         // one-based template number of the last preload
    bool isRetry = false;                           // the next build is a retry (set by the retry panel)

    static constexpr const char* LevelBundle = "level";

    void OnInit() override;
    // Builds level `i` (zero-based); a negative index builds level 0 (logged),
    // and a template that cannot be played is passed over for the next one.
    void CreateLevel(int i);
    void NextLevel();
    void RetryLevel();
    // Preloads the template after the current one, on the next frame.
    void WinToLoad();
    void ShowGift();

    // Zero-based template for zero-based level `i`: the templates in order,
    // then the loop from xunHuan to the last one, for ever.
    static int TemplateIndexFor(int i, int totalLevelCount, int xunHuan);
    static std::string TemplateName(int oneBasedIndex) { return "Level" + std::to_string(oneBasedIndex); }

    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;

    // Why a built level cannot be played (no level, no controller, no slot), empty when it can.
    static std::string UnplayableReason(engine::GameObject* level);

private:
    bool templatesChecked = false;
    // Once, before the first build: totalLevelCount against the templates the bundle holds.
    void CheckTemplateCount();
    engine::GameObject* LoadLevel(int oneBasedIndex, bool quietWhenMissing);
    void OfferGift();
};
