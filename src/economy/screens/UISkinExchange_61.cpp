/*
 * Groups the item table by game, then has the base class build the tabs, which calls BindPage for
 * each page to fill its item rows. The grouping must be complete before BuildTabsAndPages, since
 * BindPage reads it. Entering also pauses the game.
 */
#include "economy/screens/UISkinExchange_61.h"

#include "economy/MyUIJson.h"
#include "economy/screens/ScreenKit.h"
#include "economy/screens/UISkinExchangeChild_61.h"
#include "engine/core/Log.h"
#include "engine/resources/TemplateContext.h"

void UISkinExchange_61::OnEnter() {
    UIGameTabs_61::OnEnter();
    ScreenKit::PauseGame();
    // Emptied first, or a second entry would append each item again.
    dicSkinChild.clear();
    for (const auto& [title, item] : MyUIJson::config.SkinExchangeChild)
        dicSkinChild[item.type].push_back(item);
    BuildTabsAndPages();
}

void UISkinExchange_61::BindPage(int index, engine::Transform* page, const SkinExchange& game) {
    engine::Transform* holder = page->Find(kRowHolder);
    if (!holder || holder->childCount() == 0) {
        engine::Log::Error("UISkinExchange_61: page " + std::to_string(index) + " has no row model under " +
                           kRowHolder);
        return;
    }
    // A game without items gets an empty list here; the row loop is skipped and the last loop
    // hides the rows, the model included.
    const auto& items = dicSkinChild[game.id];
    const std::string rowName = holder->GetChild(0)->gameObject->name;
    for (size_t k = 0; k < items.size(); ++k) {
        // Existing rows come first, copies after them: with one model row and four items, three
        // copies are made.
        engine::Transform* row =
            static_cast<int>(k) < holder->childCount() ? holder->GetChild(static_cast<int>(k)) : nullptr;
        if (!row)
            if (auto* copy = ScreenKit::MakeCopy(rowTemplate, holder, rowName)) row = copy->transform();
        if (!row) break;
        ScreenKit::SetActive(row, true);
        if (auto* child = row->GetComponent<UISkinExchangeChild_61>())
            child->Refresh(items[k]);
        else
            engine::Log::Error("UISkinExchange_61: row " + std::to_string(k) +
                               " has no UISkinExchangeChild_61");
    }
    // A game with fewer items than rows made so far hides the rest.
    for (int k = static_cast<int>(items.size()); k < holder->childCount(); ++k)
        ScreenKit::SetActive(holder->GetChild(k), false);
}

void UISkinExchange_61::Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) {
    UIGameTabs_61::Deserialize(fields, ctx);
    rowTemplate = ctx.String(fields, "rowTemplate", rowTemplate);
}
