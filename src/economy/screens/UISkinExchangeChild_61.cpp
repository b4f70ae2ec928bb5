/*
 * Draws one item with its piece count and keeps its claim button up to date. Refresh binds the
 * item, draws the whole row and arms a timer; each second the timer redraws the claim part through
 * RefreshClaim and arms itself again. Piece counts and ad times are read from the shared game data
 * by item title, so a redraw picks up changes made elsewhere. The claim button opens the pop-up
 * for more pieces and gives it a callback that redraws this row.
 */
#include "economy/screens/UISkinExchangeChild_61.h"

#include <cmath>

#include "economy/WZManage_61.h"
#include "economy/screens/ScreenKit.h"
#include "engine/core/NumberText.h"
#include "engine/resources/TemplateContext.h"
#include "ui/UIManager.h"

// Returns the stored record by reference, so what is read is the live count. The key is the title:
// items with the same title share one record.
SkinChildData& UISkinExchangeChild_61::localData() {
    return WZManage_61::Data().dicSkinCount[data.title];
}

std::string UISkinExchangeChild_61::ProgressText(float count, float need) {
    // Sums of piece rewards drift just below a tenth (2.9999998 for 3); the
    // small allowance keeps those from showing a tenth too few.
    float cut = std::floor(count * 10 + 1e-3f) / 10;
    return engine::DefaultText(cut) + "/" + engine::DefaultText(need);
}

void UISkinExchangeChild_61::Refresh(const SkinExchangeChild& item) {
    // The callback made in MyClick passes the row's own data, so item can be data itself; the
    // assignment then changes nothing.
    data = item;
    bound = true;
    const SkinChildData& local = localData();
    ScreenKit::SetSprite(icon.Get(), skinUrl + data.img, true);
    const bool described = !data.content.empty();
    ScreenKit::SetActive(hasDirectNode.Get(), described);
    ScreenKit::SetActive(noDirectNode.Get(), !described);
    ScreenKit::SetKey(title.Get(), data.title);
    ScreenKit::SetKey(noDirectorTitle.Get(), data.title);
    ScreenKit::SetKey(content.Get(), data.content);
    const float need = WZManage_61::GetSkinNeedCount(data);
    // A need of zero or less counts as complete, which also avoids dividing by zero.
    if (engine::Image* bar = progress.Get()) bar->SetFillAmount(need > 0 ? local.count / need : 1.0f);
    ScreenKit::SetText(progressText.Get(), ProgressText(local.count, need));
    RefreshClaim();
    ArmRefresh();
}

void UISkinExchangeChild_61::RefreshClaim() {
    if (!bound) return;
    const SkinChildData& local = localData();
    ScreenKit::SetActive(btnClain.Get(), !WZManage_61::GetSkinIsMax(data.title));
    const double elapsed = WZManage_61::GetSkinAdElapsed(data.title);
    const bool ready = WZManage_61::GetSkinAdIsReady(data.title);
    if (engine::GameObject* btn = btnClain.Get()) SetState(btn->transform(), !ready, false);
    const bool outOfAds = local.hasAdCount >= WZManage_61::skinAdCountOneDay;
    // The countdown and the label exclude each other. While cooling with ads left the countdown
    // shows; once the day's ads are used up the label returns, even if the cool-down is still
    // running.
    const bool cooling = elapsed <= WZManage_61::skinAdCd;
    ScreenKit::SetActive(clainTextNode.Get(), !cooling || outOfAds);
    ScreenKit::SetActive(cdTime.Get() ? cdTime->gameObject : nullptr, !outOfAds && cooling);
    if (!outOfAds && cooling)
        ScreenKit::SetText(cdTime.Get(),
                           WZManage_61::GetLeftTimeStr2(local.startTime, WZManage_61::skinAdCd));
}

void UISkinExchangeChild_61::ArmRefresh() {
    if (armed) return;
    armed = true;
    SetDelay(
        [this] {
            // Cleared first, or ArmRefresh would return at once and the timer would stop after one
            // run.
            armed = false;
            ArmRefresh();
            RefreshClaim();
        },
        1);
}

void UISkinExchangeChild_61::OnEnable() {
    BaseUI_61::OnEnable();
    if (bound) ArmRefresh();
}

void UISkinExchangeChild_61::OnDisable() {
    armed = false;  // deactivation drops the timed routine
    BaseUI_61::OnDisable();
}

void UISkinExchangeChild_61::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (btnTag != "btnClaim") {
        BaseUI_61::MyClick(btnTag, obj);
        return;
    }
    // The pop-up may outlive the row, so the callback holds a Ref and checks it instead of using
    // this.
    engine::Ref<UISkinExchangeChild_61> self(this);
    engine::Action redraw([self] {
        if (UISkinExchangeChild_61* row = self.Get()) row->Refresh(row->data);
    });
    if (UIManager* ui = UIManager::Instance())
        ui->OpenUI(EUITYPE::UIMorePieces_61, engine::Params::Of(std::string(data.title), redraw));
}

void UISkinExchangeChild_61::Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) {
    BaseUI_61::Deserialize(fields, ctx);
    icon = ctx.ResolveComponent<engine::Image>(fields, "icon");
    hasDirectNode = ctx.ResolveObject(fields, "hasDirectNode");
    noDirectNode = ctx.ResolveObject(fields, "noDirectNode");
    title = ctx.ResolveComponent<engine::Text>(fields, "title");
    noDirectorTitle = ctx.ResolveComponent<engine::Text>(fields, "noDirectorTitle");
    content = ctx.ResolveComponent<engine::Text>(fields, "content");
    progress = ctx.ResolveComponent<engine::Image>(fields, "progress");
    progressText = ctx.ResolveComponent<engine::Text>(fields, "progressText");
    btnClain = ctx.ResolveObject(fields, "btnClain");
    clainTextNode = ctx.ResolveObject(fields, "clainTextNode");
    cdTime = ctx.ResolveComponent<engine::Text>(fields, "cdTime");
}
