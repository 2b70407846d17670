/*
 * Checks how the hero handler keeps the player's hero list: server deltas, whole records,
 * fragments, worn equipment, sorted selections, one hero held back by campaign progress, and the
 * training countdown. Tests write a starting list, call the handler, then compare the list with
 * the events sent and the refreshes asked for. Both matter, since windows and red dots follow
 * those signals and not the list itself. The notify handler is replaced by a counting one, so no
 * dot is worked out here.
 */
#include "game/gamecore/hero/kqHeroHandler.hpp"

#include <gtest/gtest.h>

#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/legion/kqLegionHandler.hpp"
#include "game/gamecore/kqNotifyHandler.hpp"
#include "game/gamecore/campaign/kqWarPathHandler.hpp"
#include "tests/game/gamecore/PlayerTestSupport.hpp"
#include "game/gamecore/kqSelfRole.hpp"

namespace {

using playertest::Json;
using namespace EHeroType;

// Counts the refresh requests in place of working out dots, which lets a test see both a missing
// refresh and a superfluous one.
struct RefreshCounter : kqNotifyHandler {
    void refreshHero() override { ++hero; }
    void refreshBag() override { ++bag; }
    void refreshFrag() override { ++frag; }
    int hero = 0, bag = 0, frag = 0;
};

// Provides hero records of all three types, the counting notify handler and short access to the
// hero and fragment lists. Only templates are set up; each test decides which heroes are held.
class HeroHandlerTest : public playertest::PlayerTest {
protected:
    HeroHandlerTest() {
        notices = std::make_shared<RefreshCounter>();
        // Has to be in place before a test acts, so that the handler's refreshes reach the
        // counter; the typed pointer is kept because the role holds it only as a notify handler.
        g_Self->kNotifyHandler = notices;
        hero(1001, EHeroType_Force);
        hero(1002, EHeroType_Intelligence);
        hero(1003, EHeroType_Force);
        hero(1004, EHeroType_Tili);
        hero(2007, EHeroType_Force);
        // The campaign is past the held-back hero unless a test says otherwise.
        campaignAt(1, 10008);
        // The tests count just these two events.
        watch({kqGameEvent::Event_Update_Hero, kqGameEvent::Event_Update_HeroFragInfo});
    }
    kqHeroHandler& heroes() { return *g_Self->kHeroHandler; }
    Json& list() { return data()["HeroList"]["HeroDataList"]; }
    Json& frags() { return data()["BagInfo"]["HeroFragInfo"]["HeroFragList"]; }
    // Sets the position in the normal campaign, which decides whether hero 2007 may be shown.
    void campaignAt(int force, int level) {
        kqLevelMode& normal = *g_Self->kWarPathHandler->mode(ELevelMode::ELevelMode_Normal);
        normal.setCurForceId(force);
        normal.setCurLevelId(level);
    }
    static std::vector<int> templates(const std::vector<Json>& heroes) {
        std::vector<int> out;
        for (const Json& h : heroes) out.push_back(h["TemplateId"].get<int>());
        return out;
    }
    // Reads the raw player data and not the handler's getters, so a getter that hides a hero
    // cannot mask a wrong list.
    std::vector<int> held() const {
        std::vector<int> out;
        for (const Json& h : (*g_GameData)["HeroList"]["HeroDataList"]) out.push_back(h["TemplateId"].get<int>());
        return out;
    }
    void hold(const char* heroes) { list() = Json::parse(heroes); }

