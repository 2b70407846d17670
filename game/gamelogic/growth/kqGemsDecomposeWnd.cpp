/*
 * Lets the player fill three places with gems, previews what they make and sends the compose
 * request. The selection in m_selectedList is the shared state: the picker and the auto button
 * fill it through refreshCanExchangeItemList, which empties each place before filling it, while a
 * tap on a filled place takes one gem out through removeItem. Once the third place has popped in,
 * it triggers showAwardItem, which shows either the one fixed result of three equal gems or a
 * cycling icon for a mix. The request itself changes nothing on screen. The success event starts
 * the flight in playerEffect, and decomposeSuccess then empties the places and puts their nodes
 * back.
 */
#include "game/gamelogic/growth/kqGemsDecomposeWnd.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/Label.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqPalette.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/bag/kqBagHandler.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/hero/kqNetMsgGem.hpp"
#include "game/gamecore/item/kqItemData.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameText.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqGameText.hpp"
#include "game/gamecore/kqModelTables.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/growth/kqGemsDecomposeSelectWnd.hpp"
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"
#include "game/gamelogic/widgets/rule/kqRuleWnds.hpp"
#include "game/gamelogic/widgets/tip/kqEquipForgeDetail_Gem_Item.hpp"
#include "game/gamelogic/widgets/tip/kqTipCommonWnd.hpp"
#include "game/gamelogic/widgets/tip/kqTipWnds.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqDecomposeOpeners.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using namespace kqNodeKit;
using Json = nlohmann::ordered_json;

namespace {

constexpr int kGemsToCompose = 3, kTopComposeLevel = 5;
constexpr int kStrThreeChosen = 500144, kStrNoGems = 500145, kStrCannotComplete = 500146, kStrNoLevel = 500147,
              kStrTooFew = 500148;
constexpr const char* kComposePressed = "image/decompose/btn_start1.png";
// Where the places fly to, in the material layer.
constexpr engine::Vec2 kGemFlightPoint{0, 15};

// The level of a gem is the subClass of its item record. An unknown template or a record without
// that field counts as level 0, which the automatic fill, trying levels from 1 up, does not reach.
int gemLevel(int templateId) {
    const rvItemRecord* r = kqModelTables::item(templateId);
    return r ? static_cast<int>(r->subClass.value_or(0)) : 0;
}
int gemTemplate(const Json& gem) { return kqRecord::intNumber(gem, "TemplateId"); }

// The pointer leads into the loaded table and is null when the table or its json is absent, so
// callers test it before reading rows.
const Json* gemComposeConfig() {
    const kqGemComposeCfg* cfg = kqTables::find<kqGemComposeCfg>();
    return cfg && cfg->json ? &*cfg->json : nullptr;
}

// The next level's candidates of a mix of lines of `level`, in list order.
std::vector<int> randomCandidates(int level) {
    std::vector<int> out;
    const Json* cfg = gemComposeConfig();
    if (!cfg) return out;
    kqRecord::forEach(kqRecord::at(*cfg, "randCompose"), [&](const Json& row) {
        // Rows of the same level add up: the scan does not stop at the first match, and a template
        // listed twice is kept twice and so shown twice in each round of the preview.
        if (kqRecord::intNumber(row, "level") != level) return;
        kqRecord::forEach(kqRecord::at(row, "randConfig"), [&](const Json& c) { out.push_back(kqRecord::intNumber(c, "templateId")); });
    });
    return out;
}

// What three gems of one template make: the last configured row of that source; -1 without.
int appointedGem(int templateId) {
    int dst = -1;
    if (const Json* cfg = gemComposeConfig())
        kqRecord::forEach(kqRecord::at(*cfg, "appointCompose"), [&](const Json& row) {
            if (kqRecord::intNumber(row, "srcTemplateId") == templateId) dst = kqRecord::intNumber(row, "dstTemplateId");
        });
    return dst;
}

}  // namespace

// ---- a slot ------------------------------------------------------------------------------------

std::unique_ptr<kqGemsDecomposeSlot> kqGemsDecomposeSlot::create(int index, std::function<void()> onTap) {
    auto slot = std::make_unique<kqGemsDecomposeSlot>();
    slot->m_index = index;
    // The callback keeps a plain pointer to the slot. That holds because the slot lives on the
    // heap, so moving the unique_ptr does not move it, and because the slot owns the base that is
    // given the callback.
    kqGemsDecomposeSlot* self = slot.get();
    slot->m_base = std::make_unique<kqDecomposeSlot>(std::move(onTap), [self](engine::Vec2 at) { self->onShowTips(at); });
    if (engine::Sprite* icon = slot->m_base->icon()) icon->setMaskTexture(MASK_NOMRML_TEX);
    setShown(slot->m_base->levelLabel(), false);
    setShown(slot->m_base->countLabel(), false);
    return slot;
}

