#include "game/gamelogic/guide/kqGuideFirstCombatPanel.hpp"

#include <algorithm>

#include "engine/Label.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamecore/combatguide/kqCombatGuideLegend.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/battle/kqCombatCalls.hpp"

namespace {
constexpr int kDarkTag = 10, kGuideTag = 2, kGuideFingerTag = 24, kDialogTag = 25, kGuideLabelTag = 1;
// Where the treasure button stands, and where the text boxes go in the finger group.
constexpr engine::Vec2 kTreasurePoint{75, 75};
constexpr engine::Vec2 kBallDialog{30, -55}, kTreasureDialog{200, 150};
constexpr double kFullEnergy = 100;
// The least space between the text box and the screen's edges.
constexpr float kDialogMargin = 10;
}  // namespace

std::shared_ptr<kqGuideFirstCombatPanel> createFirstCombatPanel(engine::Node* parent) {
    LayoutLoadResult layout =
        LayoutLoader(kqGuideFirstCombatPanel::kLayoutName, engine::LayoutReader::create().get(), true, "");
    if (!layout) return nullptr;
    std::shared_ptr<kqGuideFirstCombatPanel> panel(new kqGuideFirstCombatPanel());
    panel->m_layer = layout.root;
    panel->m_reader = layout.reader;
    panel->m_nodeDark = layout.root->getChildByTag(kDarkTag);
    panel->m_nodeGuide = layout.root->getChildByTag(kGuideTag);
    panel->m_nodeFinger = panel->m_nodeGuide ? panel->m_nodeGuide->getChildByTag(kGuideFingerTag) : nullptr;
    panel->m_nodeDialog = panel->m_nodeGuide ? panel->m_nodeGuide->getChildByTag(kDialogTag) : nullptr;
    panel->m_lbDialog =
        panel->m_nodeDialog ? dynamic_cast<engine::Label*>(panel->m_nodeDialog->getChildByTag(kGuideLabelTag)) : nullptr;
    if (!panel->m_nodeDark || !panel->m_nodeFinger || !panel->m_lbDialog) {
        echo("kqGuideFirstCombatPanel: the layout lacks its finger group");
        return nullptr;
    }
    panel->m_nodeDark->setVisible(false);
    panel->m_nodeGuide->setVisible(false);
    panel->m_nodeFinger->setLocalZOrder(ZORDER_TOP);
    panel->m_nodeDialog->setLocalZOrder(ZORDER_TOP);
    if (parent) parent->addChild(panel->m_layer.get(), ZORDER_TOP - 1);
    return panel;
}

kqGuideFirstCombatPanel::~kqGuideFirstCombatPanel() {
    if (m_layer) m_layer->removeFromParentAndCleanup(true);
}

bool kqGuideFirstCombatPanel::isGuideShown() const { return m_nodeGuide && m_nodeGuide->isVisible(); }

void kqGuideFirstCombatPanel::pointAt(engine::Vec2 position, engine::Vec2 dialogPosition, int textId) {
    kqCombatCalls::pause();
    m_lbDialog->setString(getStringTable(textId));
    m_nodeGuide->setPosition(position);
    // The text box keeps to the screen: a ball near the right edge (where the enemies fall)
    // would put it past that edge, so it moves left, under the finger, as far as it must.
    const float width = m_nodeDialog->getContentSize().width;
    const float screenWidth = m_layer ? m_layer->getContentSize().width : width;
    const float most = screenWidth - kDialogMargin - width - position.x;
    m_nodeDialog->setPosition({std::max(std::min(dialogPosition.x, most), kDialogMargin - position.x), dialogPosition.y});
    m_nodeGuide->setVisible(true);
}

void kqGuideFirstCombatPanel::showGodEquipBallGuide(engine::Vec2 position) {
    if (bshowBall) return;
    bshowBall = true;
    pointAt(position, kBallDialog, kBallText);
}

void kqGuideFirstCombatPanel::hideGodEquipBallGuide() {
    if (bhideBall) return;
    bhideBall = true;
    kqCombatGuideLegend::addEnergy(kFullEnergy);
    showGodEquipSkill();
}

void kqGuideFirstCombatPanel::showGodEquipSkill() { pointAt(kTreasurePoint, kTreasureDialog, kTreasureText); }

void kqGuideFirstCombatPanel::hideGodEquipGuide() {
    if (!isGuideShown()) return;
    kqCombatCalls::resume();
    m_nodeGuide->setVisible(false);
}