    std::shared_ptr<RefreshCounter> notices;
};

// Additions are applied before deletions; the other way round, 1002 would stay. The event goes out
// even though the list ends as it began.
TEST_F(HeroHandlerTest, AHeroAddedAndDeletedInOneDeltaEndsAbsentAndIsAnnounced) {
    hold(R"([{"TemplateId": 1001, "Level": 5}])");
    heroes().updateHeroData(Json::parse(R"({"New": {"HeroDataList": [{"TemplateId": 1002, "Level": 1}]},
                                            "Del": {"IdListLen": 1, "IdList": [{"Id": 1002}]}})"));
    EXPECT_EQ(held(), (std::vector<int>{1001}));
    EXPECT_EQ(sent(kqGameEvent::Event_Update_Hero), 1);
}

// The place in the list is kept: 1002 is replaced between its neighbours and not removed and
// appended, while the unknown 1004 goes to the end.
TEST_F(HeroHandlerTest, ANewRecordOfAHeldHeroReplacesItWhereItStands) {
    hold(R"([{"TemplateId": 1001, "Level": 5}, {"TemplateId": 1002, "Level": 7}, {"TemplateId": 1003, "Level": 2}])");
    heroes().updateHeroData(Json::parse(R"({"New": {"HeroDataList": [{"TemplateId": 1002, "Level": 1, "Star": 2},
                                                                      {"TemplateId": 1004, "Level": 1}]}})"));
    EXPECT_EQ(held(), (std::vector<int>{1001, 1002, 1003, 1004}));
    EXPECT_EQ(list()[1]["Star"], 2);
    EXPECT_EQ(heroes().getHeroCount(), 4);
}

// A change only updates heroes already held and does not add any, so 1004 stays out and no hero
// event is sent.
TEST_F(HeroHandlerTest, AChangeOfAHeroNotHeldChangesNothingButTheBagDotIsRefreshed) {
    hold(R"([{"TemplateId": 1001, "Level": 5}])");
    heroes().updateHeroData(Json::parse(R"({"Change": {"HeroDataList": [{"TemplateId": 1004, "Level": 9}]}})"));
    EXPECT_EQ(list(), Json::parse(R"([{"TemplateId": 1001, "Level": 5}])"));
    EXPECT_EQ(sent(kqGameEvent::Event_Update_Hero), 0);
    EXPECT_EQ(notices->bag, 1);
    // A delta that is not a JSON object is dropped before anything is done, so the bag count stays
    // at 1.
    heroes().updateHeroData(Json("no table"));
    EXPECT_EQ(notices->bag, 1);
}

// The list holds 1001 twice. The search must not stop at the first match, and two replacements
// still make a single event.
TEST_F(HeroHandlerTest, AChangeReplacesEveryRecordOfItsHero) {
    hold(R"([{"TemplateId": 1001, "Level": 5}, {"TemplateId": 1002}, {"TemplateId": 1001, "Level": 6}])");
    heroes().updateHeroData(Json::parse(R"({"Change": {"HeroDataList": [{"TemplateId": 1001, "Level": 9}]}})"));
    EXPECT_EQ(list()[0]["Level"], 9);
    EXPECT_EQ(list()[2]["Level"], 9);
    EXPECT_EQ(sent(kqGameEvent::Event_Update_Hero), 1);
}

TEST_F(HeroHandlerTest, AnEmptyHeroListThatTravelledAsARecordTakesNewHeroes) {
    // An empty list can arrive as an empty object. Appending to a JSON object that way throws, so
    // the handler has to turn it into an array first.
    list() = Json::object();
    heroes().updateHeroData(Json::parse(R"({"New": {"HeroDataList": [{"TemplateId": 1003, "Level": 1}]}})"));
    EXPECT_EQ(held(), (std::vector<int>{1003}));
}

// An award is the growth over the held count: 1001 rises from 3 to 10 and gives 7. The fall of
// 1002 from 10 to 3 is stored but not listed, and 1009 is not held, so its change is ignored.
TEST_F(HeroHandlerTest, FragmentGainsAreAwardsAndALossStillReplacesTheEntry) {
    frags() = Json::parse(R"([{"TemplateId": 1001, "Count": 3}, {"TemplateId": 1002, "Count": 10}])");
    kqAwardGetList gains;
    heroes().updateHeroFragData(Json::parse(R"({"Change": {"HeroFragList": [
        {"TemplateId": 1001, "Count": 10}, {"TemplateId": 1002, "Count": 3}, {"TemplateId": 1009, "Count": 5}]}})"),
                                true, &gains);
    EXPECT_EQ(gains, (kqAwardGetList{{EAwardType_HeroFrag, 1001, 7}}));
    EXPECT_EQ(frags(), Json::parse(R"([{"TemplateId": 1001, "Count": 10}, {"TemplateId": 1002, "Count": 3}])"));
    EXPECT_EQ(sent(kqGameEvent::Event_Update_HeroFragInfo), 1);
    EXPECT_EQ(notices->frag, 1);
    // Not collecting: nothing listed even for a new entry; an unchanged list sends nothing.
    heroes().updateHeroFragData(Json::parse(R"({"New": {"HeroFragList": [{"TemplateId": 1003, "Count": 4}]}})"), false,
                                &gains);
    // The list still has only the earlier award, as the flag was false.
    EXPECT_EQ(gains.size(), 1u);
    heroes().updateHeroFragData(Json::parse(R"({"Del": {"IdList": [{"Id": 4444}]}})"));
    // The second event came from the new entry for 1003; deleting the unknown 4444 adds none.
    EXPECT_EQ(sent(kqGameEvent::Event_Update_HeroFragInfo), 2);
}

