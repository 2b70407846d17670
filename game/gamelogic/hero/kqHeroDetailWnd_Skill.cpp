#include "game/gamelogic/hero/kqHeroDetailWnd_Skill.hpp"

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/bag/kqBagHandler.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/hero/kqNetMsgHero.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd_Avatar.hpp"
#include "game/gamelogic/hero/kqHeroKit.hpp"
#include "game/gamelogic/hero/kqHeroWnds.hpp"
#include "game/gamelogic/widgets/tip/kqTipWnds.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "native/kqTableViewHelper.hpp"

using kqNodeKit::child;
using kqNodeKit::setShown;
using kqNodeKit::setText;

namespace {

// The class names of the skill classes 1 to 4.
constexpr int kClassStrings[] = {600305, 600306, 600307, 600308};

std::string wholeText(double v) { return std::to_string(static_cast<long long>(v)); }

}  // namespace

// ---- a slot --------------------------------------------------------------------------------

kqHeroDetailWnd_SkillDesc::State kqHeroDetailWnd_SkillDesc::stateOf(int lvl, int maxLvl, int heroLevel,
                                                                    int needHeroLevel) {
    if (lvl == 0) return heroLevel < needHeroLevel ? State::Locked : State::Ready;
    if (lvl == maxLvl) return State::Maxed;
    return heroLevel < needHeroLevel ? State::LevelCapped : State::Upgradable;
}

engine::RefPtr<kqHeroDetailWnd_SkillDesc> kqHeroDetailWnd_SkillDesc::create(engine::Node* layoutNode, int index,
                                                                          kqHeroDetailWnd_Skill* panel) {
    auto slot = engine::make<kqHeroDetailWnd_SkillDesc>();
    slot->slotIndex = index;
    slot->m_panel = panel;
    if (!layoutNode) return slot;
    slot->setContentSize(layoutNode->getContentSize());
    slot->addChild(layoutNode);
    slot->background = child<engine::Sprite>(layoutNode, kTagBackground);
    slot->icon = child<engine::Sprite>(layoutNode, kTagIcon);
    if (slot->icon && MASK_NOMRML_TEX) slot->icon->setMaskTexture(MASK_NOMRML_TEX);
    slot->name = child<engine::Label>(layoutNode, kTagName);
    slot->skillClass = child<engine::Label>(layoutNode, kTagClass);
    slot->badge = layoutNode->getChildByTag(kTagBadge);
    slot->level = heroDigitsOver(slot->badge ? slot->badge->getChildByTag(kTagBadgeLabel) : nullptr, 0.5f);
    slot->inactive = child<engine::Sprite>(layoutNode, kTagInactive);
    slot->costCaption = child<engine::Label>(layoutNode, kTagCostCaption);
    slot->cost = child<engine::Label>(layoutNode, kTagCost);
    slot->maxMark = layoutNode->getChildByTag(kTagMax);
    slot->needLevel = child<engine::Label>(layoutNode, kTagNeedLevel);
    slot->btnUpgrade = child<engine::ControlButton>(layoutNode, kTagUpgrade);
    ui::setTTFStroke(slot->name);
    kqHeroDetailWnd_SkillDesc* self = slot.get();
    kqNodeKit::onClick(slot->btnUpgrade, [self] {
        engine::RefPtr<kqHeroDetailWnd_SkillDesc> hold(self);
        self->onUpgrade();
    });
    kqNodeKit::onClick(child<engine::ControlButton>(layoutNode, kTagTouch), [self] {
        engine::RefPtr<kqHeroDetailWnd_SkillDesc> hold(self);
        self->onTouch();
    });
    return slot;
}

void kqHeroDetailWnd_SkillDesc::refresh(const Json& h) {
    hero = h;
    const std::vector<kqHeroHandler::SkillEntry> entries = kqHeroHandler::getSkillData(h);
    const kqHeroHandler::SkillEntry* entry = nullptr;
    for (const auto& e : entries)
        if (e.index == slotIndex) entry = &e;
    if (!entry || entry->skillId == -1 || !kqTables::find<kqSkillTable>()) {
        setVisible(false);
        return;
    }
    setVisible(true);
    skillId = entry->skillId;
    skillLevel = entry->skillLevel;
    record = &kqTables::get<kqSkillTable>().getRecord(skillId);
    maxLevel = kqHeroKit::number(record->maxLevel);
    const int heroLevel = h.value("Level", 1);
    const int needHero = static_cast<int>(kqHeroHandler::getHeroLevelUpNeed(skillId, skillLevel));
    needPoint = kqHeroHandler::getHeroSkillLevelUpNeed(skillId, skillLevel);
    state = stateOf(skillLevel, maxLevel, heroLevel, needHero);

    const bool active = skillLevel > 0;
    if (background) background->setGray(!active);
    setShown(badge, active);
    setShown(inactive, !active);
    if (inactive)
        inactive->setTexture(state == State::Locked ? "image/herodetail/unactive.png" : "image/herodetail/active.png");
    setShown(maxMark, state == State::Maxed);
    const bool canPress = state == State::Ready || state == State::Upgradable;
    setShown(btnUpgrade, canPress);
    setShown(costCaption, canPress);
    setShown(cost, canPress);
    const bool waits = state == State::Locked || state == State::LevelCapped;
    setShown(needLevel, waits);
    if (waits) setText(needLevel, getStringTable(kStrNeedLevel) + std::to_string(needHero) + getStringTable(kStrNeedLevelEnd));

    if (icon && !record->icon.empty()) icon->setTexture(record->icon);
    const int cls = kqHeroKit::number(record->skillClass);
    setText(skillClass, cls >= 1 && cls <= 4 ? getStringTable(kClassStrings[cls - 1]) : "");
    setText(name, record->name);
    if (level) level->setString(std::to_string(skillLevel));
    setText(cost, wholeText(needPoint));
}