// Keeps a copy of the gem for the tip, then draws frame, icon and shape mark from its item record.
// Without a gem or a record the pictures stay as they were, so hiding an empty slot is left to the
// place that owns it.
void kqGemsDecomposeSlot::refresh(const Json* gem) {
    m_equip = gem ? *gem : Json();
    const rvItemRecord* r = gem ? kqModelTables::item(gemTemplate(*gem)) : nullptr;
    if (!r) return;
    const int shape = static_cast<int>(r->gemShape.value_or(0)), quality = static_cast<int>(r->quality.value_or(0));
    // The frame file name is the shape's prefix followed by the quality: quality 3 gives the
    // prefix plus "3.png". The same picture serves all three button states, so a press does not
    // change the frame.
    const std::string frameTex = "image/icon/gemstone/frame/" + std::string(kqEquipForgeDetail_Gem_Item::framePrefix(shape)) +
                                 std::to_string(quality) + ".png";
    ui::setButtonPic(frame(), frameTex, frameTex, frameTex);
    if (engine::Sprite* icon = m_base->icon()) {
        if (!r->getIconPath().empty()) icon->setTexture(r->getIconPath());
        const char* mark = kqEquipForgeDetail_Gem_Item::markImage(shape);
        // The mark is used as the icon's mask and so cuts the icon to the gem's shape. A shape
        // with an empty mark name keeps the mask set earlier.
        if (*mark) icon->setMaskTexture(engine::Director::getInstance()->getTextureCache()->addImage(mark).get());
    }
}

void kqGemsDecomposeSlot::onShowTips(engine::Vec2 at) {
    if (m_equip.is_null()) return;
    const int tid = gemTemplate(m_equip);
    // The lambda captures this copy by reference, so it has to run before onShowTips returns. The
    // copy is shown when the bag has no entry for the template; otherwise the bag's own entry is
    // used.
    const Json fallback = m_equip;
    onWndStack([tid, at, &fallback](kqWndStack& stack) {
        const Json* entry = g_Self && g_Self->kBagHandler ? g_Self->kBagHandler->getItemDataByTemplateId(tid) : nullptr;
        kqWnd::showEquipCommonTip(stack, entry ? entry : &fallback);
        if (auto* tip = stack.getWnd<kqTipCommonWnd>(kqWnd::CommomTip)) tip->refreshPos(at);
    });
}

// ---- a place -----------------------------------------------------------------------------------

std::unique_ptr<kqGemsDecomposeItem> kqGemsDecomposeItem::create(engine::Node* node, int index, kqGemsDecomposeWnd* owner) {
    auto item = std::make_unique<kqGemsDecomposeItem>();
    item->m_index = index;
    item->m_owner = owner;
    item->m_ccNode = node;
    item->m_bg = node ? node->getChildByTag(kqGemsDecomposeWnd::kTagPlaceBg) : nullptr;
    item->m_btnPlus = child<engine::ControlButton>(node, kqGemsDecomposeWnd::kTagPlacePlus);
    kqGemsDecomposeItem* self = item.get();
    item->m_slot = kqGemsDecomposeSlot::create(index, [self] {
        if (self->m_owner && self->holds()) {
            // removeItem refreshes this very place and so overwrites m_data. The copy keeps the
            // gem passed to it intact for the whole call.
            const Json gem = self->m_data;
            self->m_owner->removeItem(gem, self->m_index);
        }
    });
    placeDecomposeSlot(node, kqGemsDecomposeWnd::kTagPlaceSlot, item->m_slot->node());
    onClick(item->m_btnPlus, [self] { self->btnMatCallback(); });
    item->refresh(nullptr, 1);
    return item;
}