// Deleting the last hero must leave usable answers: count 0, level 1 for a hero not held, and an
// empty equipment list.
TEST_F(HeroHandlerTest, WithoutHeroesTheCountIsZeroAndTheLevelOne) {
    hold(R"([{"TemplateId": 1001, "Level": 5}])");
    heroes().updateHeroData(Json::parse(R"({"Del": {"IdList": [{"Id": 1001}]}})"));
    EXPECT_EQ(heroes().getHeroCount(), 0);
    EXPECT_EQ(heroes().getHeroLevel(1001), 1);
    EXPECT_FALSE(heroes().canVisible(1001));
    EXPECT_TRUE(heroes().getHeroEquips(1001).empty());
}

// The four records are chosen to tie on some keys, so that the lower keys decide as well.
TEST_F(HeroHandlerTest, TheSortedListsFilterByTypeAndOrderByTheirKeys) {
    hold(R"([{"TemplateId": 1001, "Quality": 3, "Level": 10, "FightValue": 100},
             {"TemplateId": 1002, "Quality": 4, "Level": 1, "FightValue": 50},
             {"TemplateId": 1003, "Quality": 3, "Level": 10, "FightValue": 300},
             {"TemplateId": 1004, "Quality": 3, "Level": 12, "FightValue": 300}])");
    // Quality comes first, which puts 1002 ahead in spite of its level 1. Level 12 then brings
    // 1004 forward, and fight value 300 against 100 parts 1003 from 1001.
    EXPECT_EQ(templates(heroes().getSortedHerosByType(EHeroType_All)), (std::vector<int>{1002, 1004, 1003, 1001}));
    EXPECT_EQ(templates(heroes().getSortedHerosByType(EHeroType_Force)), (std::vector<int>{1003, 1001}));
    // Quality still leads here, but template ids then rise; the level 12 of 1004 does not move it
    // up.
    EXPECT_EQ(templates(heroes().getSortedHerosByTemplateId(EHeroType_All)),
              (std::vector<int>{1002, 1001, 1003, 1004}));
    EXPECT_EQ(templates(heroes().getSortedHerosByFight(EHeroType_All)), (std::vector<int>{1004, 1003, 1001, 1002}));
    // The second argument names templates to leave out, not those to keep.
    EXPECT_EQ(templates(heroes().getSortedHerosByFightAndLimit(EHeroType_All, {1004, 1002})),
              (std::vector<int>{1003, 1001}));
    const std::vector<int> byQualityLevel = templates(heroes().getSortedHerosByTypeAndLimit(EHeroType_All, {1002}));
    ASSERT_EQ(byQualityLevel.size(), 3u);
    EXPECT_EQ(byQualityLevel[0], 1004);  // 1001 and 1003 tie on every key of this list
}

// Each kind of training excludes only its own trainees: 1002 is busy in the player's room and
// still free for the legion, while 1001 is the other way round.
TEST_F(HeroHandlerTest, HeroesInTrainingAreLeftOutOfTheTrainingLists) {
    hold(
        R"([{"TemplateId": 1001, "Quality": 3}, {"TemplateId": 1002, "Quality": 2}, {"TemplateId": 1003, "Quality": 1}])");
    data()["TrainRoomInfo"] = Json::parse(R"({"FreeRoomInfo": [2],
        "TrainingRoomInfo": {"TrainingRoomList": [{"Index": 1, "TemplateId": 1002, "TrainMode": 1, "LeftTm": 60}]}})");
    // The legion room has no time left, yet 1001 remains excluded: a hero occupies the room for as
    // long as it is listed there.
    g_Self->kLegionHandler->updateHeroTrainData(Json::parse(R"({"TrainingRoomInfo": {"TrainingRoomList": [
        {"Index": 3, "TemplateId": 1001, "LeftTm": 0}]}})"));
    EXPECT_EQ(templates(heroes().getSortedHerosByTypeCanTrain(EHeroType_All)), (std::vector<int>{1001, 1003}));
    EXPECT_EQ(templates(heroes().getSortedHerosByTypeCanLegionTrain(EHeroType_All)), (std::vector<int>{1002, 1003}));
}

