/*
 * Builds one tab and one page for each chosen game that has a table record, then slides between
 * pages as tabs are pressed. A derived screen calls BuildTabsAndPages, which fills three lists
 * whose equal indexes belong together, lets BindPage fill each page and ends in SelectTab. After
 * that, selectIndex says which page stands at x 0 or is on its way there. Leaving the screen
 * resumes the game.
 */
#include "economy/screens/UIGameTabs_61.h"

#include <algorithm>

#include "app/App_61.h"
#include "economy/MyUIJson.h"
#include "economy/WZManage_61.h"
#include "economy/screens/ScreenKit.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/CanvasTweens.h"
#include "engine/core/Log.h"
#include "engine/resources/TemplateContext.h"
#include "ui/UIManager.h"

using engine::RectTransform;
using engine::Transform;

namespace {

// Adds the group on first need, so a page template without one can still be faded. A null page
// gives null.
engine::CanvasGroup* GroupOf(Transform* page) {
    if (!page) return nullptr;
    auto* g = page->GetComponent<engine::CanvasGroup>();
    return g ? g : page->gameObject->AddComponent<engine::CanvasGroup>();
}

// Moves along x and leaves y as it is; a page that is not a RectTransform is moved by its local
// position instead.
void PlaceX(Transform* page, float x) {
    if (auto* rt = dynamic_cast<RectTransform*>(page))
        rt->SetAnchoredPosition({x, rt->anchoredPosition().y});
    else if (page)
        page->localPosition.x = x;
}

}  // namespace

void UIGameTabs_61::BuildTabsAndPages() {
    arrGameBtn.clear();
    arrPage.clear();
    arrGame.clear();
    Transform* tabs = btnParent.Get();
    Transform* pages = pageParent.Get();
    if (!tabs || !pages || tabs->childCount() == 0 || pages->childCount() == 0) {
        engine::Log::Error(gameObject->name + ": no tab or page model (btnParent, pageParent)");
        return;
    }
    for (int id : WZManage_61::Data().arrSelectSkinId) {
        const SkinExchange* g = MyUIJson::config.SkinExchange.get(id);
        if (!g) {
            engine::Log::Error(gameObject->name + ": chosen game " + std::to_string(id) +
                               " is not in the SkinExchange table; no tab for it");
            continue;
        }
        // Games without a record are skipped, so a tab's index counts the records found and can
        // differ from the position in arrSelectSkinId: with the second of three ids missing, the
        // third becomes tab 1.
        arrGame.push_back(*g);
    }
    // A record with fewer games than the middle tab shows its last one.
    selectIndex = std::clamp(selectIndex, 0, std::max(0, static_cast<int>(arrGame.size()) - 1));
    for (int i = 0; i < static_cast<int>(arrGame.size()); ++i) {
        const SkinExchange& g = arrGame[i];
        // Children already under the parent are reused by index, so the templates are copied just
        // for games beyond them.
        Transform* tab = i < tabs->childCount() ? tabs->GetChild(i) : nullptr;
        if (!tab)
            if (auto* copy = ScreenKit::MakeCopy(tabTemplate, tabs, tabs->GetChild(0)->gameObject->name))
                tab = copy->transform();
        Transform* page = i < pages->childCount() ? pages->GetChild(i) : nullptr;
        if (!page)
            if (auto* copy = ScreenKit::MakeCopy(pageTemplate, pages, pages->GetChild(0)->gameObject->name))
                page = copy->transform();
        // Stops before either list grows, which keeps arrGameBtn and arrPage the same length.
        if (!tab || !page) break;
        ScreenKit::SetActive(tab, true);
        ScreenKit::SetActive(page, true);
        if (tab->childCount() > 1) {
            ScreenKit::SetSprite(tab->GetChild(0)->GetComponent<engine::Image>(), gameUrl + g.btnImgS, false);
            ScreenKit::SetSprite(tab->GetChild(1)->GetComponent<engine::Image>(), gameUrl + g.btnImgB, false);
        }
        PlaceX(page, i == selectIndex ? 0 : pageOneWidth);
        GroupOf(page);
        arrGameBtn.push_back(tab);
        arrPage.push_back(page);
        BindPage(i, page, g);
    }
    // Models left over (fewer games than the template holds) stay out of sight.
    for (int i = static_cast<int>(arrGameBtn.size()); i < tabs->childCount(); ++i)
        ScreenKit::SetActive(tabs->GetChild(i), false);
    for (int i = static_cast<int>(arrPage.size()); i < pages->childCount(); ++i)
        ScreenKit::SetActive(pages->GetChild(i), false);
    // selectIndex is passed back in unchanged, so SelectTab sets the tab looks and the background
    // and returns before moving pages; the loop above has already placed them.
    if (!arrGame.empty()) SelectTab(selectIndex, true);
}

