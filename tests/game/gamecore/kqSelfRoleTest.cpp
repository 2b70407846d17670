/*
 * Checks the player object: how it takes in what the server sends, what it computes from that, and
 * how it drives its handlers. Most tests change the player's data or call an update, then read the
 * stored data, the events in their order, the windows asked for and the requests sent. A second
 * group puts tracing handlers in place of the real ones and compares the order in which each step
 * reaches them. That trace goes through a global pointer, which has to be set before the first
 * hook and cleared before the test's own vector goes.
 */
#include "game/gamecore/city/kqCityTables.hpp"
#include "game/gamecore/kqSelfRole.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/Scene.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/activity/kqActivenessHandler.hpp"
#include "game/gamecore/arena/kqArenaHandler.hpp"
#include "game/gamecore/bag/kqBagHandler.hpp"
#include "game/gamecore/city/kqBuildingHandler.hpp"
#include "game/gamecore/social/kqChatHandler.hpp"
#include "game/gamecore/activity/kqDailyRewardHandler.hpp"
#include "game/gamecore/kqEffectUIHandler.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/hero/kqFragHandler.hpp"
#include "game/gamecore/social/kqFriendHandler.hpp"
#include "game/gamecore/campaign/kqFubenHandler.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/bag/kqGetWayHandler.hpp"
#include "game/gamecore/shop/kqGiftHandler.hpp"
#include "game/gamecore/hero/kqGodEquipHandler.hpp"
#include "game/gamecore/kqHandler.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/campaign/kqHeroTrialHandler.hpp"
#include "game/gamecore/legion/kqLegionBattleHandler.hpp"
#include "game/gamecore/legion/kqLegionBossHandler.hpp"
#include "game/gamecore/legion/kqLegionHandler.hpp"
#include "game/gamecore/social/kqMailHandler.hpp"
#include "game/gamecore/kqNotifyHandler.hpp"
#include "game/gamecore/social/kqPlayerBaseInfoHandler.hpp"
#include "game/gamecore/shop/kqPubHandler.hpp"
#include "game/gamecore/social/kqRankHandler.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/shop/kqShopHandler.hpp"
#include "game/gamecore/activity/kqTaskHandler.hpp"
#include "game/gamecore/city/kqTechHandler.hpp"
#include "game/gamecore/shop/kqVIPHandler.hpp"
#include "game/gamecore/campaign/kqWarPathHandler.hpp"
#include "game/gamecore/kqWealthHandler.hpp"
#include "game/gamecore/world/kqWorldHandler.hpp"
#include "game/gamecore/world/kqYuanZhengHandler.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "tests/game/gamecore/PlayerTestSupport.hpp"
#include "tests/game/gamebase/net/NetTestSupport.hpp"

namespace {

using playertest::Json;

class SelfRoleTest : public playertest::PlayerTest {
protected:
    SelfRoleTest() {
        // Each level from 1 to 10 gets a hundred times its number as experience, so level 5 takes
        // 500 and level 6 takes 600. The experience sums below rest on this.
        for (int level = 1; level <= 10; ++level)
            config->edit<kqRoleLevelTable>().records[level] = {double(level), double(level * 100)};
        data() = Json::parse(R"({
            "BaseInfo": {"PlayerId": 100001, "RoleName": "Lưu Bị", "AvatarId": 2, "Level": 12, "VipLevel": 1,
                         "Wealth": {"MoneyDiamond": 100, "Junling": 719},
                         "BaseResInfo": {"MaxJunling": 36000}},
            "BagInfo": {}, "HeroList": {"HeroDataList": []}})");
        // Only the events named here reach the list, so an exact comparison of events says nothing
        // about others.
        watch({kqGameEvent::Event_Update_HeroFragInfo, kqGameEvent::Event_Update_EquipFragInfo,
               kqGameEvent::Event_Update_Bag, kqGameEvent::Event_Update_Hero, kqGameEvent::Event_Update_Wealth,
               kqGameEvent::Event_Update_BaseInfo, kqGameEvent::Event_Update_BaseLevel});
    }
    // Works on a copy, so the stored base info keeps the old values for the update under test to
    // compare with.
    Json baseInfoWith(std::initializer_list<std::pair<const char*, Json>> changes) {
        Json b = data()["BaseInfo"];
        for (const auto& [field, value] : changes) b[field] = value;
        return b;
    }
    // A network object whose requests are recorded.
    std::shared_ptr<nettest::RecordingTransport> recordRequests() {
        director()->runWithScene(engine::Scene::create().get());
        g_NetMsgHandler = nettest::createRegisteredNetMsgHandler();
        auto transport = std::make_shared<nettest::RecordingTransport>();
        g_NetMsgHandler->setTransport(transport);
        g_NetMsgHandler->setGameServerUrl("http://game.test/index.php?data=");
        return transport;
    }
    kqSelfRole& self() { return *g_Self; }
};

