#include "platform/headless/AutoplayBot.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/App_61.h"
#include "app/GameManagerZL_61.h"
#include "economy/WZManage_61.h"
#include "economy/screens/UIGameTabs_61.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Camera.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/RectTransformUtility.h"
#include "engine/canvas/Screen.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "gameplay/LevelHooks.h"
#include "gameplay/MainManager.h"
#include "gameplay/ScreenLookup.h"
#include "gameplay/TransformUtility.h"
#include "platform/headless/AutoplayAimer.h"
#include "ui/UIManager.h"

using engine::Button;
using engine::GameObject;
using engine::Input;
using engine::Vector2;
using engine::Vector3;

namespace {

// Frames to leave the game after a press before the next decision: the
// press animation of a button is 0.2 s, and a screen opens on the next frame.
constexpr int kSettle = 15;
// A new level is aimed a quarter of a second after it is built, when a gift
// that it offers (0.1 s after the build) is already on screen.
constexpr int kLevelSettle = 15;
// A drive that has neither parked nor crashed after this long is stuck.
constexpr int kDriveLimit = 12 * 60;
// Nothing happening for this long (virtual time) is reported as stuck.
constexpr int kStallFrames = 180 * 60;
// A level not won in this long, retries included, is given up: the bot
// cannot win it, and the run says so instead of trying for ever.
constexpr int kLevelLimit = 15 * 60 * 60;
// The same screens open this long while the bot presses their buttons: a
// button that does nothing (an ad that never answers, an errand that never
// ends) holds the run.
constexpr int kScreenLimit = 120 * 60;

UIBase* OpenScreen(EUITYPE t) {
    return ScreenLookup::OpenBase(t);
}

// Every active, pressable button called `name` under `root`, depth first.
void FindButtons(GameObject* root, const std::string& name, std::vector<Button*>& out) {
    if (!root || !root->activeInHierarchy()) return;
    if (root->name == name)
        if (auto* b = root->GetComponent<Button>(); b && b->isActiveAndEnabled() && b->IsInteractable())
            out.push_back(b);
    for (auto& c : root->Children()) FindButtons(c.get(), name, out);
}

Vector3 WorldCentre(GameObject* go) {
    if (auto* rt = go->transformAs<engine::RectTransform>()) {
        Vector3 c[4];
        rt->GetWorldCorners(c);
        return (c[0] + c[2]) * 0.5f;
    }
    return go->transform()->position();
}

// Where a world point of `on`'s canvas shows on the screen: an overlay canvas
// is the screen itself; other canvases go through their camera.
Vector2 ToScreen(GameObject* on, Vector3 world) {
    const engine::Camera* cam = nullptr;
    if (auto* canvas = on->GetComponentInParent<engine::Canvas>()) cam = canvas->rootCanvas()->EventCamera();
    return engine::RectTransformUtility::WorldToScreenPoint(cam, world);
}

std::optional<Vector2> ScreenPointOf(GameObject* go) {
    if (!go) return std::nullopt;
    return ToScreen(go, WorldCentre(go));
}

// On screen: pages slid aside (x = 852) hold buttons of the same name.
bool IsOnScreen(Button* b) {
    auto p = ScreenPointOf(b->gameObject);
    return p && p->x >= 0 && p->x <= engine::Screen::width && p->y >= 0 && p->y <= engine::Screen::height;
}

// A screen point where a real tap reaches `b`: the top-most raycast target
// there must lead to the button as the object that takes both the press and
// the click. The centre first, then points inside the rectangle, for a button
// whose centre is covered (a badge, a label that takes raycasts).
std::optional<Vector2> ClickPoint(Button* b) {
    engine::EventSystem* es = engine::EventSystem::current();
    auto* rt = b->gameObject->transformAs<engine::RectTransform>();
    if (!es || !rt) return std::nullopt;
    Vector3 c[4];
    rt->GetWorldCorners(c);
    for (auto [u, v] : {std::pair{0.5f, 0.5f}, {0.3f, 0.5f}, {0.7f, 0.5f}, {0.5f, 0.3f}, {0.5f, 0.7f}}) {
        const Vector3 w = c[0] + (c[3] - c[0]) * u + (c[1] - c[0]) * v;
        const Vector2 p = ToScreen(b->gameObject, w);
        // A finger cannot reach what is off the screen (a pop-up still sliding in).
        if (p.x < 0 || p.y < 0 || p.x >= engine::Screen::width || p.y >= engine::Screen::height) continue;
        auto hits = es->RaycastAll(p);
        if (hits.empty()) continue;
        GameObject* downOwner = nullptr;
        GameObject* clickOwner = nullptr;
        auto* down = engine::EventSystem::FindHandler<engine::IPointerDownHandler>(hits.front().gameObject,
                                                                                   &downOwner);
        engine::EventSystem::FindHandler<engine::IPointerClickHandler>(hits.front().gameObject, &clickOwner);
        if (clickOwner == b->gameObject && (!down || downOwner == clickOwner)) return p;
    }
    return std::nullopt;
}

// The tab that slides in the page holding `b`, when that page is not the one shown.
Button* TabShowing(UIGameTabs_61* screen, Button* b) {
    engine::Transform* pages = screen->pageParent.Get();
    if (!pages) return nullptr;
    engine::Transform* t = b->gameObject->transform();
    while (t && t->parent() != pages) t = t->parent();
    if (!t) return nullptr;
    const int page = t->GetSiblingIndex();
    if (page == screen->selectIndex || page >= static_cast<int>(screen->arrGameBtn.size())) return nullptr;
    engine::Transform* tab = screen->arrGameBtn[page].Get();
    return tab ? tab->gameObject->GetComponent<Button>() : nullptr;
}

Button* FirstPressable(UIBase* s, const std::string& name) {
    if (!s) return nullptr;
    std::vector<Button*> found;
    FindButtons(s->gameObject, name, found);
    // One a finger can reach first: showcase items overlap, each with its own button.
    for (Button* b : found)
        if (ClickPoint(b)) return b;
    for (Button* b : found)
        if (IsOnScreen(b)) return b;
    return found.empty() ? nullptr : found.front();
}

int OrderCount() {
    int n = 0;
    if (App_61::gameData)
        for (auto& [game, orders] : App_61::gameData->dicGameOrderData) n += static_cast<int>(orders.size());
    return n;
}

}  // namespace

