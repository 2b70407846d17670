/*
 * Plays success banners from a layout that is loaded once and moves itself to the running scene at
 * each play. Effect groups are made on first request, cached by effect id under one root node and
 * replayed from there. A single crit node is shared by all effects: each play shows or hides it,
 * and the end of a banner hides it.
 */
#include "game/gamelogic/widgets/effect/kqEffectUIPlayWnd.hpp"

#include <string>

#include "engine/Director.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Scene.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/data/kqTypedTable.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamebase/GlobalVars.hpp"

namespace {
constexpr const char* kEffectLayoutName = "effectplay";
// The crit node and its number may both use tag 2 because they are looked up under different
// parents, the layout root and the crit node.
constexpr int kEffectRootTag = 1, kEffectCritTag = 2, kEffectCritNumberTag = 2;
}  // namespace

engine::RefPtr<kqEffectUIPlayWnd> kqEffectUIPlayWnd::create() {
    auto wnd = engine::make<kqEffectUIPlayWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqEffectUIPlayWnd::init() {
    LayoutLoadResult layout = LayoutLoader(kEffectLayoutName, engine::LayoutReader::create().get(), true, "");
    if (!layout) return false;
    m_reader = layout.reader;
    m_effectRoot = layout.root->getChildByTag(kEffectRootTag);
    m_nodeBaoji = layout.root->getChildByTag(kEffectCritTag);
    // Both nodes are required, and playEffect later uses m_nodeBaoji on the strength of this test.
    // The number label is optional: without it m_lbValue stays null and a crit shows the node
    // without a new number.
    if (!m_effectRoot || !m_nodeBaoji) return false;
    auto number = engine::LabelAtlas::create("0", "font/rank_num.png", 31, 47, '+');
    if (number) {
        engine::Node* placeholder = m_nodeBaoji->getChildByTag(kEffectCritNumberTag);
        if (placeholder)
            ui::replaceCtrl(placeholder, number.get());
        else
            m_nodeBaoji->addChild(number.get());
        m_lbValue = number.get();
    }
    m_nodeBaoji->setVisible(false);
    setMainLayer(true);
    setLocalZOrder(ZORDER_TOP);
    addChild(layout.root.get());
    return true;
}

void kqEffectUIPlayWnd::initEffect(int effectId) {
    if (m_effect.count(effectId)) return;
    // A null group is not stored, so playEffect finds no entry for such an id and returns before
    // the sound.
    if (auto group = createUIEffectGroup_1(effectId, m_effectRoot)) m_effect[effectId] = group;
}

void kqEffectUIPlayWnd::stopEffect(int effectId) {
    auto it = m_effect.find(effectId);
    if (it != m_effect.end()) it->second->stop();
}

void kqEffectUIPlayWnd::playEffect(int effectId, std::optional<double> critValue) {
    if (effectId <= 0) return;
    initEffect(effectId);
    auto it = m_effect.find(effectId);
    if (it == m_effect.end()) return;
    // This reference also covers the move at the end: taking the overlay off its old parent may
    // drop the last other reference before the new scene takes one. The copy in the callback keeps
    // the window alive until the banner's end is reported.
    engine::RefPtr<kqEffectUIPlayWnd> self(this);
    it->second->play(true, [self] {
        if (self->m_nodeBaoji) self->m_nodeBaoji->setVisible(false);
    });
    if (g_Audio) g_Audio->playSound(AudioDefine::UI_EQUIP_UPGRADE);
    if (critValue && *critValue > 0) {
        if (m_lbValue) m_lbValue->setString(kqNumberText(*critValue));
        m_nodeBaoji->setVisible(true);
    } else {
        m_nodeBaoji->setVisible(false);
    }
    // Above the content of whichever scene the player is on; actions kept through the move.
    if (getParent()) removeFromParentAndCleanup(false);
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(this, ZORDER_TOP);
}
