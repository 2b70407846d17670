/*
 * Gathers up to five equipment picks and breaks them down for equipment money and gold.
 * m_selectedList decides what is sent, while each cell keeps its own pick for drawing;
 * refreshCanExchangeItemList brings the two into line, and removeItem takes out one entry and
 * empties one cell. Picks arrive from the picker or from the auto add. btnDecomposeCallback prices
 * them, previews any gain and sends the request. The list then stays as it is until the success
 * event reaches playerEffect, which flies the cells, after which decomposeSuccess shows the gains
 * and puts the cells back.
 */
#include "game/gamelogic/growth/kqEquipDecomposeWnd.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqPalette.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/bag/kqBagHandler.hpp"
#include "game/gamecore/data/kqEquipForgeTables.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/hero/kqNetMsgGodEquip.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqModelTables.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/growth/kqEquipDecomposeSelectWnd.hpp"
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"
#include "game/gamelogic/widgets/rule/kqRuleWnds.hpp"
#include "game/gamelogic/widgets/tip/kqTipCommonWnd.hpp"
#include "game/gamelogic/widgets/tip/kqTipWnds.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqDecomposeOpeners.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqShopOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using namespace kqNodeKit;
using Json = nlohmann::ordered_json;

namespace {

constexpr int kStrEquipCellsFull = 500141, kStrNoEquipCandidate = 500142, kStrNoEquipChosen = 500143;
constexpr const char* kDecomposePressed = "image/herodecompose/btn_start1.png";
// Where the cells fly to, in the material layer.
constexpr engine::Vec2 kEquipFlightPoint{0, 30};

// A missing table value counts as 0 and a fraction is cut toward zero, so 2.9 gives 2.
int decomposeInt(const std::optional<double>& v) { return static_cast<int>(v.value_or(0)); }

void sendDecompose(const kqEquipDecomposePickList& picks) {
    Json selection = Json::array();
    // Each braced entry is a list of pairs that begin with a string, so nlohmann builds an object
    // from it rather than a nested array. ordered_json keeps the keys in the order written here,
    // and the whole record of the piece goes along.
    for (const auto& p : picks) selection.push_back({{"equip", p->equip}, {"isFrag", p->isFrag}, {"count", p->count}});
    kqNetMsgGodEquip::EquipDecompose_Req(selection);
}

}  // namespace

// ---- a pick ------------------------------------------------------------------------------------

int kqEquipDecomposePick::templateId() const { return kqRecord::intNumber(equip, "TemplateId"); }

// The count plays no part: a pick of 3 fragments and one of 5 of the same template are the same
// thing. The window compares picks this way because two picks made separately for one piece are
// different objects, so their pointers would not match.
bool kqEquipDecomposePick::sameThing(const kqEquipDecomposePick& other) const {
    if (isFrag != other.isFrag) return false;
    if (isFrag) return templateId() == other.templateId();
    return kqRecord::intNumber(equip, "ItemId") == kqRecord::intNumber(other.equip, "ItemId");
}

// Null picks are skipped, and an empty list gives 0 for both sums, which btnDecomposeCallback
// takes as nothing to preview.
kqEquipDecomposeReturn equipDecomposeReturn(const kqEquipDecomposePickList& picks) {
    double money = 0, gold = 0;
    for (const auto& pick : picks) {
        if (!pick) continue;
        const rvItemRecord* r = kqModelTables::item(pick->templateId());
        // An item missing from the table, or a quality without a row, earns no equipment money,
        // but the bag handler is still asked for its gold price.
        const rvEquipDecomposeRecord* d = r ? kqModelTables::equipDecompose(decomposeInt(r->quality)) : nullptr;
        const double count = pick->count;
        // The price lookup takes a bag cell, so a temporary one carries the record and the
        // fragment flag. The price is for one unit and is multiplied by the count below.
        kqEquipCell cell;
        cell.equip = pick->equip;
        cell.isFrag = pick->isFrag;
        const double value = g_Self && g_Self->kBagHandler ? g_Self->kBagHandler->getItemDecomposeReturnPrice(&cell) : 0;
        // Fragments are floored pick by pick, whole pieces only in the final sum. At 0.3 each, two
        // picks of 5 fragments give 1 + 1 = 2, not 3; two whole pieces at 0.75 add up to 1.5 and
        // give 1.
        if (pick->isFrag)
            money += std::floor((d ? d->equipFragDecomposeGet.value_or(0) : 0) * count);
        else
            money += (d ? d->equipDecomposeGet.value_or(0) : 0) * count;
        gold += value * count;
    }
    return {static_cast<long long>(std::floor(money)), static_cast<long long>(std::floor(gold))};
}

