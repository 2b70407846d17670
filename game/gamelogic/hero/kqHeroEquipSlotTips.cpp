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
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "protocol/ERequestTypes.hpp"

using kqNodeKit::child;
using kqNodeKit::setShown;
using kqNodeKit::setText;

namespace {

constexpr int kStrNoFate = 400065;  // "none"
constexpr float kLine = 25;

const rvItemRecord* itemOf(int templateId) {
    const kqItemTable* items = kqTables::find<kqItemTable>();
    return items ? items->getRecord(templateId) : nullptr;
}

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

float kqHeroEquipSlotTips::panelHeight(int gems, bool withSet) {
    return 265 + kLine * std::ceil((gems + 1) / 2.0f) + (withSet ? 110 : 0);
}

kqHeroEquipSlotTips::kqHeroEquipSlotTips(engine::Node* node, kqHeroDetailWnd* host) : layer(node), m_host(host) {
    if (!node) return;
    background = child<engine::Sprite>(node, kTagBackground);
    frame = child<engine::ControlButton>(node, kTagFrame);
    icon = child<engine::Sprite>(node, kTagIcon);
    name = child<engine::Label>(node, kTagName);
    fate = child<engine::Label>(node, kTagFate);
    desc = child<engine::Label>(node, kTagDesc);
    mainAttr = child<engine::Label>(node, kTagMain);
    subAttr = child<engine::Label>(node, kTagSub);
    for (int k = 0; k < 5; ++k) gems[k] = child<engine::Label>(node, kTagGem + k);
    for (int k = 0; k < 3; ++k) {
        setCaptions[k] = child<engine::Label>(node, kTagSetCaption + k);
        setEffects[k] = child<engine::Label>(node, kTagSetEffect + k);
    }
    btnChange = child<engine::ControlButton>(node, kTagChange);
    btnForge = child<engine::ControlButton>(node, kTagForge);
    btnTakeOff = child<engine::ControlButton>(node, kTagTakeOff);
    for (engine::ControlButton* b : {btnChange, btnForge, btnTakeOff}) ui::setButtonStroke(b);
    forgeArrow = markOn(btnForge, "image/herodetail/up_arrow.png", {80, 30});
    if (forgeArrow)
        forgeArrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
                                                                {engine::MoveBy::create(1.1f, {0, 6}),
                                                                 engine::MoveBy::create(1.1f, {0, -6})}))
                                  .get());
    forgeDot = markOn(btnForge, NOTIFY_TAG_PATH, {90, 70});
    if (forgeDot) kqUIEffect::createNotifyTagScaleAction(forgeDot);
    changeMark = markOn(btnChange, NOTIFY_TAG_PATH, {90, 70});
    if (changeMark) kqUIEffect::createNotifyTagScaleAction(changeMark);
    kqNodeKit::onClick(btnChange, [this] { onChange(); });
    kqNodeKit::onClick(btnForge, [this] { onForge(); });
    kqNodeKit::onClick(btnTakeOff, [this] { onTakeOff(); });
    node->setVisible(false);
}

