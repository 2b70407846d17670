/*
 * Shows one part template for one slot and turns the player's choice into a request or another
 * window. refresh stores the slot, part and god equipment ids, and the button handlers read them
 * back, so it has to run before the buttons have anything to act on. onShowLayerCompose fills the
 * second panel and saves the counts that onCompose later tests. The compose event leads to
 * onShowLayerDetail, which runs refresh again with the stored ids. Widgets found in init are
 * treated as optional and checked before use.
 */
#include "game/gamelogic/bag/kqGodEquipStoveWnd.hpp"

#include <cmath>
#include <sstream>
#include <string>
#include <utility>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "game/gamebase/kqTextUtil.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqPalette.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/bag/kqBagHandler.hpp"
#include "game/gamecore/data/kqItemPropStr.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/hero/kqFragHandler.hpp"
#include "game/gamecore/hero/kqGodEquipHandler.hpp"
#include "game/gamecore/hero/kqNetMsgGodEquip.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqModelTables.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/bag/kqGodEquipDetailWnd.hpp"
#include "game/gamelogic/bag/kqGodEquipWnds.hpp"
#include "game/gamelogic/widgets/getway/kqGetWayWnds.hpp"
#include "game/gamelogic/wnd/kqHeroOpeners.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using namespace kqNodeKit;
using Json = nlohmann::ordered_json;

namespace {

// Where the panels stand in the 1136 x 640 design: the part alone, or the part and the
// compose panel side by side.
constexpr engine::Vec2 kStoveAlone{568, 320}, kStoveBeside{378, 320}, kStoveCompose{761, 320};

std::string stoveNumber(double v) { return kqUtil::numberText(v); }
// Null while there is no own role; the callers test for it and then show the part as not held or
// send nothing.
kqGodEquipHandler* stoveGods() { return g_Self ? g_Self->kGodEquipHandler.get() : nullptr; }
const kqFragHandler* stoveFrags() { return g_Self ? g_Self->kFragHandler.get() : nullptr; }
// A record without a quality counts as quality 1, so the frame and colour lookups get a number in
// every case.
int stoveQuality(const rvItemRecord& r) { return static_cast<int>(r.quality.value_or(1)); }
// The frame image is replaced on each call, but a record without an icon path leaves the icon's
// earlier texture in place.
void setFramed(engine::Sprite* frame, engine::Sprite* icon, const std::string& frameImage, const rvItemRecord& r) {
    if (frame) frame->setTexture(frameImage);
    if (icon && !r.getIconPath().empty()) icon->setTexture(r.getIconPath());
}
void setColoured(engine::Label* label, const std::string& text, engine::Color3B colour) {
    if (!label) return;
    label->setString(text);
    label->setColor(colour);
}

}  // namespace

