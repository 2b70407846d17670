#pragma once
// The prologue's guide panel over the battle screen (layout "ccbi/guide_firstcombat.ccbi"): a
// finger with a text box that first points at the energy ball dropped by the first enemy to
// fall (text 400192), then, once the ball is touched and the treasure is full, at the treasure
// button (text 400191). The battle waits, paused, while the finger shows; the treasure's cast
// resumes it. The dispatcher holds it in firstGuidePanel for the prologue battle.
#include <memory>

#include "engine/LayoutReader.hpp"
#include "engine/Node.hpp"
#include "game/gamecore/combatguide/kqCombatGuide.hpp"

namespace engine {
class Label;
}

class kqGuideFirstCombatPanel : public kqFirstGuidePanel {
public:
    static constexpr const char* kLayoutName = "ccbi/guide_firstcombat.ccbi";
    static constexpr int kBallText = 400192, kTreasureText = 400191;

    ~kqGuideFirstCombatPanel() override;

    void showGodEquipBallGuide(engine::Vec2 position) override;
    void hideGodEquipBallGuide() override;
    // The pointer at the treasure button, the battle paused.
    void showGodEquipSkill();
    void hideGodEquipGuide() override;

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

    bool bhideBall = false;
    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::RefPtr<engine::Node> m_layer;
    engine::Node* m_nodeDark = nullptr;
    engine::Node* m_nodeGuide = nullptr;
    engine::Node* m_nodeFinger = nullptr;
    engine::Node* m_nodeDialog = nullptr;
    engine::Label* m_lbDialog = nullptr;
};

// The panel over `parent` (the battle screen); nothing (logged by the loader) when the layout
// is missing. Without a parent it stands alone, for a battle shown nowhere.
std::shared_ptr<kqGuideFirstCombatPanel> createFirstCombatPanel(engine::Node* parent);
