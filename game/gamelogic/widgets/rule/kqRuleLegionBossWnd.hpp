#pragma once
// The legion boss rule window: the rules (the layout's text) and the awards of ranks 1 to 5
// from the legion boss award rows. Opened by kqWnd::showRuleLegionBossWnd(scene, type), modal, kept
// by the main scene; it closes only through its close button.
//
// Layout rule_legionBoss: the legion rule frame; the detail layer's award node (10) holds five
// rank nodes (100 to 500) with three icons (1, 3, 5) and three count labels (2, 4, 6) each.
#include "game/gamelogic/widgets/rule/kqRuleLegionWnd.hpp"

class kqRuleLegionBossWnd : public kqRuleLegionWnd {
public:
    static constexpr const char* kBossLayoutName = "rule_legionBoss";
    static constexpr int kRankCount = 5, kAwardsPerRank = 3;

    static engine::RefPtr<kqRuleLegionBossWnd> create();
    const char* kindName() const override { return "kqRuleLegionBossWnd"; }

    // Ranks without a row, or awards beyond the row's list, keep what the layout shows.
    void refreshRuleType(int ruleType) override;
};