// Fills or empties one place. A gem put into an empty place pops in, and showItem draws it as part
// of that; a gem put into a place that already holds one only replaces the data, with no new
// picture. To change what is shown, refresh with null first, as refreshCanExchangeItemList does.
// The order is raised to at least 1.
void kqGemsDecomposeItem::refresh(const Json* gem, int order) {
    order = std::max(order, 1);
    engine::Node* slotNode = m_slot ? m_slot->node() : nullptr;
    // holds() must be asked before m_data is overwritten below, since it tells whether the place
    // was filled until now.
    if (gem && !holds()) {
        std::function<void()> preview;
        if (order == kGemsToCompose)
            preview = [this] {
                // The count is checked again when the pop-in ends, because a gem may have been
                // taken out meanwhile; the preview then stays away.
                if (m_owner && m_owner->getselectedListCount() == kGemsToCompose) m_owner->showAwardItem();
            };
        popInDecomposeSlot(slotNode, order, [this] { showItem(); }, std::move(preview));
    }
    if (!gem) pulseDecomposeAdd(m_btnPlus);
    m_data = gem ? *gem : Json();
    // Only the empty look is set here. For a gem the switch from plus button to slot waits for
    // showItem, so the plus stays visible until the pop-in calls it.
    if (!gem) {
        setShown(m_btnPlus, true);
        setShown(m_bg, true);
        setShown(slotNode, false);
    }
}

void kqGemsDecomposeItem::showItem() {
    setShown(m_ccNode, true);
    // The place may have been emptied between the start of the pop-in and this call; the slot then
    // stays hidden.
    if (!holds()) return;
    setShown(m_btnPlus, false);
    setShown(m_bg, false);
    setShown(m_slot->node(), true);
    m_slot->refresh(&m_data);
}

void kqGemsDecomposeItem::btnMatCallback() {
    if (m_owner) m_owner->openPicker(m_index);
}

// ---- the window --------------------------------------------------------------------------------

engine::RefPtr<kqGemsDecomposeWnd> kqGemsDecomposeWnd::create() {
    auto wnd = engine::make<kqGemsDecomposeWnd>();
    wnd->initBase();
    // init fails when the layout or its main node is missing, and the caller gets nullptr rather
    // than a half-built window.
    if (!wnd->init()) return nullptr;
    return wnd;
}

// Also covers a window that is released without doDestroy: the registered callback holds a plain
// this and must not outlive it.
kqGemsDecomposeWnd::~kqGemsDecomposeWnd() { kqGameEventMgr::unregisterAllEvents(this); }

