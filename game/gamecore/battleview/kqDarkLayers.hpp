#pragma once
// The screen's two dark layers, each watching its rule: the hero dark layer (g_DarkNode) hangs
// under a big skill's caster and dims everything else; the treasure dark layer (the treasure
// registry's legendDark) dims the field while a treasure big skill opens. Both black, 10000 ×
// 10000 from (−5000, −5000), so they cover the field wherever they hang; their opacity passes to
// their children. Taking one away never makes it transparent again: from its second showing on
// it is dark at once.
#include "engine/Scene.hpp"

class kqDarkNode;
class kqLegendDark;

// What the two share: the colour, the size, the dimmed opacity, the fade and the taking away.
class kqDarkLayer : public engine::LayerColor {
public:
    static constexpr int kDarkOpacity = 180;
    static constexpr float kFadeSeconds = 0.08f;

    // Off the field, its fade stopped.
    void takeAway();

protected:
    kqDarkLayer();
};

class kqHeroDarkLayer : public kqDarkLayer {
public:
    static engine::RefPtr<kqHeroDarkLayer> create();
    const char* kindName() const override { return "kqHeroDarkLayer"; }
    // Under the caster's figure, below its own parts: fading to 180 over 0.08 s when it hung
    // nowhere, at once when it moves from another caster. Under a caster no screen draws it
    // shows nowhere.
    void showUnder(engine::Node* figure);
};

class kqLegendDarkNode : public kqDarkLayer {
public:
    static engine::RefPtr<kqLegendDarkNode> create();
    const char* kindName() const override { return "kqLegendDarkNode"; }
    // Onto the node that holds the battle heroes (unless the hero dark layer is shown), fading to
    // 180 over 0.08 s.
    void showDarkNode();
    // Off the field at once; no fade.
    void hideDarkNode();
};

namespace kqDarkLayers {
// Gives each dark rule of the battle that no layer watches yet its layer. The battle screen
// calls it whenever it shows a battle; a layer lives as long as the rule it watches.
void watch();
// The same for one rule, when no layer watches it yet.
void watch(kqDarkNode& rule);
void watch(kqLegendDark& rule);
}  // namespace kqDarkLayers
