/*
 * Shows what a used item gave as two lines of text beside its icon, after an optional delay.
 * refresh looks the item up, resets the panel, writes the texts and starts one sequence that
 * shows, holds, fades and hides it. The resting position saved by init is the start of each run,
 * so a new refresh can cut off an old one at any moment.
 */
#include "game/gamelogic/widgets/award/kqUseItemResult.hpp"

#include <cmath>
#include <cstdio>

#include "engine/Action.hpp"
#include "engine/Label.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/item/kqItemData.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamebase/GlobalVars.hpp"

namespace {
constexpr const char* kUseItemLayoutName = "useItemResult";
constexpr int kUseItemPanelTag = 1, kUseItemFrameTag = 1, kUseItemIconTag = 2, kLine1Tag = 3, kLine2Tag = 4;
constexpr float kUseItemHold = 0.9f, kUseItemFade = 0.8f, kUseItemRise = 50;

// The text before the total gained, by kind; 0 for a kind this toast does not show.
int gainText(int kind) {
    switch (kind) {
        case E_EATITEM_TYPE::E_SKILL_POINT: return 400613;
        case E_EATITEM_TYPE::E_EXP_POINT: return 400614;
        case E_EATITEM_TYPE::E_SHENBINGSHI: return 400615;
        default: return 0;
    }
}

// Writes whole numbers without decimals and others with up to six significant digits: 1200 gives
// "1200", 2.5 gives "2.5". The 1e15 limit keeps the cast within the range of long long; larger
// values go to %g and come out in exponent form.
std::string numberText(double n) {
    if (std::floor(n) == n && std::fabs(n) < 1e15) return std::to_string(static_cast<long long>(n));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", n);
    return buf;
}
}  // namespace

engine::RefPtr<kqUseItemResult> kqUseItemResult::create() {
    auto wnd = engine::make<kqUseItemResult>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqUseItemResult::init() {
    LayoutLoadResult layout = LayoutLoader(kUseItemLayoutName, engine::LayoutReader::create().get(), true, "");
    if (!layout) return false;
    m_reader = layout.reader;
    m_layerPanel = layout.root->getChildByTag(kUseItemPanelTag);
    if (!m_layerPanel) return false;
    m_spriteFrame = dynamic_cast<engine::Sprite*>(m_layerPanel->getChildByTag(kUseItemFrameTag));
    m_spriteIcon = dynamic_cast<engine::Sprite*>(m_layerPanel->getChildByTag(kUseItemIconTag));
    m_lbLine1 = dynamic_cast<engine::Label*>(m_layerPanel->getChildByTag(kLine1Tag));
    m_lbLine2 = dynamic_cast<engine::Label*>(m_layerPanel->getChildByTag(kLine2Tag));
    if (m_spriteIcon) m_spriteIcon->setMaskTexture(MASK_NOMRML_TEX);
    // Lets the fade of the panel reach its icon and labels, as they take on their parent's
    // opacity.
    m_layerPanel->setCascadeOpacityEnabled(true);
    m_initPos = m_layerPanel->getPosition();
    setLocalZOrder(ZORDER_TOP);
    // It stays its whole time however the player taps, so what was paid can be read.
    setTakesNoInput(true);
    addChild(layout.root.get());
    return true;
}

void kqUseItemResult::refresh(int kind, int itemId, double count, double delay) {
    const int text = gainText(kind);
    // The pointer is null for a kind without a text, a missing item table or an unknown id, so the
    // one test below covers all three.
    const rvItemRecord* item =
        text && kqTables::find<kqItemTable>() ? kqTables::get<kqItemTable>().getRecord(itemId) : nullptr;
    // The reset comes before the item test, so a call that shows nothing also ends a toast still
    // running. Stopping the actions first keeps the old callback from hiding the new toast.
    m_layerPanel->stopAllActions();
    m_layerPanel->setVisible(false);
    m_layerPanel->setPosition(m_initPos);
    m_layerPanel->setOpacity(255);
    if (!item) {
        hide();
        return;
    }
    if (m_spriteFrame) m_spriteFrame->setTexture(kqColor::getEquipFrameTex(static_cast<int>(item->quality.value_or(0))));
    // With an empty path the icon of the previous item stays.
    if (m_spriteIcon && !item->getIconPath().empty()) m_spriteIcon->setTexture(item->getIconPath());
    if (m_lbLine1) m_lbLine1->setString(item->name + " X" + numberText(count));
    // The total is the item's content times the number used: 50 per item and a count of 4 show
    // 200. An item without a content number shows 0.
    if (m_lbLine2) m_lbLine2->setString(getStringTable(text) + numberText(item->containsNumber().value_or(0) * count));

    engine::RefPtr<kqUseItemResult> self(this);
    // A plain pointer is enough for the panel, because the callback's reference to the window
    // keeps the node tree under it alive.
    engine::Node* panel = m_layerPanel;
    // The delay comes on top of the hold and the fade: a delay of 0.5 closes the toast after 0.5 +
    // 0.9 + 0.8 = 2.2 seconds. The rise is relative, so it relies on the panel having been put
    // back at its resting position above.
    m_layerPanel->runAction(
        engine::Sequence::create({engine::DelayTime::create(static_cast<float>(delay)), engine::Show::create(),
                                  engine::DelayTime::create(kUseItemHold),
                                  engine::Spawn::create({engine::FadeOut::create(kUseItemFade),
                                                         engine::MoveBy::create(kUseItemFade, {0, kUseItemRise})}),
                                  engine::CallFunc::create([self, panel] {
                                      // Puts the panel back to its resting state, hidden, opaque
                                      // and unmoved, before the window closes.
                                      panel->setVisible(false);
                                      panel->setPosition(self->m_initPos);
                                      panel->setOpacity(255);
                                      self->hide();
                                  })})
            .get());
}
