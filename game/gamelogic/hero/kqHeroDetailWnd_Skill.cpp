/*
 * Shows a hero's skills in up to five slots and starts their upgrades. The panel puts a slot over
 * each placeholder of the tab layer and passes the hero to them on refresh; a slot finds its own
 * skill, works out its state and shows or hides its parts accordingly. What refresh stores in the
 * slot is what the later presses act on. The line about skill books also follows a game event,
 * whose registration must end before the panel does.
 */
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
#include "game/gamecore/kqRecord.hpp"
#include "native/kqTableViewHelper.hpp"

using kqNodeKit::child;
using kqNodeKit::setShown;
using kqNodeKit::setText;

namespace {

// The class names of the skill classes 1 to 4.
constexpr int kClassStrings[] = {600305, 600306, 600307, 600308};
// The name's room before the upgrade button, and its sizes: a long name shrinks to the room.
constexpr float kNameWidth = 198, kNameFontSize = 18, kNameSmallestFontSize = 13;

// The cast cuts off the fraction, so 12.9 reads 12; std::to_string on the double itself would
// print 12.900000.
std::string wholeText(double v) { return std::to_string(static_cast<long long>(v)); }

}  // namespace

// ---- a slot --------------------------------------------------------------------------------

kqHeroDetailWnd_SkillDesc::State kqHeroDetailWnd_SkillDesc::stateOf(int lvl, int maxLvl, int heroLevel,
                                                                    int needHeroLevel) {
    // The order of the tests decides. With a maximum of 10, hero level 5 and need 8, level 0 is
    // Locked, level 3 is LevelCapped, and level 10 is Maxed because the maximum is tested before
    // the hero's level.
    if (lvl == 0) return heroLevel < needHeroLevel ? State::Locked : State::Ready;
    if (lvl == maxLvl) return State::Maxed;
    return heroLevel < needHeroLevel ? State::LevelCapped : State::Upgradable;
}