// ---- a slot ------------------------------------------------------------------------------------

std::unique_ptr<kqEquipDecomposeSlot> kqEquipDecomposeSlot::create(int index, std::function<void()> onTap) {
    auto slot = std::make_unique<kqEquipDecomposeSlot>();
    slot->m_index = index;
    // The raw pointer stays good because the slot owns m_base, which holds the callback, and the
    // slot keeps its heap address when the unique_ptr is moved.
    kqEquipDecomposeSlot* self = slot.get();
    slot->m_base = std::make_unique<kqDecomposeSlot>(std::move(onTap), [self](engine::Vec2 at) { self->onShowTips(at); });
    return slot;
}

// The pick is stored even when there is nothing to draw. For a null pick or an unknown template
// the old picture stays, so hiding an empty slot is left to the cell.
void kqEquipDecomposeSlot::refresh(const std::shared_ptr<kqEquipDecomposePick>& pick) {
    m_pick = pick;
    const rvItemRecord* r = pick ? kqModelTables::item(pick->templateId()) : nullptr;
    if (!r) return;
    const int quality = decomposeInt(r->quality);
    if (engine::Sprite* icon = m_base->icon()) {
        if (!r->getIconPath().empty()) icon->setTexture(r->getIconPath());
        icon->setMaskTexture(pick->isFrag ? MASK_FRAG_TEX : MASK_NOMRML_TEX);
    }
    setText(countLabel(), std::to_string(pick->count));
    setShown(countLabel(), true);
    // A fragment has no level of its own.
    const int level = pick->isFrag ? 0 : kqRecord::intNumber(pick->equip, "Level");
    const std::string frameTex = pick->isFrag ? kqColor::getEquipFragFrameTex(quality) : kqColor::getEquipFrameTex(quality);
    // The same picture serves both button states, so the frame does not change when pressed.
    ui::setButtonPic(frame(), frameTex, frameTex);
    setText(levelLabel(), std::to_string(level));
    // A whole piece at level 0 shows no level, and neither does a fragment.
    setShown(levelLabel(), !pick->isFrag && level > 0);
}

void kqEquipDecomposeSlot::onShowTips(engine::Vec2 at) {
    if (!m_pick) return;
    // A copy of the shared pointer keeps the pick alive in the callback even if the cell is
    // emptied meanwhile; the tip may be given the address of the record inside it.
    const std::shared_ptr<kqEquipDecomposePick> pick = m_pick;
    onWndStack([pick, at](kqWndStack& stack) {
        if (pick->isFrag) {
            kqWnd::showAwardTypeCommonTip(stack, EAwardType_ItemFrag, pick->templateId());
        } else {
            // The bag's own record for the template is preferred, and the copy stored in the pick
            // stands in when the bag has none.
            const Json* entry = g_Self && g_Self->kBagHandler ? g_Self->kBagHandler->getItemDataByTemplateId(pick->templateId()) : nullptr;
            kqWnd::showEquipCommonTip(stack, entry ? entry : &pick->equip);
        }
        // The tip can be moved to the touch point only once it is on the stack, hence the lookup
        // after showing it.
        if (auto* tip = stack.getWnd<kqTipCommonWnd>(kqWnd::CommomTip)) tip->refreshPos(at);
    });
}

// ---- a cell ------------------------------------------------------------------------------------

