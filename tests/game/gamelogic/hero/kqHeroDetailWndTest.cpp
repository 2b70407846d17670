// The hero detail window: opened from a roster card, stepping from hero to hero with wrapping
// (arrows and swipes), the full hero record asked once per hero, the tab locks, the figure's
// tap animation, the fight power's count-up, the float texts of a rise, the base panel's
// experience and slots, with the shipped tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/ProgressTimer.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "engine/testing/Harness.hpp"
#include "game/gamebase/kqPalette.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamelogic/equip/kqEquipSelectWnd.hpp"
#include "game/gamelogic/wnd/kqEquipOpeners.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd_AddExp.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd_Avatar.hpp"
#include "game/gamelogic/widgets/getway/kqGetWayWnds.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd_Base.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd_Skill.hpp"
#include "game/gamelogic/hero/kqWndCommonWnd.hpp"
#include "game/gamecore/data/kqGodEquipTables.hpp"
#include "game/gamelogic/hero/kqHeroEquipSlot.hpp"
#include "game/gamelogic/hero/kqHeroEquipSlotTips.hpp"
#include "game/gamecore/data/kqItemPropStr.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnd.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "protocol/ERequestTypes.hpp"
#include "game/gamelogic/hero/kqHeroHelper.hpp"
#include "game/gamelogic/hero/kqHeroWnd.hpp"
#include "game/gamelogic/hero/kqHeroWnds.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// Sets up a level 30 player with three heroes and drives the hero detail window through its
// openers, its own methods and simulated touches. Data reaches the window in two ways: a case
// writes g_GameData and shows the window again, or it passes a record or a server answer to the
// handler and reads the window as it stands. Opening a hero can send a request for its full
// record, and touches wait for that answer, so a case that taps calls answerHeroData() first. The
// equipment, experience and skill fixtures further down build on this one and add their own bag
// contents, worn pieces and skill records.
class HeroDetailWndTest : public roletest::RoleTest {
protected:
    // The heroes are stored as 1002, 1013, 1001, which is not the order the window steps through
    // (1013, 1001, 1002), so the cases also show that the list is sorted and not taken as stored.
    HeroDetailWndTest() {
        setLevel(30);
        g_Self->onAfterEnterGame();
        scene->showMain();
        answerNoticePoll();
        h.stepFrames(1);
        // By quality, then level: A (1013, red), B (1001, gold, level 20), C (1002, gold, level 10).
        (*g_GameData)["HeroList"]["HeroDataList"] =
            Json::array({hero(1002, 10, 900, 5), hero(1013, 5, 700, 6), hero(1001, 20, 1500, 5)});
    }
    // Writes the data only and sends no event; a widget that drew the old level keeps it until it
    // is refreshed, while a check made on a tap or a call reads the new one.
    void setLevel(int level) { (*g_GameData)["BaseInfo"]["Level"] = level; }
    // Builds the smallest record the window can show: no attributes, no skills and nothing worn.
    // Exp is fixed at 35, which the experience texts below rely on.
    static Json hero(int id, int level, double fight, int quality) {
        return {{"TemplateId", id}, {"Level", level}, {"Star", 2}, {"Quality", quality}, {"FightValue", fight},
                {"Exp", 35}, {"EquipData", {{"EquipCount", 0}, {"EquipDatas", Json::array()}}}};
    }
    // Goes through the handler, so an open window takes the record without being shown again;
    // writing g_GameData directly does not do that.
    void setHero(const Json& record) { g_Self->kHeroHandler->setHeroData(record); }
    // The full record the window asked for last, as the server answers it (touches wait for it).
    void answerHeroData() {
        // The last message sent has to be the record request of an owned hero: its id is looked up
        // and the result dereferenced, and an id of 0 or of a hero not owned has no record to
        // give. The answer returns the stored record unchanged.
        const int id = lastSentMsg().value("TemplateId", 0);
        answer(MSG_ID::GetHeroData_Ack, {{"RetData", *g_Self->kHeroHandler->getHeroByTemplateId(id)}});
        h.stepFrames(1);
    }
    kqHeroDetailWnd* detail() { return scene->getWnd<kqHeroDetailWnd>(kqWnd::HeroDetail); }
    // The window has to exist already, as detail() is dereferenced here; a hero without a
    // TemplateId reads as 0.
    int shownId() { return detail()->hero().value("TemplateId", 0); }
    // Counts over the whole list of sent ids, so a case compares totals (1, then 2, then still 2)
    // and not the last message.
    size_t sentOf(int id) {
        size_t n = 0;
        for (int sent : sentIds()) n += sent == id;
        return n;
    }
};

TEST_F(HeroDetailWndTest, ARosterCardOpensTheHeroAndTheArrowsWrapBothWays) {
    kqWnd::showHero(*scene);
    kqHeroWnd* roster = scene->getWnd<kqHeroWnd>(kqWnd::Hero);
    kqHeroCard* first = roster->list(EHeroTab::All)->items()[0].get();
    ASSERT_EQ(first->heroDesc().heroTemplateId, 1013);
    h.tapNode(first->button());
    h.stepFrames(1);
    ASSERT_NE(detail(), nullptr);
    EXPECT_TRUE(detail()->isShow());
    // The roster steps back while the detail is open and has to return once it is hidden, which
    // the end of this case checks.
    EXPECT_FALSE(roster->visibleState());
    EXPECT_EQ(shownId(), 1013);
    // The index starts at 1: hero 1013 is first in the sorted list and has index 1.
    EXPECT_EQ(detail()->curIndex(), 1);

    struct Step { bool right; int id; };
    // In the order 1013, 1001, 1002 the first left wraps from the first hero to the last, 1002,
    // and the next goes to 1001. Two rights then pass 1002 and wrap to 1013, and a third reaches
    // 1001.
    const Step steps[] = {{false, 1002}, {false, 1001}, {true, 1002}, {true, 1013}, {true, 1001}};
    for (const Step& s : steps) {
        s.right ? detail()->onRight() : detail()->onLeft();
        EXPECT_EQ(shownId(), s.id) << (s.right ? "right" : "left");
    }
    detail()->hide();
    h.stepFrames(1);
    EXPECT_TRUE(roster->visibleState());
}