// A rise adds the rest of the old level, the whole of each level between and the experience in the
// new one: from level 5 with 100 to level 7 with 30 is 400 + 600 + 30 = 1030. A fall in level
// gives 0 and no negative number.
TEST_F(SelfRoleTest, ExperienceGainedAcrossLevels) {
    EXPECT_EQ(self().getExpAdd(5, 100, 5, 250), 150);
    EXPECT_EQ(self().getExpAdd(7, 0, 5, 0), 0);
    EXPECT_EQ(self().getExpAdd(5, 100, 7, 30), 500 - 100 + 600 + 30);
    EXPECT_EQ(self().getExpAdd(5, 100, 6, 0), 400);
}

// The delta names heroes and bag before the fragments, yet the events come fragments first, so the
// order is the model's and not the text's. The award for the bag item is the gain, not the new
// count: 5 - 2 = 3. The new hero adds no entry to the award list.
TEST_F(SelfRoleTest, ADeltaIsAppliedFragmentsFirstAndHeroesLast) {
    data()["BagInfo"]["BagItemInfo"]["BagEquipList"] =
        Json::parse(R"([{"ItemId": 1, "TemplateId": 4001, "Count": 2}])");
    const Json delta = Json::parse(R"({
        "Hero": {"New": {"HeroDataList": [{"TemplateId": 1001, "Star": 1}]}},
        "Bag": {"Change": {"BagEquipList": [{"ItemId": 1, "TemplateId": 4001, "Count": 5}]}},
        "EquipFrag": {"New": {"EquipFragList": [{"TemplateId": 1101, "Count": 2}]}},
        "HeroFrag": {"New": {"HeroFragList": [{"TemplateId": 1002, "Count": 8}]}}})");
    // Gains are collected only after this call; without it the list would stay empty, as the next
    // test shows.
    self().beginShowAwardGetList();
    self().updateBagAndHeroData(delta, true);
    EXPECT_EQ(events,
              (std::vector<std::string>{kqGameEvent::Event_Update_HeroFragInfo, kqGameEvent::Event_Update_EquipFragInfo,
                                        kqGameEvent::Event_Update_Bag, kqGameEvent::Event_Update_Hero}));
    EXPECT_EQ(
        self().awardListGet(),
        (kqAwardGetList{{EAwardType_HeroFrag, 1002, 8}, {EAwardType_ItemFrag, 1101, 2}, {EAwardType_Item, 4001, 3}}));
}

// Parts missing from the delta send no event: there is neither an equipment fragment nor a hero
// event here.
TEST_F(SelfRoleTest, BagAndHeroFragmentsAnnounceTheFragmentsFirst) {
    self().updateBagAndHeroData(Json::parse(R"({
        "Bag": {"New": {"BagEquipList": [{"ItemId": 1, "TemplateId": 4001, "Count": 1}]}},
        "HeroFrag": {"New": {"HeroFragList": [{"TemplateId": 1002, "Count": 8}]}}})"));
    EXPECT_EQ(events,
              (std::vector<std::string>{kqGameEvent::Event_Update_HeroFragInfo, kqGameEvent::Event_Update_Bag}));
    EXPECT_TRUE(self().awardListGet().empty());  // not collecting
}

