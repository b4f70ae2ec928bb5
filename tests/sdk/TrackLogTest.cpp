/*
 * The track log is switched on before the SDK starts, a few game calls are made on the desktop
 * bridge, and the file is read back as one JSON object per line. The second test checks that a log
 * that cannot be opened leaves the plain bridge in place.
 */
#include <fstream>

#include "SdkFixture.h"
#include "nlohmann/json.hpp"
#include "sdk/game/AdsManager.h"

namespace {
using TrackLog = SdkFixture;

// A missing file gives an empty list, while a broken or blank line makes parse throw and fails the
// test.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

TEST_F(TrackLog, RecordsEveryCallThatReachesTheBridge) {
    auto file = dir / "track.jsonl";
    // Must come before OnGameInit, or the start would not be the first record.
    ASSERT_TRUE(Mgr::Instance().EnableTrackLog(file.string()));
    SDKManager::OnGameInit();
    AdsManager::Init();
    int rewards = 0;
    SDKManager::OnAdClick(RewardAdsType::useTool, [&] { ++rewards; });
    SDKManager::Track512Commit("game_start", 1);
    SDKManager::Jump2GpMark();
    EXPECT_EQ(rewards, 1) << "answers are the bridge's";
    EXPECT_EQ(Sdk::GetFullAdTimes(), 0);

    auto lines = ReadLines(file);
    std::vector<std::string> calls;
    for (auto& l : lines) calls.push_back(l["call"]);
    // Returns the first match only, or a null value, which then fails the comparison instead of
    // throwing.
    auto find = [&](const std::string& call) {
        for (auto& l : lines)
            if (l["call"] == call) return l;
        return nlohmann::json();
    };
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0]["call"], "On") << "the start itself is recorded";
    EXPECT_EQ(lines[0]["key"], "GameInit");
    EXPECT_EQ(find("SetKeyVal")["key"], "testMode");
    EXPECT_EQ(find("AddAbListener")["name"], "eid");
    EXPECT_EQ(find("AddAdListener")["position"], 24);
    EXPECT_EQ(find("Load2ShowRewardAd")["event"], "ext_key1,rv_use_tool#");
    EXPECT_EQ(find("Track")["src"], 512);
    EXPECT_EQ(find("Track")["expands"], "eb_key1,1#");
    EXPECT_EQ(find("Jump")["key"], "Market");
    EXPECT_TRUE(find("Is").is_null()) << "queries are not recorded";
    // Numbering starts at 1 and has no gaps, in file order.
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i]["seq"], i + 1);
}

TEST_F(TrackLog, UnwritablePathIsAnError) {
    EXPECT_FALSE(Mgr::Instance().EnableTrackLog((dir / "no/such/dir/t.jsonl").string()));
    EXPECT_TRUE(log.Contains("track log: cannot open"));
    SDKManager::OnGameInit();
    EXPECT_STREQ(Mgr::Instance().getBridge()->TypeName(), "DefaultProxy");
}
}  // namespace
