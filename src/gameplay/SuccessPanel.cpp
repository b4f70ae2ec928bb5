/*
 * Shows a panel whose button starts the next level and then closes the panel; OnEnter wires that
 * button on every opening.
 */
#include "gameplay/SuccessPanel.h"

#include "engine/resources/TemplateContext.h"
#include "gameplay/MainManager.h"
#include "ui/UIManager.h"

using namespace engine;

void SuccessPanel::OnEnter() {
    UIBase::OnEnter();
    if (Button* b = nextBtn.Get()) {
        // Removing first keeps a single listener after repeated openings, so one press advances
        // one level.
        b->onClick.RemoveListener(Action::Bind(this, &SuccessPanel::NextBtnMethod));
        b->onClick.AddListener(Action::Bind(this, &SuccessPanel::NextBtnMethod));
    }
}

void SuccessPanel::NextBtnMethod() {
    if (MainManager* mm = MainManager::Instance()) mm->NextLevel();
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(this);
}

void SuccessPanel::Deserialize(const nlohmann::json& fields, TemplateContext& ctx) {
    UIBase::Deserialize(fields, ctx);
    nextBtn = ctx.ResolveComponent<Button>(fields, "nextBtn");
}