std::unique_ptr<kqEquipDecomposeItem> kqEquipDecomposeItem::create(engine::Node* node, int index, kqEquipDecomposeWnd* owner) {
    // The index counts from 1, as cell() does. A null node still yields an item, so cell(k) is
    // never null once init has run its loop, though its node() may be. The owner is a plain
    // pointer because the window owns its items.
    auto item = std::make_unique<kqEquipDecomposeItem>();
    item->m_index = index;
    item->m_owner = owner;
    item->m_node = node;
    item->m_bg = node ? node->getChildByTag(kqEquipDecomposeWnd::kTagCellBg) : nullptr;
    item->m_btnAdd = child<engine::ControlButton>(node, kqEquipDecomposeWnd::kTagCellAdd);
    kqEquipDecomposeItem* self = item.get();
    item->m_slot = kqEquipDecomposeSlot::create(index, [self] {
        // m_pick goes in by reference, and removeItem sets that same member to null when it
        // empties the cell.
        if (self->m_owner) self->m_owner->removeItem(self->m_pick, self->m_index);
    });
    placeDecomposeSlot(node, kqEquipDecomposeWnd::kTagCellSlot, item->m_slot->node());
    onClick(item->m_btnAdd, [self] { self->btnMatCallback(); });
    // Starts the cell as a gap: add button and background shown, slot hidden.
    item->refresh(nullptr, 1);
    return item;
}

// Draws only on a change between empty and filled. Giving a filled cell another pick replaces
// m_pick but leaves the old picture, so a caller who wants a redraw must empty the cell first.
void kqEquipDecomposeItem::refresh(const std::shared_ptr<kqEquipDecomposePick>& pick, int order) {
    engine::Node* slotNode = m_slot ? m_slot->node() : nullptr;
    // The pop-in is given showItem as its callback, which reads m_pick for itself, so the cell
    // draws the pick it holds when the callback runs and not the one passed here.
    if (pick && !m_pick) popInDecomposeSlot(slotNode, std::max(order, 1), [this] { showItem(); });
    if (!pick) {
        pulseDecomposeAdd(m_btnAdd);
        setShown(m_btnAdd, true);
        setShown(m_bg, true);
        setShown(slotNode, false);
    }
    m_pick = pick;
}

void kqEquipDecomposeItem::showItem() {
    setShown(m_node, true);
    // The cell may have been emptied between the start of the pop-in and this call; it then stays
    // a gap.
    if (!m_pick) return;
    setShown(m_btnAdd, false);
    setShown(m_bg, false);
    setShown(m_slot->node(), true);
    m_slot->refresh(m_pick);
}

void kqEquipDecomposeItem::btnMatCallback() {
    if (m_owner) m_owner->openPicker(m_index);
}

// ---- the window --------------------------------------------------------------------------------

engine::RefPtr<kqEquipDecomposeWnd> kqEquipDecomposeWnd::create() {
    auto wnd = engine::make<kqEquipDecomposeWnd>();
    wnd->initBase();
    // A missing layout or main layer gives a null window, and the half-built one is released with
    // the RefPtr.
    if (!wnd->init()) return nullptr;
    return wnd;
}

// The event handler holds a bare this, so no registration may outlive the window, even if
// doDestroy was not run.
kqEquipDecomposeWnd::~kqEquipDecomposeWnd() { kqGameEventMgr::unregisterAllEvents(this); }

