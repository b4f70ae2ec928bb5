#include <gtest/gtest.h>

#include "app/GameDataDocument.h"
#include "app/LocalManage_61.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

const char* kNewRecord =
    R"({"SoundEnabled":true,"MusicEnabled":true,"TapEnabled":true,"level":0,"isNextStr":0.0,"hasGuide":0,)"
    R"("money":0,"hasAgree":false,"arrSelectSkinId":[],"jinBi":0.0,"zuanShi":0.0,"diamondMoreFreeCount":0,)"
    R"("giftCount":0,"isFistLevelDiamond":true,"diamondBaoLiuCount":0,"dicSkinCount":{},"dicGameOrderData":{},)"
    R"("tiXianLevel":300.0,"WZIsOpen":true,"isMultiLanguage":false,"hasSendEvent":[],"allZuanShi":0.0,)"
    R"("hasFiveStar":false})";

GameData BusyRecord() {
    GameData d;
    d.level = 41;
    d.isNextStr = 46012.5390625;
    d.jinBi = 0.1f;
    d.zuanShi = 9999.9501953125;
    d.allZuanShi = 1.0f / 3.0f;
    d.arrSelectSkinId = {3, 1};
    d.dicSkinCount["Golden \"Hawk\" ✈"] = {2.5f, 46010.25, 2};
    d.dicSkinCount["Ruby"] = {};
    OrderData red;
    red.hasAdCount = 7;
    red.startTime = 46011.75;
    OrderData green{46000.0, OrderEnum::green, 0, 0.37f, true, 123.456f};
    d.dicGameOrderData[5] = {red};
    d.dicGameOrderData[2] = {green, red};
    d.hasSendEvent = {"get_0", "get_1000"};
    return d;
}

}  // namespace

TEST(GameDataDocument, NewRecordIsWrittenMemberForMemberInOrder) {
    EXPECT_EQ(GameDataDocument::Write(GameData()), kNewRecord);
}

TEST(GameDataDocument, RoundTripKeepsEveryFieldAndMapOrder) {
    for (const GameData& original : {GameData(), BusyRecord()}) {
        GameData back;
        auto r = GameDataDocument::Read(GameDataDocument::Write(original), back);
        ASSERT_TRUE(r.valid) << r.error;
        EXPECT_TRUE(r.skipped.empty());
        EXPECT_EQ(back, original);
    }
    std::string text = GameDataDocument::Write(BusyRecord());
    EXPECT_NE(text.find(R"("dicGameOrderData":{"5":[{"startTime":46011.75,"state":0,"hasAdCount":7,)"
                        R"("queueRat":0.0,"isLevel":false,"hasTime":0.0}],"2":)"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(R"("jinBi":0.1,)"), std::string::npos) << "floats print their own shortest form";
    EXPECT_NE(text.find(R"("allZuanShi":0.33333334,)"), std::string::npos);
}

TEST(GameDataDocument, ReadingIsLenientAboutMissingAndExtraMembers) {
    GameData d;
    auto r = GameDataDocument::Read(R"({"level":3,"hasFiveStar":true,"fromTheFuture":[1,2]})", d);
    ASSERT_TRUE(r.valid);
    EXPECT_EQ(d.level, 3);
    EXPECT_TRUE(d.hasFiveStar);
    EXPECT_TRUE(d.isFistLevelDiamond) << "missing members keep their start values";

    r = GameDataDocument::Read(R"({"level":"three","jinBi":5,"dicGameOrderData":{"x":[]}})", d);
    ASSERT_TRUE(r.valid);
    EXPECT_EQ(d.level, 0);
    EXPECT_EQ(d.jinBi, 5.0f);
    EXPECT_EQ(r.skipped.size(), 2u);
}

TEST(GameDataDocument, NonDocumentsAreRejected) {
    for (const char* text : {"", "{", "[1,2]", "null", "\"LocalData\"", "{\"level\":1"}) {
        GameData d;
        d.level = 9;
        auto r = GameDataDocument::Read(text, d);
        EXPECT_FALSE(r.valid) << text;
        EXPECT_EQ(d, GameData()) << text;
    }
}

class LocalManageTest : public ::testing::Test {
protected:
    void SetUp() override { engine::PlayerPrefs::DeleteAll(); }
    void TearDown() override { engine::PlayerPrefs::DeleteAll(); }
};

TEST_F(LocalManageTest, SaveThenLoadGivesTheSameRecord) {
    {
        LocalManage_61 store;
        EXPECT_EQ(*store.gameData, GameData());
        *store.gameData = BusyRecord();
        store.SaveData();
    }
    LocalManage_61 again;
    EXPECT_EQ(*again.gameData, BusyRecord());
}

TEST_F(LocalManageTest, UnreadableTextIsKeptAsideAndANewRecordStarts) {
    engine::LogCapture log;
    engine::PlayerPrefs::SetString("LocalData", "{\"level\":12,");
    LocalManage_61 store;
    EXPECT_EQ(*store.gameData, GameData());
    EXPECT_EQ(engine::PlayerPrefs::GetString(LocalManage_61::kBackupKey), "{\"level\":12,");
    EXPECT_TRUE(log.Contains("LocalData could not be read"));
}
