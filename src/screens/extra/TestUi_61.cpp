/*
 * Runs a panel whose rows are built from the names in config. A row press enters MyClick, which
 * reads the number beside the button, stores it in configDic, redraws the button and passes name
 * and number to Run, where the matching action is carried out; the panel body is then toggled.
 * Language changes come by two ways, the btnLanguage button and the dropdown's TexLanguage
 * message, and both end in Localization::SetLanguage and ShowLanguage. BuildRows and Run depend on
 * the same name strings, so a name changed in config has to change in Run too.
 */
#include "screens/extra/TestUi_61.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "economy/DiamondSimulation.h"
#include "economy/WZManage_61.h"
#include "engine/canvas/InputField.h"
#include "engine/core/NumberText.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateContext.h"
#include "gameplay/MainManager.h"
#include "localization/Localization.h"
#include "ui/UIEffect_61.h"
#include "ui/UIManager.h"

using namespace engine;

namespace {
// Gives the position of the first match, or -1 when the value is absent. Both callers turn -1 into
// index 0.
int IndexOf(const std::vector<std::string>& list, const std::string& value) {
    auto it = std::find(list.begin(), list.end(), value);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}
void Open(EUITYPE type) {
    if (UIManager* ui = UIManager::Instance()) ui->OpenUI(type);
}
}  // namespace

void TestUi_61::Start() {
    BaseUI_61::Start();
    // Decided on the first frame: the scene root reads the debug switches
    // while the scene wakes, in no fixed order with this object.
    gameObject->SetActive(WZManage_61::debugConfig.isTestForceBtn);
}

void TestUi_61::OnEnable() {
    BaseUI_61::OnEnable();
    // A language code saved in the preferences wins over the current one, which serves when
    // nothing is saved.
    std::string code = PlayerPrefs::GetString(Localization::kPrefKey, "");
    if (code.empty()) code = Localization::curLanguage;
    ShowLanguage(code);
    if (Dropdown* d = chooseLanguage.Get()) {
        // The panel can be enabled more than once, so the old options go before the list is added
        // again.
        d->ClearOptions();
        d->AddOptions(arrLanStr);
        // An unlisted code gives -1, which max raises to 0, so the list then stands on "en".
        d->SetValueWithoutNotify(std::max(0, IndexOf(arrLanStr, code)));
        d->RefreshShownValue();
    }
    BuildRows();
}

void TestUi_61::ShowLanguage(const std::string& code) {
    if (language) language->SetText("multi-" + code);
}

void TestUi_61::BuildRows() {
    Transform* rows = parent.Get();
    if (!rows || rows->childCount() == 0) {
        Log::Error("TestUi_61: the row holder is missing or has no model row");
        return;
    }
    // Row k is always child k of the holder. With the model row alone, k = 0 reuses it and k = 1
    // to 14 each add a row; when the panel is enabled again all 15 exist and none is added.
    for (size_t k = 0; k < config.size(); ++k) {
        if (rows->childCount() <= static_cast<int>(k) && !Resources::Instantiate(rowTemplate, rows)) return;
        Transform* row = rows->GetChild(static_cast<int>(k));
        row->gameObject->name = "Row" + std::to_string(k);  // one path per row
        if (GameObject* label = row->gameObject->FindChild("Label"))
            if (auto* text = label->GetComponent<Text>()) text->SetText(config[k]);
        // Child 0 is taken as the button, so a row without children gets no button name or text.
        if (row->childCount() == 0) continue;
        GameObject* button = row->GetChild(0)->gameObject;
        // The button carries the config text as its name, the same text Run compares with and
        // configDic uses as its key.
        button->name = config[k];
        RefreshText(config[k], button);
    }
}

void TestUi_61::RefreshText(const std::string& btnTag, GameObject* obj) {
    auto it = configDic.find(btnTag);
    // A name has no entry until its button is first pressed, so until then the button keeps its
    // existing text. Afterwards it reads name, colon, last number.
    if (it == configDic.end() || !obj) return;
    if (auto* label = obj->GetComponentInChildren<Text>(true))
        label->SetText(btnTag + ":" + DefaultText(it->second));
}

