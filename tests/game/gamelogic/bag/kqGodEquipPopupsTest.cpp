// The god-equipment popups over the shipped layout, tables and texts: the card of a new god
// equipment and when its opener's callback runs (never without a template, once per opening
// whatever hides the card).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Texture.hpp"
#include "game/gamecore/data/kqGodEquipTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/bag/kqGodEquipNewWnd.hpp"
#include "game/gamelogic/wnd/kqGodEquipOpeners.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

class GodEquipPopupsTest : public roletest::RoleTest {
protected:
    kqGodEquipNewWnd* newCard(std::optional<int> id, std::function<void()> callback) {
        onWndStack([&](kqWndStack& stack) { kqWnd::showGodEquipNewGet(stack, id, std::move(callback)); });
        h.stepFrames(1);
        return scene->getWnd<kqGodEquipNewWnd>(kqWnd::GodEquipNewGet);
    }
    static const rvGodEquipRecord& record(int id) { return *kqTables::get<kqGodEquipTable>().getRecord(id); }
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

}  // namespace