// Both a text and a null are turned away before anything is stored or announced.
TEST_F(SelfRoleTest, ADeltaThatIsNoTableDoesNothing) {
    self().updateBagAndHeroData(Json("nothing"), true);
    self().updateBagAndHeroData(Json(), true);
    EXPECT_TRUE(events.empty());
}

TEST_F(SelfRoleTest, TheAwardWindowShowsOnlyWhatWasCollected) {
    self().beginShowAwardGetList();
    // Ending with an empty list opens neither window.
    self().endShowAwardGetList();
    self().endShowUpgradeGetList();
    EXPECT_TRUE(scene->commonAwards.empty());
    EXPECT_TRUE(scene->upgradeAwards.empty());
    self().addAwardGet({EAwardType_Gold, -1, 10});
    self().endShowAwardGetList(2);
    self().endShowUpgradeGetList();
    ASSERT_EQ(scene->commonAwards.size(), 1u);
    EXPECT_EQ(scene->commonAwards[0], (kqAwardGetList{{EAwardType_Gold, -1, 10}}));
    // The first number is the 2 passed on, the second the 0 of the call that passes none. Both
    // calls show the same collected list, since ending does not empty it.
    EXPECT_EQ(scene->extras, (std::vector<double>{2, 0}));
    EXPECT_EQ(self().awardListGet().size(), 1u);  // kept until the next begin
    self().beginShowAwardGetList();
    EXPECT_TRUE(self().awardListGet().empty());
}

// The level stays at 12, so the change is stored and announced but no level event and no request
// follow. The recording transport is there to prove that nothing was sent.
TEST_F(SelfRoleTest, ABaseInfoOfTheSameLevelStoresTheWealthAndTellsTheWindows) {
    auto requests = recordRequests();
    self().updateBaseInfo(baseInfoWith({{"Wealth", Json::parse(R"({"MoneyDiamond": 7})")}}));
    EXPECT_EQ(events, (std::vector<std::string>{kqGameEvent::Event_Update_Wealth, kqGameEvent::Event_Update_BaseInfo}));
    EXPECT_EQ(data()["BaseInfo"]["Wealth"]["MoneyDiamond"], 7);
    EXPECT_FALSE(self().levelChange());
    EXPECT_TRUE(requests->sent.empty());
}

// Going from 12 to 13 sends exactly one request, without a message body, and the level event comes
// after the other watched ones.
TEST_F(SelfRoleTest, ANewLevelIsMarkedAndAsksForTheSciencesAgain) {
    auto requests = recordRequests();
    self().updateBaseInfo(baseInfoWith({{"Level", 13}}));
    EXPECT_TRUE(self().levelChange());
    ASSERT_EQ(requests->sent.size(), 1u);
    EXPECT_EQ(requests->msgIdOf(0), MSG_ID::ScienceInfo_Req);
    EXPECT_FALSE(requests->envelope(0).contains("Msg"));
    EXPECT_EQ(events.back(), kqGameEvent::Event_Update_BaseLevel);
    EXPECT_EQ(self().getLevel(), 13);
}

// With no stored base info there is no old level to compare with, so arriving at level 5 must not
// count as a rise.
TEST_F(SelfRoleTest, TheFirstBaseInfoIsNoLevelChange) {
    data().erase("BaseInfo");
    self().updateBaseInfo(Json::parse(R"({"Level": 5, "VipLevel": 0})"));
    EXPECT_FALSE(self().levelChange());
    EXPECT_EQ(sent(kqGameEvent::Event_Update_BaseLevel), 0);
}

TEST_F(SelfRoleTest, OnlyARisingVipLevelShowsTheVipWindowOnceWithTheNewLevel) {
    // Falling from 1 to 0 shows nothing but is stored, so the next update rises from 0. A jump
    // over two levels still asks for one window, carrying the level reached.
    self().updateBaseInfo(baseInfoWith({{"VipLevel", 0}}));
    EXPECT_TRUE(scene->vipLevels.empty());
    self().updateBaseInfo(baseInfoWith({{"VipLevel", 2}}));
    EXPECT_EQ(scene->vipLevels, (std::vector<int>{2}));
}

