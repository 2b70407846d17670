/*
 * Fills, places and serves the tip for a worn piece. The constructor binds it to a layout node and
 * leaves that node hidden; refreshEquip copies the records, fills the texts, shows the node and
 * works out its height from the gems and the set. Positioning by the touch point reads that
 * height, so it belongs after refreshEquip. The buttons hide the tip first and then act on the
 * copied records: through the host window, the window stack or a request to the server.
 */
#include "game/gamelogic/hero/kqHeroEquipSlotTips.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqPalette.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/bag/kqBagHandler.hpp"
#include "game/gamecore/data/kqEquipForgeTables.hpp"
#include "game/gamecore/data/kqFateTable.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/hero/kqNetMsgEquip.hpp"
#include "game/gamecore/kqAwardHelper.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd.hpp"
#include "game/gamelogic/hero/kqHeroKit.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/widgets/tip/kqItemAttrTexts.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqEquipOpeners.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "protocol/ERequestTypes.hpp"

using kqNodeKit::child;
using kqNodeKit::setShown;
using kqNodeKit::setText;

namespace {

constexpr int kStrNoFate = 400065;  // "none"
// The height of one text line, used both for the panel's height and for placing the lines, so the
// two stay in step.
constexpr float kLine = 25;

const rvItemRecord* itemOf(int templateId) {
    const kqItemTable* items = kqTables::find<kqItemTable>();
    return items ? items->getRecord(templateId) : nullptr;
}

// Adds a hidden mark to a button, which holds it from then on. The result is null without a button
// or when the sprite can't be created, so callers test it.
engine::Sprite* markOn(engine::Node* button, const char* image, engine::Vec2 at) {
    if (!button) return nullptr;
    auto mark = engine::Sprite::create(image);
    if (!mark) return nullptr;
    mark->setPosition(at);
    mark->setVisible(false);
    button->addChild(mark.get(), 10);
    return mark.get();
}

}  // namespace

// With 0 or 1 gem the height is 265 + 25 = 290, with 2 or 3 it is 315, with 4 or 5 it is 340; a
// set adds 110, so 3 gems and a set make 425. Dividing by 2.0f keeps the half that ceil rounds up.
float kqHeroEquipSlotTips::panelHeight(int gems, bool withSet) {
    return 265 + kLine * std::ceil((gems + 1) / 2.0f) + (withSet ? 110 : 0);
}

kqHeroEquipSlotTips::kqHeroEquipSlotTips(engine::Node* node, kqHeroDetailWnd* host) : m_layer(node), m_host(host) {
    if (!node) return;
    m_background = child<engine::Sprite>(node, kTagBackground);
    m_frame = child<engine::ControlButton>(node, kTagFrame);
    // The icon's frame only shows the piece: a tap on it goes to what lies under the tip.
    if (m_frame) m_frame->setEnabled(false);
    m_icon = child<engine::Sprite>(node, kTagIcon);
    m_name = child<engine::Label>(node, kTagName);
    m_fate = child<engine::Label>(node, kTagFate);
    m_desc = child<engine::Label>(node, kTagDesc);
    m_mainAttr = child<engine::Label>(node, kTagMain);
    m_subAttr = child<engine::Label>(node, kTagSub);
    // The tags of the five gem labels, and of the three captions and effects below, must run on
    // from their first tag in the layout.
    for (int k = 0; k < 5; ++k) m_gems[k] = child<engine::Label>(node, kTagGem + k);
    for (int k = 0; k < 3; ++k) {
        m_setCaptions[k] = child<engine::Label>(node, kTagSetCaption + k);
        m_setEffects[k] = child<engine::Label>(node, kTagSetEffect + k);
    }
    m_btnChange = child<engine::ControlButton>(node, kTagChange);
    m_btnForge = child<engine::ControlButton>(node, kTagForge);
    m_btnTakeOff = child<engine::ControlButton>(node, kTagTakeOff);
    for (engine::ControlButton* b : {m_btnChange, m_btnForge, m_btnTakeOff}) ui::setButtonStroke(b);
    m_forgeArrow = markOn(m_btnForge, "image/herodetail/up_arrow.png", {80, 30});
    // The bobbing is started once here; refreshEquip only shows or hides the arrow.
    if (m_forgeArrow)
        m_forgeArrow->runAction(
            engine::RepeatForever::create(
                engine::Sequence::create({engine::MoveBy::create(1.1f, {0, 6}), engine::MoveBy::create(1.1f, {0, -6})}))
                .get());
    m_forgeDot = markOn(m_btnForge, NOTIFY_TAG_PATH, {90, 70});
    if (m_forgeDot) kqUIEffect::createNotifyTagScaleAction(m_forgeDot);
    m_changeMark = markOn(m_btnChange, NOTIFY_TAG_PATH, {90, 70});
    if (m_changeMark) kqUIEffect::createNotifyTagScaleAction(m_changeMark);
    // The clicks reach this object through a plain pointer, so it must live as long as the buttons
    // can be pressed.
    kqNodeKit::onClick(m_btnChange, [this] { onChange(); });
    kqNodeKit::onClick(m_btnForge, [this] { onForge(); });
    kqNodeKit::onClick(m_btnTakeOff, [this] { onTakeOff(); });
    node->setVisible(false);
}