float TestUi_61::ReadNumber(const std::string& text, const std::string& row) {
    const size_t first = text.find_first_not_of(" \t");
    // Text of nothing but spaces and tabs counts as empty: 0, with no error logged.
    if (first == std::string::npos) return 0;
    // For " 12 " the first kept character is at 1 and the last at 2, so the length is 2 - 1 + 1 =
    // 2 and "12" remains.
    const std::string trimmed = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(trimmed.c_str(), &end);
    // The whole text must be used up: "12a" stops at the "a" and is refused. ERANGE catches values
    // such as 1e999, and isfinite catches "inf" and "nan", which strtod accepts.
    if (end != trimmed.c_str() + trimmed.size() || errno == ERANGE || !std::isfinite(v)) {
        Log::Error("TestUi_61: " + row + ": input string \"" + text + "\" was not in a correct format.");
        return 0;
    }
    return static_cast<float>(v);
}

void TestUi_61::Toggle() {
    if (GameObject* body = content.Get()) body->SetActive(!body->activeSelf());
}

void TestUi_61::MyClick(const std::string& btnTag, GameObject* obj) {
    // These two buttons show or hide the body and must return here, before the row handling below,
    // which would toggle it again.
    if (btnTag == "close" || btnTag == "btnTest") {
        Toggle();
        return;
    }
    if (btnTag == "btnLanguage") {
        const int at = IndexOf(arrLanStr, Localization::curLanguage);
        // Steps to the next language and wraps: "fil" at 14 gives 15 % 15 = 0, which is "en". A
        // current language not in the list gives -1 + 1 = 0, also "en".
        const std::string& next = arrLanStr[static_cast<size_t>(at + 1) % arrLanStr.size()];
        Localization::SetLanguage(next);
        ShowLanguage(next);
        return;
    }
    // Other tags are treated as row presses. The input is searched for under the button's parent;
    // when there is none, the empty string yields 0.
    GameObject* row = obj ? obj->Parent() : nullptr;
    InputField* input = row ? row->GetComponentInChildren<InputField>(true) : nullptr;
    const float v = ReadNumber(input ? input->text() : std::string(), btnTag);
    // The number is stored before the redraw, because RefreshText takes it from configDic.
    configDic[btnTag] = v;
    RefreshText(btnTag, obj);
    Run(btnTag, v);
    Toggle();
}

void TestUi_61::Run(const std::string& name, float v) {
    GameData& data = WZManage_61::Data();
    UIManager* ui = UIManager::Instance();
    if (name == "钻石抽奖") {
        // This screen is given an empty Action as its parameter, so the plain Open helper does not
        // serve here.
        if (ui) ui->OpenUI(EUITYPE::UIDiamondMore_61, Params::Of(Action()));
    } else if (name == "宝箱") {
        Open(EUITYPE::UIBonus_61);
    } else if (name == "宝箱打开的奖励") {
        Open(EUITYPE::UICongrats_61);
    } else if (name == "选择游戏") {
        Open(EUITYPE::UIChooseGame_61);
    } else if (name == "大礼包") {
        Open(EUITYPE::UIDiamond_61);
    } else if (name == "获取皮肤测试*10") {
        WZManage_61::GetTest();
    } else if (name == "礼包飞行") {
        Open(EUITYPE::UIGift_61);
    } else if (name == "添加钻石") {
        if (auto* fx = ui ? ui->GetCom<UIEffect_61>(EUITYPE::UIEffect_61) : nullptr)
            // From the middle of the screen: the effect layer fills it, so its
            // centre is the screen's (the world origin is the bottom-left corner).
            fx->AddZuanShiEffect(fx->transform()->position(), v, {}, false);
        WZManage_61::RefreshAllDiamondStr();
    } else if (name == "新手引导") {
        // Cleared before the screen opens, so the guide starts with hasGuide at 0.
        data.hasGuide = 0;
        Open(EUITYPE::UIGuide_61);
    } else if (name == "添加金币") {
        // The number is added as entered: an empty input adds 0 and a negative one subtracts.
        data.jinBi += v;
        WZManage_61::RefreshAllDiamondStr();
    } else if (name == "选关") {
        // Level numbers start at 1; anything lower would store a negative level.
        if (v < 1) {
            Log::Error("TestUi_61: 选关 needs a level number of 1 or more, not " + DefaultText(v));
            return;
        }
        // Stored levels count from 0: entering 5 stores 4 and creates level 4.
        data.level = static_cast<int>(v - 1);
        if (MainManager* mm = MainManager::Instance()) mm->CreateLevel(data.level);
    } else if (name == "网赚开关") {
        // Inverts the forced value if one is set, otherwise the present state. The first press
        // therefore forces the opposite of what wzIsOpen reports, and later presses flip that
        // forced value.
        const bool forced = WZManage_61::isForecOpen ? !*WZManage_61::isForecOpen : !WZManage_61::wzIsOpen();
        WZManage_61::isForecOpen = forced;  // the level flow's forced switch too
        WZManage_61::RefreshWZIsOpen();
    } else if (name == "同意协议界面") {
        Open(EUITYPE::UIAgree_61);
    } else if (name == "五星好评") {
        Open(EUITYPE::UIFiveStar_61);
    } else if (name == "数值测试") {
        TestGetDiam();
    } else {
        BaseUI_61::MyClick(name, nullptr);
    }
}