TEST_F(SelfRoleTest, AMissingBaseInfoIsLoggedAndChangesNothing) {
    // A full copy, so the comparison would find a change anywhere in the player's data.
    const Json before = data();
    self().updateBaseInfo(Json());
    EXPECT_EQ(data(), before);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(countLogs("--------- warning: updateBaseInfo baseinfo = nil -----------"), 1);
}

TEST_F(SelfRoleTest, TheCapsAndTheVipRecordAreReplaced) {
    self().updateBaseResInfo(Json::parse(R"({"MaxJunling": 7200})"));
    // The stored cap is 360 times the points shown: 7200 / 360 = 20.
    EXPECT_EQ(self().getMaxJunling(), 20);
    EXPECT_EQ(sent(kqGameEvent::Event_Update_BaseInfo), 1);
    self().updateBaseVipInfo(Json::parse(R"({"VipLevel": 3})"));
    EXPECT_EQ(data()["VipInfo"]["VipBaseInfo"]["VipLevel"], 3);
    // Still the one event from the caps: replacing the VIP record announces none of the watched
    // events.
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(SelfRoleTest, StaminaIsCountedInWholePoints) {
    // The current stamina drops an unfinished point: 719 / 360 is just under 2 and reads 1. The
    // cap is not rounded, so 36180 gives 100.5.
    EXPECT_EQ(self().getCurJunling(), 1);
    EXPECT_EQ(self().getMaxJunling(), 100);
    data()["BaseInfo"]["BaseResInfo"]["MaxJunling"] = 36180;
    EXPECT_DOUBLE_EQ(self().getMaxJunling(), 100.5);
}

// The list keeps the order of the delta and its repeats, and removing by template id takes out
// every entry with that id, here both of 1001.
TEST_F(SelfRoleTest, TheNewHeroListComesFromTheDeltasNewHeroes) {
    EXPECT_TRUE(self().checkNewGetHeroList(Json::parse(R"({"Hero": {"New": {"HeroDataList": [
        {"TemplateId": 1001, "Star": 2}, {"TemplateId": 1002, "Star": 1}, {"TemplateId": 1001, "Star": 3}]}}})")));
    EXPECT_EQ(self().newHeroList(), (std::vector<kqNewHeroEntry>{{1001, 2}, {1002, 1}, {1001, 3}}));
    EXPECT_TRUE(self().isNewHero(1002));
    self().deletFromNewHeroList(1001);
    EXPECT_EQ(self().newHeroList(), (std::vector<kqNewHeroEntry>{{1002, 1}}));
    // Each check starts the list afresh: a delta without new heroes returns false and also empties
    // what the last one left.
    EXPECT_FALSE(self().checkNewGetHeroList(Json::parse(R"({"Hero": {"Change": {}}})")));
    EXPECT_TRUE(self().newHeroList().empty());
    EXPECT_FALSE(self().checkNewGetHeroList(Json(3)));
}

// Gives a fixed fight value, so the sum below depends on no equipment data.
struct FixedGodEquip : kqGodEquipHandler {
    double getCurGodEqiupFightValue() const override { return 500; }
};

TEST_F(SelfRoleTest, TheFightValueAddsHeroesScienceAndTheGodEquipment) {
    data()["HeroList"]["HeroDataList"] = Json::parse(R"([{"TemplateId": 1001, "FightValue": 1000},
                                                         {"TemplateId": 1002, "FightValue": 250}, {"TemplateId": 1003}])");
    data()["ScienceInfo"]["FightValue"] = 40;
    self().kGodEquipHandler = std::make_shared<FixedGodEquip>();
    // 1000 + 250 for the heroes, 40 for the science and 500 for the equipment. The hero without a
    // fight value counts as 0.
    EXPECT_EQ(self().getFightValue(), 1790);
}