bool kqGemsDecomposeWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    engine::Node* main = root->getChildByTag(kTagMain);
    if (!main) return false;
    m_awardNode = main->getChildByTag(kTagAward);
    m_awardFrame = child<engine::ControlButton>(m_awardNode, kTagAwardFrame);
    m_awardIcon = child<engine::Sprite>(m_awardNode, kTagAwardIcon);
    if (m_awardIcon) m_awardIcon->setMaskTexture(MASK_NOMRML_TEX);
    setShown(m_awardNode, false);
    m_materialLayer = main->getChildByTag(kTagMaterials);
    for (int k = 0; k < kPlaces; ++k) {
        // The places have consecutive tags from kTagPlace1, while their indices count from 1: k =
        // 0 is tag kTagPlace1 and place 1.
        engine::Node* node = m_materialLayer ? m_materialLayer->getChildByTag(kTagPlace1 + k) : nullptr;
        // The home positions are taken before anything moves. The flight drags the nodes to one
        // point, and decomposeSuccess needs these values to put them back.
        if (node) m_materialNodePos[k] = node->getPosition();
        // An item is created even when its node is missing, so loops over the places can call each
        // item without a null test and need to check only the node.
        m_materialNode[k] = kqGemsDecomposeItem::create(node, k + 1, this);
    }
    m_btnClean = child<engine::ControlButton>(main, kTagClean);
    m_btnCompose = child<engine::ControlButton>(main, kTagCompose);
    m_btnAuto = child<engine::ControlButton>(main, kTagAuto);
    m_desc = child<engine::Label>(main, kTagDesc);
    if (m_btnCompose) kqUtil::setHighlightSprite(m_btnCompose, kComposePressed);
    if (m_btnAuto) ui::setButtonStroke(m_btnAuto, FONT_COLOR_WHITE, 24, BTN_GREEN_STOKE_COLOR);
    if (m_btnClean) ui::setButtonStroke(m_btnClean, FONT_COLOR_WHITE, 24, BTN_YELLOW_STOKE_COLOR);
    if (m_desc) ui::setTTFStroke(m_desc);
    onClick(child<engine::ControlButton>(main, kTagRule), [this] { btnRuleCallback(); });
    onClick(m_btnAuto, [this] { btnAutoAddMatCallback(); });
    onClick(m_btnCompose, [this] { btnDecomposeCallback(); });
    onClick(m_btnClean, [this] { cleanGems(); });
    if (m_awardFrame) {
        // Pressing the award frame opens the tip and releasing it closes the tip, hence two
        // handlers instead of one click.
        m_awardFrame->addHandler(engine::eventMask(engine::ControlEvent::TouchDown),
                                 [this](engine::Control*, engine::ControlEvent) { onawardTouchDown(); });
        m_awardFrame->addHandler(engine::eventMask(engine::ControlEvent::TouchEnd),
                                 [this](engine::Control*, engine::ControlEvent) { onawardTouchEnd(); });
    }
    m_effect = createUIEffect(kEffect);
    // The effect stays hidden until playerEffect has finished the flight. It hangs on its own node
    // in the material layer, or directly on the window when the layout has none.
    if (m_effect) {
        m_effect.root->setVisible(false);
        if (engine::Node* place = m_materialLayer ? m_materialLayer->getChildByTag(kTagEffect) : nullptr)
            place->addChild(m_effect.root.get());
        else
            addChild(m_effect.root.get(), 4);
    }
    m_moneyPanel = createMoneyPanel({EResIconType::Gold, EResIconType::Diamond}, [this] {
        // Keeps the window alive until the callback has returned, even if hide() gives up the last
        // other reference.
        engine::RefPtr<kqGemsDecomposeWnd> hold(this);
        hide();
    });
    if (m_moneyPanel && m_moneyPanel->node()) addChild(m_moneyPanel->node().get(), 5);
    // Two empty nodes that only carry actions. The end-of-effect delay and the icon cycle run
    // here, so stopping the actions of the places or of the award node does not cancel them. As
    // children of the window they go with it, which the plain this in their callbacks relies on.
    for (engine::Node** n : {&m_timer, &m_cycler}) {
        auto node = engine::make<engine::Node>();
        addChild(node.get());
        *n = node.get();
    }
    useBackground();
    setShowCallback([this] { doShow(); });
    if (g_GameEventMgr) g_GameEventMgr->registerEvent(this, [this] { playerEffect(); }, kqGameEvent::Event_GemsDecomposeSuccess);
    return true;
}

void kqGemsDecomposeWnd::doDestroy() {
    if (m_moneyPanel) {
        m_moneyPanel->free();
        if (m_moneyPanel->node()) m_moneyPanel->node()->removeFromParent();
        m_moneyPanel = nullptr;
    }
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_GemsDecomposeSuccess);
}

void kqGemsDecomposeWnd::doShow() { refreshCanExchangeItemList({}); }

void kqGemsDecomposeWnd::setCleanEnabled(bool on) {
    if (!m_btnClean) return;
    m_btnClean->setEnabled(on);
    setGray(m_btnClean, !on);
}

void kqGemsDecomposeWnd::stopAwardCycle() {
    if (m_cycler) m_cycler->stopAllActions();
}

// The template is recorded even when it has no record or no icon path; the picture shown before
// then stays.
void kqGemsDecomposeWnd::showIcon(int templateId) {
    m_iconTemplate = templateId;
    const rvItemRecord* r = kqModelTables::item(templateId);
    if (m_awardIcon && r && !r->getIconPath().empty()) m_awardIcon->setTexture(r->getIconPath());
}

// Replaces the whole selection and redraws the places from it, packed from place 1. It may be
// called with m_selectedList itself. With fewer than three gems the award is hidden and its cycle
// stopped; with three, the preview follows later from the pop-in of place 3.
void kqGemsDecomposeWnd::refreshCanExchangeItemList(const kqGemList& list) {
    m_selectedList = list;
    if (m_selectedList.size() > kPlaces) m_selectedList.resize(kPlaces);
    for (int k = 1; k <= kPlaces; ++k) {
        // Emptying first makes the place count as unfilled, so the next call pops the gem in
        // again, even one that was already there. Without it place 3 would not start the preview
        // anew after a change elsewhere.
        place(k)->refresh(nullptr, k);
        // Places count from 1 and the list from 0. With two gems, place 2 takes entry 1 and place
        // 3 gets null and stays empty.
        place(k)->refresh(k <= static_cast<int>(m_selectedList.size()) ? &m_selectedList[static_cast<size_t>(k - 1)] : nullptr, k);
    }
    setCleanEnabled(!m_selectedList.empty());
    if (m_selectedList.size() < kGemsToCompose) {
        setText(m_desc, getStringTable(kStrEmpty));
        setShown(m_awardNode, false);
        stopAwardCycle();
    }
}