TEST_F(HeroDetailWndTest, TheFullRecordIsAskedOncePerHeroInTheWindowsLife) {
    kqWnd::showHeroDetail(*scene, 1013);
    // The second showing of the same hero must find that its record was already asked for, so the
    // total stays at 1.
    kqWnd::showHeroDetail(*scene, 1013);
    EXPECT_EQ(sentOf(MSG_ID::GetHeroData_Req), 1u);
    kqWnd::showHeroDetail(*scene, 1001);
    EXPECT_EQ(sentOf(MSG_ID::GetHeroData_Req), 2u);
    // Stepping with an arrow follows the same rule as opening: 1013 was asked for at the start, so
    // no third request goes out.
    detail()->onLeft();  // back to 1013
    EXPECT_EQ(sentOf(MSG_ID::GetHeroData_Req), 2u);
    // A hero not owned clears the window's hero and sends nothing.
    kqWnd::showHeroDetail(*scene, 2007);
    EXPECT_FALSE(detail()->hasHero());
    EXPECT_EQ(sentOf(MSG_ID::GetHeroData_Req), 2u);
}

TEST_F(HeroDetailWndTest, BelowLevel26TheRefinementTabIsRefusedWithItsBubble) {
    setLevel(25);
    kqWnd::showHeroDetail(*scene, 1001);
    detail()->selectTab(EHeroDetailTab::XiLian);
    // A refused tab leaves the current one standing, here the detail tab the window opened with.
    EXPECT_EQ(detail()->currTab(), EHeroDetailTab::Detail);
    EXPECT_EQ(g_Bubble->lastBubbleText(), getStringTable(400193) + "26" + getStringTable(500176));
    // Makes sure the table has this text; with an empty one the comparison above would not show
    // that the closing words are there.
    EXPECT_NE(getStringTable(500176), "");
    // The window is not opened again: the level is read when the tab is selected, so 26 is enough
    // at once.
    setLevel(26);
    detail()->selectTab(EHeroDetailTab::XiLian);
    EXPECT_EQ(detail()->currTab(), EHeroDetailTab::XiLian);
}

TEST_F(HeroDetailWndTest, TheFightPowerCountsUpFromZeroAndTheExperienceShowsHeldOverNeed) {
    kqWnd::showHeroDetail(*scene, 1001);
    kqHeroDetailWnd_Avatar& avatar = *detail()->layerAvatar();
    EXPECT_EQ(avatar.bmCombatPower()->getString(), "0") << "the first hero counts up from 0";
    EXPECT_EQ(avatar.step(), 75);  // 5 per cent of 1500
    int frames = 0;
    // Updates the windows directly, one frame a turn: 1500 at 75 a frame takes 20 frames. The
    // limit of 100 ends the loop if the count never arrives.
    while (avatar.lastPower() < 1500 && frames < 100) {
        scene->updateWnds(1.0 / 30);
        ++frames;
    }
    EXPECT_EQ(frames, 20);
    EXPECT_EQ(avatar.bmCombatPower()->getString(), "1500");
    EXPECT_EQ(avatar.bmLevel()->getString(), "20");
    // A step to a weaker hero shows its value at once.
    detail()->onRight();
    // Right of 1001 comes 1002 with 900, below the 1500 on show, so there is no count down.
    EXPECT_EQ(avatar.bmCombatPower()->getString(), "900");
    kqHeroDetailWnd_Base& base = *detail()->layerBase();
    // Hero 1002 is at level 10, so the need is read for level 10 and not for the level 20 of the
    // hero before.
    const double need = kqTables::get<kqHeroTable>().getHeroUpgradeNeedExp(10);
    EXPECT_EQ(base.bmExp()->getString(), "35/" + std::to_string(static_cast<long long>(need)));
    for (const auto& slot : base.slots()) ASSERT_NE(slot, nullptr);
    // Nothing worn: each slot shows its position's empty picture.
    auto shows = [](engine::Sprite* s, const std::string& path) {
        // Looks for the path inside the texture's key, so a folder in front of it does not matter,
        // and a missing sprite or texture counts as not shown.
        return s && s->getTexture() && s->getTexture()->getKey().find(path) != std::string::npos;
    };
    EXPECT_TRUE(shows(base.slots()[0]->icon(), kqHeroEquipSlot::getEquipSlotBg(EEquipType::EEquipType_Weapon)));
    EXPECT_TRUE(shows(base.slots()[5]->icon(), "image/icon/equipslot/equipslot_magic.jpg"));
    // Positions run from 1 to 6 for the six slots; 7 is past the last and gives an empty path.
    EXPECT_EQ(kqHeroEquipSlot::getEquipSlotBg(7), "");
    // More experience than the level needs: a full bar and both true numbers.
    Json rich = hero(1002, 10, 900, 5);
    // 40 more than the level needs: the bar stops at 100 per cent, while the text is not cut and
    // shows the larger number first.
    rich["Exp"] = need + 40;
    setHero(rich);
    EXPECT_FLOAT_EQ(base.progressExp()->getPercentage(), 100);
    EXPECT_EQ(base.bmExp()->getString(),
              std::to_string(static_cast<long long>(need + 40)) + "/" + std::to_string(static_cast<long long>(need)));
}