AutoplayBot::AutoplayBot(AutoplayAimer& a, uint32_t seed, int levels)
    : aimer(a), rng(seed), levelsWanted(levels) {
    // SLOTDRIFT_AUTOPLAY_TRACE=1 prints every press, tap and aim.
    const char* t = std::getenv("SLOTDRIFT_AUTOPLAY_TRACE");
    trace = t && *t && std::string(t) != "0";
}

// [SECTION] helpers

void AutoplayBot::Note(const std::string& line) {
    std::printf("autoplay: %s\n", line.c_str());
    std::fflush(stdout);
}

void AutoplayBot::Skip(const std::string& step) {
    if (skipped[step]++ == 0) Note("skipped: " + step);
}

bool AutoplayBot::Locked() const {
    auto& gm = App_61::GameManager;
    return gm && (gm->interval() > 0 || gm->isPlayAnction());
}

AutoplayBot::Pressed AutoplayBot::Press(UIBase* s, const char* name, const char* what, int* counter) {
    Button* b = FirstPressable(s, name);
    if (!b) return {};
    if (s->uiBtnIsPrass) return {};  // its press animation runs: next time
    if (auto* tabs = dynamic_cast<UIGameTabs_61*>(s); tabs && !ClickPoint(b))
        if (Button* tab = TabShowing(tabs, b)) {
            // The button is on another game's page, slid aside: its tab first.
            TapButton(tab, "game tab");
            return {true, false};
        }
    Pressed r = TapButton(b, what);
    if (r.tapped) {
        if (counter) ++*counter;
        if (trace) Note(std::string(EUITYPEName(s->UIType)) + " " + name + " (" + what + ")");
    }
    return r;
}

