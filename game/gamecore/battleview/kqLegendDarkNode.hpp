#pragma once
// The treasure dark layer, owned by the treasure skill registry (g_LegendSkillSystem), which
// makes it with itself and frees it with itself; a treasure's big skill shows and hides it.
#include "engine/Scene.hpp"

// The layer that dims the field while a treasure big skill opens. It gives way to the hero
// big-skill dark layer: while that one is shown this one is not put on the field. Black,
// 10000 × 10000 from (−5000, −5000), so it covers the field wherever it hangs; its opacity
// passes to its children. Hiding never makes it transparent again: from its second showing on
// it is dark at once.
class kqLegendDarkNode : public engine::LayerColor {
public:
    static constexpr int kDarkOpacity = 180;
    static constexpr float kFadeSeconds = 0.08f;

    // The layer, holding itself until free.
    static kqLegendDarkNode* create();
    const char* kindName() const override { return "kqLegendDarkNode"; }
    // Onto the node that holds the battle heroes (unless the hero dark layer is shown), fading to
    // 180 over 0.08 s.
    void showDarkNode();
    // Off the field at once; no fade.
    void hideDarkNode();
    // Takes it away and gives back its own hold: the pointer is dead afterwards.
    void free();
};