TEST_F(HeroDetailWndTest, ASwipeOfMoreThan30PointsStepsAndAShorterOneIsATapThatPlaysOnce) {
    kqWnd::showHeroDetail(*scene, 1001);
    // Without this answer the touches below would not reach the figure.
    answerHeroData();
    engine::Node* figure =
        detail()->layer()->getChildByTag(kqHeroDetailWnd::kTagAvatar)->getChildByTag(kqHeroDetailWnd_Avatar::kTagTouch);
    const engine::Vec2 c = engine::testing::Harness::centerOf(figure);
    // Moves along x only, in two halves, and lets go at the end point, so dx is the whole distance
    // that is judged: positive to the right, negative to the left.
    auto swipe = [&](float dx) {
        h.touchDown(c);
        h.touchMove({c.x + dx / 2, c.y});
        h.touchMove({c.x + dx, c.y});
        h.touchUp({c.x + dx, c.y});
        h.stepFrames(1);
        // A step to a new hero asks for its record and blocks touches until it is answered. If the
        // swipe sent nothing, the last message may still be the earlier request, and the same
        // record is simply answered again.
        if (lastSentMsg().contains("TemplateId") && sentIds().back() == MSG_ID::GetHeroData_Req) answerHeroData();
    };
    swipe(31);
    EXPECT_EQ(shownId(), 1013) << "a swipe to the right shows the previous hero";
    // A swipe must not also count as a tap on the figure.
    EXPECT_FALSE(detail()->layerAvatar()->playing());
    swipe(-31);
    EXPECT_EQ(shownId(), 1001);
    // Exactly at the limit: 31 steps, 30 does not, so the comparison is strictly greater.
    swipe(30);
    EXPECT_EQ(shownId(), 1001) << "30 points is a tap";
    EXPECT_TRUE(detail()->layerAvatar()->playing());
    // Runs 0.1 s past the end of the animation, so the check does not hang on the exact last
    // frame.
    h.stepSeconds(1.6);
    EXPECT_FALSE(detail()->layerAvatar()->playing()) << "the tap animation lasts 1.5 s";

    // A single hero: the arrows hide, and a swipe wraps to the same hero.
    (*g_GameData)["HeroList"]["HeroDataList"] = Json::array({hero(1001, 20, 1500, 5)});
    kqWnd::showHeroDetail(*scene, 1001);
    for (engine::Node* arrow : detail()->arrows()) EXPECT_FALSE(arrow->isVisible());
    // Hiding the arrows does not switch swiping off: 40 points is a step, and in a list of one it
    // lands on the hero it left.
    swipe(-40);
    EXPECT_EQ(shownId(), 1001);
}

// Needs no window or role, since the comparison is a static function of two attribute tables and
// the attack type.
TEST(HeroDetailAvatarTest, ARiseOfTheShownHeroFloatsTheFirstThreeChangesAboveFive) {
    auto table = [](std::initializer_list<std::pair<const std::string, double>> v) {
        return kqHeroHelper::AttributeTable(v);
    };
    // Each case changes a few of these values and repeats the others, so an unchanged attribute
    // has a difference of 0 and gives no text.
    const auto before = table({{"Force", 100}, {"Intelligence", 50}, {"HP", 1000}, {"PhysicAttack", 80},
                               {"MagicAttack", 80}, {"Block", 3}});
    struct Case {
        const char* name;
        kqHeroHelper::AttributeTable after;
        int attackType;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"a rise of exactly 5 floats nothing",
         table({{"Force", 105}, {"Intelligence", 50}, {"HP", 1000}, {"PhysicAttack", 80}, {"MagicAttack", 80}, {"Block", 3}}),
         E_AttackType::E_PhysicAttack, {}},
        {"a physical attacker never floats magic attack",
         table({{"Force", 112}, {"Intelligence", 50}, {"HP", 990}, {"PhysicAttack", 80}, {"MagicAttack", 99}, {"Block", 3}}),
         E_AttackType::E_PhysicAttack, {getStringTable(600438) + " +12", getStringTable(600447) + "-10"}},
        {"a magic attacker never floats physical attack",
         table({{"Force", 100}, {"Intelligence", 50}, {"HP", 1000}, {"PhysicAttack", 99}, {"MagicAttack", 99}, {"Block", 3}}),
         E_AttackType::E_MagicAttack, {getStringTable(400468) + " +19"}},
    };
    // Compares whole lists, so the order and the absence of further texts are checked too. In the
    // second case force goes from 100 to 112 and health from 1000 to 990: a fall is reported as
    // well, written without the space that a rise has before its sign.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> texts;
        for (const auto& f : kqHeroDetailWnd_Avatar::compareAttributes(before, c.after, c.attackType))
            texts.push_back(f.attrName);
        EXPECT_EQ(texts, c.texts);
    }
    // Four attributes rise by more than 5 (10, 10, 100 and 10) and four entries come back, so the
    // comparison itself sets no limit of three; that limit lies in the labels of the avatar panel.
    const auto four = kqHeroDetailWnd_Avatar::compareAttributes(
        before, table({{"Force", 110}, {"Intelligence", 60}, {"HP", 1100}, {"PhysicAttack", 90}, {"MagicAttack", 80},
                       {"Block", 3}}),
        E_AttackType::E_PhysicAttack);
    // Has to stop the test on failure, as the lines below index into the result.
    ASSERT_EQ(four.size(), 4u);
    EXPECT_EQ(four[0].color, CHAT_COLOR_GREEN) << "force is of kind 1";
    EXPECT_EQ(four[2].color, CHAT_COLOR_SYSTEM) << "health is of kind 2";
}

