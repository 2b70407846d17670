/*
 * Shows one divine equipment piece at a time, with its level, experience, attributes, skills and
 * the parts its next quality step needs, and leads on to the windows that raise it. refresh
 * chooses the piece; refreshDetail then copies the role's record into m_godEquip, and refreshPart
 * lays out the part slots from that copy, so the two must run in this order. Game events about the
 * parts bring the window up to date while it is open. Each slot handles its own touches: a hold
 * shows the part's tip, a short tap opens the stove for a part not yet fitted.
 */
#include "game/gamelogic/bag/kqGodEquipDetailWnd.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/Label.hpp"
#include "engine/Touch.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/data/kqGodEquipTables.hpp"
#include "game/gamecore/data/kqItemPropStr.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/hero/kqFragHandler.hpp"
#include "game/gamecore/hero/kqGodEquipHandler.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqGameText.hpp"
#include "game/gamecore/kqModelTables.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/bag/kqGodEquipLooks.hpp"
#include "game/gamelogic/bag/kqGodEquipWnds.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/widgets/cell/kqRankDigits.hpp"
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"
#include "game/gamelogic/widgets/tip/kqTipCommonWnd.hpp"
#include "game/gamelogic/widgets/tip/kqTipWnds.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqHeroOpeners.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "native/kqTableViewHelper.hpp"

using namespace kqNodeKit;
using Json = nlohmann::ordered_json;

namespace {

constexpr const char* kDetailBarImage = "image/herodetail/xilian_progress_pre.png";
constexpr float kDigitScale = 0.5f;
// The delayed tip is scheduled and cancelled under this one key, so a new press or a release can
// drop a pending tip.
constexpr const char* kSlotTipKey = "kqGodEquipSlot.tip";

// Null while there is no role; callers check it before use.
kqGodEquipHandler* detailGodEquips() { return g_Self ? g_Self->kGodEquipHandler.get() : nullptr; }
const rvGodEquipRecord* detailRecord(int id) {
    return kqTables::find<kqGodEquipTable>() ? kqTables::get<kqGodEquipTable>().getRecord(id) : nullptr;
}
// The table returns a reference, so a missing table or id is caught first and reported as null.
const kqSkillRecord* detailSkill(int id) {
    if (!kqTables::find<kqSkillTable>() || !kqTables::get<kqSkillTable>().hasRecord(id)) return nullptr;
    return &kqTables::get<kqSkillTable>().getRecord(id);
}
// Rounds up to a whole number for display: 3.2 becomes "4", while 3.0 stays "3".
std::string upWhole(double v) { return std::to_string(static_cast<long long>(std::ceil(v))); }

}  // namespace

// ---- the slot ---------------------------------------------------------------------------------

