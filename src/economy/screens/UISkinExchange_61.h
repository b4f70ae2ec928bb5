#pragma once
// The skin exchange page: one tab and page per chosen game, and on each page
// one UISkinExchangeChild_61 row per item of that game, in table order. A
// page's rows sit under "Viewport/pageOne"; its row 0 is the model the
// further rows are made from (rowTemplate). Opened from the top bar's redeem
// button; pauses the game.

#include <map>
#include <string>
#include <vector>

#include "economy/UIConfigData.h"
#include "economy/screens/UIGameTabs_61.h"

class UISkinExchange_61 : public UIGameTabs_61 {
public:
    std::map<int, std::vector<SkinExchangeChild>> dicSkinChild;  // game id → its items
    std::string rowTemplate = "UIPrefabs/SkinExchange/ItemRow";

    void OnEnter() override;
    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;

    static constexpr const char* kRowHolder = "Viewport/pageOne";

protected:
    void BindPage(int index, engine::Transform* page, const SkinExchange& game) override;
};
