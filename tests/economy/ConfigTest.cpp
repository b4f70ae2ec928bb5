// The configuration documents: the shipped ones meet every rule; broken ones
// are reported with the rule and the key, and keep the reward features off.

#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "EconomyFixture.h"
#include "economy/ConfigCheck.h"
#include "economy/DebugConfig.h"

namespace {

using Config = EconomyFixture;
using json = nlohmann::ordered_json;

// A file that cannot be opened gives an empty string and no error, so callers have to notice that
// themselves.
std::string ReadShipped(const char* name) {
    std::ifstream in(std::string(SLOTDRIFT_SOURCE_DIR) + "/content/StreamingAssets/" + name);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST_F(Config, ShippedDocumentMeetsEveryRule) {
    std::string text = ReadShipped("myUISJson.json");
    ASSERT_FALSE(text.empty());
    // Parsed into local objects first, leaving the tables in MyUIJson untouched until the very
    // end, where the same text goes through the real loader.
    UIConfigData config;
    std::vector<ConfigProblem> problems;
    ASSERT_TRUE(UIConfigData::Parse(text, config, problems)) << problems.front().Text();
    // Adds one failure for each problem, so a single run lists everything that is wrong with the
    // document.
    for (const auto& p : ConfigCheck::Check(config)) ADD_FAILURE() << p.Text();

    // Six games with distinct priorities, five items each in grades S, A and B.
    ASSERT_EQ(config.SkinExchange.size(), 6u);
    EXPECT_EQ(config.SkinExchangeKeyList, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // Both maps are needed: the set shows which grades occur but folds repeats together, while the
    // count makes sure there are five items.
    std::map<int, std::set<std::string>> grades;
    std::map<int, int> count;
    for (const auto& [title, item] : config.SkinExchangeChild) {
        ++count[item.type];
        grades[item.type].insert(item.grade);
        EXPECT_FALSE(item.content.empty()) << title;
        EXPECT_TRUE(config.language.contains(title)) << title;
        // An item's content is itself a key of the language table, like its title, so a text
        // changed in one place must change in the other.
        EXPECT_TRUE(config.language.contains(item.content)) << item.content;
    }
    for (const auto& [id, game] : config.SkinExchange) {
        // Indexing with [] creates a 0 for a game that has no items, which then fails as 0 against
        // 5.
        EXPECT_EQ(count[id], 5) << id;
        EXPECT_EQ(grades[id], (std::set<std::string>{"S", "A", "B"})) << id;
        EXPECT_TRUE(config.language.contains(game.CNName)) << game.CNName;
        for (const std::string* picture :
             {&game.img, &game.btnImgS, &game.btnImgB, &game.chooseGameImg, &game.moneyImgS,
              &game.moneyImgBig, &game.tiXianIcon, &game.tiXianIconB})
            EXPECT_FALSE(picture->empty()) << id;
        EXPECT_GT(game.duiRat, 0);
    }
    // The shipped lists must equal the built-in defaults, so a document that leaves them out
    // behaves the same.
    EXPECT_EQ(config.SkinExchangeChildKeyList, UIConfigData::DefaultItemTitles());
    EXPECT_EQ(config.SkinWeightKeyList, UIConfigData().SkinWeightKeyList);
    EXPECT_GE(config.queue.size(), 30u);
    // Every text the rules and screens build is in the table, with all 16 columns.
    for (const char* key :
         {"DIAMONDS", "You need to complete Lv.300", "YOU MUST WATCH 50 VIDEOS TO ACTIVATE ORDER.",
          "Your current queue position is:  <color=#00AB02>9980</color>",
          "Not enough diamonds to redeem this pack, please check your balance.",
          "Not enough coins to exchange the diamonds.", "Please enter your Player ID", "Enter redeem page",
          "You can also exchange gold coins for diamonds."}) {
        // The lookup is by the exact text, colour tags and the sample number 9980 included.
        // Rewording one of these strings means changing its row in the table as well.
        const language* row = config.language.get(key);
        ASSERT_NE(row, nullptr) << key;
        for (auto column : language::kColumns) EXPECT_FALSE(row->Column(column)->empty()) << key;
    }
    EXPECT_EQ(config.languageKeyList.size(), config.language.size());

    EXPECT_TRUE(MyUIJson::LoadFromText(text));
}

TEST_F(Config, ShippedDebugConfigHasEveryDebugSwitchOff) {
    std::string text = ReadShipped("DebugConfig.json");
    DebugConfig c = DebugConfig::FromText(text, "DebugConfig.json");
    EXPECT_FALSE(c.isWzForceOpen || c.isRateForceOpen || c.isTestForceBtn);
    // Exactly three members, so a switch added to the shipped file fails here until this test
    // covers it too.
    EXPECT_EQ(json::parse(text).size(), 3u);
}

// One way to spoil the small document: edit makes the change, while rule and key are what the
// check must then report. The key is a path into the document, with list positions counted from 0.
struct Broken {
    const char* what;
    std::function<void(json&)> edit;
    const char* rule;
    const char* key;
};

TEST_F(Config, BrokenDocumentsNameTheRuleAndKeyAndKeepTheFeaturesOff) {
    const Broken cases[] = {
        {"key list names an unknown game",
         [](json& d) {
             // There is no game 7 in the small document; it sits third in the list, hence position
             // 2 in the expected key.
             d["SkinExchangeKeyList"] = {1, 2, 7};
         },
         ConfigRule::GameListed, "SkinExchangeKeyList/2"},
        {"game without items",
         [](json& d) {
             // Both items of game 3 have to go, since one left over would still satisfy the rule.
             d["SkinExchangeChild"].erase("Three A");
             d["SkinExchangeChild"].erase("Three B");
         },
         ConfigRule::GameHasItems, "SkinExchange/3"},
        {"unknown grade", [](json& d) { d["SkinExchangeChild"]["One A"]["grade"] = "C"; },
         ConfigRule::ItemGrade, "SkinExchangeChild/One A"},
        {"grade without production row", [](json& d) { d["SkinProductionWeight"].erase("B"); },
         ConfigRule::ItemGrade, "SkinExchangeChild/One B"},
        {"listed weight key without a row", [](json& d) { d["SkinWeight"].erase("0.7,0.8"); },
         ConfigRule::WeightKeyListed, "SkinWeightKeyList/2 \"0.7,0.8\""},
        {"weight keys leave a gap",
         [](json& d) {
             // Nothing covers 0.6 to 0.7. The problem is reported on the key after the gap, not on
             // the one before it.
             d["SkinWeightKeyList"] = {"0,0.6", "0.7,0.8", "0.8,0.9", "0.9,0.95", "0.95,0.999", "0.999,1"};
         },
         ConfigRule::WeightKeysCover, "SkinWeightKeyList \"0.7,0.8\""},
        {"weight keys end below 1",
         [](json& d) {
             // The keys join up but stop at 0.7. No single key is at fault, so the expected path
             // is that of the list alone.
             d["SkinWeightKeyList"] = {"0,0.6", "0.6,0.7"};
         },
         ConfigRule::WeightKeysCover, "SkinWeightKeyList"},
        {"weight key not a range", [](json& d) { d["SkinWeightKeyList"][0] = "low"; },
         ConfigRule::WeightKeyForm, "SkinWeightKeyList/0 \"low\""},
        {"weight list longer than a game",
         [](json& d) {
             d["SkinWeight"]["0.6,0.7"]["arr2_int"] = {1, 1, 1};
         },
         ConfigRule::WeightListLength, "SkinWeight/0.6,0.7/arr2_int"},
        {"bounds do not fit the rows", [](json& d) { d["SkinProductionWeight"]["A"]["arrRang"] = "0,40"; },
         ConfigRule::ProductionShape, "SkinProductionWeight/A/arrRang"},
        {"row weights do not fit the amounts",
         [](json& d) { d["SkinProductionWeight"]["B"]["arr_string"] = {"3"}; }, ConfigRule::ProductionShape,
         "SkinProductionWeight/B/arr_string/0"},
        {"amounts not numbers", [](json& d) { d["SkinProductionWeight"]["S"]["arrProduce"] = "0.1,lots"; },
         ConfigRule::ProductionNumbers, "SkinProductionWeight/S/arrProduce"},
        {"locale comma in a number", [](json& d) { d["SkinProductionWeight"]["S"]["arr_string"] = {"0;5"}; },
         ConfigRule::ProductionNumbers, "SkinProductionWeight/S/arr_string/0"},
        {"game id differs from its key", [](json& d) { d["SkinExchange"]["2"]["id"] = 5; },
         ConfigRule::KeyEqualsId, "SkinExchange/2"},
        {"item title differs from its key", [](json& d) { d["SkinExchangeChild"]["Two S"]["title"] = "Two"; },
         ConfigRule::KeyEqualsId, "SkinExchangeChild/Two S"},
        {"member of the wrong type", [](json& d) { d["SkinExchange"]["1"]["duiRat"] = "500"; },
         ConfigRule::MemberType, "SkinExchange/1/duiRat"},
        {"int table with a text key",
         [](json& d) {
             d["queue"]["tomorrow"] = {{"day", 2}, {"queue1", 5}};
         },
         ConfigRule::MapKey, "queue/tomorrow"},
        {"table that is not an object", [](json& d) { d["SkinWeight"] = json::array(); },
         ConfigRule::MemberType, "SkinWeight"},
        {"a negative weight",
         [](json& d) {
             // A negative weight is reported with its own position, here 1.
             d["SkinWeight"]["0.6,0.7"]["arr_int"] = {2, -1};
         },
         ConfigRule::WeightsDraw, "SkinWeight/0.6,0.7/arr_int/1"},
        {"weights that are all zero",
         [](json& d) {
             // With a total of 0 there is nothing to draw from. That is a fault of the list as a
             // whole, so the path has no position, unlike the negative weight above.
             d["SkinWeight"]["0.6,0.7"]["arr_int"] = {0, 0};
         },
         ConfigRule::WeightsDraw, "SkinWeight/0.6,0.7/arr_int"},
        {"a production row of zero weights",
         [](json& d) { d["SkinProductionWeight"]["B"]["arr_string"][0] = "0,0"; }, ConfigRule::WeightsDraw,
         "SkinProductionWeight/B/arr_string/0"},
        {"a game that pays nothing", [](json& d) { d["SkinExchange"]["2"]["duiRat"] = 0; },
         ConfigRule::GamePays, "SkinExchange/2/duiRat"},
    };
    // Both switches are turned on so that the document alone decides. Otherwise the features could
    // be off for another reason and the checks below would pass without proving anything; the
    // sound document at the end shows that they do open.
    SdkAb::_allowGameFun = true;
    WZManage_61::isForecOpen = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Parsed anew for each case, so that one edit never carries over into the next.
        json doc = json::parse(kSmallConfig);
        c.edit(doc);
        // Without this, a line logged for an earlier case could satisfy the checks of this one.
        log.Clear();
        EXPECT_FALSE(MyUIJson::LoadFromText(doc.dump(), "broken.json"));
        bool found = false;
        // Searches all the problems, not just the first, because one edit may break more than one
        // rule.
        for (const auto& p : MyUIJson::problems) found = found || (p.rule == c.rule && p.key == c.key);
        // The list may be empty when the check missed the fault, so front() is called only after
        // testing for that.
        EXPECT_TRUE(found) << (MyUIJson::problems.empty() ? "no problem" : MyUIJson::problems.front().Text());
        // The log line must carry the file name, the rule and the key together, so that someone
        // with only the log can find the spot.
        EXPECT_TRUE(
            log.Contains(std::string("broken.json: rule \"") + c.rule + "\" broken by \"" + c.key + "\""));
        EXPECT_TRUE(log.Has("broken.json: the reward features stay off for this run"));
        EXPECT_FALSE(WZManage_61::wzIsOpen());
    }
    // The same switches with a sound document: on.
    LoadConfig(kSmallConfig);
    EXPECT_TRUE(WZManage_61::wzIsOpen());
}

TEST_F(Config, MissingOrUnreadableDocumentLeavesNoTablesAndTheFeaturesOff) {
    SdkAb::_allowGameFun = true;
    // The content root outlives this test, which is why the last line sets it back for the tests
    // that follow.
    engine::Paths::SetContentRoot(dir);  // no StreamingAssets here
    MyUIJson::Init();
    EXPECT_TRUE(log.Has("error : " + MyUIJson::GetFilePathOfStreamingAssetsPath("myUISJson.json")));
    EXPECT_FALSE(WZManage_61::wzIsOpen());
    EXPECT_TRUE(MyUIJson::config.SkinExchange.empty());

    // 1e400: a number no double holds fails the parse with another exception type.
    for (const char* text : {"{\"SkinExchange\": {", "[1, 2]", "nonsense", "{\"queue\": 1e400}"}) {
        EXPECT_FALSE(MyUIJson::LoadFromText(text, "bad.json")) << text;
        // Whatever makes the text unreadable, be it a cut-off object, a list at the top level,
        // plain words or too large a number, it is reported under this one rule and the tables
        // stay empty.
        EXPECT_EQ(MyUIJson::problems.front().rule, ConfigRule::Readable);
        EXPECT_TRUE(MyUIJson::config.SkinExchange.empty());
    }
    // With no tables every rule still answers without a crash.
    WZManage_61::Init();
    // Selected ids that no table knows, so the lookup below has something to miss. It must come
    // back empty instead of failing.
    data().arrSelectSkinId = {1, 2, 3};
    EXPECT_TRUE(WZManage_61::GetArrSkinId().empty());
    EXPECT_EQ(WZManage_61::GetSkinWeightKey(), "0,0.6");  // the default key list
    EXPECT_EQ(WZManage_61::GetQueue(engine->wallClock.Now().ToOADate(), 1), 1);
    // These two calls have no result to check; they pass by returning.
    WZManage_61::GetTest();
    WZManage_61::CreatorInitSelect();
    engine::Paths::SetContentRoot(SLOTDRIFT_CONTENT_DIR);
}

TEST_F(Config, DocumentOrderDefaultsAndTextKeys) {
    json doc = json::parse(kSmallConfig);
    // Leaving the list out is allowed, and the default of 7 keys takes its place.
    doc.erase("SkinWeightKeyList");
    // Deliberately unsorted: the front must still be 3 after loading, so the list's own order is
    // kept.
    doc["SkinExchangeKeyList"] = {3, 1, 2};
    // Added last, so it has to come out last in game 1's titles below. That order depends on
    // ordered_json; the plain json type would sort the keys when the document is dumped.
    doc["SkinExchangeChild"]["Zeta"] = {{"title", "Zeta"}, {"type", 1}, {"grade", "B"}};
    // A member the loader does not know must not make the load fail.
    doc["unknownMember"] = 5;
    ASSERT_TRUE(MyUIJson::LoadFromText(doc.dump()));
    const UIConfigData& c = MyUIJson::config;
    EXPECT_EQ(c.SkinWeightKeyList.size(), 7u);
    EXPECT_EQ(c.SkinExchangeKeyList.front(), 3);
    ASSERT_NE(c.SkinExchange.get(2), nullptr);
    EXPECT_EQ(c.SkinExchange.get(2)->CNName, "Game Two");
    EXPECT_EQ(c.language.get("DIAMONDS")->Spanish, "DIAMANTES");
    // A column missing from a language row reads as empty text and is no error.
    EXPECT_EQ(c.language.get("DIAMONDS")->Hindi, "");
    WZManage_61::Init();
    // One S comes before One A, which shows that the titles follow the document and are not sorted
    // by name.
    EXPECT_EQ(*WZManage_61::dicGTypeSkin.get(1),
              (std::vector<std::string>{"One S", "One A", "One B", "Zeta"}));
    EXPECT_EQ(*WZManage_61::dicGradSkinMax.get("A"), 75.0f);
    WZManage_61::Init();  // a second run rebuilds rather than doubles
    EXPECT_EQ(WZManage_61::dicGTypeSkin.get(1)->size(), 4u);
}

TEST_F(Config, DebugSwitches) {
    // The expected state of the three switches for one text. A null error means that the log is
    // not checked, not that it has to be empty.
    struct Case {
        const char* text;
        bool wz, rate, test;
        const char* error;
    };
    // A switch with the wrong type is ignored alone: "yes" leaves isRateForceOpen off while
    // isWzForceOpen next to it still turns on. Text that is no JSON at all leaves all three off.
    const Case cases[] = {
        {"{}", false, false, false, nullptr},
        {R"({"isWzForceOpen": true, "isTestForceBtn": true})", true, false, true, nullptr},
        {R"({"isRateForceOpen": "yes", "isWzForceOpen": true})", true, false, false,
         "d.json: member isRateForceOpen is not true or false; it stays off"},
        {"not json", false, false, false, "d.json: not a JSON object; debug switches stay off"},
        {"", false, false, false, nullptr},
    };
    for (const auto& c : cases) {
        log.Clear();
        DebugConfig d = DebugConfig::FromText(c.text, "d.json");
        EXPECT_EQ(d.isWzForceOpen, c.wz) << c.text;
        EXPECT_EQ(d.isRateForceOpen, c.rate) << c.text;
        EXPECT_EQ(d.isTestForceBtn, c.test) << c.text;
        if (c.error) {
            EXPECT_TRUE(log.Has(c.error)) << c.text;
        }
    }
    engine::Paths::SetContentRoot(dir);
    // Set to true beforehand, so that finding it false afterwards proves that a missing file
    // resets the switches and does not just leave them as they were.
    WZManage_61::debugConfig.isWzForceOpen = true;
    WZManage_61::InitDebugConfig();
    EXPECT_TRUE(log.Has("error : " + WZManage_61::GetFilePathOfStreamingAssetsPath("DebugConfig.json")));
    EXPECT_FALSE(WZManage_61::debugConfig.isWzForceOpen);
    // Puts the shared content root back for later tests.
    engine::Paths::SetContentRoot(SLOTDRIFT_CONTENT_DIR);
}

}  // namespace