engine::RefPtr<kqGodEquipSlot> kqGodEquipSlot::create(engine::Node* layoutNode, int index) {
    // The index counts from 1 and is the part's position in the piece, matched later against
    // PartType. Without a layout node a bare slot is still returned, so the window's list keeps
    // one entry per index.
    auto slot = engine::make<kqGodEquipSlot>();
    slot->m_index = index;
    if (!layoutNode) return slot;
    slot->setContentSize(layoutNode->getContentSize());
    slot->addChild(layoutNode);
    slot->m_frame = child<engine::ControlButton>(layoutNode, kTagFrame);
    slot->m_icon = child<engine::Sprite>(layoutNode, kTagIcon);
    if (slot->m_icon) slot->m_icon->setMaskTexture(MASK_NOMRML_TEX);
    slot->m_hint = child<engine::Sprite>(layoutNode, kTagHint);
    setShown(slot->m_hint, false);
    setShown(layoutNode->getChildByTag(kTagLock), false);
    setShown(layoutNode->getChildByTag(kTagLevel), false);
    const engine::Size size = layoutNode->getContentSize();
    // The text is a placeholder until refresh writes the real fragment count. The label is added
    // above the layout node, at order 2.
    slot->m_lbCount = engine::Label::create("0/10", "ui/font/tahoma.ttf", 22);
    slot->m_lbCount->setColor({255, 245, 160});
    ui::setTTFStroke(slot->m_lbCount.get());
    slot->m_lbCount->setPosition({size.width / 2, size.height / 5});
    slot->addChild(slot->m_lbCount.get(), 2);
    if (engine::ControlButton* b = slot->m_frame) {
        // The handlers capture a plain pointer because the slot owns the button through its child
        // tree, and a counted reference stored there would be a cycle that never frees the slot.
        // Each handler takes a reference only while it runs, as opening a window may lead to the
        // slot's removal.
        kqGodEquipSlot* raw = slot.get();
        b->addHandler(eventMask(engine::ControlEvent::TouchDown), [raw](engine::Control*, engine::ControlEvent) {
            engine::RefPtr<kqGodEquipSlot> hold(raw);
            raw->onTouchDown();
        });
        b->addHandler(eventMask(engine::ControlEvent::TouchUpInside), [raw](engine::Control*, engine::ControlEvent) {
            engine::RefPtr<kqGodEquipSlot> hold(raw);
            raw->onTouch();
        });
        b->addHandler(eventMask(engine::ControlEvent::TouchEnd), [raw](engine::Control*, engine::ControlEvent) {
            engine::RefPtr<kqGodEquipSlot> hold(raw);
            raw->onTouchEnd();
        });
    }
    return slot;
}

void kqGodEquipSlot::refresh(std::optional<int> partTemplateId, bool flag, int godTemplateId) {
    // The flag has two meanings. Without a part it says whether the slot is visible at all; with a
    // part it says whether that part is already fitted. The window first calls it without a part
    // to reset every slot, then with one for the parts in use.
    m_godEquipTemplateId = godTemplateId;
    if (!partTemplateId) {
        setVisible(flag);
        return;
    }
    setVisible(true);
    m_itemTemplateId = partTemplateId;
    const rvItemRecord* r = kqModelTables::item(*partTemplateId);
    // An item without a record, or a record without a quality, gets the frame of quality 1. The
    // icon is left as it was when no path is known.
    const int quality = r ? static_cast<int>(r->quality.value_or(1)) : 1;
    kqColor::refreshEquipFrameTex(m_frame, r ? quality : 1);
    if (m_icon && r && !r->getIconPath().empty()) m_icon->setTexture(r->getIconPath());
    m_bEquiped = flag;
    // A fitted part is drawn at full strength, with neither hint nor count.
    if (flag) {
        setShown(m_hint, false);
        setShown(m_lbCount.get(), false);
        if (m_icon) m_icon->setOpacity(255);
        return;
    }
    // A part not yet fitted is dimmed. What follows depends on whether the player already holds
    // the whole part or only fragments of it.
    setShown(m_hint, true);
    if (m_icon) m_icon->setOpacity(100);
    const kqGodEquipHandler* g = detailGodEquips();
    // The whole part is in stock, so the fragment count would say nothing useful; the coloured
    // hint alone marks it as ready.
    if (g && g->haveGodEquipPartList(*partTemplateId, m_index)) {
        setShown(m_lbCount.get(), false);
        if (m_hint) m_hint->setGray(false);
        return;
    }
    const kqFragHandler* frags = g_Self ? g_Self->kFragHandler.get() : nullptr;
    // Shows fragments held against fragments needed. With 3 of 10 the label reads "3/10" and the
    // hint is grey; from 10 on the hint gets its colour.
    const double held = frags ? frags->getEquipFragCount(*partTemplateId) : 0;
    const double need = frags ? frags->getEquipComposeNeeds(*partTemplateId).first : 0;
    setShown(m_lbCount.get(), true);
    m_lbCount->setString(upWhole(held) + "/" + upWhole(need));
    if (m_hint) m_hint->setGray(held < need);
}