// Takes out one gem of this template and empties only the tapped place; the others keep what they
// show. From A, B, C, a tap on place 1 leaves the list B, C while places 2 and 3 still show them;
// the next full refresh packs them into places 1 and 2.
void kqGemsDecomposeWnd::removeItem(const Json& gem, int placeIndex) {
    if (m_selectedList.empty() || gem.is_null()) return;
    const int tid = gemTemplate(gem);
    // Equal gems are interchangeable, so the first entry of the template goes, whichever of its
    // places was tapped. Only one entry is erased, so duplicates stay.
    auto it = std::find_if(m_selectedList.begin(), m_selectedList.end(), [&](const Json& g) { return gemTemplate(g) == tid; });
    if (it != m_selectedList.end()) m_selectedList.erase(it);
    setShown(m_awardNode, false);
    stopAwardCycle();
    setText(m_desc, getStringTable(kStrEmpty));
    setCleanEnabled(!m_selectedList.empty());
    if (kqGemsDecomposeItem* p = place(placeIndex)) p->refresh(nullptr, placeIndex);
}

void kqGemsDecomposeWnd::openPicker(int placeIndex) {
    engine::RefPtr<kqGemsDecomposeWnd> hold(this);
    onWndStack([this, placeIndex](kqWndStack& stack) {
        kqBaseWnd* picker = kqWnd::showGemsDecomposeSelect(stack, m_selectedList, placeIndex);
        // The window is hidden only once the picker exists; if opening fails, it stays on screen.
        if (!picker) return;
        setVisibleWithBackGround(false);
        picker->setPrevWnd(this);
    });
}

// Each entry of the list stands for one gem, whatever its Count says, since that field is the size
// of the bag stack it was copied from.
int kqGemsDecomposeWnd::getSelgemsCountByTemplateId(int templateId) const {
    return static_cast<int>(std::count_if(m_selectedList.begin(), m_selectedList.end(),
                                          [&](const Json& g) { return gemTemplate(g) == templateId; }));
}

bool kqGemsDecomposeWnd::isSameGems() const {
    if (m_selectedList.empty()) return false;
    const int first = gemTemplate(m_selectedList.front());
    return std::all_of(m_selectedList.begin(), m_selectedList.end(), [&](const Json& g) { return gemTemplate(g) == first; });
}

// Needs three gems. Equal ones have a fixed result that can be named and touched for a tip;
// different ones show the next level's frame and cycle through the possible results. The level is
// read from the first gem alone, so the selection must hold gems of one level.
void kqGemsDecomposeWnd::showAwardItem() {
    if (m_selectedList.size() < kGemsToCompose) return;
    const int level = gemLevel(gemTemplate(m_selectedList.front()));
    stopAwardCycle();
    // Reset first, so that a mix, or a gem without a configured result, leaves -1 and a touch on
    // the award opens no tip.
    m_awardId = -1;
    if (!isSameGems()) {
        // A mix of level 2 gems is announced as level 3 and gets the frame for 3.
        setText(m_desc, getStringTable(kStrResult) + kqUtil::getNumberBig(level + 1) + getStringTable(kStrRandom));
        const std::string frame = kqColor::getEquipFrameTex(level + 1);
        ui::setButtonPic(m_awardFrame, frame, frame, frame);
        if (m_awardFrame) m_awardFrame->setEnabled(false);
        const std::vector<int> candidates = randomCandidates(level);
        if (!candidates.empty()) {
            // The index is shared because the callback has to remember it from one repeat to the
            // next. The first icon is shown at once, then with three candidates the order is 1, 2,
            // 0, 1 and so on. The check for an empty list also keeps the modulo from dividing by
            // zero.
            auto next = std::make_shared<size_t>(0);
            showIcon(candidates.front());
            m_cycler->runAction(engine::RepeatForever::create(engine::Sequence::create(
                                                                  {engine::DelayTime::create(kCycleTime),
                                                                   engine::CallFunc::create([this, candidates, next] {
                                                                       *next = (*next + 1) % candidates.size();
                                                                       showIcon(candidates[*next]);
                                                                   })}))
                                    .get());
        }
    } else {
        const int dst = appointedGem(gemTemplate(m_selectedList.front()));
        if (const rvItemRecord* r = kqModelTables::item(dst)) {
            setText(m_desc, getStringTable(kStrResult) + r->name);
            const std::string frame = kqColor::getEquipFrameTex(static_cast<int>(r->quality.value_or(0)));
            ui::setButtonPic(m_awardFrame, frame, frame, frame);
            showIcon(dst);
            m_awardId = dst;
        }
        if (m_awardFrame) m_awardFrame->setEnabled(true);
    }
    if (!m_awardNode) return;
    m_awardNode->setVisible(true);
    // A pop still running from an earlier preview is stopped first, so two scalings do not fight;
    // the new one ends at scale 1 in any case.
    m_awardNode->stopAllActions();
    m_awardNode->runAction(engine::Sequence::create({engine::ScaleTo::create(0.01f, 2.0f), engine::ScaleTo::create(0.05f, 1.0f)}).get());
}