engine::RefPtr<kqHeroDetailWnd_SkillDesc> kqHeroDetailWnd_SkillDesc::create(engine::Node* layoutNode, int index,
                                                                          kqHeroDetailWnd_Skill* panel) {
    auto slot = engine::make<kqHeroDetailWnd_SkillDesc>();
    slot->m_slotIndex = index;
    slot->m_panel = panel;
    if (!layoutNode) return slot;
    slot->setContentSize(layoutNode->getContentSize());
    slot->addChild(layoutNode);
    slot->m_background = child<engine::Sprite>(layoutNode, kTagBackground);
    slot->m_icon = child<engine::Sprite>(layoutNode, kTagIcon);
    if (slot->m_icon && MASK_NOMRML_TEX) slot->m_icon->setMaskTexture(MASK_NOMRML_TEX);
    slot->m_name = child<engine::Label>(layoutNode, kTagName);
    slot->m_skillClass = child<engine::Label>(layoutNode, kTagClass);
    slot->m_badge = layoutNode->getChildByTag(kTagBadge);
    slot->m_level = heroDigitsOver(slot->m_badge ? slot->m_badge->getChildByTag(kTagBadgeLabel) : nullptr, 0.5f);
    slot->m_inactive = child<engine::Sprite>(layoutNode, kTagInactive);
    slot->m_costCaption = child<engine::Label>(layoutNode, kTagCostCaption);
    slot->m_cost = child<engine::Label>(layoutNode, kTagCost);
    slot->m_maxMark = layoutNode->getChildByTag(kTagMax);
    slot->m_needLevel = child<engine::Label>(layoutNode, kTagNeedLevel);
    slot->m_btnUpgrade = child<engine::ControlButton>(layoutNode, kTagUpgrade);
    ui::setTTFStroke(slot->m_name);
    // A counted pointer in the callbacks would tie the slot to its own buttons in a cycle. Each
    // press takes a counted hold instead, so the slot survives a window or refresh that drops it.
    kqHeroDetailWnd_SkillDesc* self = slot.get();
    kqNodeKit::onClick(slot->m_btnUpgrade, [self] {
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
    m_hero = h;
    const std::vector<kqHeroHandler::SkillEntry> entries = kqHeroHandler::getSkillData(h);
    const kqHeroHandler::SkillEntry* entry = nullptr;
    // Entries are matched by their index, not by their position in the list. The pointer refers
    // into the local vector, so whatever a press needs later is copied to members.
    for (const auto& e : entries)
        if (e.index == m_slotIndex) entry = &e;
    // The slot disappears when the hero has no entry for it, when the entry carries -1 for no
    // skill, or when the skill table is absent.
    if (!entry || entry->skillId == -1 || !kqTables::find<kqSkillTable>()) {
        setVisible(false);
        return;
    }
    setVisible(true);
    m_skillId = entry->skillId;
    m_skillLevel = entry->skillLevel;
    // Points at the table's own record, which onTouch reads again later, so the record must stay
    // in place while the slot is used.
    m_record = &kqTables::get<kqSkillTable>().getRecord(m_skillId);
    m_maxLevel = kqHeroKit::number(m_record->maxLevel);
    const int heroLevel = kqRecord::intNumber(h, "Level", 1);
    const int needHero = static_cast<int>(kqHeroHandler::getHeroLevelUpNeed(m_skillId, m_skillLevel));
    m_needPoint = kqHeroHandler::getHeroSkillLevelUpNeed(m_skillId, m_skillLevel);
    m_state = stateOf(m_skillLevel, m_maxLevel, heroLevel, needHero);

    const bool active = m_skillLevel > 0;
    if (m_background) m_background->setGray(!active);
    setShown(m_badge, active);
    setShown(m_inactive, !active);
    // The mark shows only at level 0, so the choice is between Locked and Ready: a skill the
    // hero's level does not allow yet, or one that can be learned now.
    if (m_inactive)
        m_inactive->setTexture(m_state == State::Locked ? "image/herodetail/unactive.png"
                                                        : "image/herodetail/active.png");
    setShown(m_maxMark, m_state == State::Maxed);
    // The button and its cost go with Ready and Upgradable, the needed hero level with Locked and
    // LevelCapped. Maxed shows neither, only its own mark.
    const bool canPress = m_state == State::Ready || m_state == State::Upgradable;
    setShown(m_btnUpgrade, canPress);
    setShown(m_costCaption, canPress);
    setShown(m_cost, canPress);
    const bool waits = m_state == State::Locked || m_state == State::LevelCapped;
    setShown(m_needLevel, waits);
    if (waits)
        setText(m_needLevel,
                getStringTable(kStrNeedLevel) + std::to_string(needHero) + getStringTable(kStrNeedLevelEnd));

    if (m_icon && !m_record->icon.empty()) m_icon->setTexture(m_record->icon);
    const int cls = kqHeroKit::number(m_record->skillClass);
    // Classes count from 1 and the array from 0, so class 3 takes 600307. Another number leaves
    // the label empty.
    setText(m_skillClass, cls >= 1 && cls <= 4 ? getStringTable(kClassStrings[cls - 1]) : "");
    setText(m_name, m_record->name);
    ui::fitLabelWidth(m_name, kNameWidth, kNameFontSize, kNameSmallestFontSize);
    if (m_level) m_level->setString(std::to_string(m_skillLevel));
    setText(m_cost, wholeText(m_needPoint));
}

// Ends in one of three ways: a toast at the maximum level, a window when the skill points fall
// short, or the upgrade request.
void kqHeroDetailWnd_SkillDesc::onUpgrade() {
    if (m_skillId == -1) return;
    if (m_skillLevel >= m_maxLevel) {
        showToast(kStrAtMax);
        return;
    }
    // Records whether the skill is being learned (0) or raised (1), before either the window or
    // the request can follow.
    if (kqHeroHandler* heroes = kqHeroKit::heroes()) heroes->setOpSkillLevel(m_skillLevel == 0 ? 0 : 1);
    // Points equal to the cost are enough: a cost of 30 with 30 points sends the request, with 29
    // it opens the window.
    if (m_needPoint > kqRecord::number(m_hero, "SkillPoint", 0.0)) {
        // Copied first, so the window gets steady values even if opening it changes the slot. The
        // lambda takes them by reference and must therefore run before this block ends.
        const Json h = m_hero;
        const int slot = m_slotIndex, id = m_skillId, lvl = m_skillLevel;
        onWndStack([&](kqWndStack& stack) { kqWnd::showSkillCommonWnd(stack, h, slot, id, lvl); });
        return;
    }
    // Slots count from 1 here, while the request takes them from 0.
    kqNetMsgHero::UpgradeSkill_Req(m_slotIndex - 1, kqRecord::intNumber(m_hero, "TemplateId", 0), m_skillId);
}

void kqHeroDetailWnd_SkillDesc::onTouch() {
    if (!m_record) return;
    const int lvl = m_skillLevel, heroLevel = kqRecord::intNumber(m_hero, "Level", 0);
    const kqSkillRecord& r = *m_record;
    onWndStack([&](kqWndStack& stack) { kqWnd::showSkillDescTips(stack, lvl, r, heroLevel); });
}

// ---- the panel ------------------------------------------------------------------------------

kqHeroDetailWnd_Skill::kqHeroDetailWnd_Skill(engine::Node* tabLayer) : m_layer(tabLayer) {
    if (!tabLayer) return;
    m_lbPoints = child<engine::Label>(tabLayer, kTagPoints);
    m_lbBooks = child<engine::Label>(tabLayer, kTagBooks);
    auto cells = kqTableViewHelper::create();
    const bool loaded = cells->loadLayoutFile(kqHeroDetailWnd_SkillDesc::kLayout);
    for (int k = 0; k < 5; ++k) {
        engine::Node* place = tabLayer->getChildByTag(kTagSlot + k);
        if (!place) continue;
        // The layout file is loaded once and read anew for each slot, so that every slot has its
        // own nodes. If loading failed, the slots are made without a layout.
        engine::RefPtr<engine::Node> node = loaded ? cells->readLayoutNode() : nullptr;
        auto slot = kqHeroDetailWnd_SkillDesc::create(node.get(), k + 1, this);
        slot->setPosition(place->getPosition());
        tabLayer->addChild(slot.get(), place->getLocalZOrder());
        // The placeholder has given its position and draw order to the slot and would otherwise
        // show along with it.
        place->setVisible(false);
        m_slots[k] = slot;
    }
    // The callback holds this panel, but the registration is kept under the layer, so free must
    // remove it with the same layer.
    if (g_GameEventMgr) g_GameEventMgr->registerEvent(tabLayer, [this] { refreshSkillPoint(); }, kqGameEvent::Event_GoldTouch_Ack);
}

kqHeroDetailWnd_Skill::~kqHeroDetailWnd_Skill() { free(); }

// Shows the points the books in the bag are worth, not their number; without a bag it shows 0.
void kqHeroDetailWnd_Skill::refreshSkillPoint() {
    const kqBagHandler* bag = g_Self ? g_Self->kBagHandler.get() : nullptr;
    const double books = bag ? bag->getItemCountByTemplateId(kBookTemplate) : 0;
    setText(m_lbBooks, getStringTable(kStrBooks) + wholeText(books * kPointsPerBook) + ")");
}

// The book line does not depend on the hero, so it is brought up to date even when none is given.
void kqHeroDetailWnd_Skill::refresh(const nlohmann::ordered_json* hero) {
    refreshSkillPoint();
    if (!hero) return;
    setText(m_lbPoints, wholeText(kqRecord::number(*hero, "SkillPoint", 0.0)));
    for (auto& slot : m_slots)
        if (slot) slot->refresh(*hero);
}

// Takes slots 1 to 5 and acts as a press on the upgrade button; other numbers and slots never
// built are ignored.
void kqHeroDetailWnd_Skill::onskillSel(int slotIndex) {
    if (slotIndex < 1 || slotIndex > 5 || !m_slots[slotIndex - 1]) return;
    m_slots[slotIndex - 1]->onUpgrade();
}

void kqHeroDetailWnd_Skill::free() {
    if (m_layer && g_GameEventMgr) g_GameEventMgr->unregisterEvent(m_layer, kqGameEvent::Event_GoldTouch_Ack);
    // Clearing the layer makes a second call do nothing, as when the destructor follows an
    // explicit free.
    m_layer = nullptr;
}
