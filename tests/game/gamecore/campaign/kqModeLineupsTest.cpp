// The lineups the mode handlers make on entering the game: each of its own class, kept under
// its own key, and read back without the heroes the player no longer owns.
#include <gtest/gtest.h>

#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/arena/kqArenaHandler.hpp"
#include "game/gamecore/campaign/kqFubenHandler.hpp"
#include "game/gamecore/campaign/kqWarPathHandler.hpp"
#include "game/gamecore/world/kqWorldHandler.hpp"
#include "game/gamecore/world/kqYuanZhengHandler.hpp"
#include "tests/game/gamecore/PlayerTestSupport.hpp"

namespace {

using playertest::Json;

// Fixture for a player who owns heroes 1001 and 1002 only. Each mode handler builds its lineups in
// onAfterEnterGame(), so a test has to call that before it asks for one.
class ModeLineupsTest : public playertest::PlayerTest {
protected:
    ModeLineupsTest() {
        data()["HeroList"]["HeroDataList"] = Json::parse(R"([{"TemplateId": 1001}, {"TemplateId": 1002}])");
    }
};

TEST_F(ModeLineupsTest, EachModesLineupHasItsOwnKeyTable) {
    kqSelfRole& self = *g_Self;
    self.kWarPathHandler->onAfterEnterGame();
    self.kArenaHandler->onAfterEnterGame();
    self.kFubenHandler->onAfterEnterGame();
    self.kYuanZhengHandler->onAfterEnterGame();
    self.kWorldHandler->onAfterEnterGame();
    // The world handler keeps several lineups at once, three for defence and three for attack,
    // besides the older defence getters.
    const kqWorldHandler& world = *self.kWorldHandler;
    struct Case {
        const kqBaseFormation* lineup;
        const char* suffix;
    };
    // The pointers are borrowed from the handlers, so the table may be used only until a handler
    // drops its lineups, as init() does below. The two defenceOld getters report the same keys as
    // city defences 2 and 3, so a key does not tell every getter apart.
    const Case cases[] = {
        {self.kWarPathHandler->curEditFormation().get(), "_defaultformation"},
        {self.kArenaHandler->curShieldFormation().get(), "_arenashieldformation"},
        {self.kArenaHandler->curAttackFormation().get(), "_arenaformation"},
        {self.kFubenHandler->curPataFormation().get(), "_pataformation"},
        {self.kYuanZhengHandler->curEditFormation().get(), "_yuanzhengformation"},
        {world.cityDefence1Formation().get(), "_kqWorldCityDefence1Formation"},
        {world.cityDefence2Formation().get(), "_kqWorldCityDefence2Formation"},
        {world.cityDefence3Formation().get(), "_kqWorldCityDefence3Formation"},
        {world.defenceOldFormation2().get(), "_kqWorldCityDefence2Formation"},
        {world.defenceOldFormation3().get(), "_kqWorldCityDefence3Formation"},
        {world.fightFormation1().get(), "_kqWorldCityFightFormation1"},
        {world.fightFormation2().get(), "_kqWorldCityFightFormation2"},
        {world.fightFormation3().get(), "_kqWorldCityFightFormation3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suffix);
        // Ends the test on a missing lineup before suffix() is called on it.
        ASSERT_NE(c.lineup, nullptr);
        EXPECT_EQ(c.lineup->suffix(), c.suffix);
    }
    // A new login drops them until the game is entered again.
    self.kArenaHandler->init();
    EXPECT_EQ(self.kArenaHandler->curShieldFormation(), nullptr);
}

TEST_F(ModeLineupsTest, AStoredSlotOfAHeroNoLongerOwnedComesBackEmpty) {
    // A separate object stands for what an earlier session saved. It must be saved before the
    // handler enters the game, because that is when the handler reads the stored slots.
    kqPataFormation stored;
    stored.replaceSlots({1001, 2999, 0, 1002});
    stored.save();
    g_Self->kFubenHandler->onAfterEnterGame();
    const auto& slots = g_Self->kFubenHandler->curPataFormation()->slots;
    EXPECT_EQ(slots[0], 1001);
    // Hero 2999 is not in the hero list, so its slot becomes 0. The other heroes keep their
    // places: 1002 stays in slot 3 and does not move up.
    EXPECT_EQ(slots[1], 0);
    EXPECT_EQ(slots[3], 1002);
}

}  // namespace