void kqGemsDecomposeWnd::onawardTouchDown() {
    if (m_awardId < 0 || !m_awardFrame) return;
    const engine::Vec2 at = m_awardFrame->getTouchLocation();
    const int id = m_awardId;
    onWndStack([id, at](kqWndStack& stack) {
        kqWnd::showAwardTypeCommonTip(stack, EAwardType_Item, id);
        if (auto* tip = stack.getWnd<kqTipCommonWnd>(kqWnd::CommomTip)) tip->refreshPos(at);
    });
}

void kqGemsDecomposeWnd::onawardTouchEnd() {
    if (auto* tip = kqWndStack::runningWnd<kqTipCommonWnd>(kqWnd::CommomTip)) tip->hideTips();
}

// Fills the selection up to three with one template, if a single bag entry holds at least three of
// it. Gems already chosen need no subtraction: the list ends at three entries, so it cannot use
// more than three of the template. With A chosen and a stack of 3, the result is A, A, A.
bool kqGemsDecomposeWnd::addGemsByTemplateId(const kqGemList& gems, int templateId) {
    for (const Json& g : gems) {
        if (gemTemplate(g) != templateId || kqRecord::number(g, "Count") < kGemsToCompose) continue;
        while (m_selectedList.size() < kGemsToCompose) m_selectedList.push_back(g);
        return true;
    }
    return false;
}

// Adds gems of one level in bag order until three are chosen. On false, the gems it managed to add
// are still in m_selectedList, and the caller has to undo them.
bool kqGemsDecomposeWnd::addGemsBysubClass(const kqGemList& gems, int level) {
    for (const Json& g : gems) {
        if (m_selectedList.size() >= kGemsToCompose) return true;
        const int tid = gemTemplate(g);
        if (gemLevel(tid) != level) continue;
        // What is left of the stack after the gems already chosen: a stack of 2 with one chosen
        // gives 1 more. At zero or below the loop adds nothing.
        const int spare = kqUtil::wholeNumber<int>(kqRecord::number(g, "Count")) - getSelgemsCountByTemplateId(tid);
        for (int i = 0; i < spare; ++i) {
            m_selectedList.push_back(g);
            if (m_selectedList.size() >= kGemsToCompose) return true;
        }
    }
    return false;
}

void kqGemsDecomposeWnd::btnAutoAddMatCallback() {
    if (m_selectedList.size() >= kGemsToCompose) {
        showToast(kStrThreeChosen);
        return;
    }
    const kqGemList gems = g_Self && g_Self->kBagHandler ? g_Self->kBagHandler->getComposeGems() : kqGemList{};
    if (gems.empty()) {
        showToast(kStrNoGems);
        return;
    }
    // The fill functions work directly on m_selectedList and may stop halfway, so the selection is
    // saved to be put back when they fail.
    const kqGemList kept = m_selectedList;
    if (!m_selectedList.empty()) {
        const int first = gemTemplate(m_selectedList.front());
        // The first gem's own template is tried before other gems of its level, since three equal
        // gems give a known result. The selection is completed, not replaced: gems chosen earlier
        // stay in front.
        if (addGemsByTemplateId(gems, first) || addGemsBysubClass(gems, gemLevel(first))) {
            refreshCanExchangeItemList(m_selectedList);
            return;
        }
        m_selectedList = kept;
        showToast(kStrCannotComplete);
        return;
    }
    // Goes from the lowest level up, so cheaper gems are used first. Clearing after a failed level
    // keeps levels from mixing: with two gems of level 1 and three of level 2, the first pass adds
    // two and drops them, and the second fills all three places.
    for (int level = 1; level <= kTopComposeLevel; ++level) {
        if (addGemsBysubClass(gems, level)) break;
        m_selectedList.clear();
    }
    // After the loop the list holds either three gems or none, because each failed level was
    // cleared.
    if (m_selectedList.size() == kGemsToCompose) {
        refreshCanExchangeItemList(m_selectedList);
        return;
    }
    m_selectedList = kept;
    showToast(kStrNoLevel);
}