TEST_F(HeroHandlerTest, HeroTypesAndTheirIcons) {
    EXPECT_EQ(heroes().getHeroType(1002), EHeroType_Intelligence);
    // -1 stands for a hero without a record, and the icon lookup accepts that value and falls back
    // to one of the type icons.
    EXPECT_EQ(heroes().getHeroType(5555), -1);
    EXPECT_EQ(heroes().getHeroType(0), -1);
    EXPECT_EQ(kqHeroHandler::getHerosTypeIcon(-1), "image/icon/herotag/type_li.png");
    EXPECT_EQ(kqHeroHandler::getHerosTypeIcon(EHeroType_Tili), "image/icon/herotag/type_ti.png");
    EXPECT_EQ(kqHeroHandler::getHerosTypeIcon(EHeroType_Intelligence), "image/icon/herotag/type_zhi.png");
}

// Before level 10005 the server may already grant hero 2007. The handler then keeps the record
// aside, out of the list, and puts it back once the campaign has moved on.
TEST_F(HeroHandlerTest, TheHeldBackHeroWaitsForTheCampaignAndComesBackAtLevel10005) {
    campaignAt(1, 10004);
    hold(R"([{"TemplateId": 1001}])");
    heroes().updateHeroData(Json::parse(R"({"New": {"HeroDataList": [{"TemplateId": 2007, "Star": 3}]}})"));
    EXPECT_EQ(held(), (std::vector<int>{1001}));
    // The whole record is kept, not just the id, so the hero comes back later with its 3 stars.
    EXPECT_EQ(heroes().heroData2007().at("Star"), 3);
    EXPECT_EQ(sent(kqGameEvent::Event_Update_Hero), 1);
    heroes().checkClientShowHero2007();  // the level is not won yet
    EXPECT_EQ(held(), (std::vector<int>{1001}));

    campaignAt(1, 10005);
    heroes().checkClientShowHero2007();
    EXPECT_EQ(held(), (std::vector<int>{1001, 2007}));
    // The stored record is cleared on return, so a second check cannot add the hero twice.
    EXPECT_TRUE(heroes().heroData2007().is_null());
    EXPECT_EQ(sent(kqGameEvent::Event_Update_Hero), 2);
    EXPECT_EQ(notices->hero, 1);
    heroes().checkClientShowHeroList();  // past 10004 now: it stays
    EXPECT_EQ(held(), (std::vector<int>{1001, 2007}));
}

// The held-back hero may already be in the list sent at login, so entering the game has to take it
// out as well.
TEST_F(HeroHandlerTest, EnteringTheGameHoldsBackAHeroTheServerAlreadyLists) {
    campaignAt(1, 10001);
    hold(R"([{"TemplateId": 2007, "FightValue": 500}, {"TemplateId": 1001, "FightValue": 100}])");
    g_Self->onAfterEnterGame();
    EXPECT_EQ(held(), (std::vector<int>{1001}));
    EXPECT_EQ(g_Self->initFightPower(), 600);  // taken before the hero was held back
}

