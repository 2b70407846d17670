// Gem composition over its shipped layouts, texts, gems and composition table: the auto fill's
// order (by template, then by level, then the lowest level with three), the preview of a mix of
// lines (cycling the next level's candidates) and of three of one kind (its next gem, with a
// tip), the picker's counts, levels and level-6 gems, a removed place left a gap, the window's
// fresh start on every opening, the request and the success's flight and gains.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/kqGameText.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/growth/kqGemsDecomposeSelectWnd.hpp"
#include "game/gamelogic/growth/kqGemsDecomposeWnd.hpp"
#include "game/gamelogic/widgets/award/kqAwardWnds.hpp"
#include "game/gamelogic/widgets/award/kqCommonAwardShowWnd.hpp"
#include "game/gamelogic/wnd/kqDecomposeOpeners.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/RecordingBubble.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// The shipped gems: 3000000 + 1000 × line + level, lines 4 to 8.
constexpr int gem(int line, int level) { return 3000000 + 1000 * line + level; }

class GemsDecomposeWndTest : public roletest::RoleTest {
protected:
    void SetUp() override {
        bubble = gametest::RecordingBubble::install();
        (*g_GameData)["BaseInfo"]["Level"] = 30;
    }
    // Stacks {template, count}, in bag order.
    void setGems(const std::vector<std::pair<int, int>>& stacks) {
        Json list = Json::array();
        int id = 100;
        for (auto [tid, count] : stacks) list.push_back({{"ItemId", ++id}, {"TemplateId", tid}, {"Count", count}, {"Level", 1}});
        (*g_GameData)["BagInfo"]["BagItemInfo"]["BagEquipList"] = list;
    }
    kqGemsDecomposeWnd& open() {
        onWndStack([](kqWndStack& stack) { kqWnd::showGemsDecompose(stack); });
        h.stepFrames(1);
        auto* w = scene->getWnd<kqGemsDecomposeWnd>(kqWnd::GemsDecompose);
        EXPECT_TRUE(w && w->isShow());
        return *w;
    }
    // Through the place's plus button; with every place filled, as the button would.
    kqGemsDecomposeSelectWnd& openPicker(kqGemsDecomposeWnd& w, int place = 1) {
        if (w.place(place)->plusButton()->isVisible())
            tap(w.place(place)->plusButton());
        else
            w.openPicker(place);
        h.stepFrames(1);
        auto* p = scene->getWnd<kqGemsDecomposeSelectWnd>(kqWnd::GemsDecomposeSelect);
        EXPECT_TRUE(p && p->isShow());
        return *p;
    }
    kqGemsDecomposeCard* cardOf(kqGemsDecomposeSelectWnd& p, int templateId) {
        for (size_t k = 0; k < p.list().cardCount(); ++k)
            if (p.list().card(k)->visible() && kqRecord::intNumber(p.list().card(k)->gem(), "TemplateId") == templateId)
                return p.list().card(k);
        return nullptr;
    }
    // Picks a gem through a place's plus button.
    void pick(kqGemsDecomposeWnd& w, int templateId, int place = 1) {
        kqGemsDecomposeSelectWnd& p = openPicker(w, place);
        kqGemsDecomposeCard* c = cardOf(p, templateId);
        ASSERT_NE(c, nullptr) << templateId;
        tap(c->button());
    }
    std::vector<int> selected(const kqGemsDecomposeWnd& w) const {
        std::vector<int> ids;
        for (const Json& g : w.selectedList()) ids.push_back(kqRecord::intNumber(g, "TemplateId"));
        return ids;
    }
    void tap(engine::Node* n) {
        h.tapNode(n);
        h.stepFrames(1);
    }
    bool filled(kqGemsDecomposeWnd& w, int k) const {
        return w.place(k)->holds() && w.place(k)->slot()->node()->isVisible() && !w.place(k)->plusButton()->isVisible();
    }
    gametest::RecordingBubble* bubble = nullptr;
};