bool kqEquipDecomposeWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    engine::Node* main = root->getChildByTag(kTagMain);
    if (!main) return false;
    m_materialLayer = main->getChildByTag(kTagMaterials);
    for (int k = 0; k < kCells; ++k) {
        engine::Node* node = m_materialLayer ? m_materialLayer->getChildByTag(kTagCell1 + k) : nullptr;
        // The resting place is noted before any flight moves the node; decomposeSuccess returns
        // the cell to it.
        if (node) m_materialNodePos[k] = node->getPosition();
        m_materialNode[k] = kqEquipDecomposeItem::create(node, k + 1, this);
    }
    m_btnClean = child<engine::ControlButton>(main, kTagClean);
    m_btnDecompose = child<engine::ControlButton>(main, kTagDecompose);
    m_btnAuto = child<engine::ControlButton>(main, kTagAuto);
    m_btnShop = child<engine::ControlButton>(main, kTagShop);
    if (m_btnAuto) ui::setButtonStroke(m_btnAuto, FONT_COLOR_WHITE, 24, BTN_GREEN_STOKE_COLOR);
    if (m_btnDecompose) {
        ui::setButtonStroke(m_btnDecompose, FONT_COLOR_WHITE, 24, BTN_YELLOW_STOKE_COLOR);
        kqUtil::setHighlightSprite(m_btnDecompose, kDecomposePressed);
    }
    if (m_btnClean) ui::setButtonStroke(m_btnClean, FONT_COLOR_WHITE, 24, BTN_YELLOW_STOKE_COLOR);
    if (auto* desc = child<engine::Label>(main, kTagDesc)) ui::setTTFStroke(desc);
    onClick(m_btnClean, [this] { reset(); });
    onClick(m_btnDecompose, [this] { btnDecomposeCallback(); });
    onClick(m_btnAuto, [this] { btnAutoAddMatCallback(); });
    onClick(child<engine::ControlButton>(main, kTagRule), [this] { btnRuleCallback(); });
    onClick(m_btnShop, [this] { btnShopCallback(); });
    m_moneyPanel = createMoneyPanel({EResIconType::Gold, EResIconType::EquipMoney, EResIconType::Diamond}, [this] {
        // Keeps the window alive until the callback ends, should hide() drop the last other
        // reference.
        engine::RefPtr<kqEquipDecomposeWnd> hold(this);
        hide();
    });
    if (m_moneyPanel && m_moneyPanel->node()) addChild(m_moneyPanel->node().get(), 5);
    m_effect = createUIEffect(kEffect);
    // The effect stays hidden until the flight ends. It sits at its place in the material layer if
    // the layout has one, otherwise directly on the window.
    if (m_effect) {
        m_effect.root->setVisible(false);
        if (engine::Node* place = m_materialLayer ? m_materialLayer->getChildByTag(kTagEffect) : nullptr)
            place->addChild(m_effect.root.get());
        else
            addChild(m_effect.root.get(), 4);
    }
    // An empty node that runs the wait between the effect and the gains. On a cell that wait would
    // be lost, since playerEffect and decomposeSuccess stop the actions of cell nodes.
    auto timer = engine::make<engine::Node>();
    addChild(timer.get());
    m_timer = timer.get();
    useBackground();
    setShowCallback([this] { doShow(); });
    if (g_GameEventMgr)
        g_GameEventMgr->registerEvent(this, [this] { playerEffect(); }, kqGameEvent::Event_EquipDecomposeSuccess);
    return true;
}

// The event is dropped here already, so an answer that arrives after this no longer starts the
// flight.
void kqEquipDecomposeWnd::doDestroy() {
    if (m_moneyPanel) {
        m_moneyPanel->free();
        if (m_moneyPanel->node()) m_moneyPanel->node()->removeFromParent();
        m_moneyPanel = nullptr;
    }
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_EquipDecomposeSuccess);
}

void kqEquipDecomposeWnd::doShow() { reset(); }

void kqEquipDecomposeWnd::reset() { refreshCanExchangeItemList({}); }

void kqEquipDecomposeWnd::setCleanEnabled(bool on) {
    if (!m_btnClean) return;
    m_btnClean->setEnabled(on);
    setGray(m_btnClean, !on);
}

// The argument may be m_selectedList itself, as in the auto add: assigning a vector to itself
// leaves it unchanged, and the argument is not read afterwards. Entries beyond the fifth are cut
// off.
void kqEquipDecomposeWnd::refreshCanExchangeItemList(const kqEquipDecomposePickList& list) {
    m_selectedList = list;
    if (m_selectedList.size() > kCells) m_selectedList.resize(kCells);
    for (int k = 1; k <= kCells; ++k) {
        // Emptying first makes the second call see a change from empty to filled, so every pick is
        // drawn and pops in again. With 2 picks, cells 1 and 2 fill and cells 3 to 5 stay gaps.
        cell(k)->refresh(nullptr, k);
        cell(k)->refresh(k <= static_cast<int>(m_selectedList.size()) ? m_selectedList[static_cast<size_t>(k - 1)] : nullptr, k);
    }
    setCleanEnabled(!m_selectedList.empty());
}