TEST_F(SelfRoleTest, TheAvatarAndTheSexComeFromTheRoleTable) {
    EXPECT_EQ(self().getAvatarId(), 36);
    EXPECT_EQ(self().getSex(), ESex::ESex_Male);
    // The record is keyed by the player's AvatarId, 2. The number that getAvatarId returns is the
    // record's third value, not the AvatarId itself.
    config->edit<kqRoleTable>().records[2] = {2.0, double(ESex::ESex_Female), 1005.0, 0.0};
    EXPECT_EQ(self().getAvatarId(), 1005);
    EXPECT_EQ(self().getSex(), ESex::ESex_Female);
    // Without an AvatarId no record is found, and the sex falls back to male.
    data()["BaseInfo"].erase("AvatarId");
    EXPECT_EQ(self().getSex(), ESex::ESex_Male);
    EXPECT_EQ(self().getPlayerId(), 100001);
    EXPECT_EQ(self().getVipLevel(), 1);
}

// These are copies taken on entering. The starting fight power is 70, as the one hero is all that
// adds to it here.
TEST_F(SelfRoleTest, EnteringTheGameTakesTheRoleFromTheBaseInfo) {
    data()["HeroList"]["HeroDataList"] = Json::parse(R"([{"TemplateId": 1001, "FightValue": 70}])");
    self().onAfterEnterGame();
    EXPECT_EQ(self().name(), "Lưu Bị");
    EXPECT_EQ(self().baseAvatarId(), 2);
    EXPECT_EQ(self().initFightPower(), 70);
}

// Each value is first moved away from its starting state, so that finding it reset proves init did
// it.
TEST_F(SelfRoleTest, InitStartsEveryHandlerAndTheOwnValuesAfresh) {
    self().setName("Tào Tháo");
    self().setLevelChange(true);
    self().addAwardGet({EAwardType_Gold, -1, 1});
    ASSERT_TRUE(self().checkNewGetHeroList(Json::parse(R"({"Hero": {"New": {"HeroDataList": [{"TemplateId": 1001, "Star": 1}]}}})")));
    self().setBaseAvatarId(7);
    self().kHeroHandler->setNewHeroTemplateId(1005);
    // Holding the old handler keeps its memory in use, so the new one cannot land on the same
    // address and pass for the old.
    auto oldChat = self().kChatHandler;
    self().init();
    EXPECT_EQ(self().name(), "");
    EXPECT_FALSE(self().levelChange());
    EXPECT_TRUE(self().awardListGet().empty());
    EXPECT_TRUE(self().newHeroList().empty());
    EXPECT_EQ(self().baseAvatarId(), 7);  // kept
    EXPECT_EQ(self().kHeroHandler->getNewHeroTemplateId(), 0);
    EXPECT_NE(self().kChatHandler, oldChat);
    EXPECT_NE(self().kLegionBossHandler, nullptr);
    // Lets go of the handlers altogether: the members are null afterwards, so they cannot be used
    // until init makes new ones.
    self().free();
    EXPECT_EQ(self().kWealthHandler, nullptr);
    EXPECT_EQ(self().kLegionBossHandler, nullptr);
}

// A handler that writes its number into the trace at each hook.
std::vector<std::string>* g_hooks = nullptr;
// Takes the place of a real handler of the same type. The overrides do not call the base, so the
// handler's own work at these hooks does not run, only the trace. g_hooks must point to a live
// vector whenever a hook may run.
template <class Handler>
struct Traced : Handler {
    explicit Traced(std::string n) : name(std::move(n)) {}
    void onAfterEnterGame() override { g_hooks->push_back("enter " + name); }
    void onBeforeExitGame() override { g_hooks->push_back("exit " + name); }
    void update(double dt) override {
        g_hooks->push_back("update " + name);
        lastDt = dt;
    }
    void free() override { g_hooks->push_back("free " + name); }
    std::string name;
    // Stays at -1 if update never came, which no frame time used here equals.
    double lastDt = -1;
};

// The handler numbers the trace shows for one hook, in the order they ran.
std::vector<std::string> hooksOf(const std::vector<std::string>& hooks, const char* what) {
    std::vector<std::string> out;
    for (const auto& line : hooks)
        if (line.rfind(what, 0) == 0) out.push_back(line.substr(line.find(' ') + 1));
    return out;
}