TEST_F(HeroDetailWndTest, AnExperienceRiseOfTheShownHeroFloatsOnlyThreeLabels) {
    kqWnd::showHeroDetail(*scene, 1001);
    // The shown hero's record has none of the four attributes, so each rise is the whole new
    // value: 40, 40, 40 and 400. The level goes up as well but is not among the changes counted
    // below.
    Json stronger = hero(1001, 21, 1500, 5);
    stronger["Force"] = 40;
    stronger["Intelligence"] = 40;
    stronger["Tili"] = 40;
    stronger["HP"] = 400;
    setHero(stronger);
    kqHeroDetailWnd_Avatar& avatar = *detail()->layerAvatar();
    // All four changes are kept in the data, though only three labels are started for them.
    EXPECT_EQ(avatar.changeData().size(), 4u);
    EXPECT_EQ(avatar.changeStep(), 3) << "three labels started, the fourth text never shows";
    EXPECT_EQ(avatar.floatLabels()[0]->getString(), getStringTable(600438) + " +40");
    // The third label reads +40, so the change left without a label is the 400 of health.
    EXPECT_EQ(avatar.floatLabels()[2]->getString(), getStringTable(400490) + " +40");
}

TEST_F(HeroDetailWndTest, AutoForgeWithEverythingAtTheCapSaysSoAndOpensNothing) {
    // Above the equipment cap of 120, so the piece's level of 120 is what stops the forging and
    // not the player's level.
    setLevel(130);
    Json worn = hero(1001, 20, 1500, 5);
    worn["EquipData"] = {{"EquipCount", 1},
                         {"EquipDatas", Json::array({{{"ItemId", 71}, {"TemplateId", 1001001}, {"ItemSubType", 1},
                                                      {"Level", 120}, {"GemListLen", 0}, {"GemList", Json::array()}}})}};
    (*g_GameData)["HeroList"]["HeroDataList"] = Json::array({worn});
    kqWnd::showHeroDetail(*scene, 1001);
    detail()->layerBase()->onAutoForge();
    EXPECT_EQ(g_Bubble->lastBubbleText(), getStringTable(500179));
    EXPECT_NE(getStringTable(500179), "");
    // One level under the cap is enough to go on when the player's level allows it; with nothing
    // worn there is nothing to upgrade, whatever the level.
    EXPECT_TRUE(kqHeroDetailWnd_Base::someEquipCanUpgrade({{{"Level", 119}}}, 130));
    EXPECT_FALSE(kqHeroDetailWnd_Base::someEquipCanUpgrade({}, 10));
    // The worn weapon: its level badge, and an arrow only below the player's level (capped at 120 here it is not).
    kqHeroEquipSlot& weapon = *detail()->layerBase()->slots()[0];
    EXPECT_TRUE(weapon.badge()->isVisible());
    EXPECT_EQ(weapon.level()->getString(), "120");
    EXPECT_EQ(weapon.ItemTempalteId(), 1001001);
    EXPECT_TRUE(weapon.arrow()->isVisible()) << "the arrow keeps to the player's level, above 120 too";
    setLevel(120);
    // setLevel() changes the data alone, so the panel is refreshed by hand before the arrow is
    // read again: 120 against 120 no longer shows it.
    detail()->layerBase()->refresh(&detail()->hero());
    EXPECT_FALSE(weapon.arrow()->isVisible()) << "at the player's level no arrow";
}

}  // namespace