// Gives null when the layout does not load, so a caller gets no half-built window.
engine::RefPtr<kqGodEquipStoveWnd> kqGodEquipStoveWnd::create() {
    auto wnd = engine::make<kqGodEquipStoveWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqGodEquipStoveWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    m_detail = root->getChildByTag(kTagDetail);
    m_compose = root->getChildByTag(kTagCompose);
    m_frame = child<engine::Sprite>(m_detail, kTagFrame);
    m_icon = child<engine::Sprite>(m_detail, kTagIcon);
    if (m_icon) m_icon->setMaskTexture(MASK_NOMRML_TEX);
    m_lbCount = child<engine::Label>(m_detail, kTagCount);
    m_lbName = child<engine::Label>(m_detail, kTagName);
    ui::setTTFStroke(m_lbName);
    m_attrArea = m_detail ? m_detail->getChildByTag(kTagAttr) : nullptr;
    m_lbDesc = child<engine::Label>(m_detail, kTagDesc);
    setText(child<engine::Label>(m_detail, kTagUsage), getStringTable(kStrUsage));
    setText(child<engine::Label>(m_detail, kTagTitle), getStringTable(kStrTitle));
    setText(child<engine::Label>(m_compose, kTagTitle), getStringTable(kStrComposeTitle));
    m_btnEquip = child<engine::ControlButton>(m_detail, kTagEquip);
    if (m_btnEquip) kqUtil::setButtonTitle(m_btnEquip, getStringTable(kStrEquip));
    m_btnFormula = child<engine::ControlButton>(m_detail, kTagFormula);
    if (m_btnFormula) kqUtil::setButtonTitle(m_btnFormula, getStringTable(kStrFormula));
    m_btnClose = child<engine::ControlButton>(m_detail, kTagClose);
    // Wraps a method as a click handler that holds a reference to the window while the method
    // runs. A step such as hide may drop the last other reference, and without the hold the rest
    // of the method would run on a freed object. The lambda itself captures a plain pointer, so
    // the handlers do not keep the window alive.
    auto holding = [this](void (kqGodEquipStoveWnd::*step)()) {
        return [this, step] {
            engine::RefPtr<kqGodEquipStoveWnd> hold(this);
            (this->*step)();
        };
    };
    onClick(m_btnEquip, holding(&kqGodEquipStoveWnd::onEquiped));
    onClick(m_btnFormula, holding(&kqGodEquipStoveWnd::onShowLayerCompose));
    onClick(m_btnClose, holding(&kqBaseWnd::hide));
    onClick(child<engine::ControlButton>(m_compose, kTagClose), holding(&kqBaseWnd::hide));
    // Endless glow: one second up to opacity 255, then 0.7 seconds down to 20, so a cycle of 1.7
    // seconds.
    if (auto* glow = child<engine::Sprite>(m_compose, kTagGlow))
        glow->runAction(engine::RepeatForever::create(
                            engine::Sequence::create({engine::FadeTo::create(1, 255), engine::FadeTo::create(0.7f, 20)}))
                            .get());
    if (auto* icon = child<engine::Sprite>(m_compose, kTagTargetIcon)) icon->setMaskTexture(MASK_NOMRML_TEX);
    if (auto* icon = child<engine::Sprite>(m_compose, kTagResultIcon)) icon->setMaskTexture(MASK_NOMRML_TEX);
    if (auto* icon = child<engine::Sprite>(m_compose, kTagFragIcon)) icon->setMaskTexture(MASK_FRAG_TEX);
    m_lbFrags = child<engine::Label>(m_compose, kTagFrags);
    m_lbGold = child<engine::Label>(m_compose, kTagGold);
    m_lbSentence = child<engine::Label>(m_compose, kTagSentence);
    m_btnCompose = child<engine::ControlButton>(m_compose, kTagComposeBtn);
    onClick(m_btnCompose, holding(&kqGodEquipStoveWnd::onCompose));
    setShown(m_compose, false);
    useBackground();
    // The handler captures a plain pointer to the window, so this registration must not outlive
    // it; doDestroy removes it.
    if (g_GameEventMgr)
        g_GameEventMgr->registerEvent(this, [this] { onShowLayerDetail(); }, kqGameEvent::Event_GodEquipFragCompose_Ack);
    return true;
}

void kqGodEquipStoveWnd::doDestroy() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_GodEquipFragCompose_Ack);
}

// Looked up anew from the stored id; the result may be null, and the callers check it.
const rvItemRecord* kqGodEquipStoveWnd::part() const { return kqModelTables::item(m_itemTemplateId); }

// Goes back to the single-panel state and stores the ids even when the item table lacks the part.
// In that case the labels and buttons keep what they showed before.
void kqGodEquipStoveWnd::refresh(int slot, int partTemplateId, int godTemplateId) {
    setShown(m_compose, false);
    setShown(m_btnClose, true);
    m_index = slot;
    m_itemTemplateId = partTemplateId;
    m_godEquipTemplateId = godTemplateId;
    if (const rvItemRecord* r = part()) refreshDetail(*r);
}

// Reads m_itemTemplateId and m_index besides the record, so both must already belong to the same
// part.
void kqGodEquipStoveWnd::refreshDetail(const rvItemRecord& record) {
    const int quality = stoveQuality(record);
    setFramed(m_frame, m_icon, kqColor::getEquipFrameTex(quality), record);
    // Zero without a role or a bag. The compose panel shows this stored number again instead of
    // asking the bag a second time.
    m_itemCount = g_Self && g_Self->kBagHandler ? g_Self->kBagHandler->getItemCountByTemplateId(m_itemTemplateId) : 0;
    setText(m_lbCount, getStringTable(kStrOwned) + stoveNumber(m_itemCount));
    setColoured(m_lbName, record.name, kqColor::getEquipColor(quality).first);
    setText(m_lbDesc, record.description);
    refreshAttr();
    if (m_detail) m_detail->setPosition(kStoveAlone);
    const kqGodEquipHandler* g = stoveGods();
    // Exactly one of the two buttons is shown: equip when the handler finds the part for this
    // slot, formula otherwise, which includes having no handler.
    const bool held = g && g->haveGodEquipPartList(m_itemTemplateId, m_index);
    setShown(m_btnEquip, held);
    setShown(m_btnFormula, !held);
}

