/*
 * Plays a toast of award cells with an optional crit multiple. init binds the layout, replaces the
 * crit number with a bitmap-font label and records the resting position of the content; refresh
 * fills the cells and starts the timed hold, rise and hide. Each refresh first stops the running
 * actions and restores the start state, so a new list can arrive while an earlier one is still
 * showing.
 */
#include "game/gamelogic/widgets/award/kqCommonAwardShowWnd.hpp"

#include <cmath>
#include <cstdio>

#include "engine/Action.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/widgets/cell/kqForceAwardItem.hpp"
#include "game/gamebase/GlobalVars.hpp"

namespace {
constexpr const char* kCommonLayoutName = "commonawardshow";
constexpr int kCommonContentTag = 1, kCommonBgTag = 5, kCommonCritTag = 10, kCommonCritNumberTag = 2;
constexpr engine::Size kCommonCellSize{140, 120};
constexpr float kCommonCellScale = 0.9f, kCommonCellNameFontSize = 18;
// The toast hides 0.9 + 0.3 = 1.2 s after refresh, having risen by 60.
constexpr float kCommonHold = 0.9f, kCommonFade = 0.3f, kCommonRise = 60;
// The band goes from 255 to 150, so it is still partly visible when the window hides.
constexpr int kCommonFadedBgOpacity = 150;
// The award sound (the sound table's UI_AWARD, which shares its file with the upgrade sound).
constexpr const char* kAwardSound = "sound/action/effect_Strengthen_Success.mp3";

// Whole rates print without a fraction, 2 as "2"; others print with up to six significant digits,
// 1.5 as "1.5" and 1.234567 as "1.23457".
std::string multipleText(double rate) {
    if (std::floor(rate) == rate) return std::to_string(static_cast<long long>(rate));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", rate);
    return buf;
}
}  // namespace

engine::RefPtr<kqCommonAwardShowWnd> kqCommonAwardShowWnd::create() {
    auto wnd = engine::make<kqCommonAwardShowWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

// The content node and the award cells are required; the band and the crit node may be missing,
// and refresh then leaves them out.
bool kqCommonAwardShowWnd::init() {
    LayoutLoadResult layout = LayoutLoader(kCommonLayoutName, engine::LayoutReader::create().get(), true, "");
    if (!layout) return false;
    m_reader = layout.reader;
    m_layerContent = layout.root->getChildByTag(kCommonContentTag);
    if (!m_layerContent) return false;
    m_spriteBg = m_layerContent->getChildByTag(kCommonBgTag);
    m_nodeCrit = m_layerContent->getChildByTag(kCommonCritTag);
    if (m_nodeCrit) {
        engine::Node* old = m_nodeCrit->getChildByTag(kCommonCritNumberTag);
        // The glyphs run in character order from '+', which puts '.' fourth and '0' sixth, so a
        // fractional multiple can be drawn as well.
        auto number = engine::LabelAtlas::create("0", "font/rank_num.png", 31, 47, '+');
        if (number) {
            // The position and anchor are copied before the old node is removed, since removal may
            // free it. The old node goes only when its replacement exists.
            if (old) {
                number->setPosition(old->getPosition());
                number->setAnchorPoint(old->getAnchorPoint());
                m_nodeCrit->removeChild(old);
            }
            m_nodeCrit->addChild(number.get(), 0, kCommonCritNumberTag);
            m_lbCrit = number.get();
        }
    }
    if (!kqForceAwardItem::placeOnPlaceholders(m_layerContent, kCellCount, kCommonCellSize, kCommonCellScale,
                                               kCommonCellNameFontSize, m_cells))
        return false;
    // The midpoint between the first and third cells, measured before any refresh, so that each
    // list is centred on the same x. It needs at least three cells.
    m_rowCentre = (m_cells[0]->getPosition().x + m_cells[2]->getPosition().x) / 2;
    m_initPos = m_layerContent->getPosition();
    setMainLayer(true);
    setLocalZOrder(ZORDER_TOP);
    // It stays its whole time however the player taps, so what was paid can be read.
    setTakesNoInput(true);
    addChild(layout.root.get());
    return true;
}

// An empty list hides the window without a sound or an animation.
void kqCommonAwardShowWnd::refresh(const kqAwardGetList& list, std::optional<double> critRate) {
    if (list.empty()) {
        hide();
        return;
    }
    // Hidden first, so a multiple from an earlier list does not stay on; a rate of exactly 1 or
    // less leaves it hidden.
    if (m_nodeCrit) m_nodeCrit->setVisible(false);
    if (critRate && *critRate > 1 && m_nodeCrit) {
        if (m_lbCrit) m_lbCrit->setString(multipleText(*critRate));
        m_nodeCrit->setVisible(true);
    }

    // A shorter list must not show cells left from a longer one. Entries beyond the number of
    // cells are not shown.
    for (kqForceAwardItem* cell : m_cells) cell->setVisible(false);
    for (size_t k = 0; k < list.size() && k < m_cells.size(); ++k) {
        const kqAwardGetEntry& e = list[k];
        m_cells[k]->refresh(e.awardType, static_cast<int>(e.awardId), static_cast<double>(e.awardNum), false);
        m_cells[k]->fitName(kCommonCellSize.width, kCommonCellNameFontSize);
        m_cells[k]->setVisible(true);
    }
    kqUIEffect::centerStar(std::vector<engine::Node*>(m_cells.begin(), m_cells.end()), m_rowCentre);
    if (g_Audio) g_Audio->playSound(kAwardSound);

    if (m_spriteBg) {
        m_spriteBg->stopAllActions();
        m_spriteBg->setOpacity(255);
    }
    // Stopping the sequence also cancels the earlier list's pending hide, so the new one gets its
    // full time. A refresh 1.05 s into the last run finds the content 30 too high, halfway through
    // its rise, and puts it back.
    m_layerContent->stopAllActions();
    m_layerContent->setPosition(m_initPos);

    // The band fades while the content rises; both start together after the hold.
    if (m_spriteBg)
        m_spriteBg->runAction(engine::Sequence::create({engine::DelayTime::create(kCommonHold),
                                                      engine::FadeTo::create(kCommonFade, kCommonFadedBgOpacity)})
                                .get());
    // The callback holds this reference, so the window stays alive until the sequence has finished
    // or been stopped.
    engine::RefPtr<kqCommonAwardShowWnd> self(this);
    m_layerContent->runAction(
        engine::Sequence::create({engine::DelayTime::create(kCommonHold),
                                  engine::MoveTo::create(kCommonFade, {m_initPos.x, m_initPos.y + kCommonRise}),
                                  engine::CallFunc::create([self] { self->hide(); })})
            .get());
}
