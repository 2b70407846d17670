// Every number a request carries is brought into its range before the stand-in reckons with it:
// each paged, counted or indexed request, sent with numbers no player's window sends (nothing,
// the ends of the ranges, a fraction past them, text and a list) in place of one of its members,
// gets a well-formed answer and leaves the role as it was. Under the sanitizer build a signed
// overflow on the way ends the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "protocol/MsgIds.hpp"
#include "server/kqGameServer.hpp"
#include "server/kqServerClock.hpp"
#include "tests/server/ServerTestSupport.hpp"

namespace {

using kqserver::GameServer;
using kqserver::Json;
using kqserver::test::TextClient;

// The numbers no window sends in place of a page, a count or an index.
const std::vector<Json>& outOfRange() {
    static const std::vector<Json> values = {
        0,
        -1,
        2147483648LL,
        std::numeric_limits<long long>::max(),
        std::numeric_limits<long long>::min(),
        1e300,
        "12",
        Json::array({1}),
    };
    return values;
}

// The stand-in's clock stands still for the test, so that the levies, the count-downs and the
// times the role's records are stamped with read the same at every look.
struct HeldClock {
    HeldClock() { kqserver::ServerClock::shared().hold(); }
    ~HeldClock() { kqserver::ServerClock::shared().release(); }
};

struct Row {
    int msgId;
    const char* member;  // a JSON pointer into the request body
    Json body;           // the rest of a request a window sends (the late role's own ids)
    Json takes = Json::array();  // the values of outOfRange() the member may hold
};

// The late role holds, among others: heroes 1001 and 1021, the stamina draughts 4002002 (item
// 5028, twenty of them), the experience books 4001001 (item 5027), the gems 3004005 (item 5020,
// six), the armour 1001017 (item 5009), forty sweep tokens (item 5026), god equipment 1, and it
// leads the legion "Hổ Bôn".
std::vector<Row> rows() {
    const Json ownPiece = {{"BagType", 1}, {"BagParam", 0}, {"ItemId", 5009}};
    return {
        // pages
        {MSG_ID::LegionList_Req, "/PageIndex", {{"PageSize", 20}}},
        {MSG_ID::LegionList_Req, "/PageSize", {{"PageIndex", 1}}},
        // counts
        {MSG_ID::SaleItem_Req, "/SaleItemListInfo/0/2", {{"SaleItemListInfo", {{5020, 3004005, 1}}}}},
        {MSG_ID::SaleItem_Req, "/SaleItemListInfo/1/2", {{"SaleItemListInfo", {{5020, 3004005, 1}, {5020, 3004005, 1}}}}},
        {MSG_ID::UseBagItem_Req, "/Count", {{"ItemId", 5028}, {"TemplateId", 4002002}}},
        {MSG_ID::EatExp_Req, "/Count", {{"TemplateId", 1021}, {"ItemId", 5027}, {"ItemTemplateId", 4001001}}},
        {MSG_ID::UpGodEquipLevel_Req, "/Count", {{"TemplateId", 1}, {"ItemId", 5029}, {"ItemTemplateId", 4004004}}},
        {MSG_ID::SaoDang_Req, "/Count", {{"LevelMode", 1}, {"ForceMapId", 1}, {"ForceLevelId", 10001}}},
        {MSG_ID::SaoDang_Req, "/ForceLevelId", {{"LevelMode", 1}, {"ForceMapId", 1}, {"Count", 1}}},
        {MSG_ID::SaoDang_Req, "/LevelMode", {{"ForceMapId", 1}, {"ForceLevelId", 10001}, {"Count", 1}}},
        {MSG_ID::ResetEliteLevel_Req, "/LevelMode", {{"ForceMapId", 1}, {"ForceLevelId", 10001}}},
        {MSG_ID::ResetEliteLevel_Req, "/ForceLevelId", {{"LevelMode", 2}, {"ForceMapId", 1}}},
        {MSG_ID::ForceStarAwardObtain_Req, "/StarCount", {{"LevelMode", 1}, {"ForceMapId", 1}}},
        {MSG_ID::ForceStarAwardObtain_Req, "/LevelMode", {{"StarCount", 15}, {"ForceMapId", 1}}},
        {MSG_ID::InviteCodeAward_Req, "/Count", Json::object()},
        {MSG_ID::GetAllPlayerAward_Req, "/Count", Json::object()},
        {MSG_ID::ExchangeItem_Req, "/Num", Json::object()},
        {MSG_ID::ActiveBoxAward_Req, "/ActiveCount", Json::object()},
        {MSG_ID::SlotMachineRun_Req, "/Times", Json::object()},
        {MSG_ID::BarGame_Req, "/Time", {{"Type", 1}}},
        {MSG_ID::BarGame_Req, "/Type", {{"Time", 1}}},
        // indices and places
        {MSG_ID::HeroTrain_Req, "/Index", {{"TemplateId", 1021}, {"TrainMode", 1}}},
        {MSG_ID::HeroTrain_Req, "/TrainMode", {{"TemplateId", 1021}, {"Index", 1}}},
        {MSG_ID::HeroCompleteTrain_Req, "/Index", {{"TemplateId", 1021}}},
        {MSG_ID::OpenTrainRoom_Req, "/Index", Json::object()},
        {MSG_ID::UpgradeSkill_Req, "/Index", {{"TemplateId", 1021}}},
        {MSG_ID::EquipOpenHole_Req, "/HoleIndex", {{"EquipSlot", ownPiece}}},
        {MSG_ID::EquipGemInsert_Req, "/HoleIndex", {{"EquipSlot", ownPiece}, {"GemSlot", 5020}}},
        {MSG_ID::EquipGemRemove_Req, "/HoleIndex", {{"EquipSlot", ownPiece}}},
        {MSG_ID::AddGodEquipParts_Req, "/PartType", {{"TemplateId", 1}, {"ItemId", 5016}, {"PartTid", 1150001}}},
        {MSG_ID::BuyShopItem_Req, "/ShopItemIndex", {{"ShopType", 1}, {"TemplateId", 4001001}}},
        {MSG_ID::BuyShopItem_Req, "/ShopType", {{"ShopItemIndex", 1}, {"TemplateId", 4001001}}},
        {MSG_ID::GetShopItems_Req, "/ShopType", Json::object()},
        {MSG_ID::RefreshShopItems_Req, "/ShopType", Json::object()},
        {MSG_ID::GoldTouch_Req, "/Type", Json::object()},
        {MSG_ID::PataFight_Req, "/CurLevel", {{"LevelIndex", 1}}},
        {MSG_ID::PataFight_Req, "/LevelIndex", {{"CurLevel", 1}}},
        {MSG_ID::PataSaoDang_Req, "/CurLevel", {{"LevelIndex", 1}}},
        {MSG_ID::PataSaoDang_Req, "/LevelIndex", {{"CurLevel", 1}}},
        {MSG_ID::PataRandAward_Req, "/AwardIndex", Json::object()},
        {MSG_ID::PataScoreAward_Req, "/Score", Json::object()},
        {MSG_ID::HeroTrialFight_Req, "/Level", {{"HeroTrialType", 1}}},
        {MSG_ID::HeroTrialFight_Req, "/HeroTrialType", {{"Level", 1}}},
        {MSG_ID::HeroTrialSaoDang_Req, "/Level", {{"HeroTrialType", 1}}},
        {MSG_ID::YuanZhengLevelRival_Req, "/BaseIndex", {{"Level", 1}}},
        {MSG_ID::YuanZhengLevelRival_Req, "/Level", {{"BaseIndex", 1}}},
        {MSG_ID::YuanZhengLevelBoxAward_Req, "/Level", {{"BaseIndex", 1}}},
        {MSG_ID::YuanZhengScoreAward_Req, "/Score", Json::object()},
        {MSG_ID::RewardTaskAccept_Req, "/RewardTaskIndex", Json::object()},
        {MSG_ID::RewardTaskAward_Req, "/RewardTaskIndex", Json::object()},
        {MSG_ID::MainTaskAward_Req, "/TaskId", Json::object()},
        {MSG_ID::ActiveTaskExp_Req, "/ActiveTaskType", Json::object()},
        {MSG_ID::LoginAward_Req, "/AwardDays", Json::object()},
        {MSG_ID::LevelPrize_Req, "/Level", Json::object()},
        {MSG_ID::OpenServLevelAward_Req, "/Level", Json::object()},
        {MSG_ID::OpenServBuyPacks_Req, "/Day", Json::object()},
        {MSG_ID::SerialDaysAward_Req, "/Day", Json::object()},
        {MSG_ID::OpenServFundAward_Req, "/Level", Json::object()},
        {MSG_ID::SingleBuyAward_Req, "/Money", Json::object()},
        {MSG_ID::LimitTimeHeroScoreAward_Req, "/Socre", Json::object()},
        {MSG_ID::VipGift_Req, "/VipLevel", Json::object()},
        {MSG_ID::FriendsAction_Req, "/ActionType", Json::object()},
        {MSG_ID::FightReportInfo_Req, "/Id", Json::object()},
        {MSG_ID::HeroRankData_Req, "/RoleId", {{"TemplateId", 1021}}},
        // the legion
        {MSG_ID::LegionDonation_Req, "/DonationType", Json::object()},
        {MSG_ID::LegionDinnerStart_Req, "/DinnerType", Json::object()},
        {MSG_ID::LegionTrainingStart_Req, "/Index", {{"TemplateId", 1021}, {"TrainMode", 1}}},
        {MSG_ID::LegionTrainingEnd_Req, "/Index", Json::object()},
        {MSG_ID::LegionBlessBuy_Req, "/AttrType", Json::object()},
        {MSG_ID::LegionOfficeSetting_Req, "/OfficeLevel", Json::object()},
        {MSG_ID::LegionJoinLimited_Req, "/LimitedLevel", {{"NeedConfirm", 0}}, {0}},
        {MSG_ID::LegionBossPassAward_Req, "/BossId", Json::object()},
        {MSG_ID::LegionBossPassRank_Req, "/BossId", Json::object()},
        // the world
        {MSG_ID::OpenArea_Req, "/AreaId", Json::object()},
        {MSG_ID::GetAreaAward_Req, "/AreaId", Json::object()},
        {MSG_ID::RandResourceInfo_Req, "/AreaId", Json::object()},
        {MSG_ID::PlayerResource_Req, "/NodeId", Json::object()},
        {MSG_ID::GainResource_Req, "/NodeId", Json::object()},
        {MSG_ID::AcceptTask_Req, "/NodeId", {{"TaskId", 1}, {"HeroTidList", {1021}}}},
        {MSG_ID::AcceptTask_Req, "/TaskId", {{"NodeId", 1}, {"HeroTidList", {1021}}}},
        {MSG_ID::CompleteTask_Req, "/NodeId", {{"TaskId", 1}}},
    };
}

TEST(ServerRequestNumbersTest, ANumberNoWindowSendsGetsAWellFormedAnswerAndChangesNothing) {
    const HeldClock held;
    GameServer::Options options;
    options.stage = "late";
    GameServer server(options);
    TextClient client{server, ""};
    ASSERT_EQ(client.enterAsGuest()["Ret"], 0);
    // Each feature's first answer settles what the stage leaves to it: its windows' first
    // requests, and a request of each row with a member that is no number.
    for (int opening : {MSG_ID::LegionInfo_Req, MSG_ID::PataInfo_Req, MSG_ID::YuanZhengInfo_Req, MSG_ID::WorldMap_Req,
                        MSG_ID::ArenaInfo_Req, MSG_ID::CommonActivityInfo_Req})
        client.answer(opening, Json::object());
    for (const Row& row : rows()) {
        Json body = row.body;
        body[Json::json_pointer(row.member)] = nullptr;
        client.answer(row.msgId, body);
    }
    for (const Row& row : rows()) {
        for (const Json& value : outOfRange()) {
            if (std::find(row.takes.begin(), row.takes.end(), value) != row.takes.end()) continue;
            Json body = row.body;
            body[Json::json_pointer(row.member)] = value;
            SCOPED_TRACE(std::to_string(row.msgId) + " " + body.dump());
            const Json before = server.player();
            const Json answer = client.answer(row.msgId, body);
            ASSERT_TRUE(answer.is_object() && answer["Header"].is_object() && answer["Msg"].is_object()) << answer.dump();
            EXPECT_TRUE(answer["Header"]["MsgID"].is_number_integer());
            EXPECT_TRUE(answer["Msg"]["Ret"].is_number_integer()) << answer.dump();
            const Json after = server.player();
            if (after != before) ADD_FAILURE() << "the role changed: " << Json::diff(before, after).dump();
        }
    }
}

// A page past the last is an empty page, however far past it is; the pages before it hold the
// list in its order.
TEST(ServerRequestNumbersTest, ALegionPagePastTheLastIsEmpty) {
    GameServer::Options options;
    options.stage = "nolegion";
    GameServer server(options);
    TextClient client{server, ""};
    ASSERT_EQ(client.enterAsGuest()["Ret"], 0);
    struct Case {
        Json page, size;
        size_t listed;
    };
    // The stage offers 41 legions.
    const Case cases[] = {
        {1, 20, 20},
        {3, 20, 1},
        {4, 20, 0},
        {std::numeric_limits<long long>::max(), 100, 0},
        {1e300, 20, 0},
        {std::numeric_limits<long long>::max(), std::numeric_limits<long long>::max(), 0},
        {1, std::numeric_limits<long long>::max(), 41},
    };
    for (const Case& c : cases) {
        const Json answer = client.ask(MSG_ID::LegionList_Req, Json{{"PageIndex", c.page}, {"PageSize", c.size}});
        SCOPED_TRACE(c.page.dump() + " " + c.size.dump());
        ASSERT_EQ(answer["Ret"], 0) << answer.dump();
        EXPECT_EQ(answer["RetData"]["LegionList"].size(), c.listed);
        EXPECT_EQ(answer["RetData"]["MaxLegionCount"], 41);
    }
}

}  // namespace