// Builds the text and colour of each row. The main value is rounded to a whole number, so 12.6 is
// shown as 13 after a plus sign; sub values go to the number text unrounded. An unknown part gives
// no rows.
std::vector<std::pair<std::string, engine::Color3B>> kqGodEquipStoveWnd::getAtrributeList() const {
    std::vector<std::pair<std::string, engine::Color3B>> rows;
    const rvItemRecord* r = part();
    if (!r) return rows;
    rows.emplace_back(getItemPropStr(static_cast<int>(r->mainPropType.value_or(0))) + "+" +
                          stoveNumber(std::round(r->mainPropValue.value_or(0))),
                      FONT_COLOR_GREEN);
    if (r->subPropValue)
        for (const auto& sub : *r->subPropValue)
            rows.emplace_back(getItemPropStr(static_cast<int>(sub.type.value_or(0))) + stoveNumber(sub.value.value_or(0)),
                              FONT_COLOR_WHITE);
    return rows;
}

// Rebuilds the table but reuses the line nodes. The lines are taken out first, without cleanup,
// because m_items keeps them for the next part; only then is the old view removed with cleanup, so
// that it does not take them along.
void kqGodEquipStoveWnd::refreshAttr() {
    for (auto& line : m_items)
        if (line->getParent()) line->removeFromParentAndCleanup(false);
    if (m_tableView) m_tableView->removeFromParentAndCleanup(true);
    // The view belongs to its parent and the plain pointer is stale after the removal, so it is
    // cleared before the early return below.
    m_tableView = nullptr;
    m_shownLines = 0;
    if (!m_attrArea) return;
    const auto rows = getAtrributeList();
    const engine::Size area = m_attrArea->getContentSize();
    m_helper = kqTableViewHelper::create();
    // The content is one line height per row, while the visible part has the size of the area:
    // three rows make a content of three times kHeight.
    m_tableView = m_helper->createTableView({area.width, kqAttributeLine::kHeight * static_cast<float>(rows.size())}, area, 1, this);
    m_attrArea->addChild(m_tableView);
    for (size_t i = 0; i < rows.size(); ++i) {
        // A line is made just when there are more rows than lines so far. Going from two rows to
        // four makes two more; a later part with one row reuses the first and leaves the others
        // detached. If the line layout does not load, the loop ends and m_shownLines counts the
        // rows really placed.
        if (i >= m_items.size()) {
            auto factory = kqTableViewHelper::create();
            if (!factory->loadLayoutFile("commonTextLine")) break;
            m_items.push_back(kqAttributeLine::create(factory->readLayoutNode().get()));
        }
        m_items[i]->refreshLable(rows[i].first, 0, rows[i].second);
        m_helper->addCell(m_items[i].get());
        ++m_shownLines;
    }
    m_helper->refreshTabelView();
    if (m_btnEquip) m_helper->setTouchPriority(m_btnEquip->getTouchPriority());
}

// Does nothing when the handler has no entry for the part. The body is completed before hide, so
// the item id is read from the entry while the pointer is fresh, and the request goes out after
// the window has closed.
void kqGodEquipStoveWnd::onEquiped() {
    const kqGodEquipHandler* g = stoveGods();
    const Json* entry = g ? g->getGodEquipPartData(m_itemTemplateId) : nullptr;
    if (!entry) return;
    Json body = Json::object();
    body["TemplateId"] = m_godEquipTemplateId;
    body["PartType"] = m_index;
    body["PartTid"] = m_itemTemplateId;
    body["ItemId"] = kqRecord::at(*entry, "ItemId");
    hide();
    kqNetMsgGodEquip::AddGodEquipParts_Req(body);
}