void kqGodEquipSlot::onTouchDown() {
    // Climbs to the topmost node and converts the touch into its space, so the tip can later be
    // placed where the finger went down, wherever the slot itself sits.
    engine::Node* top = this;
    while (top->getParent()) top = top->getParent();
    m_pressPoint = top->convertToNodeSpace(engine::Director::getInstance()->getTouchDispatcher()->getCurrentTouch().getLocation());
    // A slot hidden by refresh keeps its former part id, so visibility is checked as well as the
    // id.
    if (!m_itemTemplateId || !isVisible()) return;
    unschedule(kSlotTipKey);
    scheduleOnce([this](float) { onShowTips(); }, kTipDelay, kSlotTipKey);
}

void kqGodEquipSlot::onShowTips() {
    if (!m_itemTemplateId) return;
    // Marks this press as a hold, which makes onTouch ignore the release that follows.
    m_showTips = true;
    const int tid = *m_itemTemplateId;
    onWndStack([tid](kqWndStack& stack) { kqWnd::showAwardTypeCommonTip(stack, EAwardType_Item, tid); });
    // The tip can be moved only once it is running, so this comes after the opener.
    if (auto* tip = kqWndStack::runningWnd<kqTipCommonWnd>(kqWnd::CommomTip)) tip->refreshPos(m_pressPoint);
}

void kqGodEquipSlot::onTouch() {
    // Relies on the release inside arriving before TouchEnd, which clears m_showTips. In the other
    // order, letting go after reading a tip would also open the stove.
    if (m_showTips) return;
    unschedule(kSlotTipKey);
    // A fitted part offers nothing to make, so a tap on it does nothing.
    if (!m_itemTemplateId || m_bEquiped) return;
    // Copied into locals so that the lambda does not depend on the slot while windows change.
    const int index = m_index, part = *m_itemTemplateId, god = m_godEquipTemplateId;
    onWndStack([index, part, god](kqWndStack& stack) { kqWnd::showGodEquipStove(stack, index, part, god); });
}

void kqGodEquipSlot::onTouchEnd() {
    // Ends the press however it went: the flag is reset for the next one, a tip still waiting is
    // cancelled and one already shown is hidden.
    m_showTips = false;
    unschedule(kSlotTipKey);
    if (auto* tip = kqWndStack::runningWnd<kqTipCommonWnd>(kqWnd::CommomTip)) tip->hideTips();
}

// ---- the window -------------------------------------------------------------------------------