void UIGameTabs_61::SelectTab(int t, bool initial) {
    if (t < 0 || t >= static_cast<int>(arrGameBtn.size())) return;
    int old = selectIndex;
    selectIndex = t;
    for (int i = 0; i < static_cast<int>(arrGameBtn.size()); ++i) {
        Transform* tab = arrGameBtn[i].Get();
        if (!tab || tab->childCount() < 2) continue;
        ScreenKit::SetActive(tab->GetChild(0), i != t);
        ScreenKit::SetActive(tab->GetChild(1), i == t);
    }
    ScreenKit::SetSprite(gameBg.Get(), gameUrl + arrGame[t].img, false);
    // Pressing the selected tab ends here, as does the first selection, so nothing slides.
    if (old == t || old < 0 || old >= static_cast<int>(arrPage.size())) return;
    // The old page leaves on the side away from the new one. From tab 0 to tab 2 with a width of
    // 852, e is -852: the new page starts at 852 and runs to 0 while the old one runs to -852.
    float e = old < t ? -pageOneWidth : pageOneWidth;
    Transform* next = arrPage[t].Get();
    Transform* prev = arrPage[old].Get();
    if (initial) {
        PlaceX(next, 0);
        PlaceX(prev, e);
        return;
    }
    if (next) {
        PlaceX(next, -e);
        engine::CanvasGroup* g = GroupOf(next);
        // A page that slid out has faded to alpha 0, or may still be fading; without the kill and
        // the reset it would come back invisible.
        engine::DOTween::Kill(g);
        g->alpha = 1;
    }
    // A tap during a slide restarts both pages from where they are.
    for (Transform* p : {next, prev})
        if (auto* rt = dynamic_cast<RectTransform*>(p)) engine::DOTween::Kill(rt);
    if (auto* rt = dynamic_cast<RectTransform*>(next))
        engine::DOAnchorPosX(rt, 0, 0.3f)->SetEase(engine::Ease::Linear);
    if (auto* rt = dynamic_cast<RectTransform*>(prev)) {
        engine::DOAnchorPosX(rt, e, 0.3f)->SetEase(engine::Ease::Linear);
        engine::DOFade(GroupOf(prev), 0, 0.3f)->SetEase(engine::Ease::OutSine);
    }
}

Transform* UIGameTabs_61::SelectedPage() const {
    if (selectIndex < 0 || selectIndex >= static_cast<int>(arrPage.size())) return nullptr;
    return arrPage[selectIndex].Get();
}

void UIGameTabs_61::OnExit() {
    UIBaseAniFull_61::OnExit();
    ScreenKit::ResumeGame();
}

void UIGameTabs_61::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (btnTag == "btnGameOne") {
        for (int i = 0; i < static_cast<int>(arrGameBtn.size()); ++i)
            if (obj && arrGameBtn[i].Get() == obj->transform()) SelectTab(i, false);
    } else if (btnTag == "btnShuoMing") {
        if (UIManager* ui = UIManager::Instance()) ui->OpenUI(EUITYPE::UIInstructions_61);
    } else if (btnTag == "btnBack") {
        CloseAni(nullptr);
    } else {
        UIBaseAniFull_61::MyClick(btnTag, obj);
    }
}

void UIGameTabs_61::Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) {
    UIBaseAniFull_61::Deserialize(fields, ctx);
    gameBg = ctx.ResolveComponent<engine::Image>(fields, "gameBg");
    btnParent = ctx.ResolveComponent<Transform>(fields, "btnParent");
    pageParent = ctx.ResolveComponent<Transform>(fields, "pageParent");
    tabTemplate = ctx.String(fields, "tabTemplate", tabTemplate);
    pageTemplate = ctx.String(fields, "pageTemplate", pageTemplate);
}