AutoplayBot::Pressed AutoplayBot::TapButton(Button* b, const char* what) {
    // Buttons are pressed with the finger, as a player does, never called:
    // everything the bot does then goes through the input a recording keeps.
    // A player also waits for a pop-up to stop moving before tapping into it:
    // the button's point must be where it was a frame ago (a button that
    // keeps moving, a flying bird, is tapped after a while all the same).
    const engine::ObjectId id = b->gameObject->Id();
    if (!(id == aimed.button)) aimed = {id, {}, false, frame, frame};
    auto p = ClickPoint(b);
    if (!p && ScrollTowards(b)) return {true, false};
    if (!p) {
        // Covered by something else on top, or out of sight; given up after
        // eight seconds (the top bar's showcase gives each button its turn
        // for three).
        if (frame - aimed.since > 8 * 60) {
            if (trace) Note(std::string("covered: ") + b->gameObject->name + " (" + what + ")");
            aimed = {};
            return {};
        }
        aimed.known = false;
        return {true, false};
    }
    const bool still = aimed.known && aimed.lastFrame == frame - 1 && std::abs(aimed.point.x - p->x) < 0.5f &&
                       std::abs(aimed.point.y - p->y) < 0.5f;
    const bool waitedEnough = frame - aimed.since > 30;
    aimed.point = *p;
    aimed.known = true;
    aimed.lastFrame = frame;
    if (!still && !waitedEnough) return {true, false};
    aimed = {};
    TapAt(*p, what);
    return {true, true};
}

bool AutoplayBot::ScrollTowards(Button* b) {
    // A button scrolled out of its list's view: the list is dragged, from the
    // middle of its view, by as much as brings the button to that middle.
    auto* scroll = b->gameObject->GetComponentInParent<engine::ScrollRect>();
    if (!scroll || !scroll->vertical) return false;
    engine::RectTransform* view = scroll->viewport.Get();
    if (!view) view = scroll->gameObject->transformAs<engine::RectTransform>();
    if (!view) return false;
    const Vector2 target = ToScreen(b->gameObject, WorldCentre(b->gameObject));
    Vector3 c[4];
    view->GetWorldCorners(c);
    const Vector2 low = ToScreen(scroll->gameObject, c[0]), high = ToScreen(scroll->gameObject, c[2]);
    if (target.y > low.y && target.y < high.y) return false;  // in view: covered, not scrolled away
    const Vector2 from{(low.x + high.x) / 2, (low.y + high.y) / 2};
    const float reach = (high.y - low.y) * 0.8f;
    const float dy = std::clamp(from.y - target.y, -reach, reach);
    gesture.clear();
    gesture.push_back({true, from});
    constexpr int kSteps = 12;
    for (int i = 1; i <= kSteps; ++i) gesture.push_back({true, {from.x, from.y + dy * i / kSteps}});
    // Held still before letting go, so the list does not fly on.
    for (int i = 0; i < 4; ++i) gesture.push_back({true, {from.x, from.y + dy}});
    gesture.push_back({false, {from.x, from.y + dy}});
    cooldown = kSettle;
    lastProgress = frame;
    if (trace) Note("drag a list by " + std::to_string(int(dy)) + " px towards " + b->gameObject->name);
    return true;
}

