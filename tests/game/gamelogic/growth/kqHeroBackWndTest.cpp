// Hero rebirth over the shipped layouts, item table and texts, reached as a player reaches it
// (its add button, the hero picker's rebirth use): the preview of skill books, the hero's
// fragments and the experience items split from the largest down, the stone's state, the
// stack limit counted per item, the question and the request, and the answer's return to no
// hero chosen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/growth/kqHeroBackWnd.hpp"
#include "game/gamelogic/hero/kqHeroSelectWnd.hpp"
#include "game/gamelogic/hero/kqHeroWnds.hpp"
#include "game/gamelogic/widgets/cell/kqRewardSingleItem.hpp"
#include "game/gamelogic/wnd/kqGrowthOpeners.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/RecordingBubble.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;
using Award = kqHeroBackWnd::Award;

class HeroBackWndTest : public roletest::RoleTest {
protected:
    void SetUp() override {
        bubble = gametest::RecordingBubble::install();
        (*g_GameData)["BaseInfo"]["Level"] = 30;
        setBag(1, 0);
    }
    // Stones held, and the smallest experience item.
    void setBag(int stones, int smallExp) {
        Json bag = Json::array();
        if (stones > 0) bag.push_back({{"ItemId", 1}, {"TemplateId", 9000013}, {"Count", stones}});
        if (smallExp > 0) bag.push_back({{"ItemId", 2}, {"TemplateId", 4004000}, {"Count", smallExp}});
        (*g_GameData)["BagInfo"]["BagItemInfo"]["BagEquipList"] = bag;
    }
    // A level-1 hero, so its experience is its own alone; 1006 starts at 2 stars.
    void setHero(int star, double exp, double skillPoints) {
        g_Self->kHeroHandler->setHeroData({{"TemplateId", 1006}, {"Level", 1}, {"Star", star}, {"Quality", 4},
                                           {"Exp", exp}, {"SkillPoint", skillPoints}});
    }
    kqHeroBackWnd& open() {
        onWndStack([](kqWndStack& stack) { kqWnd::showHeroBack(stack); });
        h.stepFrames(1);
        auto* wnd = dynamic_cast<kqHeroBackWnd*>(scene->getWnd(kqWnd::HeroBack));
        EXPECT_TRUE(wnd && wnd->isShow());
        return *wnd;
    }
    // The add button, then the hero's card in the hero picker.
    void pick(kqHeroBackWnd& w, int templateId) {
        h.tapNode(w.addButton());
        h.stepFrames(1);
        auto* picker = dynamic_cast<kqHeroSelectWnd*>(scene->getWnd(kqWnd::SelHero));
        ASSERT_TRUE(picker && picker->isShow());
        for (const auto& card : picker->list(1)->items())
            if (card->isVisible() && card->heroDesc().heroTemplateId == templateId) {
                h.tapNode(card->button());
                h.stepFrames(1);
                return;
            }
        FAIL() << "no card of " << templateId;
    }
    static bool shown(const engine::Node* n) { return n && n->isVisible(); }
    gametest::RecordingBubble* bubble = nullptr;
};

TEST_F(HeroBackWndTest, ThePreviewShowsBooksFragmentsAndExperienceItemsSplitFromTheLargest) {
    // 14 points make two books (the other 4 show nowhere), the third star's 50 fragments come
    // back, and three times the largest item's 50000 experience is three of it alone.
    setHero(3, 150000, 14);
    kqHeroBackWnd& w = open();
    EXPECT_FALSE(w.heroChosen());
    EXPECT_TRUE(shown(w.addArea()));
    pick(w, 1006);
    EXPECT_TRUE(w.heroChosen());
    EXPECT_FALSE(shown(w.addArea()));
    EXPECT_TRUE(shown(w.preview()));
    EXPECT_EQ(w.awardList(), (std::vector<Award>{{EAwardType::EAwardType_Item, 4009001, 2},
                                                 {EAwardType::EAwardType_HeroFrag, 1006, 50},
                                                 {EAwardType::EAwardType_Item, 4004004, 3}}));
    EXPECT_TRUE(shown(w.awardItem(3)));
    EXPECT_FALSE(shown(w.awardItem(4)));
    EXPECT_EQ(w.awardItem(1)->awardNum(), 2);

    // Experience below the smallest item's 100 previews none; each item of a mixed amount once.
    struct Case { double exp; std::vector<Award> items; };
    for (const Case& c : {Case{99, {}},
                          Case{50000 + 10000 + 2000 + 500 + 100 + 42, {{6, 4004000, 1}, {6, 4004001, 1}, {6, 4004002, 1},
                                                                       {6, 4004003, 1}, {6, 4004004, 1}}}}) {
        SCOPED_TRACE(c.exp);
        setHero(2, c.exp, 0);
        w.SendMsgReqHeroBack(1006);
        EXPECT_EQ(w.awardList(), c.items);
    }
    // Opening again starts with no hero chosen.
    w.hide();
    kqHeroBackWnd& again = open();
    EXPECT_FALSE(again.heroChosen());
    EXPECT_FALSE(shown(again.preview()));
}

