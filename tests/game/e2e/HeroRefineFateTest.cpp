// The detail window's refinement and fate tabs as a player reaches them against the stand-in:
// a refinement rolled for gold and its roll taken (or the old extras kept when it is worse in
// all three), and the fates of a hero with the where-to-obtain windows they lead to.
#include <gtest/gtest.h>

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Touch.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/city/kqMainMenu.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqMainWnd.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd_Fate.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd_Xiliang.hpp"
#include "game/gamelogic/hero/kqHeroWnd.hpp"
#include "game/gamelogic/hero/kqHeroWnds.hpp"
#include "game/gamelogic/widgets/getway/kqGetWayWnds.hpp"
#include "game/gamelogic/wnd/kqMessageBox.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/e2e/HeroWindowsSupport.hpp"

namespace {

// Plays both tabs through their windows and checks the labels against the player model. A test
// enters the city, opens a hero's tab, casts the panel to its own type, then alternates taps with
// waits until a window or a record shows the result. The helpers read g_GameData and g_Self at the
// moment of the call, so a value to compare across a request has to be copied before it, and a
// hero asked for has to be owned because its lookup is dereferenced.
class HeroTabsTest : public e2etest::HeroWindowsTest {
protected:
    using e2etest::HeroWindowsTest::HeroWindowsTest;
    static double gold() {
        return kqRecord::number(kqRecord::at(*g_GameData, {"BaseInfo", "Wealth"}), "MoneyGold");
    }
    static const nlohmann::ordered_json& heroOf(int templateId) {
        return *g_Self->kHeroHandler->getHeroByTemplateId(templateId);
    }
};

kqserver::GameServer::Options midStage() {
    kqserver::GameServer::Options options = e2etest::ClientServerTest::defaultOptions();
    options.stage = "mid";
    return options;
}

class HeroRefineTest : public HeroTabsTest {
protected:
    // The options have to exist before the base fixture is built, so they come from a free
    // function and pass through the inherited constructor.
    HeroRefineTest() : HeroTabsTest(midStage()) {}
    static kqHeroDetailWnd_XiliangResult* result() {
        return g_MainScene ? g_MainScene->getWnd<kqHeroDetailWnd_XiliangResult>(kqWnd::HeroXilianResult) : nullptr;
    }
};

// The mid stage's hero 1001, level 30 (stage 4, 4000 gold), of force 152 by the hero table, holds
// extras 30, 12 and 20 and has used one of its three ordinary refinements.
TEST_F(HeroRefineTest, AnOrdinaryRefinementIsRolledAndItsOutcomeTakenOrKept) {
    constexpr int kHero = 1001;
    ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay());
    ASSERT_NO_FATAL_FAILURE(openTab(kHero, EHeroDetailTab::XiLian));
    auto* tab = dynamic_cast<kqHeroDetailWnd_Xiliang*>(detail()->panel(EHeroDetailTab::XiLian));
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->stage()->getString(), "4");
    EXPECT_EQ(tab->extra(1)->getString(), "30");
    EXPECT_EQ(tab->base(1)->getString(), "152");
    // Level 30 gives ceil((30 + 1) / 10) = 4, the stage, and 4 x 1000 gold; level 29 would still
    // be stage 3.
    EXPECT_EQ(tab->cost(kqHeroDetailWnd_Xiliang::kTypePutong)->getString(), "4000");
    // One of three is used, so 2 are left; the roll below takes this to 1.
    EXPECT_EQ(tab->desc(kqHeroDetailWnd_Xiliang::kTypePutong)->getString(),
              getStringTable(kqHeroDetailWnd_Xiliang::kStrPutongLeft) + "2/3)");
    const double goldBefore = gold();

    ASSERT_TRUE(tapWhenShown([&] { return tab->btnRefine(); }));
    // No box exists until the refine tap opens one, and a null node means not yet. The request
    // goes out after the tap on child 2 of its frame.
    ASSERT_TRUE(tapWhenShown([]() -> engine::Node* {
        return g_MessageBox->m_yesnoMsgBox ? g_MessageBox->m_yesnoMsgBox->_baseBoxInfo._frame->getChildByTag(2) : nullptr;
    }));
    ASSERT_TRUE(pumpUntil([] { return result() && result()->isShow(); })) << lastBubble();
    EXPECT_EQ(requestsOf(MSG_ID::RefreshHeroAttr_Req), 1u);
    EXPECT_EQ(gold(), goldBefore - 4000);
    EXPECT_EQ(tab->desc(kqHeroDetailWnd_Xiliang::kTypePutong)->getString(),
              getStringTable(kqHeroDetailWnd_Xiliang::kStrPutongLeft) + "1/3)");
    // The reference serves just for the copy of newForce; the next answer changes the record, so
    // later checks fetch the hero again.
    const auto& roll = heroOf(kHero)["ExtraAttrData"];
    // The default -1 keeps a missing roll apart from a roll of 0, which is allowed.
    const long long newForce = roll.value("NewForceEx", -1LL);
    EXPECT_GE(newForce, 0);
    EXPECT_EQ(result()->oldValue(1)->getString(), "30");
    EXPECT_EQ(result()->newValue(1)->getString(), std::to_string(newForce));

    // The test does not fix the roll, so it follows the button the window offers.
    if (result()->btnUseNew()->isVisible()) {
        ASSERT_TRUE(tapWhenShown([] { return result()->btnUseNew(); }));
        ASSERT_TRUE(pumpUntil([] { return !result()->isShow(); })) << lastBubble();
        EXPECT_EQ(heroOf(kHero).value("ForceEx", -1LL), newForce);
        EXPECT_EQ(tab->extra(1)->getString(), std::to_string(newForce));
        EXPECT_EQ(tab->base(1)->getString(), "152");
    } else {
        ASSERT_TRUE(tapWhenShown([] { return result()->btnUseOld(); }));
        ASSERT_TRUE(pumpUntil([] { return !result()->isShow(); }));
        // Keeping closes the window as the request is sent, so the closed window does not prove
        // the answer arrived; the roll vanishing from the record does.
        ASSERT_TRUE(pumpUntil([&] { return !heroOf(kHero)["ExtraAttrData"].contains("NewForceEx"); }));
        EXPECT_EQ(heroOf(kHero).value("ForceEx", -1LL), 30);
    }
}

