// The login-award cell over its shipped layout: the award of an entry found by its day count
// (not by its place in the list), the hero shown without a count, the VIP mark always hidden,
// a missing entry or award hiding the cell, and the tip only for a cell that shows an award.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamelogic/activity/kqSignAccumItem.hpp"
#include "native/kqTableViewHelper.hpp"
#include "tests/game/gamecore/PlayerTestSupport.hpp"

namespace {

using playertest::Json;

class SignAccumItemTest : public playertest::PlayerTest {
protected:
    SignAccumItemTest() {
        hero(1005, 1).name = "Triệu Vân";
        data()["LoginAwardInfo"]["LoginAwardList"] = Json::parse(R"([
            {"AwardDays": 2, "IsObtain": 0, "ObtainState": 0,
             "AwardItemList": [{"AwardType": 1, "AwardId": -1, "AwardCount": 15000}]},
            {"AwardDays": 1, "IsObtain": 1, "ObtainState": 0,
             "AwardItemList": [{"AwardType": 9, "AwardId": 1005, "AwardCount": 10},
                               {"AwardType": 4, "AwardId": 1005, "AwardCount": 3}]}
        ])");
        kqAwardCell::setAwardTipHandlers([this](int type, int id, engine::Vec2) { shown.push_back({type, id}); },
                                         [this] { ++hidden; });
        reader = kqTableViewHelper::create();
        EXPECT_TRUE(reader->loadLayoutFile(kqSignAccumItem::kLayout));
        cell = kqSignAccumItem::create(reader->readLayoutNode().get());
    }
    ~SignAccumItemTest() override { kqAwardCell::setAwardTipHandlers(nullptr, nullptr); }

    std::string count() const { return cell->lbCount() ? cell->lbCount()->getString() : "<none>"; }

    engine::RefPtr<kqTableViewHelper> reader;
    engine::RefPtr<kqSignAccumItem> cell;
    std::vector<std::pair<int, int>> shown;
    int hidden = 0;
};

TEST_F(SignAccumItemTest, ACellShowsTheAwardOfTheEntryOfItsDayCountNotOfItsPlace) {
    ASSERT_TRUE(cell && cell->btnFrame() && cell->lbCount() && cell->vipMark());
    cell->refresh(1, 1);
    EXPECT_TRUE(cell->isVisible());
    EXPECT_EQ(cell->awardType(), EAwardType_HeroFrag);
    EXPECT_EQ(count(), "10");
    EXPECT_FALSE(cell->vipMark()->isVisible());

    cell->refresh(2, 1);
    EXPECT_EQ(cell->awardType(), EAwardType_Gold);
    EXPECT_EQ(count(), "15000");

    // A hero is one hero, whatever stars its count holds.
    cell->refresh(1, 2);
    EXPECT_EQ(cell->awardType(), EAwardType_Hero);
    EXPECT_EQ(count(), "");
}

TEST_F(SignAccumItemTest, NoEntryOfTheDayOrNoSuchAwardHidesTheCellAndItsFrameShowsNoTip) {
    struct Case {
        int day, k;
    };
    for (const Case& c : {Case{3, 1}, Case{2, 2}, Case{1, 3}, Case{1, 0}}) {
        cell->refresh(1, 1);
        cell->refresh(c.day, c.k);
        EXPECT_FALSE(cell->isVisible()) << c.day << "/" << c.k;
        cell->onTouchDown();
        cell->onTouchEnd();
    }
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(hidden, 0);

    cell->refresh(1, 2);
    cell->onTouchDown();
    cell->onTouchEnd();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], std::make_pair(static_cast<int>(EAwardType_Hero), 1005));
    EXPECT_EQ(hidden, 1);
}

TEST_F(SignAccumItemTest, WithoutTheLoginAwardRecordEveryCellIsHidden) {
    data().erase("LoginAwardInfo");
    cell->refresh(1, 1);
    EXPECT_FALSE(cell->isVisible());
}

}  // namespace
