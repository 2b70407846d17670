/*
 * Shows a short-lived toast with a line of text and a row of awards, then lifts it and closes it.
 * init records the content's resting position and the row's centre, and each refresh starts again
 * from them. Two timelines run side by side: the band dims while the content rises, and the
 * content's timeline hides the window at its end. A refresh during a running toast replaces both.
 */
#include "game/gamelogic/widgets/award/kqUpgradeAwardShowWnd.hpp"

#include "engine/Action.hpp"
#include "engine/Label.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/widgets/cell/kqForceAwardItem.hpp"
#include "game/gamebase/GlobalVars.hpp"

namespace {
constexpr const char* kUpgradeLayoutName = "upgradeawardshow";
constexpr int kUpgradeContentTag = 1, kUpgradeDescTag = 4, kUpgradeBgTag = 5;
constexpr engine::Size kUpgradeCellSize{140, 110};
constexpr float kUpgradeCellScale = 0.9f, kUpgradeCellNameFontSize = 24;
// Seconds of rest, seconds of movement, and the distance risen. Both timelines use the same two
// times, so the band's dimming and the content's rise start and end together.
constexpr float kUpgradeHold = 0.9f, kUpgradeFade = 0.3f, kUpgradeRise = 60;
constexpr int kUpgradeFadedBgOpacity = 150;
}  // namespace

engine::RefPtr<kqUpgradeAwardShowWnd> kqUpgradeAwardShowWnd::create() {
    auto wnd = engine::make<kqUpgradeAwardShowWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqUpgradeAwardShowWnd::init() {
    LayoutLoadResult layout = LayoutLoader(kUpgradeLayoutName, engine::LayoutReader::create().get(), true, "");
    if (!layout) return false;
    m_reader = layout.reader;
    m_layerContent = layout.root->getChildByTag(kUpgradeContentTag);
    if (!m_layerContent) return false;
    m_spriteBg = m_layerContent->getChildByTag(kUpgradeBgTag);
    m_lbDesc = dynamic_cast<engine::Label*>(m_layerContent->getChildByTag(kUpgradeDescTag));
    if (!kqForceAwardItem::placeOnPlaceholders(m_layerContent, kCellCount, kUpgradeCellSize, kUpgradeCellScale,
                                               kUpgradeCellNameFontSize, m_cells))
        return false;
    // With three cells the middle of the row lies halfway between the first and the third.
    m_rowCentre = (m_cells[0]->getPosition().x + m_cells[2]->getPosition().x) / 2;
    // Must be read before any timeline runs, because the content is moved afterwards and each
    // refresh returns it to this point.
    m_initPos = m_layerContent->getPosition();
    setMainLayer(true);
    setLocalZOrder(ZORDER_TOP);
    // It stays its whole time however the player taps, so what was paid can be read.
    setTakesNoInput(true);
    addChild(layout.root.get());
    return true;
}

void kqUpgradeAwardShowWnd::refresh(const kqAwardGetList& list, const std::string& text) {
    if (m_lbDesc) m_lbDesc->setString(text);
    // The text is already replaced at this point, but an empty list leaves the cells as they were
    // and plays no sound.
    if (list.empty()) {
        hide();
        return;
    }
    for (kqForceAwardItem* cell : m_cells) cell->setVisible(false);
    for (size_t k = 0; k < list.size() && k < m_cells.size(); ++k) {
        const kqAwardGetEntry& e = list[k];
        m_cells[k]->refresh(e.awardType, static_cast<int>(e.awardId), static_cast<double>(e.awardNum), false);
        // The name is fitted after the cell has its award, since each award brings a name of its
        // own length.
        m_cells[k]->fitName(kUpgradeCellSize.width, kUpgradeCellNameFontSize);
        m_cells[k]->setVisible(true);
    }
    kqUIEffect::centerStar(std::vector<engine::Node*>(m_cells.begin(), m_cells.end()), m_rowCentre);
    if (g_Audio) g_Audio->playSound(AudioDefine::UI_EQUIP_UPGRADE);

    if (m_spriteBg) {
        // A refresh may come in mid-fade. Halfway through, the opacity is about 202 on its way
        // from 255 to 150, so the old action is stopped and full opacity restored before the new
        // one starts.
        m_spriteBg->stopAllActions();
        m_spriteBg->setOpacity(255);
        m_spriteBg->runAction(engine::Sequence::create({engine::DelayTime::create(kUpgradeHold),
                                                      engine::FadeTo::create(kUpgradeFade, kUpgradeFadedBgOpacity)})
                                .get());
    }
    // Stopping the old sequence also drops its closing callback, which would otherwise hide the
    // new toast too early.
    m_layerContent->stopAllActions();
    m_layerContent->setPosition(m_initPos);
    // The callback holds a counted reference, so the window lives until the sequence has hidden it
    // or is stopped.
    engine::RefPtr<kqUpgradeAwardShowWnd> self(this);
    m_layerContent->runAction(
        engine::Sequence::create({engine::DelayTime::create(kUpgradeHold),
                                  engine::MoveTo::create(kUpgradeFade, {m_initPos.x, m_initPos.y + kUpgradeRise}),
                                  engine::CallFunc::create([self] { self->hide(); })})
            .get());
}
