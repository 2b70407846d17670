/*
 * Fills the legion boss rule window with award icons and counts for each rank. create() builds the
 * shared legion frame from the boss layout, and refreshRuleType() then matches award rows to rank
 * nodes by number and writes into the nodes found by tag.
 */
#include "game/gamelogic/widgets/rule/kqRuleLegionBossWnd.hpp"
#include "game/gamecore/legion/kqLegionTables.hpp"

#include "engine/Label.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/kqDataLoader.hpp"
#include "game/gamecore/data/kqTypedTable.hpp"
#include "game/gamecore/kqAwardHelper.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamebase/GlobalVars.hpp"

namespace {
constexpr int kAwardNodeTag = 10;
}  // namespace

engine::RefPtr<kqRuleLegionBossWnd> kqRuleLegionBossWnd::create() {
    auto wnd = engine::make<kqRuleLegionBossWnd>();
    wnd->initBase();
    if (!wnd->initFrame(kBossLayoutName)) return nullptr;
    return wnd;
}

// Relies on initFrame() having set m_layerDetail. The layer now lives in the scroll view, but its
// children keep their tags.
void kqRuleLegionBossWnd::refreshRuleType(int ruleType) {
    if (ruleType != RuleType_LegionBoss) {
        echo("kqRuleLegionBossWnd: loại quy tắc không hợp lệ");
        return;
    }
    engine::Node* awardsNode = m_layerDetail->getChildByTag(kAwardNodeTag);
    if (!awardsNode || !g_DataConfig) return;
    for (int r = 1; r <= kRankCount; ++r) {
        engine::Node* rankNode = awardsNode->getChildByTag(r * 100);
        if (!rankNode) continue;
        const kqAwardList* list = nullptr;
        // The first row with the rank decides, even if it has no award list; a later row of the
        // same rank is not tried.
        for (const kqCsvRecord& row : kqTables::records<kqLegionBossAwardCfg>())
            if (row.number("rank") == r) {
                list = row.awards("awardList");
                break;
            }
        if (!list) continue;
        const kqAwardList awards = *list;
        // Icons have odd tags and counts even ones: for rank 3 the second award (k = 1) uses node
        // 300 with icon 3 and count 4. The icon depends on the award's type alone.
        for (int k = 0; k < kAwardsPerRank && k < static_cast<int>(awards.size()); ++k) {
            if (auto* icon = dynamic_cast<engine::Sprite*>(rankNode->getChildByTag(2 * k + 1)))
                icon->setTexture(kqAwardHelper::getAwardIconPath(static_cast<int>(awards[k].type.value_or(0))));
            if (engine::Label* count = dynamic_cast<engine::Label*>(rankNode->getChildByTag(2 * k + 2)))
                count->setString(kqNumberText(awards[k].number.value_or(0)));
        }
    }
}
