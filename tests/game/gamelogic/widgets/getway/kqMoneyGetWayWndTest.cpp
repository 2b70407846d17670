// The currency get-way window: one card per source of the currency, each jumping to it.
#include <gtest/gtest.h>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/wnd/kqQuickLink.hpp"
#include "game/gamelogic/widgets/getway/kqGetWayWnds.hpp"
#include "game/gamelogic/widgets/getway/kqMoneyGetWayWnd.hpp"
#include "tests/game/gamecore/PlayerTestSupport.hpp"

using namespace engine;

namespace {

// Follows only the links it is told to.
class RecordingQuickLink : public kqQuickLink {
public:
    // Notes the link before deciding, so refused links are recorded too. The result tells the
    // window whether the jump took place.
    bool execLink(const std::string& link) override {
        links.push_back(link);
        return link == followed;
    }
    std::string followed;
    std::vector<std::string> links;
};

// Replaces the global link runner, so a tap on a card shows up as a recorded string and no other
// window has to open.
class MoneyGetWayWndTest : public playertest::PlayerTest {
protected:
    MoneyGetWayWndTest() {
        if (!isStringTableLoaded()) loadStringTable();
        director()->runWithScene(scene.get());
        h.stepFrames(1);
        quickLink = new RecordingQuickLink();
        // The window reaches the recorder through this global, while the fixture keeps the typed
        // pointer for setting followed and reading links.
        g_QuickLink = quickLink;
    }
    kqMoneyGetWayWnd* open(int awardType) {
        kqWnd::showMoneyGetWay(*scene, awardType);
        return scene->getWnd<kqMoneyGetWayWnd>(kqWnd::MoneyGetWay);
    }
    // Picks the cards that are in the row now. Spare cards stay in moneyGetWay without a parent,
    // so that list can be longer than the row.
    static std::vector<kqMoneyGetWayItem*> cardsInRow(const kqMoneyGetWayWnd& wnd) {
        std::vector<kqMoneyGetWayItem*> cards;
        for (const auto& card : wnd.moneyGetWay())
            if (card->getParent()) cards.push_back(card.get());
        return cards;
    }
    RecordingQuickLink* quickLink = nullptr;
};

// The cards share the row's width evenly: in a row 600 wide, three cards would be 200 each and
// four would be 150.
TEST_F(MoneyGetWayWndTest, EachCurrencyFillsTheRowWithEqualCards) {
    struct Case {
        int awardType;
        size_t cards;
        std::string firstTitle;
        int windowTitle;
    };
    // The order matters: gold comes after the diamonds' four cards and needs three, so one kept
    // card has to leave the row.
    const std::vector<Case> cases = {
        {EAwardType_Food, 3, getStringTable(400110), 409018},
        {EAwardType_Diamond, 4, getStringTable(400106), 409014},
        {EAwardType_Gold, 3, getStringTable(400103), 409016},
    };
    for (const Case& c : cases) {
        kqMoneyGetWayWnd* wnd = open(c.awardType);
        ASSERT_TRUE(wnd);
        const auto cards = cardsInRow(*wnd);
        ASSERT_EQ(cards.size(), c.cards) << c.awardType;
        // Taken from the live layer, so the check holds for whatever width the layout gives the
        // row.
        const float width = wnd->layerContent()->getContentSize().width / static_cast<float>(c.cards);
        for (auto* card : cards) EXPECT_FLOAT_EQ(card->getContentSize().width, width);
        EXPECT_EQ(cards[0]->bmTitle()->getString(), c.firstTitle);
        EXPECT_EQ(wnd->bmTitle()->getString(), getStringTable(c.windowTitle));
        wnd->hide();
    }
    // Cards made for the diamonds are kept and reused.
    EXPECT_EQ(open(EAwardType_Food)->moneyGetWay().size(), 4u);
}

// An award type without sources empties the row but does not touch title and hint, so both still
// show the gold texts.
TEST_F(MoneyGetWayWndTest, AnotherAwardTypeShowsAnEmptyRowAndKeepsTheTexts) {
    kqMoneyGetWayWnd* wnd = open(EAwardType_Gold);
    // Copied as strings before the second opening, because the same labels are read again
    // afterwards.
    const std::string title = wnd->bmTitle()->getString(), hint = wnd->bmHint()->getString();
    wnd = open(EAwardType_Soal);
    EXPECT_TRUE(cardsInRow(*wnd).empty());
    EXPECT_EQ(wnd->bmTitle()->getString(), title);
    EXPECT_EQ(wnd->bmHint()->getString(), hint);
}

// The window closes only when the link runner reports success, so a refused jump leaves the player
// where they were.
TEST_F(MoneyGetWayWndTest, AFollowedLinkClosesTheWindowARefusedOneLeavesItOpen) {
    kqMoneyGetWayWnd* wnd = open(EAwardType_Diamond);
    const auto cards = cardsInRow(*wnd);
    ASSERT_EQ(cards.size(), 4u);
    // Only this link will be accepted. The cards tapped below carry Arena at index 2 and WarPath
    // at index 1.
    quickLink->followed = "WarPath";
    h.tapNode(cards[2]->btnLink());  // the arena, refused
    EXPECT_EQ(quickLink->links, std::vector<std::string>{"Arena"});
    EXPECT_TRUE(wnd->isShow());
    h.tapNode(cards[1]->btnLink());
    // The refused Arena is still first in the list, so the newest entry is the one to compare.
    EXPECT_EQ(quickLink->links.back(), "WarPath");
    EXPECT_FALSE(wnd->isShow());
}

// A press that turns into a drag must not count as a tap on the card it began on.
TEST_F(MoneyGetWayWndTest, ADragAcrossACardFollowsNoLink) {
    kqMoneyGetWayWnd* wnd = open(EAwardType_Gold);
    const auto cards = cardsInRow(*wnd);
    ASSERT_EQ(cards.size(), 3u);
    // The link would be accepted if it were run, so the window staying open below is not due to a
    // refusal.
    quickLink->followed = "PataFuben";
    Node* b = cards[1]->btnLink();
    const Vec2 at = b->convertToWorldSpace({b->getContentSize().width / 2, b->getContentSize().height / 2});
    h.touchDown(at);
    // The finger moves 60 to the right in two steps and is lifted there, starting from the
    // button's centre.
    h.touchMove({at.x + 30, at.y});
    h.touchMove({at.x + 60, at.y});
    h.touchUp({at.x + 60, at.y});
    // An empty list means the runner was not even asked, since it records refused links as well.
    EXPECT_TRUE(quickLink->links.empty());
    EXPECT_TRUE(wnd->isShow());
    // The same card tapped in place follows its link.
    h.tap(at);
    // The drag has left nothing behind that blocks the next tap, and the accepted link closes the
    // window.
    EXPECT_EQ(quickLink->links, std::vector<std::string>{"PataFuben"});
    EXPECT_FALSE(wnd->isShow());
}

}  // namespace