void kqHeroDetailWnd_SkillDesc::onUpgrade() {
    if (skillId == -1) return;
    if (skillLevel >= maxLevel) {
        showToast(kStrAtMax);
        return;
    }
    if (kqHeroHandler* heroes = kqHeroKit::heroes()) heroes->setOpSkillLevel(skillLevel == 0 ? 0 : 1);
    if (needPoint > hero.value("SkillPoint", 0.0)) {
        const Json h = hero;
        const int slot = slotIndex, id = skillId, lvl = skillLevel;
        onWndStack([&](kqWndStack& stack) { kqWnd::showSkillCommonWnd(stack, h, slot, id, lvl); });
        return;
    }
    kqNetMsgHero::UpgradeSkill_Req(slotIndex - 1, hero.value("TemplateId", 0), skillId);
}

void kqHeroDetailWnd_SkillDesc::onTouch() {
    if (!record) return;
    const int lvl = skillLevel, heroLevel = hero.value("Level", 0);
    const kqSkillRecord& r = *record;
    onWndStack([&](kqWndStack& stack) { kqWnd::showSkillDescTips(stack, lvl, r, heroLevel); });
}

// ---- the panel ------------------------------------------------------------------------------

kqHeroDetailWnd_Skill::kqHeroDetailWnd_Skill(engine::Node* tabLayer) : layer(tabLayer) {
    if (!tabLayer) return;
    lbPoints = child<engine::Label>(tabLayer, kTagPoints);
    lbBooks = child<engine::Label>(tabLayer, kTagBooks);
    auto cells = kqTableViewHelper::create();
    const bool loaded = cells->loadLayoutFile(kqHeroDetailWnd_SkillDesc::kLayout);
    for (int k = 0; k < 5; ++k) {
        engine::Node* place = tabLayer->getChildByTag(kTagSlot + k);
        if (!place) continue;
        engine::RefPtr<engine::Node> node = loaded ? cells->readLayoutNode() : nullptr;
        auto slot = kqHeroDetailWnd_SkillDesc::create(node.get(), k + 1, this);
        slot->setPosition(place->getPosition());
        tabLayer->addChild(slot.get(), place->getLocalZOrder());
        place->setVisible(false);
        slots[k] = slot;
    }
    if (g_GameEventMgr) g_GameEventMgr->registerEvent(tabLayer, [this] { refreshSkillPoint(); }, kqGameEvent::Event_GoldTouch_Ack);
}

kqHeroDetailWnd_Skill::~kqHeroDetailWnd_Skill() { free(); }

void kqHeroDetailWnd_Skill::refreshSkillPoint() {
    const kqBagHandler* bag = g_Self ? g_Self->kBagHandler.get() : nullptr;
    const double books = bag ? bag->getItemCountByTemplateId(kBookTemplate) : 0;
    setText(lbBooks, getStringTable(kStrBooks) + wholeText(books * kPointsPerBook) + ")");
}

void kqHeroDetailWnd_Skill::refresh(const nlohmann::ordered_json* hero) {
    refreshSkillPoint();
    if (!hero) return;
    setText(lbPoints, wholeText(hero->value("SkillPoint", 0.0)));
    for (auto& slot : slots)
        if (slot) slot->refresh(*hero);
}

void kqHeroDetailWnd_Skill::onskillSel(int slotIndex) {
    if (slotIndex < 1 || slotIndex > 5 || !slots[slotIndex - 1]) return;
    slots[slotIndex - 1]->onUpgrade();
}

void kqHeroDetailWnd_Skill::free() {
    if (layer && g_GameEventMgr) g_GameEventMgr->unregisterEvent(layer, kqGameEvent::Event_GoldTouch_Ack);
    layer = nullptr;
}
