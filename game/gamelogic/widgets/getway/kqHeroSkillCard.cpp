/*
 * Shows one hero skill as an icon and opens its description tip while the icon is pressed.
 * Creation wraps a loaded layout and wires the button; a refresh then resolves hero and slot to a
 * skill id. That id is the state the touch handler relies on: without it the layout is hidden and
 * a press does nothing.
 */
#include "game/gamelogic/widgets/getway/kqHeroSkillCard.hpp"

#include "engine/ControlButton.hpp"
#include "engine/Sprite.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/skill/kqSkillData.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamelogic/widgets/tip/kqTipWnds.hpp"
#include "game/gamebase/GlobalVars.hpp"

namespace {
// The icon layout's marks and count label, children of its content node.
constexpr int kHeroFragMarkTag = 3, kEquipFragMarkTag = 4, kCardCountTag = 5, kDoubleMarkTag = 6;
}  // namespace

engine::RefPtr<kqHeroSkillCard> kqHeroSkillCard::create(engine::Node* node, int slot) {
    if (!node) return nullptr;
    auto card = engine::make<kqHeroSkillCard>();
    card->m_slot = slot;
    card->m_layout = node;
    card->addChild(node);
    if (engine::Node* content = node->getChildByTag(1)) {
        card->m_btnFrame = dynamic_cast<engine::ControlButton*>(content->getChildByTag(1));
        card->m_spriteIcon = dynamic_cast<engine::Sprite*>(content->getChildByTag(2));
        // A skill has no count, fragment or double-drop mark.
        for (int tag : {kHeroFragMarkTag, kEquipFragMarkTag, kCardCountTag, kDoubleMarkTag})
            if (engine::Node* mark = content->getChildByTag(tag)) mark->setVisible(false);
        card->setContentSize(content->getContentSize());
    }
    if (engine::ControlButton* button = card->m_btnFrame) {
        button->setMoveThreshold(static_cast<float>(MOVE_TEST_DELTA));
        button->setSwallowsTouches(false);
        // The handlers capture a plain pointer because the card owns the layout that holds the
        // button; a counted reference stored there would form a cycle and keep the card alive.
        kqHeroSkillCard* self = card.get();
        button->addHandler(engine::eventMask(engine::ControlEvent::TouchDown),
                           [self](engine::Control*, engine::ControlEvent) { self->onTouchDown(); });
        button->addHandler(engine::eventMask(engine::ControlEvent::TouchEnd),
                           [self](engine::Control*, engine::ControlEvent) { self->onTouchEnd(); });
    }
    return card;
}

// The old id is dropped first, so a missing hero table or an id of 0 or less leaves the slot empty
// and not showing the previous hero's skill.
void kqHeroSkillCard::refresh(int heroTemplateId) {
    m_skillId.reset();
    // Slot n is the template's skill entry n-1.
    if (kqTables::find<kqHeroTable>()) {
        const int id = kqTables::get<kqHeroTable>().getHeroSkillId(heroTemplateId, m_slot);
        if (id > 0) m_skillId = id;
    }
    if (m_layout) m_layout->setVisible(m_skillId.has_value());
    if (!m_skillId || !m_spriteIcon || !kqTables::find<kqSkillTable>()) return;
    m_spriteIcon->setTexture(kqTables::get<kqSkillTable>().getRecord(*m_skillId).icon);
}

void kqHeroSkillCard::onTouchDown() {
    if (!m_skillId || !kqWndStack::running() || !kqTables::find<kqSkillTable>()) return;
    // Holds the card until the tip has been opened, since the callback reads the skill id through
    // this card.
    engine::RefPtr<kqHeroSkillCard> keep(this);
    onWndStack([&](kqWndStack& stack) {
        kqWnd::showSkillDescTips(stack, 0, kqTables::get<kqSkillTable>().getRecord(*m_skillId), 0);
    });
}

void kqHeroSkillCard::onTouchEnd() {
    // The tip is looked up by its window id at release, so the card keeps no pointer to a window
    // it does not own.
    kqBaseWnd* tip = kqWndStack::runningWnd(kqWnd::SkillDescTips);
    if (tip && tip->isShow()) tip->hide();
}