TEST_F(SelfRoleTest, TheHooksRunInTheirOwnOrders) {
    std::vector<std::string> hooks;
    g_hooks = &hooks;
    // The numbers are the handlers' places in the listed order, counted from 1, and only those
    // around a break in that order are traced.
    self().kSeasonHandler = std::make_shared<Traced<kqSeasonHandler>>("3");
    self().kTaskHandler = std::make_shared<Traced<kqTaskHandler>>("14");
    self().kTechHandler = std::make_shared<Traced<kqTechHandler>>("15");
    self().kDailyRewardHandler = std::make_shared<Traced<kqDailyRewardHandler>>("22");
    self().kGodEquipHandler = std::make_shared<Traced<kqGodEquipHandler>>("23");
    self().kWorldHandler = std::make_shared<Traced<kqWorldHandler>>("24");
    self().kPubHandler = std::make_shared<Traced<kqPubHandler>>("25");
    self().kFubenHandler = std::make_shared<Traced<kqFubenHandler>>("26");
    self().kPlayerBaseInfoHandler = std::make_shared<Traced<kqPlayerBaseInfoHandler>>("29");
    self().kHerotrialHandler = std::make_shared<Traced<kqHeroTrialHandler>>("30");
    self().kLegionBossHandler = std::make_shared<Traced<kqLegionBossHandler>>("32");
    auto phase = [&](const char* what) { return hooksOf(hooks, what); };
    self().onAfterEnterGame();
    self().update(0.5);
    self().onBeforeExitGame();
    self().free();
    // The vector is local to the test, so the global must not go on pointing to it.
    g_hooks = nullptr;
    using V = std::vector<std::string>;
    // Entering runs 23 after 25, updating leaves it out, leaving stops before 30, and freeing
    // takes 14 before 3.
    EXPECT_EQ(phase("enter"), (V{"3", "14", "15", "22", "24", "25", "23", "26", "29", "30", "32"}));
    EXPECT_EQ(phase("update"), (V{"3", "14", "15", "22", "24", "25", "26", "29", "30", "32"}));
    EXPECT_EQ(phase("exit"), (V{"3", "14", "15", "22", "24", "25", "23", "26", "29"}));
    EXPECT_EQ(phase("free"), (V{"14", "3", "15", "22", "23", "24", "25", "26", "29", "30", "32"}));
}

// Calls fn with each handler member of the player object, in the order kqSelfRole.hpp lists
// them.
template <class Fn>
void forEachHandlerMember(kqSelfRole& s, Fn&& fn) {
    // Each shared pointer is passed by reference, so fn may read the member or replace it. The
    // types differ, so fn has to be generic. A new handler belongs here at its listed place, or
    // the numbers in the traces shift.
    fn(s.kWealthHandler);
    fn(s.kBuildingHandler);
    fn(s.kSeasonHandler);
    fn(s.kHeroHandler);
    fn(s.kLegionHandler);
    fn(s.kMailHandler);
    fn(s.kChatHandler);
    fn(s.kBagHandler);
    fn(s.kFragHandler);
    fn(s.kWarPathHandler);
    fn(s.kYuanZhengHandler);
    fn(s.kVIPHandler);
    fn(s.kShopHandler);
    fn(s.kTaskHandler);
    fn(s.kTechHandler);
    fn(s.kActivenessHandler);
    fn(s.kGiftHandler);
    fn(s.kRankHandler);
    fn(s.kArenaHandler);
    fn(s.kNotifyHandler);
    fn(s.kGetWayHandler);
    fn(s.kDailyRewardHandler);
    fn(s.kGodEquipHandler);
    fn(s.kWorldHandler);
    fn(s.kPubHandler);
    fn(s.kFubenHandler);
    fn(s.kEffectUIHandler);
    fn(s.kFriendHandler);
    fn(s.kPlayerBaseInfoHandler);
    fn(s.kHerotrialHandler);
    fn(s.kLegionBattleHandler);
    fn(s.kLegionBossHandler);
}

