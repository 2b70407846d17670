// The god-equipment popups over the shipped layouts, tables and texts: the card of a new god
// equipment and when its opener's callback runs (never without a template, once per opening
// whatever hides the card); the quality-up popup's new skill with the new record's values and
// its tip while pressed.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Texture.hpp"
#include "engine/testing/Harness.hpp"
#include "game/gamecore/data/kqGodEquipTables.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/hero/kqGodEquipHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/bag/kqGodEquipNewWnd.hpp"
#include "game/gamelogic/bag/kqGodEquipUpgradeWnd.hpp"
#include "game/gamelogic/widgets/tip/kqTipCommonWnd.hpp"
#include "game/gamelogic/widgets/tip/kqTipWnds.hpp"
#include "game/gamelogic/wnd/kqGodEquipOpeners.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

class GodEquipPopupsTest : public roletest::RoleTest {
protected:
    kqGodEquipNewWnd* newCard(std::optional<int> id, std::function<void()> callback) {
        onWndStack([&](kqWndStack& stack) { kqWnd::showGodEquipNewGet(stack, id, std::move(callback)); });
        h.stepFrames(1);
        return scene->getWnd<kqGodEquipNewWnd>(kqWnd::GodEquipNewGet);
    }
    static const rvGodEquipRecord& record(int id) { return *kqTables::get<kqGodEquipTable>().getRecord(id); }
    static const rvGodEquipRecord& record1() { return record(1); }
};

TEST_F(GodEquipPopupsTest, TheNewCardShowsTheGodEquipmentAndItsTypeAndItsCallbackRunsOnceAtTheConfirm) {
    int runs = 0;
    kqGodEquipNewWnd* card = newCard(3, [&] { ++runs; });
    ASSERT_TRUE(card && card->isShow());
    EXPECT_EQ(card->lbName()->getString(), record(3).name);
    EXPECT_EQ(card->lbDesc()->getString(), kqTables::get<kqGodEquipTable>().getGodTypeDesc(3));
    ASSERT_TRUE(card->icon()->getTexture());
    EXPECT_EQ(card->icon()->getTexture()->getKey(), record(3).icon + ".png");
    EXPECT_EQ(card->typeBadge()->getTexture()->getKey(), *record(3).typeTexture);
    EXPECT_EQ(card->btnConfirm()->getTitleForState(engine::ControlState::Normal), getStringTable(600640));
    h.stepFrames(15);
    EXPECT_LT(card->icon()->getScale(), 1.0f) << "the picture pulses";
    h.tapNode(card->btnConfirm());
    EXPECT_FALSE(card->isShow());
    EXPECT_EQ(runs, 1);
    // Shown again without a callback: hiding it by other means runs nothing more.
    newCard(3, nullptr);
    card->hide();
    EXPECT_EQ(runs, 1);
}

TEST_F(GodEquipPopupsTest, WithoutATemplateTheCardKeepsItsContentAndNoCallbackZeroKeepsTheCallbackForTheClose) {
    newCard(2, nullptr)->hide();
    int runs = 0;
    kqGodEquipNewWnd* card = newCard(std::nullopt, [&] { ++runs; });
    ASSERT_TRUE(card && card->isShow());
    EXPECT_EQ(card->lbName()->getString(), record(2).name) << "the previous content";
    EXPECT_FALSE(card->hasCallback());
    h.tapNode(card->btnConfirm());
    EXPECT_EQ(runs, 0);
    // 0: nothing new shows, but the callback runs at the close, once, hidden by other means.
    card = newCard(0, [&] { ++runs; });
    EXPECT_EQ(card->lbName()->getString(), record(2).name);
    card->hide();
    card->hide();
    EXPECT_EQ(runs, 1);
}

TEST_F(GodEquipPopupsTest, AQualityUpFromThreeToFourShowsSkillFourWithTheNewRecordsValuesAndItsTipWhilePressed) {
    Json record = {{"TemplateId", 1}, {"Level", 20}, {"Exp", 0}, {"Quality", 4}, {"Force", 300},
                   {"Intelligence", 200}, {"Tili", 100}, {"FightValue", 900}, {"EquipPartsInfo", {{"EquipPartList", Json::array()}}}};
    (*g_GameData)["GodEquipsInfo"] = {{"TemplateId", 1}, {"GodEquipListLen", 1}, {"GodEquipList", Json::array({record})}};
    // The quality-up answer opens the popup with the new record.
    answer(MSG_ID::UpGodEquipQuality_Ack, nettest::retMsg(0, {{"GodEquipInfo", record}}));
    h.stepFrames(1);
    auto* wnd = scene->getWnd<kqGodEquipUpgradeWnd>(kqWnd::GodEquipUpgrade);
    ASSERT_TRUE(wnd && wnd->isShow());
    const int skill = static_cast<int>(record1().skillOfGrade(4).value_or(0));
    EXPECT_EQ(skill, 141);
    EXPECT_EQ(wnd->skillId(), skill);
    const kqSkillRecord& s = kqTables::get<kqSkillTable>().getRecord(skill);
    EXPECT_EQ(wnd->lbSkillName()->getString(), s.name);
    EXPECT_EQ(wnd->lbSkillDesc()->getString(), g_Self->kGodEquipHandler->getgodEquipSkilldesc(&record, skill));
    EXPECT_NE(wnd->lbSkillDesc()->getString(),
              g_Self->kGodEquipHandler->getgodEquipSkilldesc(&(record["Force"] = 0, record), skill))
        << "the values are the record's";
    // A press on the skill shows the shared tip, the release hides it.
    h.touchDown(engine::testing::Harness::centerOf(wnd->skillTouch()));
    auto* tip = scene->getWnd<kqTipCommonWnd>(kqWnd::CommomTip);
    ASSERT_TRUE(tip && tip->isShow());
    h.touchUp(engine::testing::Harness::centerOf(wnd->skillTouch()));
    EXPECT_FALSE(tip->isShow());
    // No record, or one the table lacks: the popup keeps its skill.
    wnd->refresh(nullptr);
    wnd->refresh({{"TemplateId", 99}, {"Quality", 2}});
    EXPECT_EQ(wnd->skillId(), skill);
    h.tapNode(wnd->closeButton());
    EXPECT_FALSE(wnd->isShow());
}

}  // namespace