TEST_F(GemsDecomposeWndTest, AutoFillTakesTheLowestLevelWithThreeAndTheMixPreviewCyclesTheNextLevelsCandidates) {
    setGems({{gem(4, 1), 2}, {gem(4, 2), 1}, {gem(5, 2), 1}, {gem(6, 2), 1}, {gem(7, 6), 5}});
    kqGemsDecomposeWnd& w = open();
    EXPECT_EQ(w.descLabel()->getString(), getStringTable(400426));
    EXPECT_FALSE(w.cleanButton()->isEnabled());
    tap(w.autoButton());
    EXPECT_EQ(selected(w), (std::vector<int>{gem(4, 2), gem(5, 2), gem(6, 2)}));
    EXPECT_FALSE(w.awardNode()->isVisible()) << "the preview waits for the third place's entrance";
    h.stepSeconds(0.65);
    for (int k : {1, 2, 3}) EXPECT_TRUE(filled(w, k)) << k;
    ASSERT_TRUE(w.awardNode()->isVisible());
    EXPECT_EQ(w.descLabel()->getString(), getStringTable(400424) + kqUtil::getNumberBig(3) + getStringTable(400425));
    EXPECT_EQ(w.awardId(), -1);
    EXPECT_FALSE(w.awardFrame()->isEnabled()) << "no tip for a random result";
    std::vector<int> shown = {w.awardIconTemplate()};
    for (int i = 0; i < 5; ++i) {
        h.stepSeconds(0.2);
        shown.push_back(w.awardIconTemplate());
    }
    EXPECT_EQ(shown, (std::vector<int>{gem(4, 3), gem(5, 3), gem(6, 3), gem(7, 3), gem(8, 3), gem(4, 3)}));
    bubble->infos.clear();
    tap(w.autoButton());
    EXPECT_EQ(bubble->infos, std::vector<std::string>{getStringTable(500144)});
}

TEST_F(GemsDecomposeWndTest, AutoFillCompletesByTheFirstGemsTemplateThenByItsLevel) {
    // One of a stack of five: two more of it, and the preview is that line's next gem.
    setGems({{gem(4, 2), 5}, {gem(5, 2), 4}});
    kqGemsDecomposeWnd& w = open();
    pick(w, gem(4, 2));
    ASSERT_EQ(selected(w), std::vector<int>{gem(4, 2)});
    tap(w.autoButton());
    EXPECT_EQ(selected(w), (std::vector<int>{gem(4, 2), gem(4, 2), gem(4, 2)}));
    h.stepSeconds(0.65);
    EXPECT_EQ(w.awardId(), gem(4, 3));
    EXPECT_EQ(w.awardIconTemplate(), gem(4, 3));
    EXPECT_TRUE(w.awardFrame()->isEnabled());
    EXPECT_EQ(w.descLabel()->getString().rfind(getStringTable(400424), 0), 0u);

    // One of a stack of two: the stack gives one more, the other level-2 stack the third.
    setGems({{gem(6, 2), 2}, {gem(5, 2), 4}});
    tap(w.cleanButton());
    pick(w, gem(6, 2));
    tap(w.autoButton());
    EXPECT_EQ(selected(w), (std::vector<int>{gem(6, 2), gem(6, 2), gem(5, 2)}));
    h.stepSeconds(0.65);
    EXPECT_EQ(w.awardId(), -1) << "a random result";

    // A level alone in the bag cannot be completed: the selection stays as it was.
    setGems({{gem(8, 4), 1}, {gem(4, 1), 3}});
    tap(w.cleanButton());
    pick(w, gem(8, 4));
    bubble->infos.clear();
    tap(w.autoButton());
    EXPECT_EQ(bubble->infos, std::vector<std::string>{getStringTable(500146)});
    EXPECT_EQ(selected(w), std::vector<int>{gem(8, 4)});
}

TEST_F(GemsDecomposeWndTest, WithoutThreeOfALevelOrAnyGemBelowLevelSixAutoFillBubblesAndSelectsNothing) {
    setGems({{gem(4, 6), 9}});
    kqGemsDecomposeWnd& w = open();
    tap(w.autoButton());
    EXPECT_EQ(bubble->infos, std::vector<std::string>{getStringTable(500145)});
    kqGemsDecomposeSelectWnd& p = openPicker(w);
    EXPECT_EQ(cardOf(p, gem(4, 6)), nullptr) << "level 6 is never offered";
    tap(p.closeButton());
    setGems({{gem(4, 1), 2}, {gem(5, 2), 1}, {gem(4, 6), 9}});
    bubble->infos.clear();
    tap(w.autoButton());
    EXPECT_EQ(bubble->infos, std::vector<std::string>{getStringTable(500147)});
    EXPECT_TRUE(w.selectedList().empty());
    tap(w.composeButton());
    EXPECT_EQ(bubble->infos.back(), getStringTable(500148));
    EXPECT_TRUE(sentIds().empty());
}