engine::RefPtr<kqGodEquipDetailWnd> kqGodEquipDetailWnd::create() {
    auto wnd = engine::make<kqGodEquipDetailWnd>();
    wnd->initBase();
    // Null when init fails, which here means the layout could not be loaded.
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqGodEquipDetailWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    m_icon = child<engine::Sprite>(root, kTagIcon);
    m_lbName = child<engine::Label>(root, kTagName);
    ui::setTTFStroke(m_lbName);
    m_type = child<engine::Sprite>(root, kTagType);
    m_quality = child<engine::Sprite>(root, kTagQuality);
    // The number nodes of the layout are swapped for digit sprites, and the returned nodes are
    // kept because refreshDetail writes the values into them.
    m_lbLevel = kqRankDigits::replace(root->getChildByTag(kTagLevel), kDigitScale);
    if (engine::Node* bar = root->getChildByTag(kTagBar)) m_progressPre = kqUtil::createProgressTimer(bar, kDetailBarImage);
    m_lblexp = child<engine::Label>(root, kTagExp);
    ui::setTTFStroke(m_lblexp);
    m_lblwuli = kqRankDigits::replace(root->getChildByTag(kTagForce), kDigitScale);
    m_lblzhili = kqRankDigits::replace(root->getChildByTag(kTagIntelligence), kDigitScale);
    m_lbltili = kqRankDigits::replace(root->getChildByTag(kTagTili), kDigitScale);
    // Skill cells count from 1 in tags and handlers but from 0 in m_skillCells. A missing cell is
    // stored as null and passed over by refreshDetail.
    for (int i = 1; i <= kSkills; ++i) {
        engine::Node* cell = root->getChildByTag(kTagSkill + i);
        m_skillCells[static_cast<size_t>(i - 1)] = cell;
        if (auto* touch = child<engine::ControlButton>(cell, kTagSkillTouch)) {
            touch->addHandler(eventMask(engine::ControlEvent::TouchDown),
                              [this, i](engine::Control*, engine::ControlEvent) { onSkillTouchDown(i); });
            touch->addHandler(eventMask(engine::ControlEvent::TouchEnd),
                              [this](engine::Control*, engine::ControlEvent) { onSkillTouchEnd(); });
        }
    }
    m_slotArea = root->getChildByTag(kTagSlots);
    if (m_slotArea) {
        // The two placeholder nodes only mark where the left and right slot columns start. Their
        // positions are kept for refreshPart and the nodes are hidden.
        for (int c = 0; c < 2; ++c)
            if (engine::Node* place = m_slotArea->getChildByTag(c == 0 ? kTagSlotPlace1 : kTagSlotPlace2)) {
                m_slotColumn[c] = place->getPosition();
                place->setVisible(false);
            }
        auto factory = kqTableViewHelper::create();
        factory->loadCCBFile(kqGodEquipSlot::kLayout);
        // All slots are made once, up to the largest number a step can use. Later refreshes only
        // show, hide and move them.
        for (int i = 1; i <= kSlots; ++i) {
            auto slot = kqGodEquipSlot::create(factory->readCCBNode().get(), i);
            // Placed and shown by the first refresh, for the slots its quality needs.
            slot->setVisible(false);
            m_slotArea->addChild(slot.get());
            m_slots.push_back(slot);
        }
    }
    // The captions: level, then the three attributes by their names.
    setText(child<engine::Label>(root, kTagLevelCaption), getStringTable(kStrLevel));
    for (int a = 0; a < 3; ++a) setText(child<engine::Label>(root, kTagAttrCaption + a), getItemPropStr(a + 1));
    m_btnUpgrade = child<engine::ControlButton>(root, kTagUpgrade);
    if (m_btnUpgrade) kqUtil::setButtonTitle(m_btnUpgrade, getStringTable(kStrQualityUp));
    onClick(m_btnUpgrade, [this] { onUpgrade(); });
    auto* levelup = child<engine::ControlButton>(root, kTagLevelup);
    if (levelup) kqUtil::setButtonTitle(levelup, getStringTable(kStrLevelUp));
    onClick(levelup, [this] { showAddexpWnd(); });
    // The description panel is visible only while the button is held: shown on touch down, hidden
    // on touch end.
    if (auto* info = child<engine::ControlButton>(root, kTagInfo)) {
        info->addHandler(eventMask(engine::ControlEvent::TouchDown), [this](engine::Control*, engine::ControlEvent) { onTouchDown(); });
        info->addHandler(eventMask(engine::ControlEvent::TouchEnd), [this](engine::Control*, engine::ControlEvent) { onTouchEnd(); });
    }
    m_infoPanel = root->getChildByTag(kTagInfoPanel);
    m_skillTip = root->getChildByTag(kTagSkillTip);
    setShown(m_infoPanel, false);
    setShown(m_skillTip, false);
    m_btnLeft = child<engine::ControlButton>(root, kTagLeft);
    m_btnRight = child<engine::ControlButton>(root, kTagRight);
    onClick(m_btnLeft, [this] { onLeft(); });
    onClick(m_btnRight, [this] { onRight(); });
    kqGodEquipLooks::blink(m_btnLeft);
    kqGodEquipLooks::blink(m_btnRight);
    if (m_btnUpgrade) {
        const engine::Size s = m_btnUpgrade->getContentSize();
        // On the button's top edge, above its title's long line.
        m_notifyTag = kqUIEffect::addNotifyTag(m_btnUpgrade, {s.width - 8, s.height}, 3);
        if (m_notifyTag) m_notifyTag->setVisible(false);
    }
    // The arrows page through this list in the order the handler gives it.
    if (const kqGodEquipHandler* g = detailGodEquips()) m_godEquipIds = g->getGodEquipList();
    // The panel's callback closes this window. The extra reference keeps the window alive until
    // hide has returned.
    m_moneyPanel = createMoneyPanel({EResIconType::Gold, EResIconType::Diamond}, [this] {
        engine::RefPtr<kqGodEquipDetailWnd> hold(this);
        hide();
    });
    if (m_moneyPanel && m_moneyPanel->node()) addChild(m_moneyPanel->node().get(), 5);
    useBackground();
    // The handlers capture this window directly, so doDestroy must unregister both events;
    // otherwise a later event would call into a destroyed window.
    if (g_GameEventMgr) {
        g_GameEventMgr->registerEvent(this, [this] { onPartChanged(); }, kqGameEvent::Event_GodEquip_PartListChanged);
        g_GameEventMgr->registerEvent(this, [this] { refreshGodequip(); }, kqGameEvent::Event_GodEquip_refresh);
    }
    return true;
}