void kqHeroEquipSlotTips::refreshEquip(const Json& e, const Json& h, int subType) {
    const int equipTid = e.value("TemplateId", 0);
    const kqFateTable* fates = kqTables::find<kqFateTable>();
    setText(fate, fates ? fates->getFateName(equipTid) : getStringTable(kStrNoFate));
    setText(subAttr, "");
    if (!h.is_object() || !layer) return;
    layer->setVisible(true);
    equip = e;
    hero = h;
    itemSubType = subType;
    kqAwardHelper::refreshAwardIcon(EAwardType_Item, equipTid, frame, icon, name, nullptr, nullptr, std::nullopt);

    const kqHeroHandler* heroes = kqHeroKit::heroes();
    const kqBagHandler* bag = g_Self ? g_Self->kBagHandler.get() : nullptr;
    const bool canUpgrade = heroes && heroes->equipCanUpgrade(&equip);
    setShown(forgeArrow, canUpgrade);
    setShown(forgeDot, !canUpgrade && bag && bag->hasInlay(&equip));
    setShown(changeMark, heroes && heroes->hasBestEquipCanChange(&hero, subType).value_or(false));

    const rvItemRecord* item = itemOf(equipTid);
    setText(desc, item ? item->description : "");
    if (item) {
        setText(mainAttr, kqItemAttrTexts::mainAttrLine(*item, kqItemAttrTexts::ownedMainValue(*item, equip)));
        setText(subAttr, kqItemAttrTexts::subAttrLine(*item));
    } else {
        setText(mainAttr, "");
    }

    int fitted = 0;
    const Json list = equip.value("GemList", Json::array());
    for (const Json& hole : list) {
        const int gemTid = hole.is_object() ? hole.value("TemplateId", 0) : 0;
        const rvItemRecord* gem = gemTid > 0 ? itemOf(gemTid) : nullptr;
        if (!gem || fitted >= 5) continue;
        setText(gems[fitted], kqItemAttrTexts::gemRowText(*gem));
        if (gems[fitted]) gems[fitted]->setColor(kqColor::getEquipColor(kqHeroKit::number(gem->quality)).first);
        ++fitted;
    }

    const int setId = item ? kqHeroKit::number(item->emboitement) : 0;
    const kqEmboitementTable* sets = kqTables::find<kqEmboitementTable>();
    const rvEmboitementRecord* set = setId > 0 && sets ? sets->getRecord(setId) : nullptr;
    if (set) {
        const int worn = heroes ? heroes->getEmboitement(hero.value("TemplateId", 0), subType, *set) : 1;
        const std::vector<kqSetEffect>* effects[] = {&set->abilityTwo, &set->abilityThr, &set->abilityFour};
        for (int k = 0; k < 3; ++k) {
            const bool reached = worn >= k + 2;
            if (setCaptions[k]) setCaptions[k]->setColor(reached ? FONT_COLOR_YELLOW : FONT_COLOR_GRAY);
            setText(setEffects[k], kqItemAttrTexts::setEffectLine(*effects[k]));
            if (setEffects[k]) setEffects[k]->setColor(reached ? FONT_COLOR_GREEN : FONT_COLOR_GRAY);
        }
    }

    // Lay the lines out from the top: the gem block only with gems, the set block only with a set.
    height = panelHeight(fitted, set != nullptr);
    if (background) background->setScaleY(height / background->getContentSize().height);
    float y = height - 20;
    auto place = [&](engine::Node* n, float x, float step) {
        if (!n) return;
        n->setPosition({x, y});
        y -= step;
    };
    place(frame, 60, 0);
    place(icon, 60, 0);
    y -= 10;
    place(name, 120, 40);
    y -= 30;
    place(fate, 20, kLine);
    place(desc, 20, 2 * kLine);
    place(mainAttr, 20, kLine);
    place(subAttr, 20, kLine);
    for (int k = 0; k < 5; ++k) {
        setShown(gems[k], k < fitted);
        if (k < fitted) place(gems[k], 20 + (k % 2) * 165, k % 2 ? kLine : 0);
    }
    if (fitted % 2) y -= kLine;
    for (int k = 0; k < 3; ++k) {
        setShown(setCaptions[k], set != nullptr);
        setShown(setEffects[k], set != nullptr);
        if (set) {
            place(setCaptions[k], 20, 0);
            place(setEffects[k], 110, 35);
        }
    }
    for (engine::ControlButton* b : {btnChange, btnForge, btnTakeOff})
        if (b) b->setPositionY(35);
}

void kqHeroEquipSlotTips::resetPosition(engine::Vec2 point) {
    if (!layer) return;
    const float y = point.y < height ? 20 : std::max(point.y - 450, 20.0f);
    const float right = layer->getParent() ? layer->getParent()->getContentSize().width : 1136;
    layer->setPosition({std::min(point.x + 10, right - kWidth), y});
}

void kqHeroEquipSlotTips::onTouchTest(engine::Vec2 p) {
    if (isShown() && !kqUtil::PointInCtrl(background, p.x, p.y)) hide();
}

void kqHeroEquipSlotTips::hide() { setShown(layer, false); }

bool kqHeroEquipSlotTips::isShown() const { return layer && layer->isVisible(); }

void kqHeroEquipSlotTips::onChange() {
    hide();
    if (m_host) m_host->openEquipSelect(itemSubType);
}

void kqHeroEquipSlotTips::onForge() {
    hide();
    if (!m_host || !equip.is_object()) return;
    const long long itemId = equip.value("ItemId", 0LL);
    const int heroId = hero.value("TemplateId", 0);
    engine::RefPtr<kqHeroDetailWnd> host(m_host);
    onWndStack([&](kqWndStack& stack) {
        kqBaseWnd* forge = kqWnd::showEquipForgeDetail(stack, itemId, heroId);
        if (!forge || forge == host.get()) return;
        forge->setPrevWnd(host.get());
        host->setVisibleWithBackGround(false);
    });
}

void kqHeroEquipSlotTips::onTakeOff() {
    hide();
    if (!equip.is_object()) return;
    kqNetMsgEquip::SwapEquip_Req({EBagType::EBagType_HeroEquip, hero.value("TemplateId", 0), equip.value("ItemId", -1LL)},
                                 {EBagType::EBagType_NormalBag, -1, -1});
}