TEST_F(SelfRoleTest, TheTableHoldsEachHandlerOnceInTheListedOrder) {
    std::vector<kqHandler*> listed;
    forEachHandlerMember(self(), [&](auto& member) { listed.push_back(member.get()); });
    ASSERT_EQ(listed.size(), 32u);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), nullptr), 0);
    // The set drops repeats, so 32 entries left means that no handler is listed twice.
    EXPECT_EQ(std::set<kqHandler*>(listed.begin(), listed.end()).size(), 32u);
    EXPECT_EQ(self().handlers(), listed);

    // The table reads the members: a handler put in by hand is the one it holds.
    auto tavern = std::make_shared<kqPubHandler>();
    self().kPubHandler = tavern;
    // Counted from 0 here, so 24 is the handler that the traces number 25.
    EXPECT_EQ(self().handlers()[24], tavern.get());
    self().free();
    // The table keeps its length after free, with null in each place, so a caller walking it then
    // must expect nulls.
    EXPECT_EQ(self().handlers(), std::vector<kqHandler*>(32, nullptr));
}

TEST_F(SelfRoleTest, EachStepReachesEveryHandlerInTheTablesOrder) {
    std::vector<std::string> hooks;
    g_hooks = &hooks;
    int number = 0;
    forEachHandlerMember(self(), [&](auto& member) {
        using Handler = typename std::decay_t<decltype(member)>::element_type;
        // The handler type is read off the member's own pointer type, so the replacement fits
        // whichever member it goes to.
        member = std::make_shared<Traced<Handler>>(std::to_string(++number));
    });
    self().onAfterEnterGame();
    self().update(0.5);
    // Read before free, which drops the handlers. The cast below holds because the loop above put
    // a traced handler in each member.
    std::vector<double> dts;
    forEachHandlerMember(self(), [&](auto& member) {
        using Handler = typename std::decay_t<decltype(member)>::element_type;
        dts.push_back(static_cast<Traced<Handler>&>(*member).lastDt);
    });
    self().onBeforeExitGame();
    self().free();
    g_hooks = nullptr;
    std::vector<double> frame(32, 0.5);
    // Index 22 is handler number 23; its lastDt keeps the starting -1.
    frame[22] = -1;  // the god equipment is not updated
    EXPECT_EQ(dts, frame);
    using V = std::vector<std::string>;
    // Spells out runs of numbers with both ends included: {1, 2}, {4, 5} gives 1, 2, 4, 5.
    auto numbers = [](std::initializer_list<std::pair<int, int>> runs) {
        V out;
        for (auto [from, to] : runs)
            for (int n = from; n <= to; ++n) out.push_back(std::to_string(n));
        return out;
    };
    // The whole orders behind the shorter test above: 23 enters and exits after 25, exit ends at
    // 29, and free takes 3 between 14 and 15.
    EXPECT_EQ(hooksOf(hooks, "enter"), numbers({{1, 22}, {24, 25}, {23, 23}, {26, 32}}));
    EXPECT_EQ(hooksOf(hooks, "update"), numbers({{1, 22}, {24, 32}}));
    EXPECT_EQ(hooksOf(hooks, "exit"), numbers({{1, 22}, {24, 25}, {23, 23}, {26, 29}}));
    EXPECT_EQ(hooksOf(hooks, "free"), numbers({{1, 2}, {4, 14}, {3, 3}, {15, 32}}));
}

TEST_F(SelfRoleTest, TheEffectAndRankHandlersKeepTheirPromises) {
    self().kEffectUIHandler->playUIEffect(UI_EFFECT_EQUIP_UPGRADE_SUC, 2.0);
    self().kEffectUIHandler->playUIEffect(UI_EFFECT_ACTIVE_SUC);
    ASSERT_EQ(scene->effects.size(), 2u);
    EXPECT_EQ(scene->effects[0], (std::pair<int, std::optional<double>>{UI_EFFECT_EQUIP_UPGRADE_SUC, 2.0}));
    // An effect played without a second argument reaches the scene with no value at all, which
    // differs from a value of 0.
    EXPECT_FALSE(scene->effects[1].second.has_value());
    self().kRankHandler->updateLegionList(Json::parse(R"([{"LegionId": 9}])"));
    ASSERT_EQ(self().kRankHandler->legionList().size(), 1u);
    // The parsed list is read back as typed entries, not as the JSON that was passed in.
    EXPECT_EQ(self().kRankHandler->legionList()[0].legionId, 9);
}

}  // namespace