void kqGodEquipDetailWnd::doDestroy() {
    // The panel is freed before its node is taken off the window, and the pointer is cleared so
    // that a second call skips this step.
    if (m_moneyPanel) {
        m_moneyPanel->free();
        if (m_moneyPanel->node()) m_moneyPanel->node()->removeFromParentAndCleanup(true);
        m_moneyPanel = nullptr;
    }
    if (g_GameEventMgr) {
        g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_GodEquip_PartListChanged);
        g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_GodEquip_refresh);
    }
}

const rvGodEquipRecord* kqGodEquipDetailWnd::record() const { return detailRecord(m_godTemplateId); }

void kqGodEquipDetailWnd::refresh(int templateId) {
    // The id is set first because record and both refresh steps look the piece up by it. The
    // arrows are shown only if there is another piece to go to.
    m_godTemplateId = templateId;
    setShown(m_btnLeft, m_godEquipIds.size() > 1);
    setShown(m_btnRight, m_godEquipIds.size() > 1);
    const auto at = std::find(m_godEquipIds.begin(), m_godEquipIds.end(), templateId);
    // An id outside the list leaves the index as it was, so the arrows go on from the former
    // place.
    if (at != m_godEquipIds.end()) m_curIndex = static_cast<int>(at - m_godEquipIds.begin());
    refreshDetail();
    refreshPart();
}

