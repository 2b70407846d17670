// The recruit pools' preview over pools of five and eight heroes: the columns of two, the
// hidden bottom cell of an odd pool, a switch to a smaller pool without stale cells, the pool
// kept from one opening to the next, and the hero tip of a pressed cell.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/ScrollView.hpp"
#include "engine/testing/Harness.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamelogic/hero/kqHeroPreviewWnd.hpp"
#include "game/gamelogic/widgets/cell/kqHeroItem.hpp"
#include "game/gamelogic/wnd/kqHeroOpeners.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

const std::vector<int> kCommonPool{1009, 1022, 2007, 2017, 1002};
const std::vector<int> kAdvancePool{1006, 1007, 1010, 1011, 1034, 1036, 1041, 1001};

class HeroPreviewTest : public roletest::RoleTest {
protected:
    HeroPreviewTest() {
        auto pools = std::make_unique<kqHeroPreviewListTable>();
        pools->commonList = kCommonPool;
        pools->advanceList = kAdvancePool;
        config->put(std::move(pools));
        kqAwardCell::setAwardTipHandlers([this](int type, int id, engine::Vec2) { tips.push_back({type, id}); },
                                         [this] { ++tipsHidden; });
        kqWnd::showHeroPreview(*scene);
    }
    ~HeroPreviewTest() override { kqAwardCell::setAwardTipHandlers(nullptr, nullptr); }
    kqHeroPreviewWnd* wnd() const { return scene->getWnd<kqHeroPreviewWnd>(kqWnd::HeroPreview); }
    kqHeroCell* cell(size_t k) const { return wnd()->list()->items()[k].get(); }
    // The heroes the visible cells show, in cell order, and the count of hidden cells.
    std::vector<int> shown() const {
        std::vector<int> ids;
        for (const auto& c : wnd()->list()->items())
            if (c->isVisible()) ids.push_back(static_cast<int>(*c->heroData()->id));
        return ids;
    }
    size_t hidden() const {
        size_t n = 0;
        for (const auto& c : wnd()->list()->items()) n += !c->isVisible();
        return n;
    }

    std::vector<std::pair<int, int>> tips;
    int tipsHidden = 0;
};

TEST_F(HeroPreviewTest, FiveHeroesFillThreeColumnsTopCellFirstWithTheLastBottomCellHidden) {
    ASSERT_NE(wnd(), nullptr);
    ASSERT_TRUE(wnd()->isShow());
    EXPECT_EQ(wnd()->list()->type(), kqHeroPreviewWnd::kCommon);
    EXPECT_EQ(wnd()->list()->columnsShown(), 3u);
    EXPECT_EQ(shown(), kCommonPool);
    ASSERT_EQ(wnd()->list()->items().size(), 6u);
    EXPECT_FALSE(cell(5)->isVisible());
    EXPECT_GT(cell(0)->getPositionY(), cell(1)->getPositionY()) << "the first hero of a column is on top";
    EXPECT_EQ(cell(0)->name()->getString(), kqTables::get<kqHeroTable>().getRecord(1009)->name);
}

TEST_F(HeroPreviewTest, ASmallerPoolAfterALargerOneLeavesNoStaleCells) {
    h.tapNode(wnd()->btnAdvance());
    EXPECT_EQ(wnd()->list()->type(), kqHeroPreviewWnd::kAdvance);
    EXPECT_EQ(wnd()->list()->columnsShown(), 4u);
    EXPECT_EQ(shown(), kAdvancePool);
    h.tapNode(wnd()->btnCommon());
    EXPECT_EQ(wnd()->list()->columnsShown(), 3u) << "the fourth column is not put back";
    EXPECT_EQ(shown(), kCommonPool);
    EXPECT_EQ(hidden(), 3u);
    // A tap on the pool shown rebuilds it the same.
    h.tapNode(wnd()->btnCommon());
    EXPECT_EQ(shown(), kCommonPool);
}

TEST_F(HeroPreviewTest, ReopeningShowsThePoolChosenWhenItClosed) {
    h.tapNode(wnd()->btnAdvance());
    h.tapNode(wnd()->btnClose());
    EXPECT_FALSE(wnd()->isShow());
    kqWnd::showHeroPreview(*scene);
    EXPECT_TRUE(wnd()->isShow());
    EXPECT_EQ(wnd()->list()->type(), kqHeroPreviewWnd::kAdvance);
    EXPECT_EQ(shown(), kAdvancePool);
}

TEST_F(HeroPreviewTest, APressedCellShowsItsHerosTipUntilTheTouchEnds) {
    const engine::Vec2 at = engine::testing::Harness::centerOf(cell(1)->btnFrame());
    h.touchDown(at);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0], std::make_pair(static_cast<int>(EAwardType_Hero), 1022));
    h.touchUp(at);
    EXPECT_EQ(tipsHidden, 1);
}

}  // namespace