// List positions and cell numbers part here. Taking B out of A, B, C leaves the list as A, C while
// C stays in cell 3, so code must not take a list index for a cell number until the next full
// lay-out.
void kqEquipDecomposeWnd::removeItem(const std::shared_ptr<kqEquipDecomposePick>& pick, int cellIndex) {
    if (m_selectedList.empty() || !pick) return;
    // The search has to come before the cell is emptied: the pick is a reference to the cell's own
    // member and turns null in that refresh.
    auto it = std::find_if(m_selectedList.begin(), m_selectedList.end(),
                           [&](const std::shared_ptr<kqEquipDecomposePick>& p) { return p && p->sameThing(*pick); });
    if (it != m_selectedList.end()) m_selectedList.erase(it);
    if (kqEquipDecomposeItem* c = cell(cellIndex)) c->refresh(nullptr, cellIndex);
    if (m_selectedList.empty()) setCleanEnabled(false);
}

void kqEquipDecomposeWnd::openPicker(int cellIndex) {
    engine::RefPtr<kqEquipDecomposeWnd> hold(this);
    onWndStack([this, cellIndex](kqWndStack& stack) {
        kqBaseWnd* picker = kqWnd::showEquipDecomposeSelect(stack, m_selectedList, cellIndex);
        // If no picker opened, the window must stay visible, as nothing would bring it back.
        if (!picker) return;
        setVisibleWithBackGround(false);
        picker->setPrevWnd(this);
    });
}

void kqEquipDecomposeWnd::btnAutoAddMatCallback() {
    if (m_selectedList.size() >= kCells) {
        showToast(kStrEquipCellsFull);
        return;
    }
    const std::vector<Json> candidates =
        g_Self && g_Self->kBagHandler ? g_Self->kBagHandler->getEquipDecomposeList() : std::vector<Json>{};
    if (candidates.empty()) {
        showToast(kStrNoEquipCandidate);
        return;
    }
    // Candidates are tried in bag order and the list is laid out once at the end, which also
    // closes gaps. With 3 cells taken and 4 candidates, the first of them already held, the second
    // and third go in and the fourth finds the list full.
    for (const Json& c : candidates) autoAddEquip(c);
    refreshCanExchangeItemList(m_selectedList);
}

// Adds to the list without drawing, so the caller must lay the cells out afterwards. A piece
// already held, or a full list, leaves the list unchanged.
void kqEquipDecomposeWnd::autoAddEquip(const Json& bagRecord) {
    auto pick = std::make_shared<kqEquipDecomposePick>();
    pick->equip = bagRecord;
    pick->isFrag = false;
    pick->count = 1;
    const bool held = std::any_of(m_selectedList.begin(), m_selectedList.end(),
                                  [&](const std::shared_ptr<kqEquipDecomposePick>& p) { return p && p->sameThing(*pick); });
    if (held || m_selectedList.size() >= kCells) return;
    m_selectedList.push_back(std::move(pick));
}

// The list is not cleared here: if the preview is dismissed or no success comes back, the picks
// remain in their cells.
void kqEquipDecomposeWnd::btnDecomposeCallback() {
    if (m_selectedList.empty()) {
        showToast(kStrNoEquipChosen);
        return;
    }
    const kqEquipDecomposeReturn back = equipDecomposeReturn(m_selectedList);
    std::vector<kqAwardGetEntry> awards;
    if (back.equipMoney > 0) awards.push_back({EAwardType_EquipMoney, -1, {back.equipMoney}});
    if (back.gold > 0) awards.push_back({EAwardType_Gold, -1, {back.gold}});
    // The list as it stands now goes out, whatever changes before the preview confirms.
    kqEquipDecomposePickList picks = m_selectedList;
    // With no gain to preview there is nothing to confirm, so the request goes straight out.
    if (awards.empty()) {
        sendDecompose(picks);
        return;
    }
    // Capturing by reference relies on this callback running before the method returns. The
    // confirm callback runs later and therefore carries its own copy of the picks.
    onWndStack([&](kqWndStack& stack) {
        kqWnd::showDecomposeAward(stack, awards, [picks] { sendDecompose(picks); }, E_DecomposeType::E_EQUIP);
    });
}