void kqGodEquipDetailWnd::refreshDetail() {
    // If the role does not own the piece, the method stops here and the former copy and display
    // stay.
    const kqGodEquipHandler* g = detailGodEquips();
    const Json* owned = g ? g->getGodEquipData(m_godTemplateId) : nullptr;
    if (!owned) return;
    // A copy, so the parts, skills and opened windows work on one state until the next
    // refreshDetail.
    m_godEquip = *owned;
    const rvGodEquipRecord* r = record();
    const int quality = kqRecord::intNumber(m_godEquip, "Quality"), level = kqRecord::intNumber(m_godEquip, "Level");
    kqGodEquipLooks::setQuality(m_quality, kqRecord::number(m_godEquip, "Quality"), r ? r->qualityMax.value_or(0) : 0);
    if (r) {
        if (m_type && r->typeTexture) m_type->setTexture(*r->typeTexture);
        if (m_icon) {
            m_icon->setTexture(r->icon + ".png");
            kqGodEquipLooks::pulse(m_icon, 0.8f, 0.7f, 1);
        }
        setText(m_lbName, r->name);
        kqRankDigits::show(m_lbLevel, level);
        m_curLevel = level;
        m_curExp = kqRecord::number(m_godEquip, "Exp");
    }
    const kqGodEquipUpgradeTable* levels =
        kqTables::find<kqGodEquipUpgradeTable>() ? &kqTables::get<kqGodEquipUpgradeTable>() : nullptr;
    double need = 0;
    if (levels) {
        // The level is capped at the table's last row: with a maximum of 50, a piece at level 50
        // or above reads the cost of row 50. Without a table or row the need is 0.
        const rvGodEquipUpgradeRecord* row = levels->getRecord(std::min(level, levels->maxLevel));
        need = row ? row->needexp.value_or(0) : 0;
    }
    const double exp = kqRecord::number(m_godEquip, "Exp");
    setText(m_lblexp, upWhole(exp) + "/" + upWhole(need));
    // Percent of the experience needed, held to 100: 50 of 200 gives 25, and 250 of 200 gives 100.
    // A need of 0 gives an empty bar and avoids the division.
    if (m_progressPre) m_progressPre->setPercentage(need > 0 ? static_cast<float>(std::min(100.0, 100 * exp / need)) : 0);
    kqRankDigits::show(m_lblwuli, static_cast<long long>(std::ceil(kqRecord::number(m_godEquip, "Force"))));
    kqRankDigits::show(m_lblzhili, static_cast<long long>(std::ceil(kqRecord::number(m_godEquip, "Intelligence"))));
    kqRankDigits::show(m_lbltili, static_cast<long long>(std::ceil(kqRecord::number(m_godEquip, "Tili"))));
    for (int i = 1; i <= kSkills; ++i) {
        engine::Node* cell = m_skillCells[static_cast<size_t>(i - 1)];
        if (!cell) continue;
        // Skill i belongs to grade i. An id of 0 stands for no skill, and fillSkill leaves the
        // cell unchanged when it finds no record.
        const int skillId = r ? static_cast<int>(r->skillOfGrade(i).value_or(0)) : 0;
        fillSkill(cell, skillId);
        // Quality q opens skills 1 to q. At quality 2 the first two show their description; the
        // third is grey and names grade 3 as the one that unlocks it.
        const bool open = i <= quality;
        for (int tag : {kTagSkillIcon})
            if (auto* s = child<engine::Sprite>(cell, tag)) s->setGray(!open);
        setShown(cell->getChildByTag(kTagSkillDesc), open);
        auto* lock = child<engine::Label>(cell, kTagSkillLock);
        setShown(lock, !open);
        if (!open) setText(lock, getStringTable(kStrLockBefore) + kqUtil::getNumberBig(i) + getStringTable(kStrLockAfter));
    }
}

// The skill's kind follows its name on the name's line, within the cell's right margin; a
// long name gives up font size rather than run into it.
void kqGodEquipDetailWnd::placeSkillClass(engine::Label* name, engine::Label* kind) {
    if (!name || !kind || !kind->getParent()) return;
    // The font size is stored the first time a label is seen and never overwritten. Without this,
    // a name shrunk once would count as the designed size and could not grow back for a shorter
    // skill name.
    const float designed = m_skillNameSizes.try_emplace(name, name->getFontSize()).first->second;
    const float right = kind->getParent()->getContentSize().width - kSkillClassMargin;
    // What is left for the name once the margin, the gap and the kind are taken off. For a cell
    // 300 wide, margin 10, gap 5, a kind 60 wide and a name starting at 100, that is 290 - 100 - 5
    // - 60 = 125. The name's x is taken as its left edge.
    const float room = right - name->getPositionX() - kSkillClassGap - kind->getContentSize().width;
    ui::fitLabelWidth(name, room, designed, kSkillNameSmallest);
    kind->setAnchorPoint({0, 0.5f});
    // Placed after the fitting, because the name's width may have changed in it.
    kind->setPosition({name->getPositionX() + name->getContentSize().width + kSkillClassGap, name->getPositionY()});
}

void kqGodEquipDetailWnd::fillSkill(engine::Node* cell, int skillId) {
    // Serves both the skill cells and the press tip, which share the same child tags.
    const kqSkillRecord* s = detailSkill(skillId);
    if (!s) return;
    if (auto* icon = child<engine::Sprite>(cell, kTagSkillIcon)) icon->setTexture(s->icon);
    auto* name = child<engine::Label>(cell, kTagSkillName);
    auto* kind = child<engine::Label>(cell, kTagSkillClass);
    // Both texts are set before placeSkillClass, which measures the two labels.
    setText(name, s->name);
    setText(kind, "(" + ESkillClassname(static_cast<int>(s->skillClass.value_or(0))) + ")");
    placeSkillClass(name, kind);
    const kqGodEquipHandler* g = detailGodEquips();
    setText(child<engine::Label>(cell, kTagSkillDesc), g ? g->getgodEquipSkilldesc(&m_godEquip, skillId) : "");
}