void kqHeroEquipSlotTips::refreshEquip(const Json& e, const Json& h, int subType) {
    const int equipTid = kqRecord::intNumber(e, "TemplateId", 0);
    const kqFateTable* fates = kqTables::find<kqFateTable>();
    setText(m_fate, fates ? fates->getFateName(equipTid) : getStringTable(kStrNoFate));
    setText(m_subAttr, "");
    // Stopping here leaves m_equip, m_hero and the visibility as they were.
    if (!h.is_object() || !m_layer) return;
    m_layer->setVisible(true);
    m_equip = e;
    m_hero = h;
    m_itemSubType = subType;
    kqAwardHelper::refreshAwardIcon(EAwardType_Item, equipTid, m_frame, m_icon, m_name, nullptr, nullptr, std::nullopt);

    const kqHeroHandler* heroes = kqHeroKit::heroes();
    const kqBagHandler* bag = g_Self ? g_Self->kBagHandler.get() : nullptr;
    const bool canUpgrade = heroes && heroes->equipCanUpgrade(&m_equip);
    setShown(m_forgeArrow, canUpgrade);
    // On the forge button the arrow outranks the dot: the gem dot appears only when the piece
    // can't be upgraded.
    setShown(m_forgeDot, !canUpgrade && bag && bag->hasInlay(&m_equip));
    setShown(m_changeMark, heroes && heroes->hasBestEquipCanChange(&m_hero, subType).value_or(false));

    const rvItemRecord* item = itemOf(equipTid);
    setText(m_desc, item ? item->description : "");
    if (item) {
        // The main value takes the owned record into account, while the second line comes from the
        // item template alone.
        setText(m_mainAttr, kqItemAttrTexts::mainAttrLine(*item, kqItemAttrTexts::ownedMainValue(*item, m_equip)));
        setText(m_subAttr, kqItemAttrTexts::subAttrLine(*item));
    } else {
        setText(m_mainAttr, "");
    }

    // Counts the gems shown and is also the next free label, so empty holes leave no gap: gem,
    // empty, gem fills labels 0 and 1 and ends at 2. Gems missing from the item table are passed
    // over, and the limit of 5 is the number of labels.
    int fitted = 0;
    const Json& list = kqRecord::probe(m_equip, "GemList");
    for (const Json& hole : list) {
        const int gemTid = hole.is_object() ? kqRecord::intNumber(hole, "TemplateId", 0) : 0;
        const rvItemRecord* gem = gemTid > 0 ? itemOf(gemTid) : nullptr;
        if (!gem || fitted >= 5) continue;
        setText(m_gems[fitted], kqItemAttrTexts::gemRowText(*gem));
        if (m_gems[fitted]) m_gems[fitted]->setColor(kqColor::getEquipColor(kqHeroKit::number(gem->quality)).first);
        ++fitted;
    }

    const int setId = item ? kqHeroKit::number(item->emboitement) : 0;
    const kqEmboitementTable* sets = kqTables::find<kqEmboitementTable>();
    const rvEmboitementRecord* set = setId > 0 && sets ? sets->getRecord(setId) : nullptr;
    if (set) {
        // Without a hero handler the count falls back to 1, which reaches none of the effects.
        const int worn = heroes ? heroes->getEmboitement(kqRecord::intNumber(m_hero, "TemplateId", 0), subType, *set) : 1;
        const std::vector<kqSetEffect>* effects[] = {&set->abilityTwo, &set->abilityThr, &set->abilityFour};
        for (int k = 0; k < 3; ++k) {
            // The effects need 2, 3 and 4 pieces: with 3 worn the first two are coloured and the
            // last stays gray.
            const bool reached = worn >= k + 2;
            if (m_setCaptions[k]) m_setCaptions[k]->setColor(reached ? FONT_COLOR_YELLOW : FONT_COLOR_GRAY);
            setText(m_setEffects[k], kqItemAttrTexts::setEffectLine(*effects[k]));
            if (m_setEffects[k]) m_setEffects[k]->setColor(reached ? FONT_COLOR_GREEN : FONT_COLOR_GRAY);
        }
    }

    // Lay the lines out from the top: the gem block only with gems, the set block only with a set.
    m_height = panelHeight(fitted, set != nullptr);
    if (m_background) m_background->setScaleY(m_height / m_background->getContentSize().height);
    // The layout is measured from the bottom, so y starts 20 under the top edge and falls as lines
    // are placed.
    float y = m_height - 20;
    // Puts a node at the current y and then moves down by step; a step of 0 keeps the next node on
    // the same line. A null node takes up no space.
    auto place = [&](engine::Node* n, float x, float step) {
        if (!n) return;
        n->setPosition({x, y});
        y -= step;
    };
    place(m_frame, 60, 0);
    place(m_icon, 60, 0);
    y -= 10;
    place(m_name, 120, 40);
    y -= 30;
    place(m_fate, 20, kLine);
    place(m_desc, 20, 2 * kLine);
    place(m_mainAttr, 20, kLine);
    place(m_subAttr, 20, kLine);
    for (int k = 0; k < 5; ++k) {
        setShown(m_gems[k], k < fitted);
        // Gems stand in two columns, at x 20 and 185, and only the right one ends a line. With 3
        // gems the first two share a line and the third starts the next.
        if (k < fitted) place(m_gems[k], 20 + (k % 2) * 165, k % 2 ? kLine : 0);
    }
    // An odd count leaves its last line open, so it is closed here before the set block.
    if (fitted % 2) y -= kLine;
    for (int k = 0; k < 3; ++k) {
        setShown(m_setCaptions[k], set != nullptr);
        setShown(m_setEffects[k], set != nullptr);
        if (set) {
            place(m_setCaptions[k], 20, 0);
            place(m_setEffects[k], 110, 35);
        }
    }
    // The buttons keep a fixed distance from the bottom, whatever the height.
    for (engine::ControlButton* b : {m_btnChange, m_btnForge, m_btnTakeOff})
        if (b) b->setPositionY(35);
}

