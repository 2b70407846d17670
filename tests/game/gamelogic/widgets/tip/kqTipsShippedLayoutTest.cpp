// The tips a held finger shows, filled from the shipped tables as a player meets them: every
// item, hero and fragment in the shared tip, and every formation at its highest level in the
// formation's tip, judged by the check the whole-game walk makes (no text cut, over another or
// beyond its panel).
#include <gtest/gtest.h>

#include <string>

#include "engine/Director.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/data/kqTechTables.hpp"
#include "game/gamelogic/battle/kqFormationTips.hpp"
#include "game/gamelogic/battle/kqFormationWnd.hpp"
#include "game/gamelogic/widgets/tip/kqTipCommonWnd.hpp"
#include "game/gamelogic/widgets/tip/kqTipWnds.hpp"
#include "tests/game/e2e/TextLayoutCheck.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

class TipsShippedLayoutTest : public roletest::RoleTest {
protected:
    engine::Size frame() const { return engine::Director::getInstance()->getWinSize(); }
    // The faults of a tip shown beside a finger in the middle of the screen.
    std::vector<std::string> faultsOf(kqBaseWnd* tip) {
        h.stepFrames(1);
        return e2etest::layoutFaults(h.draw(), tip, frame());
    }
};

TEST_F(TipsShippedLayoutTest, EveryShippedItemHeroAndFragmentFitsTheSharedTip) {
    struct Kind {
        int awardType;
        bool heroes;  // the hero table's ids, else the item table's
    } kinds[] = {{EAwardType_Item, false}, {EAwardType_ItemFrag, false}, {EAwardType_Hero, true}, {EAwardType_HeroFrag, true}};
    std::vector<std::pair<int, std::string>> ids[2];
    for (const auto& [id, record] : kqTables::get<kqItemTable>().records) ids[0].push_back({id, record.name});
    for (const auto& [id, record] : kqTables::get<kqHeroTable>().records) ids[1].push_back({id, record.name});
    ASSERT_FALSE(ids[0].empty());
    ASSERT_FALSE(ids[1].empty());
    const engine::Vec2 finger{frame().width / 2, frame().height / 2};
    for (const Kind& k : kinds)
        for (const auto& [id, name] : ids[k.heroes]) {
            kqWnd::showAwardTypeCommonTip(*scene, k.awardType, id);
            auto* tip = scene->getWnd<kqTipCommonWnd>(kqWnd::CommomTip);
            ASSERT_TRUE(tip && tip->isShow());
            tip->refreshPos(finger);
            for (const std::string& fault : faultsOf(tip))
                ADD_FAILURE() << "award type " << k.awardType << ", " << id << " " << name << ": " << fault;
            tip->hideTips();
        }
}

TEST_F(TipsShippedLayoutTest, EveryShippedFormationAtItsHighestLevelFitsItsTip) {
    int formations = 0;
    for (const auto& [id, record] : kqTables::get<kqTechTable>().records) {
        if (record.type.value_or(0) != kTechTypeFormation) continue;
        ++formations;
        const int top = static_cast<int>(record.maxLevel.value_or(1));
        (*g_GameData)["ScienceInfo"]["ScienceInfoList"] = Json::array({{{"ScienceId", id}, {"Level", top}}});
        kqWnd::showFormationTip(*scene, id);
        auto* tip = scene->getWnd<kqFormationTipWnd>(kqWnd::FormationTip);
        ASSERT_TRUE(tip && tip->isShow());
        for (const std::string& fault : faultsOf(tip)) ADD_FAILURE() << id << " " << record.name << " at " << top << ": " << fault;
        kqWnd::hideFormationTip(*scene);
    }
    EXPECT_GT(formations, 0);
}

}  // namespace