TEST_F(GemsDecomposeWndTest, ThePickerCountsWhatIsLeftGreysOtherLevelsAndAppendsOneGemPerOpening) {
    setGems({{gem(4, 1), 3}, {gem(5, 1), 2}, {gem(6, 2), 4}});
    kqGemsDecomposeWnd& w = open();
    pick(w, gem(4, 1), 2);
    EXPECT_TRUE(w.isVisible()) << "the tap closes the picker";
    h.stepSeconds(0.3);
    EXPECT_TRUE(filled(w, 1)) << "laid out from place 1 whatever place was tapped";
    pick(w, gem(5, 1));
    pick(w, gem(5, 1));
    // Place 2's gem goes: only that place empties.
    h.stepSeconds(1);
    tap(w.place(2)->slot()->frame());
    EXPECT_EQ(selected(w), (std::vector<int>{gem(4, 1), gem(5, 1)}));
    EXPECT_TRUE(filled(w, 1));
    EXPECT_FALSE(filled(w, 2));
    EXPECT_TRUE(filled(w, 3));
    EXPECT_EQ(w.descLabel()->getString(), getStringTable(400426));
    kqGemsDecomposeSelectWnd& p = openPicker(w);
    ASSERT_NE(cardOf(p, gem(4, 1)), nullptr);
    EXPECT_EQ(cardOf(p, gem(4, 1))->countLabel()->getString(), "2");
    EXPECT_EQ(cardOf(p, gem(5, 1))->countLabel()->getString(), "1");
    ASSERT_NE(cardOf(p, gem(6, 2)), nullptr);
    EXPECT_FALSE(cardOf(p, gem(6, 2))->enabled()) << "another level than the first pick";
    EXPECT_TRUE(cardOf(p, gem(4, 1))->enabled());
    tap(cardOf(p, gem(5, 1))->button());
    EXPECT_EQ(selected(w), (std::vector<int>{gem(4, 1), gem(5, 1), gem(5, 1)}));
    h.stepSeconds(1);
    for (int k : {1, 2, 3}) EXPECT_TRUE(filled(w, k)) << "laid out from place 1 again: " << k;
    // Both of gem(5, 1) picked: its stack is no longer listed.
    kqGemsDecomposeSelectWnd& again = openPicker(w);
    EXPECT_EQ(cardOf(again, gem(5, 1)), nullptr);
    tap(again.closeButton());
    EXPECT_EQ(w.selectedList().size(), 3u) << "closing the picker keeps the selection";
    // A new opening from the menu starts empty.
    tap(w.cleanButton());
    pick(w, gem(4, 1));
    w.hide();
    open();
    EXPECT_TRUE(w.selectedList().empty());
}

TEST_F(GemsDecomposeWndTest, ComposingSendsTheThreeTemplatesAndTheAnswerFliesThePlacesAndShowsTheGem) {
    setGems({{gem(4, 1), 2}, {gem(7, 1), 1}});
    kqGemsDecomposeWnd& w = open();
    tap(w.autoButton());
    h.stepSeconds(1);
    tap(w.composeButton());
    ASSERT_EQ(sentIds(), std::vector<int>{MSG_ID::GemCompose_Req});
    EXPECT_EQ(lastSentMsg()["GemList"], Json::parse("[3004001, 3004001, 3007001]"));
    const Json change = {{"Bag", {{"New", {{"BagEquipList", Json::array({{{"ItemId", 300}, {"TemplateId", gem(5, 2)}, {"Count", 1}}})}}}}}};
    answer(MSG_ID::GemCompose_Ack, nettest::retMsg(0, {{"DataChange", change}}));
    h.stepSeconds(0.5);
    EXPECT_LT(w.place(3)->node()->getScale(), 1.0f) << "the places fly while shrinking";
    h.stepSeconds(0.4);
    EXPECT_TRUE(w.effect()->isVisible());
    EXPECT_TRUE(w.selectedList().empty());
    h.stepSeconds(0.9);
    auto* gains = scene->getWnd<kqCommonAwardShowWnd>(kqWnd::CommonAwardShow);
    EXPECT_TRUE(gains && gains->isShow()) << "the gem gained";
    for (int k : {1, 2, 3}) {
        EXPECT_FALSE(filled(w, k)) << k;
        EXPECT_FLOAT_EQ(w.place(k)->node()->getScale(), 1.0f) << k;
        EXPECT_EQ(w.place(k)->node()->getPosition().x, w.placePos(k).x) << k;
    }
    EXPECT_FALSE(w.awardNode()->isVisible());
}

}  // namespace