using HeroFateTabTest = HeroTabsTest;

// The fixture's hero 1001 has one equipment fate, whose piece 1001024 the player lacks, and two
// hero fates.
TEST_F(HeroFateTabTest, AHerosFatesListWithTheirNeedsAndLeadToWhereTheMissingAreFound) {
    constexpr int kHero = 1001;
    ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay());
    ASSERT_NO_FATAL_FAILURE(openTab(kHero, EHeroDetailTab::Fate));
    auto* tab = dynamic_cast<kqHeroDetailWnd_Fate*>(detail()->panel(EHeroDetailTab::Fate));
    ASSERT_NE(tab, nullptr);
    // The equipment fate comes first and the two hero fates after it; rows 0 and 1 below rely on
    // that order.
    ASSERT_EQ(tab->items().size(), 3u);
    kqHeroDetailWnd_Fate_Sub* equip = tab->items()[0].get();
    EXPECT_TRUE(equip->inactiveShown());
    // rfind from position 0 can match at the start alone, so the text has to begin with the label,
    // whatever follows it.
    EXPECT_EQ(equip->conditionText().rfind(getStringTable(kqHeroDetailWnd_Fate_Sub::kStrEquipNeed), 0), 0u);
    ASSERT_TRUE(tapWhenShown([&] { return equip->btnGoto(); }));
    ASSERT_TRUE(pumpUntil([] { return shown(kqWnd::FragGetWay); }));
    g_MainScene->getWnd<kqBaseWnd>(kqWnd::FragGetWay)->hide();
    h.stepFrames(2);
    ASSERT_TRUE(pumpUntil(touchesOn));
    kqHeroDetailWnd_Fate_Sub* heroes = tab->items()[1].get();
    ASSERT_FALSE(heroes->conditionHeroes().empty());
    ASSERT_TRUE(tapWhenShown([&] { return heroes->btnGoto(); }));
    ASSERT_TRUE(pumpUntil([] { return shown(kqWnd::NewHeroGetWay); })) << lastBubble();
    EXPECT_EQ(heroes->pressCount(), 2);
}

}  // namespace