void TestUi_61::TexLanguage() {
    if (!chooseLanguage) return;
    // The clamp keeps the dropdown's value within arrLanStr, from 0 to 14, before it is used as an
    // index.
    const int at = std::clamp(chooseLanguage->value(), 0, static_cast<int>(arrLanStr.size()) - 1);
    const std::string& code = arrLanStr[static_cast<size_t>(at)];
    Localization::SetLanguage(code);
    Log::Warning("multi-" + code);
    ShowLanguage(code);
}

float TestUi_61::ChouJiang() {
    const float m = DiamondSimulation::ChouJiang(true);
    // The comparison is exact, so a draw has to equal one of the M_config values to be found: 2.5
    // sets toIndex to 3. With no match toIndex keeps its earlier value.
    for (size_t i = 0; i < M_config.size(); ++i)
        if (M_config[i] == m) toIndex = static_cast<int>(i);
    return m;
}

void TestUi_61::TestGetDiam() {
    if (txt_diamInfo) txt_diamInfo->SetText("");
    // Marks from an earlier run are deleted first, since the loop below writes marks just for the
    // thresholds this run reached.
    for (const std::string& key : str) PlayerPrefs::DeleteKey(key);
    const DiamondSimulation::Result result = DiamondSimulation::Run(300, true);
    std::string info;
    for (const auto& reached : result.reached) {
        PlayerPrefs::SetFloat(reached.threshold, 1.0f);
        info += reached.threshold + "---" + std::to_string(reached.level);
        // "10000" is the last threshold in str, so its line ends the text without a line break.
        if (reached.threshold != "10000") info += "\n";
    }
    if (txt_diamInfo) txt_diamInfo->SetText(info);
    WZManage_61::RefreshAllDiamondStr();
    // The result stays on screen for 20 seconds and is then blanked.
    SetDelay(
        [this] {
            if (txt_diamInfo) txt_diamInfo->SetText("");
        },
        20.0f);
}

bool TestUi_61::OnUIMessage(const UIMessage& message) {
    // Returning true reports the message as handled; other methods are left to the base class.
    if (message.method == "TexLanguage") {
        TexLanguage();
        return true;
    }
    return BaseUI_61::OnUIMessage(message);
}

void TestUi_61::Deserialize(const nlohmann::json& f, TemplateContext& ctx) {
    BaseUI_61::Deserialize(f, ctx);
    content = ctx.ResolveObject(f, "content");
    parent = ctx.ResolveComponent<Transform>(f, "parent");
    language = ctx.ResolveComponent<Text>(f, "language");
    chooseLanguage = ctx.ResolveComponent<Dropdown>(f, "chooseLanguage");
    txt_diamInfo = ctx.ResolveComponent<Text>(f, "txt_diamInfo");
    // The current value is passed along as the default.
    rowTemplate = ctx.String(f, "rowTemplate", rowTemplate);
}