namespace {

// ---- the equipment tip -------------------------------------------------------------------------

class HeroEquipTipTest : public HeroDetailWndTest {
protected:
    // The part is both the piece's ItemSubType and its slot position. GemListLen is the number of
    // holes, empty ones included, since it is taken from the size of the list.
    static Json piece(long long itemId, int templateId, int part, int level, const Json& gems = Json::array()) {
        return {{"ItemId", itemId}, {"TemplateId", templateId}, {"ItemSubType", part}, {"Level", level},
                {"MainAttributeValue", 41.6}, {"GemListLen", gems.size()}, {"GemList", gems}};
    }
    // Leaves a single hero wearing just these pieces. The data has to be in place before the
    // window is shown, and the answer has to come before any slot is pressed.
    void wear(const Json& pieces) {
        Json h = hero(1001, 20, 1500, 5);
        h["EquipData"] = {{"EquipCount", pieces.size()}, {"EquipDatas", pieces}};
        (*g_GameData)["HeroList"]["HeroDataList"] = Json::array({h});
        kqWnd::showHeroDetail(*scene, 1001);
        answerHeroData();
    }
    // Parts count from 1 and the slots array from 0, so the weapon, part 1, is slot 0.
    kqHeroEquipSlot& slot(int part) { return *detail()->layerBase()->slots()[part - 1]; }
    kqHeroEquipSlotTips& tips() { return *detail()->layerTips(); }
    // Press and release fall on the same point within one frame, so the case also covers that the
    // release does not close the tip the press opened.
    void pressSlot(int part) {
        const engine::Vec2 c = engine::testing::Harness::centerOf(slot(part).button());
        h.touchDown(c);
        h.touchUp(c);
        h.stepFrames(1);
    }
};

TEST_F(HeroEquipTipTest, AWornSlotOpensItsTipWhoseHeightFollowsTheGemsAndTheSet) {
    // Three pieces for three situations: a mount outside any set, and an armour and a cloak that
    // belong to one set. The armour has three holes with the middle one empty.
    wear(Json::array({piece(81, 1003001, EEquipType::EEquipType_Mount, 10),
                      piece(82, 1110001, EEquipType::EEquipType_Armor, 5,
                            Json::array({{{"HoleShape", 1}, {"TemplateId", 3004001}},
                                         {{"HoleShape", 1}, {"TemplateId", 0}},
                                         {{"HoleShape", 2}, {"TemplateId", 3004002}}})),
                      piece(83, 1110002, EEquipType::EEquipType_Cloak, 5)}));
    pressSlot(EEquipType::EEquipType_Mount);
    ASSERT_TRUE(tips().isShown()) << "releasing a worn slot keeps its tip";
    EXPECT_FLOAT_EQ(tips().height(), 290) << "no gems, no set";
    EXPECT_EQ(tips().mainAttr()->getString(),
              getItemPropStr(*kqTables::get<kqItemTable>().getRecord(1003001)->mainPropType) + "+2.6%");
    EXPECT_FALSE(tips().setCaptions()[0]->isVisible());
    // A tap outside the tip closes it.
    h.tap({1100, 300});
    EXPECT_FALSE(tips().isShown());

    pressSlot(EEquipType::EEquipType_Armor);
    ASSERT_TRUE(tips().isShown());
    EXPECT_FLOAT_EQ(tips().height(), 425) << "two gems and a set";
    // The gems close up: those of the first and third hole take the first two places, which leaves
    // the third place hidden.
    EXPECT_TRUE(tips().gems()[1]->isVisible());
    EXPECT_FALSE(tips().gems()[2]->isVisible()) << "the empty hole is skipped";
    // With two pieces worn the first step of the set is lit, caption yellow and effect green,
    // while the later steps checked below stay grey.
    EXPECT_EQ(tips().setCaptions()[0]->getColor(), FONT_COLOR_YELLOW) << "two pieces worn";
    EXPECT_EQ(tips().setEffects()[0]->getColor(), FONT_COLOR_GREEN);
    EXPECT_EQ(tips().setCaptions()[1]->getColor(), FONT_COLOR_GRAY);
    EXPECT_EQ(tips().setEffects()[2]->getColor(), FONT_COLOR_GRAY);
    EXPECT_NE(slot(EEquipType::EEquipType_Armor).setGlow(), nullptr) << "both pieces of the set glow";
    EXPECT_NE(slot(EEquipType::EEquipType_Cloak).setGlow(), nullptr);
    // The mount is worn beside a lit set but is no part of it, so it must not glow.
    EXPECT_EQ(slot(EEquipType::EEquipType_Mount).setGlow(), nullptr);
    // One gem needs no more height than none (290), and three with a set no more than two with a
    // set (425), so the height does not grow with each single gem.
    EXPECT_FLOAT_EQ(kqHeroEquipSlotTips::panelHeight(1, false), 290);
    EXPECT_FLOAT_EQ(kqHeroEquipSlotTips::panelHeight(3, true), 425);
}

// The tip's icon only shows the piece: a tap on it goes to what lies under the tip, here the
// left arrow, which steps to the other hero and closes the tip, where the icon took the tap and
// did nothing.
TEST_F(HeroEquipTipTest, ATapOnTheTipsIconGoesToTheArrowUnderIt) {
    Json worn = hero(1001, 20, 1500, 5);
    worn["EquipData"] = {{"EquipCount", 1}, {"EquipDatas", Json::array({piece(81, 1003001, EEquipType::EEquipType_Mount, 10)})}};
    (*g_GameData)["HeroList"]["HeroDataList"] = Json::array({worn, hero(1002, 10, 900, 5)});
    kqWnd::showHeroDetail(*scene, 1001);
    answerHeroData();
    pressSlot(EEquipType::EEquipType_Mount);
    ASSERT_TRUE(tips().isShown());
    // The tip where a press on a slot of the left column puts it: its icon over the left arrow.
    const engine::Vec2 arrow = engine::testing::Harness::centerOf(detail()->arrows()[2]);
    const engine::Vec2 icon = engine::testing::Harness::centerOf(tips().frameButton());
    // Shifts the tip by the distance from icon to arrow, so both centres meet. If the arrow were
    // at (60, 300) and the icon at (200, 340), the tip would move by (-140, -40).
    tips().layer()->setPosition(tips().layer()->getPosition() + (arrow - icon));
    // Confirms the overlap first; without it the tap would reach the arrow directly and prove
    // nothing about the icon.
    ASSERT_TRUE(tips().frameButton()->getWorldBoundingBox().containsPoint(arrow));
    h.tap(arrow);
    h.stepFrames(1);
    EXPECT_EQ(shownId(), 1002);
    EXPECT_FALSE(tips().isShown());
}

TEST_F(HeroEquipTipTest, TakeOffSendsTheWornPieceToTheBagAndAnEmptySlotOpensTheSelector) {
    wear(Json::array({piece(81, 1003001, EEquipType::EEquipType_Mount, 10)}));
    pressSlot(EEquipType::EEquipType_Mount);
    // The tip closes on the tap itself, before any answer from the server.
    h.tapNode(tips().btnTakeOff());
    h.stepFrames(1);
    EXPECT_FALSE(tips().isShown());
    ASSERT_EQ(sentIds().back(), MSG_ID::SwapEquip_Req);
    const Json sent = lastSentMsg();
    EXPECT_EQ(sent["SrcSlot"]["BagType"], EBagType::EBagType_HeroEquip);
    // For a hero's equipment the bag parameter is the hero's id, so the source names the hero, the
    // bag type and the piece, while the bag side names no place or item and carries -1 in both.
    EXPECT_EQ(sent["SrcSlot"]["BagParam"], 1001);
    EXPECT_EQ(sent["SrcSlot"]["ItemId"], 81);
    EXPECT_EQ(sent["DstSlot"]["BagType"], EBagType::EBagType_NormalBag);
    EXPECT_EQ(sent["DstSlot"]["BagParam"], -1);
    EXPECT_EQ(sent["DstSlot"]["ItemId"], -1);
    // The answer's hero wears nothing: the slot shows its empty picture again.
    Json bare = hero(1001, 20, 1500, 5);
    // The hero's new record comes inside the answer, and the slot is read without showing the
    // window again, so the answer alone has to refresh it.
    answer(MSG_ID::SwapEquip_Ack, {{"RetData", {{"HeroData", bare}}}});
    h.stepFrames(1);
    // An empty slot has -1 as its template id, not 0.
    EXPECT_EQ(slot(EEquipType::EEquipType_Mount).ItemTempalteId(), -1);
    EXPECT_FALSE(slot(EEquipType::EEquipType_Mount).badge()->isVisible());

    // The same press that opens a tip on a worn slot opens the selector on an empty one, with the
    // slot's part handed on as the filter.
    pressSlot(EEquipType::EEquipType_Weapon);
    auto* selector = scene->getWnd<kqEquipSelectWnd>(kqWnd::EquipSelect);
    ASSERT_NE(selector, nullptr);
    EXPECT_TRUE(selector->isShow());
    EXPECT_EQ(selector->itemSubType(), EEquipType::EEquipType_Weapon);
    EXPECT_FALSE(detail()->layer()->isVisible()) << "the selector hides the detail's content";
    h.tapNode(selector->btnClose());
    h.stepFrames(1);
    // The detail window was hidden and not closed, so its content has to come back once the
    // selector goes.
    EXPECT_TRUE(detail()->layer()->isVisible());
}

}  // namespace