int kqGodEquipDetailWnd::fittedCount() const {
    int n = 0;
    // Counts the entries in the piece's part list, whatever their ids.
    kqRecord::forEach(kqRecord::at(kqRecord::at(m_godEquip, "EquipPartsInfo"), "EquipPartList"), [&](const Json&) { ++n; });
    return n;
}

void kqGodEquipDetailWnd::refreshPart() {
    const rvGodEquipRecord* r = record();
    // Needs the copy made by refreshDetail; before the first successful one there is nothing to
    // lay out.
    if (!r || m_godEquip.is_null()) return;
    const int quality = kqRecord::intNumber(m_godEquip, "Quality"), top = static_cast<int>(r->qualityMax.value_or(0));
    // At the top the last step's list is shown, though no step follows.
    const auto* list = r->partsToLeaveGrade(quality < top ? quality : top);
    std::vector<int> needed;
    if (list && *list)
        for (double id : **list) needed.push_back(static_cast<int>(id));
    // At the top quality no step is left, so the button is both grey and disabled. onUpgrade makes
    // no quality check of its own and depends on this.
    setGray(m_btnUpgrade, quality >= top);
    if (m_btnUpgrade) m_btnUpgrade->setEnabled(quality < top);
    const int k = static_cast<int>(needed.size());
    // Fewer slots are spread further apart: a full set has rows 120 apart, and every slot less
    // adds 20, so two less give 160.
    const float spacing = 120 + 20.0f * static_cast<float>(kSlots - k);
    for (int i = 1; i <= static_cast<int>(m_slots.size()); ++i) {
        kqGodEquipSlot& slot = *m_slots[static_cast<size_t>(i - 1)];
        // First pass: shows the first k slots, hides the rest and places them in two columns. Slot
        // 3 has column 0 and row 1, so at a spacing of 120 it sits 1.1 * 120 = 132 below the
        // column's start.
        slot.refresh(std::nullopt, i <= k, m_godTemplateId);
        const engine::Vec2 column = m_slotColumn[(i - 1) % 2];
        const int row = (i - 1) / 2;
        slot.setPosition({column.x, column.y - (static_cast<float>(row) + 0.1f) * spacing});
    }
    // Kept for isCanUpgrade and onUpgrade, so it must be set before the notify mark at the end is
    // worked out.
    m_needParts = needed;
    // Second pass: every needed part is drawn as not fitted yet.
    for (int i = 1; i <= k && i <= static_cast<int>(m_slots.size()); ++i)
        m_slots[static_cast<size_t>(i - 1)]->refresh(needed[static_cast<size_t>(i - 1)], false, m_godTemplateId);
    // Third pass: the fitted parts overwrite their slots. PartType is the slot number from 1, and
    // a number outside the slots is ignored. Run before the second pass, this would be undone by
    // it.
    kqRecord::forEach(kqRecord::at(kqRecord::at(m_godEquip, "EquipPartsInfo"), "EquipPartList"), [&](const Json& part) {
        const int at = kqRecord::intNumber(part, "PartType");
        if (at >= 1 && at <= static_cast<int>(m_slots.size()))
            m_slots[static_cast<size_t>(at - 1)]->refresh(kqRecord::intNumber(part, "TemplateId"), true, m_godTemplateId);
    });
    setShown(m_notifyTag.get(), isCanUpgrade());
}

