// The wait before a resource point's or a player city's holder may be changed again: an hour
// from the whole-second stamp of the last change, counted in whole seconds of the server clock,
// so that the clock's part of a second never takes one off.
#include <gtest/gtest.h>

#include <string>

#include "engine/Label.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/world/kqWorldResWnds.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

class WorldHolderCooldownTest : public roletest::RoleTest {};

TEST_F(WorldHolderCooldownTest, TheHourRunsFromTheStampOfTheChangeInWholeSeconds) {
    struct Case {
        double changedAgo;     // whole seconds between the change and the clock's last second
        double partOfASecond;  // how far the clock is into its current second
        const char* shown;     // "" when the label hides
    };
    const Case cases[] = {
        {0, 0, "60:00"},   {0, 0.3, "60:00"},    {0, 0.9, "60:00"},  {1, 0.5, "59:59"},
        {600, 0, "50:00"}, {600, 0.7, "50:00"},  {3598, 0.5, "00:02"}, {3599, 0.5, ""},
        {4000, 0.2, ""},
    };
    auto label = engine::Label::create("", "Arial", 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.changedAgo) + " s and " + std::to_string(c.partOfASecond));
        const double second = 2000000000;
        g_Self->kSeasonHandler->setServerTime(second);
        h.stepSeconds(c.partOfASecond);
        kqWorldHolderCooldown cooldown;
        cooldown.setLabel(label.get());
        cooldown.restart(second - TIME_DELT - c.changedAgo);
        EXPECT_EQ(label->isVisible(), *c.shown != '\0');
        if (*c.shown) EXPECT_EQ(label->getString(), getStringTable(400710) + c.shown);
    }
}

}  // namespace