namespace {

// ---- feeding experience ------------------------------------------------------------------------

class HeroAddExpTest : public HeroDetailWndTest {
protected:
    // Replaces the bag's list with one stack, so a single kind of feeding item is owned and the
    // others count as not owned. ItemId 61 is what the request must name.
    void own(int templateId, int count) {
        (*g_GameData)["BagInfo"]["BagItemInfo"]["BagEquipList"] =
            Json::array({{{"ItemId", 61}, {"TemplateId", templateId}, {"Count", count}}});
    }
    kqHeroDetailWnd_AddExp* addExp() { return scene->getWnd<kqHeroDetailWnd_AddExp>(kqWnd::HeroAddExp); }
    // Opens the detail of hero 1001 (level 20, the player 30) and its add-experience window.
    void open() {
        kqWnd::showHeroDetail(*scene, 1001);
        // The add button is tapped next, and touches wait for this answer.
        answerHeroData();
        h.tapNode(detail()
                      ->layer()
                      ->getChildByTag(kqHeroDetailWnd::kTagBase)
                      ->getChildByTag(kqHeroDetailWnd_Base::kTagAddExp));
        h.stepFrames(1);
        ASSERT_NE(addExp(), nullptr);
        ASSERT_TRUE(addExp()->isShow());
    }
    // Holds item n for `seconds`, then lets go; the counts shown after each frame.
    std::vector<std::string> hold(int n, double seconds) {
        const engine::Vec2 c = engine::testing::Harness::centerOf(addExp()->items()[n - 1].button);
        std::vector<std::string> shown;
        h.touchDown(c);
        // Advances in frames of 1/30 s, the pace at which the window's own hold timer is fed; 1.5
        // s is about 45 frames.
        for (double t = 0; t < seconds; t += 1.0 / 30) {
            h.stepFrames(1);
            const std::string now = addExp()->items()[n - 1].countLabel->getString();
            if (shown.empty() || shown.back() != now) shown.push_back(now);
        }
        h.touchUp(c);
        h.stepFrames(1);
        return shown;
    }
    // Gives -1 when the last message has no count, so some other message cannot pass for a
    // feeding.
    int sentCount() { return lastSentMsg().value("Count", -1); }
};

TEST_F(HeroAddExpTest, ATapFeedsOneAndAHoldOfOneAndAHalfSecondsFeedsFive) {
    own(4004000, 20);
    open();
    EXPECT_EQ(addExp()->items()[0].countLabel->getString(), "20");
    EXPECT_TRUE(addExp()->items()[1].icon->isGray()) << "an item not owned is greyed";
    // Let go before the first hold step at 0.6 s, so this counts as a tap.
    hold(1, 0.5);
    ASSERT_EQ(sentIds().back(), MSG_ID::EatExp_Req);
    EXPECT_EQ(sentCount(), 1) << "a tap sends one item";
    EXPECT_EQ(lastSentMsg()["ItemId"], 61);
    EXPECT_EQ(lastSentMsg()["ItemTemplateId"], 4004000);
    EXPECT_EQ(lastSentMsg()["TemplateId"], 1001);
    // The first feeding is answered before the next hold starts, so the second one is measured by
    // itself.
    answer(MSG_ID::EatExp_Ack, {{"RetData", Json::object()}});
    h.stepFrames(1);
    hold(1, 1.5);
    // The next step would come at 1.6 s, after the release at 1.5 s, so a frame more or less does
    // not change the five.
    EXPECT_EQ(sentCount(), 5) << "steps at 0.6, 0.8, 1.0, 1.2 and 1.4 s";
    EXPECT_NE(detail()->layerBase()->bmExp()->getString(),
              "35/" + std::to_string(static_cast<long long>(kqTables::get<kqHeroTable>().getHeroUpgradeNeedExp(20))))
        << "the detail window previews the experience";
}

TEST_F(HeroAddExpTest, HoldingWithThreeOwnedCountsDownThenRunsOutAndSendsThree) {
    own(4004000, 3);
    open();
    // Steps at 0.6, 0.8 and 1.0 s use up the three items; the hold goes on to 2.0 s, so a further
    // step finds none left and brings the bubble.
    const std::vector<std::string> counts = hold(1, 2.0);
    EXPECT_EQ(counts, (std::vector<std::string>{"3", "2", "1", "0"}));
    EXPECT_EQ(g_Bubble->lastBubbleText(), getStringTable(kqHeroDetailWnd_AddExp::kStrRunOut));
    EXPECT_EQ(sentCount(), 3);
}

TEST_F(HeroAddExpTest, AHeroAtThePlayersLevelCannotBeFedAndAnItemNotOwnedShowsWhereToFindIt) {
    // Puts the player at the hero's own level of 20, the highest level at which feeding is refused
    // for this hero.
    setLevel(20);
    own(4004000, 5);
    open();
    // Taken after the window is open, so the requests of opening it are not counted.
    const size_t before = sentIds().size();
    // Long enough for a hold step, so neither the tap nor the hold may feed a capped hero.
    hold(1, 1.0);
    EXPECT_EQ(g_Bubble->lastBubbleText(), getStringTable(kqHeroDetailWnd_AddExp::kStrCapped));
    EXPECT_EQ(sentIds().size(), before) << "nothing sent";
    EXPECT_TRUE(addExp()->isShow()) << "nothing opened";
    EXPECT_NE(getStringTable(kqHeroDetailWnd_AddExp::kStrCapped), "");

    // The second item is not in the bag; a short tap on it leads to another window instead of a
    // bubble, even with the hero at the cap.
    hold(2, 0.2);
    EXPECT_FALSE(addExp()->isShow()) << "the window gives way to where-to-obtain";
    const kqBaseWnd* getWay = scene->getWnd(kqWnd::FragGetWay);
    ASSERT_NE(getWay, nullptr);
    EXPECT_TRUE(getWay->isShow());
}

}  // namespace