bool kqGodEquipDetailWnd::isCanUpgrade() const {
    const rvGodEquipRecord* r = record();
    if (!r || m_godEquip.is_null()) return false;
    // A piece at its top quality never shows the mark, even though refreshPart still lists the
    // parts of the last step there.
    if (kqRecord::number(m_godEquip, "Quality") >= r->qualityMax.value_or(0)) return false;
    // Only the numbers are compared: with 4 parts needed, 4 fitted entries are enough.
    return fittedCount() == static_cast<int>(m_needParts.size());
}

void kqGodEquipDetailWnd::onPartChanged() {
    // The copy is renewed first; refreshPart would otherwise draw the parts as they were before
    // the event.
    refreshDetail();
    refreshPart();
}

void kqGodEquipDetailWnd::onLeft() {
    if (m_godEquipIds.empty()) return;
    const int n = static_cast<int>(m_godEquipIds.size());
    // Wraps around: with 3 pieces, going left from index 0 leads to index 2. refresh then updates
    // m_curIndex itself.
    refresh(m_godEquipIds[static_cast<size_t>(m_curIndex == 0 ? n - 1 : m_curIndex - 1)]);
}

void kqGodEquipDetailWnd::onRight() {
    if (m_godEquipIds.empty()) return;
    const int n = static_cast<int>(m_godEquipIds.size());
    // The mirror of onLeft: with 3 pieces, index 2 goes on to index 0.
    refresh(m_godEquipIds[static_cast<size_t>(m_curIndex >= n - 1 ? 0 : m_curIndex + 1)]);
}

void kqGodEquipDetailWnd::onUpgrade() {
    if (m_godEquip.is_null()) return;
    // The same count as in isCanUpgrade, but here a shortage is answered with a message instead of
    // the upgrade window.
    if (fittedCount() != static_cast<int>(m_needParts.size())) {
        showToast(getStringTable(kStrPartsMissing));
        return;
    }
    // The opener gets its own copy, so a refresh of m_godEquip while the window opens does not
    // change it. The lambda refers to this local, so it must run before the method returns.
    const Json record = m_godEquip;
    onWndStack([&record](kqWndStack& stack) { kqWnd::showGodUpCommonWnd(stack, record); });
}

void kqGodEquipDetailWnd::showAddexpWnd() {
    // Copied for the same reason as in onUpgrade, with the same limit on when the lambda may run.
    const Json record = m_godEquip;
    onWndStack([&record](kqWndStack& stack) { kqWnd::showGodEquipLevelup(stack, record); });
}

void kqGodEquipDetailWnd::onTouchDown() {
    const rvGodEquipRecord* r = record();
    if (!r || !m_infoPanel) return;
    setText(child<engine::Label>(m_infoPanel, 1), r->description);
    const int type = static_cast<int>(r->type.value_or(0));
    // The names of types 1 to 6 have consecutive string ids, so type 3 reads kStrTypeNames + 2.
    // Any other type leaves the line empty.
    setText(child<engine::Label>(m_infoPanel, 2), type >= 1 && type <= 6 ? getStringTable(kStrTypeNames + type - 1) : "");
    m_infoPanel->setVisible(true);
}

void kqGodEquipDetailWnd::onTouchEnd() { setShown(m_infoPanel, false); }

void kqGodEquipDetailWnd::onSkillTouchDown(int i) {
    const rvGodEquipRecord* r = record();
    if (!r || !m_skillTip) return;
    // All skills share one tip node, so it is filled and moved before it is shown.
    refreshSkillTips(static_cast<int>(r->skillOfGrade(i).value_or(0)));
    // Each skill puts the tip 105 lower than the one before: 356 for the first, 251 for the
    // second, 146 for the third.
    m_skillTip->setPositionY(356 - 105.0f * static_cast<float>(i - 1));
    m_skillTip->setVisible(true);
}

void kqGodEquipDetailWnd::refreshSkillTips(int skillId) {
    // An id without a skill record leaves the tip's former text in place, since fillSkill returns
    // early.
    if (m_skillTip) fillSkill(m_skillTip, skillId);
}

void kqGodEquipDetailWnd::onSkillTouchEnd() { setShown(m_skillTip, false); }
