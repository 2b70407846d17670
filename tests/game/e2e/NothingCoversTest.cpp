// Windows opened against the stand-in as a player opens them, at the frame sizes players use:
// what must be read or tapped in them lies under nothing else the screen draws after it, as the
// headless renderer records the drawn rectangles.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/Node.hpp"
#include "game/gamelogic/bag/kqBagWnd.hpp"
#include "game/gamelogic/bag/kqBagWnds.hpp"
#include "game/gamecore/campaign/kqLevelMode.hpp"
#include "game/gamelogic/campaign/kqWarForceWnd.hpp"
#include "game/gamelogic/campaign/kqWarPathWnd.hpp"
#include "game/gamelogic/wnd/kqCampaignOpeners.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqMainWnd.hpp"
#include "game/gamelogic/legion/kqLegionBlessWnd.hpp"
#include "game/gamelogic/legion/kqLegionSceneWnd.hpp"
#include "game/gamelogic/wnd/kqLegionOpeners.hpp"
#include "game/gamelogic/widgets/money/kqMoneyItem.hpp"
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"
#include "tests/game/e2e/ClientServerTestSupport.hpp"
#include "tests/game/e2e/TextLayoutCheck.hpp"

namespace {

// Each pair: what must lie over nothing of what, both found in the running windows.
using Pairs = std::vector<std::pair<const engine::Node*, const engine::Node*>>;

// What lies over what once a window shows.
struct Covering {
    const char* name;
    // The stand-in's stage the player meets it at (none: the default role).
    const char* stage;
    // Opens the window; the pairs judged, none when it did not open.
    std::function<Pairs(kqWndStack&)> open;
    // What the player holds pressed while it is judged (a pressed button grows), if anything.
    std::function<const engine::Node*(kqWndStack&)> press = nullptr;
};

// A money bar's counters: no icon, count or "+" of one lies over another's.
Pairs moneyBar(const kqMoneyPanel* bar) {
    Pairs pairs;
    if (!bar) return pairs;
    std::vector<const engine::Node*> parts;
    for (const auto& item : bar->moneyItemList())
        if (item && item->node() && item->node()->isVisible())
            for (const engine::Node* n : {static_cast<const engine::Node*>(item->moneyIcon()),
                                          static_cast<const engine::Node*>(item->lbmoneyNum()),
                                          static_cast<const engine::Node*>(item->moneyAddBtn())})
                if (n && n->isVisible()) parts.push_back(n);
    for (const engine::Node* a : parts)
        for (const engine::Node* b : parts)
            if (a != b) pairs.push_back({a, b});
    return pairs;
}

kqWarPathWnd* chapterList(kqWndStack& stack) {
    kqWnd::showWarPath(stack, ELevelMode::ELevelMode_Normal);
    auto* wnd = stack.getWnd<kqWarPathWnd>(kqWnd::WarPath);
    return wnd && wnd->isShow() ? wnd : nullptr;
}

// A force's map: its boss stage, its stars and the arrow over it when it is the next stage, lie
// under none of the star boxes and over no other stage.
Pairs forceMap(kqWndStack& stack, int forceId) {
    kqWnd::showWarForce(stack, ELevelMode::ELevelMode_Normal, forceId);
    auto* wnd = stack.getWnd<kqWarForceWnd>(kqWnd::WarForce);
    if (!wnd || !wnd->isShow() || wnd->forceId() != forceId || !wnd->pnlForce()) return {};
    const kqWarLevelTag* boss = wnd->pnlForce()->stage(15);
    if (!boss) return {};
    Pairs pairs{{wnd->starLayer(), boss}};
    for (int place = 1; place < 15; ++place)
        if (const kqWarLevelTag* other = wnd->pnlForce()->stage(place)) {
            pairs.push_back({boss->general().arrow, other});
            pairs.push_back({other, boss->general().arrow});
        }
    return pairs;
}

// A tab's title is read to know the tab: what a tab carries (a lock, a red dot) lies beside it.
void overTitle(Pairs& pairs, const engine::Node* mark, const engine::ControlButton* tab) {
    if (mark && mark->isVisible() && tab && tab->getTitleLabel()) pairs.push_back({mark, tab->getTitleLabel()});
}

Pairs lockedModes(kqWndStack& stack) {
    kqWarPathWnd* wnd = chapterList(stack);
    Pairs pairs;
    if (wnd) {
        overTitle(pairs, wnd->spriteLock(), wnd->btnElite());
        overTitle(pairs, wnd->spriteHardLock(), wnd->btnHard());
    }
    return pairs;
}

const Covering kCoverings[] = {
    {"the chapter list's chat button over its first cards", nullptr,
     [](kqWndStack& stack) {
         kqWarPathWnd* wnd = chapterList(stack);
         return wnd ? Pairs{{wnd->btnChat(), wnd->strip()}} : Pairs{};
     }},
    {"the city's money bar", nullptr, [](kqWndStack&) { return g_MainScene->mainWnd() ? moneyBar(g_MainScene->mainWnd()->moneyPanel().get()) : Pairs{}; }},
    {"the chapter list's money bar, beside its close", nullptr,
     [](kqWndStack& stack) {
         kqWarPathWnd* wnd = chapterList(stack);
         return wnd ? moneyBar(wnd->moneyPanel()) : Pairs{};
     }},
    {"the legion's blessings over the legion scene, the two closes", "mid",
     [](kqWndStack& stack) {
         kqWnd::showLegionSceneWnd(stack);
         auto* scene = stack.getWnd<kqLegionSceneWnd>(kqWnd::LegionScene);
         kqWnd::showLegionBlessWnd(stack);
         auto* bless = stack.getWnd<kqLegionBless>(kqWnd::LegionBless);
         if (!scene || !bless || !scene->moneyPanel() || !scene->moneyPanel()->btnClose()) return Pairs{};
         const engine::Node* sceneClose = scene->moneyPanel()->btnClose();
         return Pairs{{bless->btnClose(), sceneClose}, {sceneClose, bless->btnClose()}};
     }},
    {"chapter 2's map, its boss stage next", "chapter2", [](kqWndStack& stack) { return forceMap(stack, 2); }},
    {"chapter 1's map, its boss stage won with three stars", "chapter2", [](kqWndStack& stack) { return forceMap(stack, 1); }},
    {"the chapter list's locks over the force pictures that carry their chapters' numbers, and over the level that opens them",
     nullptr,
     [](kqWndStack& stack) {
         kqWarPathWnd* wnd = chapterList(stack);
         Pairs pairs;
         if (wnd)
             for (const auto& card : wnd->items())
                 if (card && card->lock() && card->lock()->isVisible()) {
                     pairs.push_back({card->lock(), card->picture()});
                     if (card->loginLevel() && card->loginLevel()->isVisible()) pairs.push_back({card->lock(), card->loginLevel()});
                 }
         return pairs;
     }},
    // A locked mode's tab is pressed to learn why it does not open: its title grows under none
    // of the locks.
    {"the chapter list's locks beside the titles of their tabs, the elite tab pressed", nullptr, lockedModes,
     [](kqWndStack& stack) -> const engine::Node* { return chapterList(stack) ? chapterList(stack)->btnElite() : nullptr; }},
    {"the chapter list's locks beside the titles of their tabs, the nightmare tab pressed", nullptr, lockedModes,
     [](kqWndStack& stack) -> const engine::Node* { return chapterList(stack) ? chapterList(stack)->btnHard() : nullptr; }},
    // The stage whose bag holds a gift to open and a god part's fragments enough to compose.
    {"the bag's red dots in their own tabs' corners, beside their titles and over none of the cells", "early",
     [](kqWndStack& stack) {
         kqWnd::showBag(stack);
         auto* wnd = stack.getWnd<kqBagWnd>(kqWnd::Bag);
         Pairs pairs;
         if (!wnd || !wnd->isShow()) return pairs;
         for (int tab = 1; tab <= kqBagWnd::kTabs; ++tab)
             for (const engine::Node* dot : {static_cast<const engine::Node*>(wnd->notifyGodPart()),
                                             static_cast<const engine::Node*>(wnd->notifyGiftBag())}) {
                 if (!dot || !dot->isVisible() || !wnd->buttonAt(tab)) continue;
                 if (dot->getParent() == wnd->buttonAt(tab)) {
                     overTitle(pairs, dot, wnd->buttonAt(tab));
                     if (const kqBagList* shown = wnd->list(wnd->currTab())) pairs.push_back({dot, shown->tableView()});
                 } else {
                     pairs.push_back({dot, wnd->buttonAt(tab)});
                     pairs.push_back({wnd->buttonAt(tab), dot});
                 }
             }
         return pairs;
     }},
};

using Param = std::tuple<Covering, engine::Size>;

class NothingCoversTest : public e2etest::ClientServerTest, public ::testing::WithParamInterface<Param> {
protected:
    NothingCoversTest() : ClientServerTest(options(std::get<0>(GetParam())), std::get<1>(GetParam())) {}
    static kqserver::GameServer::Options options(const Covering& c) {
        kqserver::GameServer::Options o = defaultOptions();
        if (c.stage) o.stage = c.stage;
        return o;
    }
};

TEST_P(NothingCoversTest, NothingLiesOverWhatMustBeReadOrTapped) {
    const Covering& c = std::get<0>(GetParam());
    ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay());
    h.stepFrames(30);
    const Pairs pairs = c.open(*g_MainScene);
    ASSERT_FALSE(pairs.empty()) << c.name << ": the window did not open";
    h.stepFrames(60);
    if (c.press) {
        const engine::Node* held = c.press(*g_MainScene);
        ASSERT_TRUE(held) << c.name;
        h.touchDown(h.centerOf(held));
        h.stepFrames(10);
    }
    const std::vector<engine::DrawCommand> drawn = h.draw();
    for (const auto& [over, under] : pairs) {
        ASSERT_TRUE(over && under) << c.name;
        for (const std::string& f : e2etest::coverFaults(drawn, over, under)) ADD_FAILURE() << c.name << ": " << f;
    }
}

std::string frameName(engine::Size s) {
    return std::to_string(static_cast<int>(s.width)) + "x" + std::to_string(static_cast<int>(s.height));
}

INSTANTIATE_TEST_SUITE_P(Windows, NothingCoversTest,
                         ::testing::Combine(::testing::ValuesIn(kCoverings),
                                            ::testing::Values(engine::Size{1136, 640}, engine::Size{1024, 768}, engine::Size{800, 600})),
                         [](const ::testing::TestParamInfo<Param>& info) {
                             return "case" + std::to_string(info.index / 3) + "_" + frameName(std::get<1>(info.param));
                         });

}  // namespace