// Moves the part panel aside and fills the compose panel from the current part. The panels are
// arranged first, so they stand side by side even when the part has no record.
void kqGodEquipStoveWnd::onShowLayerCompose() {
    if (m_detail) m_detail->setPosition(kStoveBeside);
    if (m_compose) {
        m_compose->setPosition(kStoveCompose);
        m_compose->setVisible(true);
    }
    // The compose panel has a close button of its own; refresh and onShowLayerDetail bring this
    // one back.
    setShown(m_btnClose, false);
    const rvItemRecord* r = part();
    if (!r) return;
    const int quality = stoveQuality(*r);
    const engine::Color3B colour = kqColor::getEquipColor(quality).first;
    setFramed(child<engine::Sprite>(m_compose, kTagTargetFrame), child<engine::Sprite>(m_compose, kTagTargetIcon),
              kqColor::getEquipFrameTex(quality), *r);
    setColoured(child<engine::Label>(m_compose, kTagTargetName), r->name, colour);
    setColoured(child<engine::Label>(m_compose, kTagResultName), r->name, colour);
    setText(child<engine::Label>(m_compose, kTagHeld), getStringTable(kStrOwned) + stoveNumber(m_itemCount));
    const kqFragHandler* frags = stoveFrags();
    // Without the fragment handler both needs are zero.
    const auto [need, gold] = frags ? frags->getEquipComposeNeeds(m_itemTemplateId) : std::pair<double, double>{0, 0};
    setText(m_lbSentence, stoveNumber(need) + getStringTable(kStrFragsOf) + r->name + getStringTable(kStrMakeOne) + r->name);
    setText(m_lbGold, stoveNumber(gold));
    setFramed(child<engine::Sprite>(m_compose, kTagFragFrame), child<engine::Sprite>(m_compose, kTagFragIcon),
              kqColor::getEquipFragFrameTex(quality), *r);
    setFramed(child<engine::Sprite>(m_compose, kTagResultFrame), child<engine::Sprite>(m_compose, kTagResultIcon),
              kqColor::getEquipFrameTex(quality), *r);
    // With 12 held and 20 needed the label reads 12/20 in red and the button offers the ways to
    // obtain fragments; with 20 held it turns green and the button offers composing.
    const double held = frags ? frags->getEquipFragCount(m_itemTemplateId) : 0;
    setColoured(m_lbFrags, stoveNumber(held) + "/" + stoveNumber(need), held >= need ? FONT_COLOR_GREEN : FONT_COLOR_RED);
    // Kept for onCompose, so a click takes the branch that the button's title announced.
    m_hasFragNum = held;
    m_composeNeedNum = need;
    if (m_btnCompose) kqUtil::setButtonTitle(m_btnCompose, getStringTable(held >= need ? kStrCompose : kStrGetWay));
}

// Short of fragments it opens the ways to obtain the part; otherwise it opens the compose window
// with the fragment's entry, or does nothing when there is no such entry.
void kqGodEquipStoveWnd::onCompose() {
    const int tid = m_itemTemplateId;
    if (m_hasFragNum < m_composeNeedNum) {
        onWndStack([tid](kqWndStack& stack) { kqWnd::showItemGetWay(stack, tid); });
        return;
    }
    const kqFragHandler* frags = stoveFrags();
    const Json* entry = frags ? frags->getEquipFragData(tid) : nullptr;
    if (!entry) return;
    // Set after the entry is known to exist and before the compose window opens, so a click that
    // leads nowhere leaves the flag alone.
    if (kqGodEquipHandler* g = stoveGods()) g->setComposeReq(true);
    // A copy, so the window is opened with data that does not depend on the handler's storage. The
    // lambda below takes it by reference, so it must run before this method returns.
    const Json fragment = *entry;
    onWndStack([&fragment](kqWndStack& stack) { kqWnd::showFragCompose(stack, fragment); });
}

// Runs when the compose event arrives. refresh asks the bag and the handler again, which is how
// the equip button replaces the formula button once the part is there.
void kqGodEquipStoveWnd::onShowLayerDetail() {
    // refresh centres this panel only for a part with a record, so the position is set here for
    // the other case too.
    if (m_detail) m_detail->setPosition(kStoveAlone);
    setShown(m_compose, false);
    setShown(m_btnClose, true);
    refresh(m_index, m_itemTemplateId, m_godEquipTemplateId);
    // The detail window may not be open; when it is, it is held for the length of the call and
    // told that its parts changed.
    if (auto* detail = kqWndStack::runningWnd<kqGodEquipDetailWnd>(kqWnd::GodEquipDetail)) {
        engine::RefPtr<kqGodEquipDetailWnd> keep(detail);
        detail->onPartChanged();
    }
}