void kqGemsDecomposeWnd::btnDecomposeCallback() {
    if (m_selectedList.size() < kGemsToCompose) {
        showToast(kStrTooFew);
        return;
    }
    // One id per chosen gem, so three equal gems send the same id three times. The selection stays
    // as it is until the success event arrives.
    std::vector<int> ids;
    for (const Json& g : m_selectedList) ids.push_back(gemTemplate(g));
    kqNetMsgGem::GemCompose_Req(ids);
}

// Plays the success: the filled places shrink and fly together, then the effect and sound run, and
// after kEffectTime decomposeSuccess resets the window. The places keep their gems throughout, so
// there is something to fly.
void kqGemsDecomposeWnd::playerEffect() {
    std::vector<engine::Node*> held;
    for (int k = 1; k <= kPlaces; ++k)
        if (place(k)->holds() && place(k)->node()) held.push_back(place(k)->node());
    if (held.empty()) {
        // Nothing to fly: the gains still show.
        m_selectedList.clear();
        decomposeSuccess();
        return;
    }
    // Builds a new action on each call, since a running action belongs to one node and cannot be
    // shared between places.
    auto flight = [] {
        return engine::EaseIn::create(
            engine::Spawn::create({engine::MoveTo::create(kFlightTime, kGemFlightPoint), engine::ScaleTo::create(kFlightTime, 0.0f)}),
            0.9f);
    };
    // All but the last place only fly. The last one carries the follow-up, so the effect, the
    // sound and the reset happen once; i + 1 < size gives places 0 and 1 of three.
    for (size_t i = 0; i + 1 < held.size(); ++i) {
        held[i]->stopAllActions();
        held[i]->runAction(flight().get());
    }
    engine::Node* last = held.back();
    last->stopAllActions();
    last->setScale(1);
    last->runAction(engine::Sequence::create({flight(), engine::CallFunc::create([this] {
                                                  engine::RefPtr<kqGemsDecomposeWnd> hold(this);
                                                  stopAwardCycle();
                                                  m_selectedList.clear();
                                                  if (m_effect) {
                                                      m_effect.root->setVisible(true);
                                                      if (m_effect.animMgr) m_effect.animMgr->runAnimationsForSequenceNamed("Default Timeline");
                                                  }
                                                  if (g_Audio) g_Audio->playSound(AudioDefine::UI_HERO_DECOMPOSE_SUCCESS);
                                                  // The end resets the places, this one too: it runs apart from them.
                                                  m_timer->runAction(engine::Sequence::create(
                                                                         {engine::DelayTime::create(kEffectTime), engine::CallFunc::create([this] {
                                                                              engine::RefPtr<kqGemsDecomposeWnd> keep(this);
                                                                              decomposeSuccess();
                                                                          })})
                                                                         .get());
                                              })})
                        .get());
}

void kqGemsDecomposeWnd::decomposeSuccess() {
    // The award list is closed off only when the bag handler reports the compose as answered; the
    // reset below runs either way.
    if (g_Self && g_Self->kBagHandler && g_Self->kBagHandler->gemComposeAnswered()) g_Self->endShowAwardGetList();
    refreshCanExchangeItemList({});
    // The flight left the nodes at scale 0 on the common point. Without this the places would stay
    // invisible after the first composition, even though they had been emptied and refilled.
    for (int k = 1; k <= kPlaces; ++k) {
        engine::Node* node = place(k)->node();
        if (!node) continue;
        node->stopAllActions();
        node->setScale(1);
        node->setPosition(placePos(k));
    }
}

void kqGemsDecomposeWnd::cleanGems() { refreshCanExchangeItemList({}); }

void kqGemsDecomposeWnd::btnRuleCallback() {
    onWndStack([](kqWndStack& stack) { kqWnd::showRuleWnd(stack, RuleType_GemsDecompose); });
}
