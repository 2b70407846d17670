#pragma once
// The prologue's guide panel over the battle screen (layout "ccbi/guide_firstcombat.ccbi"): a
// finger with a text box that first points at the energy ball dropped by the first enemy to
// fall (text 400192), then, once the ball is touched and the treasure is full, at the treasure
// button (text 400191). The battle waits, paused, while the finger shows; the treasure's cast
// resumes it. At the closing talk's first line the stones fall: fifteen stones hit the field
// from the upper right while seven fighters leap aside, the screen darkens, and the talk comes
// back over that dark. The dispatcher holds it in firstGuidePanel for the prologue battle, until
// the talk after the stones hides.
#include <memory>
#include <vector>

#include "engine/LayoutReader.hpp"
#include "engine/Node.hpp"
#include "game/gamecore/combatguide/kqCombatGuide.hpp"

namespace engine {
class Label;
}
class kqHero;

class kqGuideFirstCombatPanel : public kqFirstGuidePanel {
public:
    static constexpr const char* kLayoutName = "ccbi/guide_firstcombat.ccbi";
    static constexpr int kBallText = 400192, kTreasureText = 400191;

    ~kqGuideFirstCombatPanel() override;

    void showGodEquipBallGuide(kqVec2 position) override;
    void hideGodEquipBallGuide() override;
    // The pointer at the treasure button, the battle paused.
    void showGodEquipSkill();
    void hideGodEquipGuide() override;
    bool showFallStone() override;
    // The stones' end: the battle paused, the talk seen again over the panel's dark layer
    // (its own hidden) and moved on one line.
    void resumeTalk();
    void free() override;

    static constexpr int kStones = 15, kStoneEffect = 1600012;
    // Where a stone starts, from the point it hits.
    static constexpr kqVec2 kStoneFrom{700, 900};
    // The points the stones hit, before the hit order shuffles them.
    static std::vector<kqVec2> stoneTargets();
    // The hit order (1-based into targetPosList), the stones dropped, the fighters that leap
    // aside (every left fighter, then every right one, dead ones too, each side by cell) and the
    // leaps made.
    const std::vector<int>& randomList() const { return m_randomList; }
    int randomIndex() const { return m_randomIndex; }
    const std::vector<kqHero*>& jumpHeroList() const { return m_jumpHeroList; }
    int jumpIndex() const { return m_jumpIndex; }
    kqHero* attacker() const { return m_attacker; }
    engine::Node* nodeDark() const { return m_nodeDark; }

    bool hasTouchedBall() const { return bhideBall; }
    // The finger group shows.
    bool isGuideShown() const;

    const engine::RefPtr<engine::Node>& layer() const { return m_layer; }
    engine::Node* nodeGuide() const { return m_nodeGuide; }
    engine::Node* nodeDialog() const { return m_nodeDialog; }
    engine::Label* lbDialog() const { return m_lbDialog; }

private:
    friend std::shared_ptr<kqGuideFirstCombatPanel> createFirstCombatPanel(engine::Node* parent);
    kqGuideFirstCombatPanel() = default;
    // Points the finger group at a point with the text box placed in it.
    void pointAt(engine::Vec2 position, engine::Vec2 dialogPosition, int textId);
    void dropStone();
    void leap();

    bool bhideBall = false;
    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::RefPtr<engine::Node> m_layer;
    engine::Node* m_nodeDark = nullptr;
    engine::Node* m_nodeGuide = nullptr;
    engine::Node* m_nodeFinger = nullptr;
    engine::Node* m_nodeDialog = nullptr;
    engine::Label* m_lbDialog = nullptr;
    kqHero* m_attacker = nullptr;
    std::vector<int> m_randomList;
    int m_randomIndex = 0;
    std::vector<kqVec2> m_targetPosList;
    std::vector<kqHero*> m_jumpHeroList;
    int m_jumpIndex = 0;
};

// The panel over `parent` (the battle screen); nothing (logged by the loader) when the layout
// is missing. Without a parent it stands alone, for a battle shown nowhere.
std::shared_ptr<kqGuideFirstCombatPanel> createFirstCombatPanel(engine::Node* parent);
