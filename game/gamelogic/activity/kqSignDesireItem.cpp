/*
 * Binds the day cell's layout as a wish-wheel slot and draws slot entries into it. create sets up
 * the touch routing once; refresh can then run any number of times, setting the award and its
 * marks anew.
 */
#include "game/gamelogic/activity/kqSignDesireItem.hpp"

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Sprite.hpp"
#include "game/gamecore/kqAwardHelper.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"

using kqNodeKit::child;
using kqNodeKit::setShown;
using Json = nlohmann::ordered_json;

engine::RefPtr<kqSignDesireItem> kqSignDesireItem::create(engine::Node* layoutNode, engine::ControlButton* priorityButton) {
    if (!layoutNode) return nullptr;
    auto cell = engine::make<kqSignDesireItem>();
    cell->addChild(layoutNode);
    // Content and touch area share the tag 1 but sit at different levels: the content is looked up
    // under the layout, the area under the content. Without a content node the cell is still
    // returned, with its controls left null.
    engine::Node* c = layoutNode->getChildByTag(kTagContent);
    cell->m_tipAnchor = c;
    if (c) cell->setContentSize(c->getContentSize());
    cell->m_btnFrame = child<engine::ControlButton>(c, kTagFrame);
    cell->m_spriteIcon = child<engine::Sprite>(c, kTagIcon);
    cell->m_spriteHeroFrag = c ? c->getChildByTag(kTagHeroFrag) : nullptr;
    cell->m_spriteEquipFrag = c ? c->getChildByTag(kTagEquipFrag) : nullptr;
    cell->m_lbNum = child<engine::Label>(c, kTagNum);
    cell->m_spriteVip = c ? c->getChildByTag(kTagVip) : nullptr;
    cell->m_spriteWon = c ? c->getChildByTag(kTagWon) : nullptr;
    cell->m_spriteFinger = c ? c->getChildByTag(kTagFinger) : nullptr;
    // The day cell's touch area stays as the cell's background; here the frame takes the touches.
    if (auto* area = child<engine::ControlButton>(c, kTagArea)) area->setEnabled(false);
    if (cell->m_btnFrame) cell->m_btnFrame->setEnabled(true);
    cell->routeFrameTouches(cell->m_btnFrame);
    // Needs both buttons; with either missing, the frame keeps the priority it has.
    if (cell->m_btnFrame && priorityButton) cell->m_btnFrame->setTouchPriority(priorityButton->getTouchPriority());
    return cell;
}

void kqSignDesireItem::refresh(const Json& entry) {
    const Json& award = kqRecord::at(entry, "SlotItem");
    // The type and id are stored in the cell as well as drawn, replacing those of the slot shown
    // before.
    m_awardType = kqRecord::intNumber(award, "AwardType");
    m_awardId = kqRecord::intNumber(award, "AwardId");
    if (m_lbNum) m_lbNum->setString("");
    kqAwardHelper::refreshAwardIcon(m_awardType, m_awardId, m_btnFrame, m_spriteIcon, nullptr, nullptr, nullptr,
                                    kqRecord::number(award, "AwardCount"), m_spriteHeroFrag, m_spriteEquipFrag, m_lbNum);
    setShown(m_spriteFinger, false);
    setShown(m_spriteVip, false);
    // Only a state of exactly 1 shows the won mark. The key really is spelled SoltState in the
    // data, so correcting it here alone would lose the mark.
    setShown(m_spriteWon, kqRecord::intNumber(entry, "SoltState") == 1);
}