namespace {

// ---- skills and the upgrade popup --------------------------------------------------------------

class HeroSkillTest : public HeroDetailWndTest {
protected:
    // Hero 1001 (level 20) with Guanyu's first three skills: levels 1, 0 and 10 (its maximum).
    void openSkills(double points, int books) {
        // The three skills give one slot each that can rise, can be activated and is at its
        // maximum; an id of -1 leaves the last two slots without a skill.
        Json rec = hero(1001, 20, 1500, 5);
        rec["SkillPoint"] = points;
        rec["Skill0Id"] = 10010000, rec["Skill0Level"] = 1;
        rec["Skill1Id"] = 10010001, rec["Skill1Level"] = 0;
        rec["Skill2Id"] = 10010002, rec["Skill2Level"] = 10;
        rec["Skill3Id"] = -1, rec["Skill4Id"] = -1;
        (*g_GameData)["HeroList"]["HeroDataList"] = Json::array({rec});
        (*g_GameData)["BagInfo"]["BagItemInfo"]["BagEquipList"] =
            Json::array({{{"ItemId", 62}, {"TemplateId", 4009001}, {"Count", books}}});
        kqWnd::showHeroDetail(*scene, 1001);
        answerHeroData();
        // Tabs count from 1 while their button tags start at kTagTabButton, hence the minus 1.
        h.tapNode(detail()->layer()->getChildByTag(kqHeroDetailWnd::kTagTabButton + EHeroDetailTab::Skill - 1));
        h.stepFrames(1);
        ASSERT_EQ(detail()->currTab(), EHeroDetailTab::Skill);
    }
    // The panel is dereferenced at once, so it has to exist; openSkills() makes sure the skill tab
    // is the current one first.
    kqHeroDetailWnd_Skill& skills() { return *dynamic_cast<kqHeroDetailWnd_Skill*>(detail()->panel(EHeroDetailTab::Skill)); }
    kqWndCommonWnd* popup() { return scene->getWnd<kqWndCommonWnd>(kqWnd::CommomWnd); }
};

TEST(HeroSkillStateTest, ASlotsStateFollowsItsLevelTheMaximumAndTheHerosLevel) {
    using S = kqHeroDetailWnd_SkillDesc::State;
    // A skill at level 0 is judged by the hero's level alone: 9 against a need of 10 is Locked, 10
    // is Ready. Above 0 the same comparison tells LevelCapped (5 against 20) from Upgradable (20
    // against 20).
    struct Case { int level, max, heroLevel, need; S state; };
    const Case cases[] = {
        {0, 10, 9, 10, S::Locked}, {0, 10, 10, 10, S::Ready},       {10, 10, 30, 0, S::Maxed},
        {3, 10, 5, 20, S::LevelCapped}, {3, 10, 20, 20, S::Upgradable}, {11, 10, 30, 0, S::Upgradable},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kqHeroDetailWnd_SkillDesc::stateOf(c.level, c.max, c.heroLevel, c.need), c.state) << c.level;
    struct Books { double need, held; int books; };
    // A book stands for 5 points and the missing points are rounded up to whole books: 20 - 7 = 13
    // takes 3 books, 10 - 5 = 5 takes exactly 1, and 11 - 5 = 6 already takes 2.
    const Books books[] = {{20, 7, 3}, {6, 5, 1}, {10, 5, 1}, {11, 5, 2}, {18, 5, 3}};
    for (const Books& b : books) EXPECT_EQ(kqWndCommonWnd_Skil::booksFor(b.need, b.held), b.books) << b.need;
}

TEST_F(HeroSkillTest, TheSkillTabShowsItsSlotsAndPointsPayARiseAtOnce) {
    openSkills(7, 3);
    EXPECT_EQ(skills().lbPoints()->getString(), "7");
    // Three books at 5 points each give the 15 in the text.
    EXPECT_EQ(skills().lbBooks()->getString(), getStringTable(400474) + "15)");
    EXPECT_TRUE(skills().slots()[0]->isVisible());
    EXPECT_FALSE(skills().slots()[3]->isVisible()) << "a slot without a skill hides";
    EXPECT_EQ(skills().slots()[0]->state(), kqHeroDetailWnd_SkillDesc::State::Upgradable);
    EXPECT_EQ(skills().slots()[0]->cost()->getString(), "5");
    EXPECT_EQ(skills().slots()[1]->state(), kqHeroDetailWnd_SkillDesc::State::Ready);
    EXPECT_EQ(skills().slots()[2]->state(), kqHeroDetailWnd_SkillDesc::State::Maxed);
    EXPECT_TRUE(skills().slots()[2]->maxMark()->isVisible());

    h.tapNode(skills().slots()[0]->btnUpgrade());
    ASSERT_EQ(sentIds().back(), MSG_ID::UpgradeSkill_Req) << "5 points of 7 pay the step";
    EXPECT_EQ(lastSentMsg()["Index"], 0);
    EXPECT_EQ(lastSentMsg()["SkillId"], 10010000);
    // The level kept is the one before the rise, so a later reader can tell an upgrade (1) from an
    // activation (0).
    EXPECT_EQ(g_Self->kHeroHandler->getOpSkillLevel(), 1);
    answer(MSG_ID::UpgradeSkill_Ack, {{"RetData", Json::object()}});
    h.stepFrames(1);

    // At its maximum: the bubble and nothing sent.
    const size_t before = sentIds().size();
    // onskillSel() counts from 1, so 3 is the third slot, the skill at level 10 of 10.
    skills().onskillSel(3);
    EXPECT_EQ(g_Bubble->lastBubbleText(), getStringTable(400477));
    EXPECT_EQ(sentIds().size(), before);
    // One past the five slots: the call has to return without touching a slot or sending anything.
    skills().onskillSel(6);
    EXPECT_EQ(sentIds().size(), before);
}

TEST_F(HeroSkillTest, ShortPointsOpenThePopupWhichAsksThreeBooksForSevenPointsOfTwenty) {
    openSkills(7, 3);
    // This step needs 20 points and 7 are held. The 13 missing are 2.6 books, rounded up to 3,
    // which is just what the bag holds, so the number is white.
    h.tapNode(skills().slots()[1]->btnUpgrade());
    h.stepFrames(1);
    ASSERT_NE(popup(), nullptr);
    ASSERT_TRUE(popup()->isShow());
    // One window serves two purposes, so showing the skill layer has to hide the god equipment
    // layer; the last case of this fixture checks the reverse.
    EXPECT_TRUE(popup()->layerSkill()->layer()->isVisible());
    EXPECT_FALSE(popup()->layerGodup()->layer()->isVisible());
    EXPECT_EQ(popup()->layerSkill()->number()->getString(), "3");
    EXPECT_EQ(popup()->layerSkill()->number()->getColor(), FONT_COLOR_WHITE);
    h.tapNode(popup()->layerSkill()->btnUpgrade());
    ASSERT_EQ(sentIds().back(), MSG_ID::UpgradeSkill_Req);
    EXPECT_EQ(lastSentMsg()["Index"], 1);
    EXPECT_EQ(g_Self->kHeroHandler->getOpSkillLevel(), 0) << "an activation";
    // The popup closes on sending and does not wait for the answer.
    EXPECT_FALSE(popup()->isShow());
}

TEST_F(HeroSkillTest, TwoBooksOfThreeAreRedAndThePopupStaysWithItsBubble) {
    openSkills(7, 2);
    // Selects the second slot by call, the same skill as in the case before, now with one book too
    // few.
    skills().onskillSel(2);
    h.stepFrames(1);
    ASSERT_TRUE(popup() && popup()->isShow());
    EXPECT_EQ(popup()->layerSkill()->number()->getColor(), FONT_COLOR_RED);
    const size_t before = sentIds().size();
    h.tapNode(popup()->layerSkill()->btnUpgrade());
    EXPECT_EQ(g_Bubble->lastBubbleText(), getStringTable(400213));
    EXPECT_EQ(sentIds().size(), before);
    EXPECT_TRUE(popup()->isShow());
}

TEST_F(HeroSkillTest, TheGodEquipmentLayerPricesTheNextQualityAndRefusesWithoutAPrice) {
    // Opened without the detail window, since the layer needs no more than the template id and the
    // quality passed here.
    kqWnd::showGodUpCommonWnd(*scene, {{"TemplateId", 1}, {"Quality", 1}});
    ASSERT_TRUE(popup() && popup()->isShow());
    EXPECT_FALSE(popup()->layerSkill()->layer()->isVisible());
    // The price is optional, so it is checked before it is dereferenced on the next line.
    ASSERT_TRUE(popup()->layerGodup()->price());
    EXPECT_EQ(*popup()->layerGodup()->price(), *kqTables::get<kqGodEquipTable>().getRecord(1)->goldToLeaveGrade(1));
    (*g_GameData)["BaseInfo"]["Wealth"]["MoneyGold"] = 1e9;
    h.tapNode(popup()->layerGodup()->btnUpgrade());
    ASSERT_EQ(sentIds().back(), MSG_ID::UpGodEquipQuality_Req);
    EXPECT_EQ(lastSentMsg()["TemplateId"], 1);
    answer(MSG_ID::UpGodEquipQuality_Ack, {{"RetData", Json::object()}});
    h.stepFrames(1);

    // At the last quality (or without a record) the old price is cleared and nothing goes.
    for (const Json& god : {Json{{"TemplateId", 1}, {"Quality", 4}}, Json{{"TemplateId", 999}, {"Quality", 1}}}) {
        kqWnd::showGodUpCommonWnd(*scene, god);
        // The window is the one that held a price a moment ago; an entry without a next price must
        // empty it, or the tap would work with the old amount.
        EXPECT_FALSE(popup()->layerGodup()->price());
        const size_t before = sentIds().size();
        h.tapNode(popup()->layerGodup()->btnUpgrade());
        // The gold is still 1e9 here, so the refusal comes from the absent price and not from a
        // lack of money.
        EXPECT_EQ(g_Bubble->lastBubbleText(), getStringTable(400211));
        EXPECT_EQ(sentIds().size(), before);
    }
}

}  // namespace
