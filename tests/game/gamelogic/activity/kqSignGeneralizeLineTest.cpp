// The invite-code award rows over the shipped row layout and invite table: each tier claimed,
// claimable or locked by the invite record, a locked or unrecorded tier silent, and the table
// as the release ships it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/LabelAtlas.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/activity/kqActivityTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamelogic/activity/kqSignGeneralizeLine.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "native/kqTableViewHelper.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/RecordingBubble.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;
using State = kqSignGeneralizeLine::State;

// The rows are built from the shipped invite table, while the invite record is written by each
// test before it calls rows(), since a row takes its state when it is refreshed.
class SignGeneralizeLineTest : public roletest::RoleTest {
protected:
    SignGeneralizeLineTest() { bubble = gametest::RecordingBubble::install(); }
    // The result is a reference into the loaded table, or kqRecord's own empty value when the
    // table is not there, so a loop over it then simply runs zero times.
    const Json& tiers() const {
        const Json* table = kqTables::json<kqInviteCodeCfg>();
        return table ? kqRecord::at(*table, "invitedAward") : kqRecord::none();
    }
    // One row per tier of the shipped table, drawn and put on the scene.
    std::vector<engine::RefPtr<kqSignGeneralizeLine>> rows() {
        std::vector<engine::RefPtr<kqSignGeneralizeLine>> out;
        // One reader loads the layout once and then supplies a node for each row.
        engine::RefPtr<kqTableViewHelper> reader = kqTableViewHelper::create();
        EXPECT_TRUE(reader->loadLayoutFile(kqSignGeneralizeLine::kLayout));
        float y = 0;
        for (const Json& tier : tiers()) {
            engine::RefPtr<kqSignGeneralizeLine> row = kqSignGeneralizeLine::create(reader->readLayoutNode().get());
            // A row that cannot be made ends the loop, and the callers notice it by the number of
            // rows returned.
            if (!row) break;
            // The loop variable is a reference, so this pointer leads into the table itself and
            // stays valid after the loop.
            row->refresh(&tier);
            row->setPosition({0, y});
            // Each row is placed one height above the last, so a tap on one button cannot hit
            // another row.
            y += kqSignGeneralizeLine::kHeight;
            scene->addChild(row.get(), 100);
            out.push_back(row);
        }
        return out;
    }
    // The connect title is hidden after every tap, whether or not something was sent, so that it
    // is not in the way of the next one.
    void tap(const engine::Node* node) {
        h.tapNode(node);
        net().connectTitle()->hide();
    }
    // Reads a row's state from what it shows. The mark without the button means claimed; otherwise
    // the button must show without the mark, and its grey look separates locked from claimable.
    // EXPECT is used because ASSERT needs a function that returns void.
    static State shownState(const kqSignGeneralizeLine& row) {
        if (row.spriteGeted()->isVisible() && !row.btnGet()->isVisible()) return State::Claimed;
        EXPECT_FALSE(row.spriteGeted()->isVisible());
        EXPECT_TRUE(row.btnGet()->isVisible());
        return kqNodeKit::isGray(row.btnGet()) ? State::Locked : State::Claimable;
    }
    gametest::RecordingBubble* bubble = nullptr;
};

TEST_F(SignGeneralizeLineTest, TheShippedTableHoldsTheTenTiersAndTheInvitedPlayersAward) {
    const Json* table = kqTables::json<kqInviteCodeCfg>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(kqRecord::number(*table, "beInvitedLevel"), 35);
    std::vector<int> counts;
    for (const Json& t : tiers()) counts.push_back(kqRecord::intNumber(t, "count"));
    EXPECT_EQ(counts, (std::vector<int>{1, 5, 10, 15, 20, 30, 40, 50, 100, 200}));
    // Index 6 is the seventh tier, the one for 40 invited players. Each award is a triple of type,
    // id and count, so the first reads as type 9, id 1005, ten pieces.
    EXPECT_EQ(tiers()[6]["awardList"], Json::parse("[[9, 1005, 10], [6, 4009001, 35]]"));
    EXPECT_EQ(kqRecord::at(*table, "beInvitedAward"), Json::parse("[[6, 4009001, 30], [2, -1, 200], [1, -1, 50000]]"));
}

