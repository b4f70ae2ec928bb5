#pragma once
// The developers' and testers' panel. It sits in the scene (it is not a
// managed screen) and exists only while "isTestForceBtn" of DebugConfig.json
// is on. It switches the language, opens any reward screen, adds currency,
// jumps to a level, restarts the guide, forces the reward features on or off
// and runs the numbers test (after how many levels the diamond balance reaches
// the redeem threshold).
//   { "type": "TestUi_61", "content": "@Content", "parent": "@Content/Rows",
//     "language": "@Content/Language/Text", "chooseLanguage": "@Content/chooseLanguage",
//     "txt_diamInfo": "@Content/Info", "rowTemplate": "UIPrefabs/Debug/TestUiRow" }
// A row has a label ("Label"), an input field and, as child 0, its button.
// Each button press reads its row's number (empty: 0) and remembers it.

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/canvas/Dropdown.h"
#include "engine/canvas/Text.h"
#include "ui/BaseUI_61.h"

class TestUi_61 : public BaseUI_61 {
public:
    engine::Ref<engine::GameObject> content;  // the body, shown and hidden by the toggle buttons
    engine::Ref<engine::Transform> parent;    // holder of the rows; child 0 is the model row
    engine::Ref<engine::Text> language;
    engine::Ref<engine::Dropdown> chooseLanguage;
    engine::Ref<engine::Text> txt_diamInfo;
    std::string rowTemplate = "UIPrefabs/Debug/TestUiRow";  // further rows are made from it

    static inline const std::vector<std::string> config = {
        "钻石抽奖",     "宝箱",     "宝箱打开的奖励", "选择游戏", "大礼包", "获取皮肤测试*10",
        "礼包飞行",     "添加钻石", "新手引导",       "添加金币", "选关",   "网赚开关",
        "同意协议界面", "五星好评", "数值测试"};
    static inline const std::vector<std::string> arrLanStr = {"en", "es", "pt", "ms", "in", "th", "ru", "vi",
                                                              "fr", "de", "ja", "ko", "tr", "ar", "fil"};
    std::map<std::string, float> configDic;  // button name → the last number entered in its row
    std::array<float, 9> ratConfig = {2, 4, 6, 6, 8, 3, 1, 0, 0};
    std::array<float, 9> M_config = {1.1f, 1.5f, 2, 2.5f, 3, 4, 5, 7, 10};
    int toIndex = 0;  // index of the last lucky draw
    static inline const std::vector<std::string> str = {"9000",   "9900",    "9990", "9999",
                                                        "9999.9", "9999.99", "10000"};

    void Start() override;
    void OnEnable() override;
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;
    void TexLanguage();
    void RefreshText(const std::string& btnTag, engine::GameObject* obj);
    void TestGetDiam();
    float ChouJiang();

    // The number a row's input holds: 0 when empty; 0 and a logged error when
    // the text is not a number.
    static float ReadNumber(const std::string& text, const std::string& row);

    bool OnUIMessage(const engine::UIMessage& message) override;
    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;

private:
    void ShowLanguage(const std::string& code);
    void BuildRows();
    void Toggle();
    void Run(const std::string& name, float v);
};