TEST_F(HeroBackWndTest, WithoutAStoneTheButtonIsGreyAndARebirthWithoutAHeroBubbles) {
    setBag(0, 0);
    setHero(3, 0, 10);
    kqHeroBackWnd& w = open();
    EXPECT_EQ(w.stoneCount()->getString(), "0/1");
    EXPECT_EQ(w.stoneCount()->getColor(), (engine::Color3B{255, 0, 0}));
    EXPECT_FALSE(w.rebirthButton()->isEnabled());
    EXPECT_TRUE(kqNodeKit::isGray(w.rebirthButton()));
    pick(w, 1006);
    EXPECT_TRUE(shown(w.preview())) << "the preview shows without a stone";
    EXPECT_FALSE(w.rebirthButton()->isEnabled());

    setBag(2, 0);
    w.hide();
    kqHeroBackWnd& again = open();
    EXPECT_EQ(again.stoneCount()->getString(), "2/1");
    EXPECT_EQ(again.stoneCount()->getColor(), (engine::Color3B{255, 255, 255}));
    h.tapNode(again.rebirthButton());
    h.stepFrames(1);
    EXPECT_EQ(bubble->infos, std::vector<std::string>{getStringTable(600500)});
    EXPECT_TRUE(sentIds().empty());
}

TEST_F(HeroBackWndTest, TheStackLimitCountsEachItemAndAnAnswerGoesBackToNoHeroChosen) {
    // 4 of the smallest item come back (400 experience): 9996 held refuses, 9995 passes.
    setHero(3, 400, 0);
    setBag(1, 9996);
    kqHeroBackWnd& w = open();
    pick(w, 1006);
    ASSERT_EQ(w.awardList(), (std::vector<Award>{{EAwardType::EAwardType_HeroFrag, 1006, 50}, {EAwardType::EAwardType_Item, 4004000, 4}}));
    h.tapNode(w.rebirthButton());
    h.stepFrames(1);
    EXPECT_EQ(bubble->infos, std::vector<std::string>{getStringTable(500149)});
    EXPECT_FALSE(boxShown());
    setBag(1, 9995);
    h.tapNode(w.rebirthButton());
    h.stepFrames(1);
    ASSERT_TRUE(boxShown());
    EXPECT_EQ(g_MessageBox->m_yesnoMsgBox->_baseBoxInfo._title->getString(), getStringTable(400431));
    EXPECT_EQ(g_MessageBox->m_yesnoMsgBox->_baseBoxInfo._txt->getString(), getStringTable(600501));
    answerYes();
    ASSERT_EQ(sentIds(), std::vector<int>{MSG_ID::HeroReset_Req});
    EXPECT_EQ(lastSentMsg()["TemplateId"], 1006);
    EXPECT_EQ(lastSentMsg()["ResetType"], 1);

    bubble->infos.clear();
    setBag(0, 9999);
    answer(MSG_ID::HeroReset_Ack, nettest::retMsg(0, {{"Wealth", (*g_GameData)["BaseInfo"]["Wealth"]}}));
    h.stepFrames(1);
    EXPECT_FALSE(w.heroChosen());
    EXPECT_TRUE(shown(w.addArea()));
    EXPECT_TRUE(shown(w.effect()));
    EXPECT_EQ(w.stoneCount()->getString(), "0/1");
    EXPECT_EQ(bubble->infos, std::vector<std::string>{getStringTable(500150)});
}

}  // namespace