// setHeroData adds an unknown hero, while updateHeroList only refreshes held ones. An empty record
// has no template and is ignored without an event.
TEST_F(HeroHandlerTest, AWholeRecordReplacesItsHeroOrJoinsTheEnd) {
    hold(R"([{"TemplateId": 1001, "Level": 1}])");
    heroes().setHeroData(Json::parse(R"({"TemplateId": 1001, "Level": 2})"));
    heroes().setHeroData(Json::parse(R"({"TemplateId": 1003, "Level": 1})"));
    heroes().setHeroData(Json::object());
    EXPECT_EQ(list(), Json::parse(R"([{"TemplateId": 1001, "Level": 2}, {"TemplateId": 1003, "Level": 1}])"));
    EXPECT_EQ(sent(kqGameEvent::Event_Update_Hero), 2);
    EXPECT_EQ(notices->hero, 2);
    heroes().updateHeroList(Json::parse(R"({"HeroDataList": [{"TemplateId": 1004, "Level": 9}]})"));
    // 1004 is not held, so the count stays at 2, although the event is sent all the same.
    EXPECT_EQ(heroes().getHeroCount(), 2);
    EXPECT_EQ(sent(kqGameEvent::Event_Update_Hero), 3);
}

// A piece's ItemSubType serves as its slot. Replacement goes by slot, so item 6 takes the place of
// item 5, and looking up an owner goes by ItemId.
TEST_F(HeroHandlerTest, WornEquipmentIsFoundAndReplacedBySlot) {
    hold(
        R"([{"TemplateId": 1001, "EquipData": {"EquipCount": 1, "EquipDatas": [{"ItemId": 5, "ItemSubType": 1, "Level": 1}]}},
             {"TemplateId": 1002}])");
    ASSERT_NE(heroes().getHeroEquipByPos(1001, 1), nullptr);
    EXPECT_EQ(heroes().getHeroEquipByPos(1001, 2), nullptr);
    ASSERT_NE(heroes().getEquipOwner(Json(5)), nullptr);
    EXPECT_EQ((*heroes().getEquipOwner(Json(5)))["TemplateId"], 1001);
    heroes().setHeroEquipByPos(list()[0], Json::parse(R"({"ItemId": 6, "ItemSubType": 1, "Level": 3})"));
    EXPECT_EQ(heroes().getHeroEquips(1001),
              (std::vector<Json>{Json::parse(R"({"ItemId": 6, "ItemSubType": 1, "Level": 3})")}));
    EXPECT_EQ(sent(kqGameEvent::Event_Update_Hero), 1);
    // Nothing worn in that slot: nothing is added, only the equip dot is refreshed.
    heroes().setHeroEquipByPos(list()[0], Json::parse(R"({"ItemId": 7, "ItemSubType": 3})"));
    EXPECT_EQ(heroes().getHeroEquips(1001).size(), 1u);
    EXPECT_EQ(sent(kqGameEvent::Event_Update_Hero), 1);
    EXPECT_EQ(notices->hero, 1);
    // No hero is passed here: the handler has to find the wearer from the piece itself.
    heroes().setHeroEquip(Json::parse(R"({"ItemId": 6, "ItemSubType": 1, "Level": 4})"));
    EXPECT_EQ(heroes().getHeroEquipByPos(1001, 1)->at("Level"), 4);
}

// Steps come only after a full second has passed, and then take off the whole time gone by. A room
// that falls below zero stays negative until the following step sets it to 0.
TEST_F(HeroHandlerTest, TheTrainingCountDownStepsOncePerSecondAndRestsAtZero) {
    data()["TrainRoomInfo"] = Json::parse(R"({"TrainingRoomInfo": {"TrainingRoomList": [
        {"Index": 1, "TemplateId": 1001, "LeftTm": 0.4}, {"Index": 2, "TemplateId": 1002, "LeftTm": 100}]}})");
    Json& rooms = data()["TrainRoomInfo"]["TrainingRoomInfo"]["TrainingRoomList"];
    heroes().onAfterEnterGame();
    h.stepSeconds(0.5);
    // The argument is 0, so the time gone by must come from the clock. Half a second is too short
    // for a step, and 100 stays.
    heroes().update(0);
    EXPECT_EQ(rooms[1]["LeftTm"], 100);
    h.stepSeconds(0.7);
    heroes().update(0);
    // 1.2 seconds have passed since the start, so 0.4 becomes about -0.8 and 100 becomes about
    // 98.8.
    EXPECT_LT(rooms[0]["LeftTm"].get<double>(), 0);
    EXPECT_NEAR(rooms[1]["LeftTm"].get<double>(), 98.8, 0.05);
    h.stepSeconds(1);
    heroes().update(0);
    EXPECT_EQ(rooms[0]["LeftTm"], 0);
}

}  // namespace