void kqHeroEquipSlotTips::resetPosition(engine::Vec2 point) {
    if (!m_layer) return;
    // A touch lower than the panel's height puts the tip at 20; a higher one puts it 450 below the
    // touch, but not under 20. With a height of 315, a touch at 600 gives 150 and one at 400 gives
    // 20.
    const float y = point.y < m_height ? 20 : std::max(point.y - 450, 20.0f);
    const float right = m_layer->getParent() ? m_layer->getParent()->getContentSize().width : 1136;
    // Starts 10 to the right of the touch, pulled left where the tip would pass the parent's right
    // edge.
    m_layer->setPosition({std::min(point.x + 10, right - kWidth), y});
}

void kqHeroEquipSlotTips::onTouchTest(engine::Vec2 p) {
    // The background is tested because it is stretched to the tip's current height.
    if (isShown() && !kqUtil::PointInCtrl(m_background, p.x, p.y)) hide();
}

// Only the visibility changes; the records and the position stay, so the button handlers can hide
// first and still use them.
void kqHeroEquipSlotTips::hide() { setShown(m_layer, false); }

bool kqHeroEquipSlotTips::isShown() const { return m_layer && m_layer->isVisible(); }

void kqHeroEquipSlotTips::onChange() {
    hide();
    if (m_host) m_host->openEquipSelect(m_itemSubType);
}

void kqHeroEquipSlotTips::onForge() {
    hide();
    if (!m_host || !m_equip.is_object()) return;
    const long long itemId = kqRecord::id(m_equip, "ItemId", 0);
    const int heroId = kqRecord::intNumber(m_hero, "TemplateId", 0);
    // Holds the host while the forge window is opened, since it is used again afterwards.
    engine::RefPtr<kqHeroDetailWnd> host(m_host);
    onWndStack([&](kqWndStack& stack) {
        kqBaseWnd* forge = kqWnd::showEquipForgeDetail(stack, itemId, heroId);
        // The host is hidden only when another window has really come up; otherwise it stays on
        // screen.
        if (!forge || forge == host.get()) return;
        forge->setPrevWnd(host.get());
        host->setVisibleWithBackGround(false);
    });
}

void kqHeroEquipSlotTips::onTakeOff() {
    hide();
    if (!m_equip.is_object()) return;
    // Taking off is sent as a swap between the worn piece, named by hero and item id, and the
    // normal bag with -1 in both fields. The local records are not changed here.
    kqNetMsgEquip::SwapEquip_Req(
        {EBagType::EBagType_HeroEquip, kqRecord::intNumber(m_hero, "TemplateId", 0), kqRecord::id(m_equip, "ItemId", -1)},
        {EBagType::EBagType_NormalBag, -1, -1});
}