TEST_F(SignGeneralizeLineTest, TiersFollowTheInviteRecordAndOnlyAClaimableOneSends) {
    // A count claimed above the players invited still shows its mark.
    (*g_GameData)["InviteData"] = {{"InviteNum", 10}, {"InviteAwardState", {1, 5, 200}}, {"AwardState", 1}};
    auto lines = rows();
    ASSERT_EQ(lines.size(), 10u);
    // With 10 players invited, tier 10 is claimable because reaching the count is enough, and 15
    // is the first locked one. Tier 200 is listed as claimed, and that wins over the count it has
    // not reached.
    const std::vector<State> want = {State::Claimed, State::Claimed, State::Claimable, State::Locked, State::Locked,
                                     State::Locked,  State::Locked,  State::Locked,    State::Locked, State::Claimed};
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(shownState(*lines[i]), want[i]) << "tier " << i + 1;
    ASSERT_TRUE(lines[2]->lbCount());
    EXPECT_EQ(lines[2]->lbCount()->getString(), "10");
    EXPECT_FLOAT_EQ(lines[2]->getContentSize().height, 126);
    // Two awards a row, a hero's fragments and an item.
    ASSERT_TRUE(lines[2]->cell(1) && lines[2]->cell(2));
    EXPECT_TRUE(lines[2]->cell(1)->isVisible());
    EXPECT_EQ(lines[2]->cell(1)->awardType(), EAwardType_HeroFrag);
    EXPECT_EQ(lines[2]->cell(2)->awardType(), EAwardType_Item);

    const size_t before = transport->sent.size();
    // Row 4 is locked at 15, and row 1 is already claimed, so its button is hidden.
    tap(lines[3]->btnGet());
    tap(lines[0]->btnGet());
    EXPECT_EQ(transport->sent.size(), before) << "grey and claimed tiers send nothing";
    EXPECT_TRUE(bubble->infos.empty()) << "and say nothing";
    tap(lines[2]->btnGet());
    ASSERT_EQ(transport->sent.size(), before + 1);
    // The request names the tier by its invite count, 10, and not by its place, 3.
    EXPECT_EQ(lastSentMsg()["Count"], 10);
}

TEST_F(SignGeneralizeLineTest, BeforeTheInviteRecordArrivesEveryTierIsGreyAndSilent) {
    // The record is removed before the rows are built, so they are drawn without it from the
    // start.
    g_GameData->erase("InviteData");
    auto lines = rows();
    ASSERT_FALSE(lines.empty());
    for (const auto& row : lines) EXPECT_EQ(shownState(*row), State::Locked);
    const size_t before = transport->sent.size();
    tap(lines[0]->btnGet());
    EXPECT_EQ(transport->sent.size(), before);
    // A row given no tier hides itself.
    lines[0]->refresh(nullptr);
    EXPECT_FALSE(lines[0]->isVisible());
}

// The level gift's cell under its invite name: award k of the level-gift table's row i, with
// the double mark of a row the first hundred get twice.
TEST_F(SignGeneralizeLineTest, TheGeneralizeCellShowsTheLevelGiftsAwardsWithTheirDoubleMark) {
    engine::RefPtr<kqTableViewHelper> reader = kqTableViewHelper::create();
    ASSERT_TRUE(reader->loadLayoutFile("tb_signitem_accum"));
    // The same cell serves all the cases below, so each refresh must also undo what the previous
    // one left, such as the double mark of row 7.
    engine::RefPtr<kqSignGeneralizeItem> cell = kqSignGeneralizeItem::create(reader->readLayoutNode().get());
    ASSERT_TRUE(cell && cell->doubleMark());
    EXPECT_STREQ(cell->kindName(), "kqSignGeneralizeItem");
    struct Case {
        int row, k;
        bool shown;
        int type;
        bool doubled;
    };
    // Row 7 is level 40's gift, doubled; row 1 level 10's, not.
    for (const Case& c : {Case{7, 1, true, EAwardType_Diamond, true}, Case{1, 3, true, EAwardType_Item, false},
                          Case{1, 4, false, 0, false}, Case{99, 1, false, 0, false}}) {
        // Row 1 has no fourth award and there is no row 99, and either one hides the cell. For
        // those cases the expected type 0 is only a filler, as the loop moves on before comparing
        // it.
        cell->refresh(c.row, c.k);
        EXPECT_EQ(cell->isVisible(), c.shown) << c.row << " " << c.k;
        if (!c.shown) continue;
        EXPECT_EQ(cell->awardType(), c.type) << c.row << " " << c.k;
        EXPECT_EQ(cell->doubleMark()->isVisible(), c.doubled) << c.row << " " << c.k;
    }
}

}  // namespace