void kqEquipDecomposeWnd::playerEffect() {
    const int n = static_cast<int>(m_selectedList.size());
    // Emptying the list before the flight makes a further press on decompose report that nothing
    // is chosen instead of sending the same picks again. The cells keep their picks, which the
    // code below goes by.
    m_selectedList.clear();
    int cellsHeld = 0;
    for (int k = 1; k <= kCells; ++k) cellsHeld += cell(k) && cell(k)->pick() && cell(k)->node();
    // The cell of the n-th pick carries the effect; an answer to a list emptied meanwhile has
    // nothing to fly, and the gains still show.
    const int carrier = n >= 1 && n <= cellsHeld ? n : cellsHeld;
    if (carrier == 0) {
        decomposeSuccess();
        return;
    }
    int filled = 0;
    for (int k = 1; k <= kCells; ++k) {
        kqEquipDecomposeItem* c = cell(k);
        if (!c || !c->pick() || !c->node()) continue;
        ++filled;
        engine::Node* node = c->node();
        // Stops a pop-in or an earlier flight that would otherwise pull at the node together with
        // the new move.
        node->stopAllActions();
        std::vector<engine::ActionPtr> steps = {engine::EaseIn::create(
            engine::Spawn::create({engine::MoveTo::create(kFlightTime, kEquipFlightPoint), engine::ScaleTo::create(kFlightTime, 0.0f)}),
            0.9f)};
        // One cell alone gets the follow-up step, so the effect, the sound and decomposeSuccess
        // run once and not once per cell.
        if (filled == carrier)
            steps.push_back(engine::CallFunc::create([this] {
                engine::RefPtr<kqEquipDecomposeWnd> hold(this);
                if (m_effect) {
                    m_effect.root->setVisible(true);
                    if (m_effect.animMgr) m_effect.animMgr->runAnimationsForSequenceNamed("Default Timeline");
                }
                if (g_Audio) g_Audio->playSound(AudioDefine::UI_HERO_DECOMPOSE_SUCCESS);
                // The gains follow 0.8 s after the flight, which itself takes 0.8 s, so about 1.6
                // s after the answer.
                m_timer->runAction(engine::Sequence::create({engine::DelayTime::create(kEffectTime), engine::CallFunc::create([this] {
                                                                 engine::RefPtr<kqEquipDecomposeWnd> keep(this);
                                                                 decomposeSuccess();
                                                             })})
                                       .get());
            }));
        node->runAction(engine::Sequence::create(steps).get());
    }
}

// The gains are shown only if the bag handler reports the answer as received; the cells are reset
// in either case.
void kqEquipDecomposeWnd::decomposeSuccess() {
    if (g_Self && g_Self->kBagHandler && g_Self->kBagHandler->equipDecomposeAnswered()) g_Self->endShowAwardGetList();
    refreshCanExchangeItemList({});
    for (int k = 1; k <= kCells; ++k) {
        engine::Node* node = cell(k) ? cell(k)->node() : nullptr;
        if (!node) continue;
        node->stopAllActions();
        // The flight left the node at scale 0 on the common point. Without this a later pick would
        // be invisible.
        node->setScale(1);
        node->setPosition(cellPos(k));
    }
}

void kqEquipDecomposeWnd::btnRuleCallback() {
    onWndStack([](kqWndStack& stack) { kqWnd::showRuleWnd(stack, RuleType_EquipDecompose); });
}

void kqEquipDecomposeWnd::btnShopCallback() {
    engine::RefPtr<kqEquipDecomposeWnd> hold(this);
    onWndStack([this](kqWndStack& stack) {
        // The opener's result is not used, so the shop is recognised by the window list having
        // grown. The size must be taken before the call.
        const size_t before = stack.watchWndList().size();
        kqWnd::showShop(stack, EShopType::EShopType_Mystery);
        const std::vector<kqBaseWnd*>& shown = stack.watchWndList();
        kqBaseWnd* shop = shown.size() > before ? shown.back() : nullptr;
        // If no new window came up, this one stays visible.
        if (!shop || shop == this) return;
        setVisibleWithBackGround(false);
        shop->setPrevWnd(this);
    });
}
