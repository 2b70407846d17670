// The small hero icon cells over the layout "tb_heroitem", with the shipped hero table: the
// cell's name and the item's lack of one, the stars at birth lit and centred, hidden for no
// record, and the shared hero tip while a finger is held on the frame.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/testing/Harness.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamelogic/widgets/cell/kqHeroItem.hpp"
#include "game/gamelogic/widgets/tip/kqTipCommonWnd.hpp"
#include "game/gamelogic/widgets/tip/kqTipWnds.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

// Both kinds of cell are built over the same layout. kqHeroCell takes a record pointer and shows a
// name, while kqHeroItem takes a template id and has no name label.
class HeroItemTest : public roletest::RoleTest {
protected:
    static engine::RefPtr<engine::Node> layout() {
        LayoutLoadResult loaded = LayoutLoader(kqHeroIconCell::kLayout, engine::LayoutReader::create().get(), false, "");
        return loaded.root;
    }
    // Returns the table's own record, not a copy, so tests can compare addresses to see that a
    // cell points into the table.
    static const rvHeroRecord& record(int id) { return *kqTables::get<kqHeroTable>().getRecord(id); }
    // The five stars carry the tags 1 to 5. The lit ones are gathered in tag order, so the first
    // and last elements are the outer stars of the lit run.
    static std::vector<engine::Node*> litStars(const kqHeroIconCell& cell) {
        std::vector<engine::Node*> lit;
        for (int i = 1; i <= 5; ++i)
            if (engine::Node* s = cell.stars()->getChildByTag(i); s->isVisible()) lit.push_back(s);
        return lit;
    }
};

TEST_F(HeroItemTest, TheCellShowsItsRecordWithNameAndItsStarsAtBirthCentred) {
    auto cell = kqHeroCell::create(layout().get());
    ASSERT_TRUE(cell && cell->name() && cell->stars() && cell->btnFrame());
    struct Case { int id; };
    for (const Case c : {Case{1029}, Case{2017}, Case{1001}}) {
        const rvHeroRecord& r = record(c.id);
        cell->refresh(&r);
        EXPECT_TRUE(cell->isVisible());
        EXPECT_EQ(cell->heroData(), &r);
        EXPECT_EQ(cell->name()->getString(), r.name) << c.id;
        const std::vector<engine::Node*> lit = litStars(*cell);
        // Fatal on purpose: the check below reads the first and last star, which needs a list that
        // is not empty.
        ASSERT_EQ(static_cast<double>(lit.size()), *r.startNum) << c.id;
        // Centred on the middle star's place, as on the roster's cards.
        const float middle = 5 + 20 * 2;
        // The middle star's place is 5 + 20 * 2 = 45, and the comparison adds another 5, so the
        // outer stars must average x = 50. This holds for odd and even counts alike.
        EXPECT_NEAR((lit.front()->getPosition().x + lit.back()->getPosition().x) / 2, middle + 5, 0.5f) << c.id;
    }
    // A null record is valid input and means an empty slot: the whole cell is hidden.
    cell->refresh(nullptr);
    EXPECT_FALSE(cell->isVisible());
}

TEST_F(HeroItemTest, TheItemHasNoNameAndHidesForATemplateWithoutRecord) {
    auto item = kqHeroItem::create(layout().get());
    ASSERT_TRUE(item);
    EXPECT_EQ(item->name(), nullptr);
    item->refresh(1029);
    EXPECT_TRUE(item->isVisible());
    EXPECT_EQ(item->record(), &record(1029));
    EXPECT_EQ(litStars(*item).size(), 2u);
    // An id without a record must also reset the stored pointer, or the hidden item would still
    // report hero 1029.
    item->refresh(999999);
    EXPECT_FALSE(item->isVisible());
    EXPECT_EQ(item->record(), nullptr);
}

TEST_F(HeroItemTest, HoldingTheFrameShowsTheSharedHeroTipUntilTheFingerLifts) {
    // The main screen is brought up and its notice poll answered before the item is added, so the
    // touch is tried on the scene as it stands in play.
    scene->showMain();
    answerNoticePoll();
    h.stepFrames(1);
    auto item = kqHeroItem::create(layout().get());
    ASSERT_TRUE(item);
    item->setPosition({300, 200});
    scene->addChild(item.get(), 100);
    item->refresh(1029);
    h.stepFrames(1);
    EXPECT_EQ(item->awardType(), EAwardType_Hero);
    EXPECT_EQ(item->awardId(), 1029);
    const engine::Vec2 at = engine::testing::Harness::centerOf(item->btnFrame());
    h.touchDown(at);
    // Looked up right after the press, with no frame stepped between: the tip opens within the
    // touch itself. After the finger lifts, one frame is run before the tip is expected to be
    // gone.
    auto* tip = scene->getWnd<kqTipCommonWnd>(kqWnd::CommomTip);
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->isShow() && tip->isVisible());
    h.touchUp(at);
    h.stepFrames(1);
    EXPECT_FALSE(tip->isShow() && tip->isVisible());
}

}  // namespace