void AutoplayBot::TapAt(Vector2 p, const char* what) {
    if (trace)
        Note(std::string("tap ") + what + " at " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    gesture = {{true, p}, {false, p}};
    cooldown = kSettle;
    lastProgress = frame;
    ++st.presses;
}

AutoplayBot::Pressed AutoplayBot::PressFirst(UIBase* s, std::initializer_list<const char*> names,
                                             const char* what, int* counter) {
    for (const char* n : names)
        if (FirstPressable(s, n)) return Press(s, n, what, counter);
    return {};
}

bool AutoplayBot::Tap(GameObject* target, const char* what) {
    auto p = ScreenPointOf(target);
    if (!p) return false;
    TapAt(*p, what);
    return true;
}

std::optional<Vector2> AutoplayBot::FingerPixel(float uiX) const {
    UIManager* ui = UIManager::Instance();
    auto* root = ui && ui->UIRoot ? ui->UIRoot->gameObject->transformAs<engine::RectTransform>() : nullptr;
    engine::EventSystem* es = engine::EventSystem::current();
    if (!root) return std::nullopt;
    const float w = static_cast<float>(engine::Screen::width), h = static_cast<float>(engine::Screen::height);
    // The steering reads only the finger's x in the UI root; any height of
    // the play area clear of the HUD and the top bar will do.
    for (float f : {0.5f, 0.45f, 0.55f, 0.4f, 0.6f, 0.35f, 0.65f, 0.3f, 0.7f}) {
        Vector2 a, b;
        if (!TransformUtility::ScreenPointToLocalPointInRectangle(root, {0, h * f}, a) ||
            !TransformUtility::ScreenPointToLocalPointInRectangle(root, {w, h * f}, b) || a.x == b.x)
            continue;
        Vector2 p{(uiX - a.x) / (b.x - a.x) * w, h * f};
        if (es && es->IsPointerOver(p)) continue;
        return p;
    }
    return std::nullopt;
}

bool AutoplayBot::PieceAdReady() const {
    auto& data = App_61::gameData;
    if (!data) return false;
    for (int game : data->arrSelectSkinId) {
        const auto* titles = WZManage_61::dicGTypeSkin.get(game);
        if (!titles) continue;
        for (const std::string& t : *titles) {
            // Asking the rules about an item they have no entry for would add
            // one to the record; an item without an entry has never had a
            // piece ad and is ready by definition.
            if (!data->dicSkinCount.contains(t)) return true;
            if (!WZManage_61::GetSkinIsMax(t) && WZManage_61::GetSkinAdIsReady(t)) return true;
        }
    }
    return false;
}

// [SECTION] frame hooks

void AutoplayBot::BeforeFrame() {
    if (!gesture.empty()) {
        Input::FeedPointer(gesture.front().down, gesture.front().at);
        gesture.pop_front();
    }
    if (aimPhase == AimPhase::Holding) {
        // The frame about to run is frame framesSinceBuild + 1 of this level.
        if (framesSinceBuild + 1 >= releaseFrame) {
            Input::FeedPointer(false, fingerPixel);
            aimPhase = AimPhase::Released;
            releasedAt = frame;
        } else {
            Input::FeedPointer(true, fingerPixel);
        }
    }
}

bool AutoplayBot::TakeChainEnded() {
    bool e = chainEnded;
    chainEnded = false;
    return e;
}

void AutoplayBot::AfterFrame() {
    ++frame;
    ObserveLevel();
    if (finished) return;
    if (frame - lastProgress > kStallFrames && stuck.empty()) {
        stuck = "nothing happened for " + std::to_string(kStallFrames / 60) + " s (state " +
                std::to_string(static_cast<int>(MainManager::GameState)) + ", open: " + OpenScreens(true) +
                ")";
        return;
    }
    if (stuck.empty()) CheckBounds();
    if (!stuck.empty()) return;
    if (!gesture.empty()) return;
    if (cooldown > 0) {
        --cooldown;
        return;
    }
    if (aimPhase != AimPhase::Idle) return;
    if (ActOnScreens()) return;
    ActInGame();
}

// [SECTION] observing

void AutoplayBot::ObserveLevel() {
    MainManager* mm = MainManager::Instance();
    GameObject* lv = mm ? mm->_currentLevelObj.Get() : nullptr;
    engine::ObjectId id = lv ? lv->Id() : engine::ObjectId{};
    if (lv && !(id == levelId)) {
        levelId = id;
        framesSinceBuild = 0;
        buildPhase = AutoplayAimer::FixedStepPhase();
        OnBuilt();
        if (finished) return;
    } else {
        ++framesSinceBuild;
    }
    const int s = static_cast<int>(MainManager::GameState);
    if (s != lastState) {
        const int was = lastState;
        lastState = s;
        if (MainManager::GameState == GameState::Drifting && aimPhase == AimPhase::Released) {
            ++st.launches;
            driveStarted = frame;
            lastProgress = frame;
        }
        if (MainManager::GameState == GameState::Success && was == static_cast<int>(GameState::Drifting)) {
            ++st.levelsWon;
            awaitingChain = true;
            aimPhase = AimPhase::Idle;
            lastProgress = frame;
        }
        if (MainManager::GameState == GameState::Fail && aimPhase != AimPhase::Idle) {
            ++st.crashes;
            ++triesOnLevel;
            aimPhase = AimPhase::Idle;
            lastProgress = frame;
        }
    }
    if (aimPhase == AimPhase::Released && MainManager::GameState == GameState::Start &&
        frame - releasedAt > 3) {
        // The release did not launch (the finger was over a screen that came up).
        ++st.misses;
        ++triesOnLevel;
        aimPhase = AimPhase::Idle;
    }
    if (aimPhase == AimPhase::Released && MainManager::GameState == GameState::Drifting &&
        frame - driveStarted > kDriveLimit) {
        // Neither parked nor crashed: the level's own retry key, as a player would.
        Note("level " + std::to_string(builtLevel + 1) + ": the car came to rest outside the slot; F5");
        Input::FeedKey(engine::Key::F5);
        ++triesOnLevel;
        aimPhase = AimPhase::Idle;
    }
}

std::string AutoplayBot::OpenScreens(bool all) const {
    std::string open;
    UIManager* ui = UIManager::Instance();
    if (!ui) return open;
    for (int l = 0; l < kEUILEVELTYPECount; ++l)
        for (UIBase* s : ui->VisibleList(static_cast<EUILEVELTYPE>(l))) {
            if (!all && (s->UIType == EUITYPE::MainGamePanel || s->UIType == EUITYPE::UIGameTop_61 ||
                         s->UIType == EUITYPE::UIEffect_61))
                continue;
            open += std::string(open.empty() ? "" : ", ") + std::string(EUITYPEName(s->UIType));
        }
    return open;
}

void AutoplayBot::CheckBounds() {
    if (!awaitingChain && builtLevel >= 0 && frame - levelSince > kLevelLimit) {
        stuck = "level " + std::to_string(builtLevel + 1) + ": not won in " +
                std::to_string(kLevelLimit / 60) + " s (" + std::to_string(triesOnLevel) + " failed tries)";
        return;
    }
    std::string open = OpenScreens(false);
    if (open != screensOpen) {
        screensOpen = open;
        screensSince = frame;
    } else if (!open.empty() && frame - screensSince > kScreenLimit) {
        stuck = "screen " + open + ": still open after " + std::to_string(kScreenLimit / 60) +
                " s of the bot's presses (" + std::to_string(st.presses) + " presses in all)";
    }
}

void AutoplayBot::OnBuilt() {
    const int level = App_61::gameData ? App_61::gameData->level : 0;
    if (awaitingChain || builtLevel != level) levelSince = frame;
    lastProgress = frame;
    aimPhase = AimPhase::Idle;
    if (awaitingChain) {
        awaitingChain = false;
        triesOnLevel = 0;
        piecesDue = true;
        const auto& d = App_61::gameData;
        char line[256];
        std::snprintf(line, sizeof line, "level %d won (%d of %d), zuanShi %s, jinBi %s, crashes so far %d",
                      builtLevel + 1, st.levelsWon, levelsWanted,
                      d ? WZManage_61::GetDiamondStr(d->zuanShi).c_str() : "0",
                      d ? WZManage_61::GetJinBiStr(d->jinBi).c_str() : "0", st.crashes);
        Note(line);
        if (st.levelsWon >= levelsWanted) {
            finished = true;
            return;
        }
        chainEnded = true;
    } else if (builtLevel == level) {
        ++st.retries;
    }
    builtLevel = level;
}

bool AutoplayBot::BlockingScreenOpen() const {
    UIManager* ui = UIManager::Instance();
    if (!ui) return false;
    for (int l = 0; l < kEUILEVELTYPECount; ++l)
        for (UIBase* s : ui->VisibleList(static_cast<EUILEVELTYPE>(l))) {
            switch (s->UIType) {
                case EUITYPE::MainGamePanel:
                case EUITYPE::UIGameTop_61:
                case EUITYPE::UIEffect_61:
                    continue;
                default:
                    return true;
            }
        }
    return false;
}

// [SECTION] screens

bool AutoplayBot::ActOnScreens() {
    // The guide first: while it runs, every other screen belongs to it.
    if (UIBase* g = OpenScreen(EUITYPE::UIGuide_61)) return OnGuide(g);
    UIManager* ui = UIManager::Instance();
    if (!ui) return false;
    // Presses are dropped while a UI animation runs or the click lock counts down.
    if (Locked()) return BlockingScreenOpen() || OpenScreen(EUITYPE::UILoading_61);
    // The front-most screen first: the layers from the top, each front first.
    for (int l = kEUILEVELTYPECount - 1; l >= 0; --l)
        for (UIBase* s : ui->VisibleList(static_cast<EUILEVELTYPE>(l)))
            if (HandleScreen(s)) return true;
    return false;
}

bool AutoplayBot::HandleScreen(UIBase* s) {
    auto press = [&](std::initializer_list<const char*> names, const char* what) {
        PressFirst(s, names, what);
        // An open screen without a pressable button is animating: wait.
        return true;
    };
    switch (s->UIType) {
        case EUITYPE::MainGamePanel:
        case EUITYPE::UIGameTop_61:
        case EUITYPE::UIEffect_61:
            return false;
        // The consent box comes ticked: leaving it so is the agreement.
        case EUITYPE::UILoading_61:
            return true;
        case EUITYPE::UIAgree_61:
            return press({"btnYes"}, "agree");
        case EUITYPE::UIChooseGame_61:
            return OnChooseGame(s);
        case EUITYPE::UIDiamond_61:
            return press({"btnClaim"}, "welcome pack");
        case EUITYPE::UIEnterID_61:
            return OnEnterId(s);
        case EUITYPE::UIOrderTip_61:
            return press({"btnOk", "btnClose"}, "confirm the order");
        case EUITYPE::UIWithdraw_61:
            return OnWithdraw(s);
        case EUITYPE::UISkinExchange_61:
            return OnSkinExchange(s);
        case EUITYPE::UIMorePieces_61:
            PressFirst(s, {"btnClaim"}, "piece ad", &st.pieceAds);
            return true;
        case EUITYPE::UIDiamondMore_61:
            PressFirst(s, {"btnMore", "btnAdMore"}, "lucky draw", &st.luckyDraws);
            return true;
        case EUITYPE::UIBonus_61:
            return OnBonus(s);
        case EUITYPE::UICongrats_61:
            return press({"btnClaim"}, "chest reward");
        case EUITYPE::UIFiveStar_61:
            return OnFiveStar(s);
        case EUITYPE::UIGift_61:
            return press({"niao"}, "gift bird");
        case EUITYPE::UIGift2_61:
            PressFirst(s, {"btnClaim", "btnAdClaim"}, "gift", &st.gifts);
            return true;
        case EUITYPE::RetryPanel:
            return press({"retryBtn"}, "retry");
        case EUITYPE::SuccessPanel:
            return press({"nextBtn"}, "next");
        case EUITYPE::UISet_61:
            return press({"btnClose"}, "settings");
        case EUITYPE::UIInstructions_61:
        case EUITYPE::UISkinRules_61:
            return press({"btnClose"}, "rules");
        default:
            // A screen this bot does not know: leave it by its close button.
            if (!PressFirst(s, {"btnClose", "btnBack"}, "close"))
                Skip(std::string("screen ") + std::string(EUITYPEName(s->UIType)) + ": no known button");
            return true;
    }
}

bool AutoplayBot::OnGuide(UIBase* s) {
    // Hidden between two steps (alpha 0) while the next target is not there yet.
    if (engine::CanvasGroup::AlphaOf(s->gameObject) < 0.5f) return true;
    if (Locked()) return true;
    if (!gesture.empty()) return true;
    // The frame sits on the one control the guide lets through: a tap on its
    // centre presses that control (or the frame itself, for a plain target).
    GameObject* mask = s->gameObject->FindInChildren("Mask", false);
    if (!mask) mask = s->gameObject->FindInChildren("mask", false);
    if (mask) {
        Tap(mask, "guide");
        return true;
    }
    Skip("guide: no \"Mask\" frame to tap");
    return true;
}

bool AutoplayBot::OnChooseGame(UIBase* s) {
    if (!(s->gameObject->Id() == chooseScreen)) {
        chooseScreen = s->gameObject->Id();
        picksDone.clear();
        picksWanted = 1 + static_cast<int>(rng() % 3);
    }
    std::vector<Button*> slots;
    FindButtons(s->gameObject, "btnGameType", slots);
    if (static_cast<int>(picksDone.size()) < picksWanted && !slots.empty()) {
        int pick = static_cast<int>(rng() % slots.size());
        while (picksDone.count(pick)) pick = (pick + 1) % static_cast<int>(slots.size());
        picksDone.insert(pick);
        // The pick stands once its tap is made; until then the same slot is retried.
        if (!TapButton(slots[pick], "pick a game").tapped) picksDone.erase(pick);
        return true;
    }
    if (Press(s, "btnSunmit", "submit the choice")) return true;
    return true;
}

bool AutoplayBot::OnEnterId(UIBase* s) {
    if (!(s->gameObject->Id() == enterIdScreen)) {
        enterIdScreen = s->gameObject->Id();
        typingFrames = 0;
    }
    auto* field = s->gameObject->GetComponentInChildren<engine::InputField>();
    if (field && field->text().empty()) {
        // Tap into the field, then type. A field that will not take the focus
        // or the typing is a fault of the build: reported as stuck.
        if (!field->isFocused()) {
            if (++typingFrames > 3) {
                if (stuck.empty()) stuck = "player ID: the input field takes no focus from a tap";
                return true;
            }
            Tap(field->gameObject, "player ID field");
            return true;
        }
        Input::FeedText(std::to_string(10000000 + rng() % 90000000));
        cooldown = 2;
        return true;
    }
    if (!field) Skip("player ID: no input field");
    Press(s, "btnSubmit", "submit the player ID");
    return true;
}

bool AutoplayBot::OnBonus(UIBase* s) {
    if (PressFirst(s, {"btnOpen", "btnAdOpen"}, "open a chest", &st.chestsOpened)) return true;
    Press(s, "btnContinue", "leave the chests");
    return true;
}

bool AutoplayBot::OnFiveStar(UIBase* s) {
    if (!(s->gameObject->Id() == fiveStarScreen)) {
        fiveStarScreen = s->gameObject->Id();
        starPressed = false;
    }
    if (!starPressed) {
        std::vector<Button*> stars;
        FindButtons(s->gameObject, "starGray", stars);
        if (!stars.empty()) {
            if (TapButton(stars.back(), "five stars").tapped) {
                starPressed = true;
                ++st.ratings;
            }
            return true;
        }
    }
    PressFirst(s, {"btnEvaluateUs", "btnClose"}, "rating");
    return true;
}

bool AutoplayBot::OnWithdraw(UIBase* s) {
    if (errand == Errand::Order && OrderCount() == ordersAtErrand && WZManage_61::CanRedeemDiamond() &&
        frame - errandStarted < 20 * 60) {
        if (Press(s, "btnChange", "redeem diamonds")) return true;
        Skip("order: no \"btnChange\" on the redeem list");
    }
    if (errand == Errand::Order && OrderCount() > ordersAtErrand) ++st.ordersPlaced;
    if (errand == Errand::Order) errand = Errand::None;
    if (!Press(s, "btnBack", "leave the redeem list")) Skip("redeem list: no \"btnBack\"");
    return true;
}

bool AutoplayBot::OnSkinExchange(UIBase* s) {
    if (errand == Errand::Pieces && frame - errandStarted < 10 * 60) {
        if (auto r = Press(s, "btnClaim", "more pieces")) {
            if (r.tapped) errand = Errand::None;
            return true;
        }
        Skip("piece ad: no ready \"btnClaim\" on the skin page");
    }
    errand = Errand::None;
    if (!Press(s, "btnBack", "leave the skin page")) Skip("skin page: no \"btnBack\"");
    return true;
}

// [SECTION] playing

bool AutoplayBot::StartErrand() {
    UIBase* top = OpenScreen(EUITYPE::UIGameTop_61);
    if (WZManage_61::CanRedeemDiamond()) {
        if (!top) {
            Skip("order: no top bar to reach the redeem list");
        } else if (auto r = PressFirst(top, {"btnZhuanShi", "zuanShi", "jinbi"}, "redeem list")) {
            if (r.tapped) {
                errand = Errand::Order;
                ordersAtErrand = OrderCount();
                errandStarted = frame;
            }
            return true;
        } else {
            Skip("order: no balance button on the top bar");
        }
    }
    if (piecesDue) {
        if (!PieceAdReady()) {
            piecesDue = false;
            return false;
        }
        if (!top) {
            piecesDue = false;
            Skip("piece ad: no top bar to reach the skin page");
        } else if (auto r = Press(top, "btnRedeem", "skin page")) {
            if (r.tapped) {
                piecesDue = false;
                errand = Errand::Pieces;
                errandStarted = frame;
            }
            return true;
        } else {
            piecesDue = false;
            Skip("piece ad: no \"btnRedeem\" on the top bar");
        }
    }
    return false;
}

void AutoplayBot::EnterGameWithoutLoadingScreen() {
    // What the loading screen's enter step does, for a build without it.
    enteredDirectly = true;
    Skip("loading screen: the game is entered directly");
    if (App_61::gameData) App_61::gameData->hasAgree = true;
    if (MainManager* mm = MainManager::Instance())
        mm->CreateLevel(App_61::gameData ? App_61::gameData->level : 0);
    if (UIManager* ui = UIManager::Instance()) {
        ui->OpenUI(EUITYPE::MainGamePanel);
        if (LevelHooks::wzIsOpen()) ui->OpenUI(EUITYPE::UIGameTop_61);
    }
    lastProgress = frame;
}

bool AutoplayBot::ResumeIfLeftPaused() {
    // A screen that pauses the game and has closed without resuming it (the
    // game choice never resumes; the guide, which would, may be missing).
    if (MainManager::GameState != GameState::Pause) {
        pausedSince = -1;
        resumeTried = false;
        return false;
    }
    if (pausedSince < 0) pausedSince = frame;
    if (frame - pausedSince < 120) return true;
    UIBase* hud = OpenScreen(EUITYPE::MainGamePanel);
    if (!resumeTried && hud && FirstPressable(hud, "btn_Set")) {
        // The settings pop-up resumes the game when it closes, as for a player.
        resumeTried = true;
        Press(hud, "btn_Set", "settings");
        return true;
    }
    Skip("resume: the game stayed paused with no screen open; set to Start");
    MainManager::GameState = GameState::Start;
    pausedSince = -1;
    return true;
}

bool AutoplayBot::ReadyToPlay() const {
    MainManager* mm = MainManager::Instance();
    return mm && mm->_currentLevelObj.Get() && MainManager::GameState == GameState::Start &&
           !BlockingScreenOpen() && OpenScreen(EUITYPE::MainGamePanel) && !Locked();
}

void AutoplayBot::ActInGame() {
    MainManager* mm = MainManager::Instance();
    GameObject* lv = mm ? mm->_currentLevelObj.Get() : nullptr;
    if (!lv) {
        if (!enteredDirectly && frame > 40 * 60 && !OpenScreen(EUITYPE::UILoading_61))
            EnterGameWithoutLoadingScreen();
        return;
    }
    if (BlockingScreenOpen()) return;
    if (ResumeIfLeftPaused()) return;
    if (MainManager::GameState != GameState::Start || framesSinceBuild < kLevelSettle) return;
    if (!playLevels) {
        lastProgress = frame;
        return;
    }
    if (errand != Errand::None) {
        if (frame - errandStarted > 60) errand = Errand::None;  // its screen never came
        return;
    }
    if (StartErrand()) return;
    Aim();
}

void AutoplayBot::Aim() {
    const int level = App_61::gameData ? App_61::gameData->level : 0;
    const int earliest = framesSinceBuild + 2;
    std::optional<AutoplayAimer::Aim> aim = aimer.Ask(level, earliest, triesOnLevel % 6, buildPhase);
    if (!aim && triesOnLevel % 6 != 0) aim = aimer.Ask(level, earliest, 0, buildPhase);
    if (!aim && framesSinceBuild > kLevelSettle) {
        // The level's winning moments are behind it (some come only once, just
        // after the build): start it again, as a player would, and aim afresh
        // from the settle frame.
        Note("level " + std::to_string(level + 1) + ": no winning moment left from frame " +
             std::to_string(framesSinceBuild) + "; F5");
        Input::FeedKey(engine::Key::F5);
        cooldown = 2;
        lastProgress = frame;
        return;
    }
    if (!aim) {
        Skip("aim: no winning aim found for some level; the centre line is tried");
        aim = AutoplayAimer::Aim{0, earliest, 0, 0};
    }
    st.aimPlays += aim->plays;
    auto pixel = FingerPixel(aim->fingerX);
    if (!pixel) {
        Skip("aim: no free spot for the finger");
        return;
    }
    fingerPixel = *pixel;
    releaseFrame = aim->releaseFrame;
    if (trace) {
        char line[160];
        std::snprintf(line, sizeof line,
                      "aim level %d: finger x %.0f (pixel %.0f), release in frame %d (now %d), %d plays",
                      level + 1, aim->fingerX, pixel->x, releaseFrame, framesSinceBuild, aim->plays);
        Note(line);
    }
    aimPhase = AimPhase::Holding;
    lastProgress = frame;
}
