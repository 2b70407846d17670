/*
 * Runs the soul exchange window, where picked hero fragments fill numbered slots and are traded
 * for souls. The picks live in m_heroDescList, while m_tempList remembers which template each slot
 * was given, because the list closes up when a pick is removed and the slots do not. Picks arrive
 * from the picker or the auto fill through heroSelectBack, which resets the slots and pops the
 * filled ones in. The exchange button opens an award preview whose callback sends the request. The
 * acknowledging event then starts playerEffect, which sweeps the slots together, plays the effect,
 * resets the slots and ends the award display.
 */
#include "game/gamelogic/growth/kqHeroDecomposeWnd.hpp"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Action.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/data/kqTypedTable.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/hero/kqFragHandler.hpp"
#include "game/gamecore/hero/kqNetMsgHero.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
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

constexpr int kStrNothingChosen = 500143, kStrNothingToFill = 500152;
constexpr const char* kExchangePressed = "image/herodecompose/btn_start1.png";
// Where the slots sweep to, in the slot layer.
constexpr engine::Vec2 kSweepPoint{-14.9f, 40.7f};

kqFragHandler* soulExchangeFrags() { return g_Self ? g_Self->kFragHandler.get() : nullptr; }

}  // namespace

// Returns null when init fails, and the half-built window is then released with the local
// reference. initBase has to come before init, which already adds children and handlers to the
// window.
engine::RefPtr<kqHeroDecomposeWnd> kqHeroDecomposeWnd::create() {
    auto wnd = engine::make<kqHeroDecomposeWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

// The event handler registered in init captures a bare this, so it must be gone before the object
// is. doDestroy drops the same registration earlier, and this covers a window that is freed
// without passing through doDestroy.
kqHeroDecomposeWnd::~kqHeroDecomposeWnd() { kqGameEventMgr::unregisterAllEvents(this); }

// Fails only without the layout root or the main panel. Other missing nodes are tolerated, since
// their pointers stay null and the later code checks for that. Arrays here are indexed from 0, but
// the callbacks and slot methods count from 1, so k = 0 wires up slot 1.
bool kqHeroDecomposeWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    engine::Node* main = root->getChildByTag(kTagMain);
    if (!main) return false;
    m_slotLayer = main->getChildByTag(kTagSlots);
    for (int k = 0; k < kSlots; ++k) {
        const int slot = k + 1;
        m_matRoot[k] = m_slotLayer ? m_slotLayer->getChildByTag(kTagSlot1 + k) : nullptr;
        // The layout position is saved before any animation moves the node. playerEffect later
        // drags the slots to kSweepPoint, and cleanupMatSlot needs this value to put them back.
        if (m_matRoot[k]) m_matRootPos[k] = m_matRoot[k]->getPosition();
        setShown(m_matRoot[k] ? m_matRoot[k]->getChildByTag(kTagLevel) : nullptr, false);
        setShown(m_matRoot[k] ? m_matRoot[k]->getChildByTag(kTagStars) : nullptr, false);
        m_heroRoot[k] = child<engine::ControlButton>(m_slotLayer, kTagAdd1 + k);
        // An endless pulse of the add button: 1 second up to opacity 255, then 0.8 seconds down to
        // 128, so one cycle takes 1.8 seconds.
        if (m_heroRoot[k])
            m_heroRoot[k]->runAction(engine::RepeatForever::create(
                engine::Sequence::create({engine::FadeTo::create(1.0f, 255), engine::FadeTo::create(0.8f, 128)})).get());
        onClick(m_heroRoot[k], [this, slot] { btnAddCallback(slot); });
        // Three handlers share the slot's frame: touch down starts the timer for the tip, a click
        // takes the pick out, and touch end cancels the timer and hides the tip. m_showTips, reset
        // only on touch down, tells a click that follows a long press from a plain one.
        if (engine::ControlButton* frame = slotButton(slot)) {
            frame->addHandler(engine::eventMask(engine::ControlEvent::TouchDown),
                              [this, slot](engine::Control*, engine::ControlEvent) { onTouchDown(slot); });
            onClick(frame, [this, slot] { btnMatCallback(slot); });
            frame->addHandler(engine::eventMask(engine::ControlEvent::TouchEnd),
                              [this, slot](engine::Control*, engine::ControlEvent) { onTouchEnd(slot); });
        }
    }
    m_btnClean = child<engine::ControlButton>(main, kTagClean);
    m_btnExchange = child<engine::ControlButton>(main, kTagExchange);
    m_btnShop = child<engine::ControlButton>(main, kTagShop);
    if (m_btnExchange) kqUtil::setHighlightSprite(m_btnExchange, kExchangePressed);
    m_btnAuto = child<engine::ControlButton>(main, kTagAuto);
    setShown(m_btnAuto, false);
    onClick(m_btnAuto, [this] { btnAutoAddMatCallback(); });
    onClick(m_btnClean, [this] { cleanAllMat(); });
    onClick(m_btnExchange, [this] { btnDecomposeCallback(); });
    onClick(child<engine::ControlButton>(main, kTagRule), [this] { btnRuleCallback(); });
    onClick(m_btnShop, [this] { btnShopCallback(); });
    // The local reference keeps this window alive until the callback returns, even if hide drops
    // the last other one.
    m_moneyPanel = createMoneyPanel({EResIconType::Gold, EResIconType::Soal, EResIconType::Diamond}, [this] {
        engine::RefPtr<kqHeroDecomposeWnd> hold(this);
        hide();
    });
    if (m_moneyPanel && m_moneyPanel->node()) addChild(m_moneyPanel->node().get(), 5);
    m_effect = createUIEffect(kEffect);
    if (m_effect) {
        m_effect.root->setVisible(false);
        if (engine::Node* place = main->getChildByTag(kTagEffect))
            place->addChild(m_effect.root.get());
        else
            addChild(m_effect.root.get(), 4);
    }
    // An empty node that carries the delay after the sweep. The slots get stopAllActions in
    // several places, which would cancel the delay if it ran on one of them. The child list owns
    // the node, so m_timer is a plain pointer.
    auto timer = engine::make<engine::Node>();
    addChild(timer.get());
    m_timer = timer.get();
    useBackground();
    setShowCallback([this] { doShow(); });
    if (g_GameEventMgr) g_GameEventMgr->registerEvent(this, [this] { playerEffect(); }, kqGameEvent::Event_HeroDecompose_Ack);
    return true;
}

// The panel is freed before its node leaves the tree, and the pointer is then cleared, so a second
// call skips this part.
void kqHeroDecomposeWnd::doDestroy() {
    if (m_moneyPanel) {
        m_moneyPanel->free();
        if (m_moneyPanel->node()) m_moneyPanel->node()->removeFromParent();
        m_moneyPanel = nullptr;
    }
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_HeroDecompose_Ack);
}

engine::ControlButton* kqHeroDecomposeWnd::slotButton(int k) const {
    return slot(k) ? child<engine::ControlButton>(slot(k), kTagFrame) : nullptr;
}
engine::Label* kqHeroDecomposeWnd::slotCount(int k) const { return slot(k) ? child<engine::Label>(slot(k), kTagCount) : nullptr; }

void kqHeroDecomposeWnd::doShow() { cleanAllMat(); }

void kqHeroDecomposeWnd::setCleanEnabled(bool on) {
    if (!m_btnClean) return;
    m_btnClean->setEnabled(on);
    setGray(m_btnClean, !on);
}

// The picker opens on a copy of the slots' picks and hands its selection back.
void kqHeroDecomposeWnd::btnAddCallback(int) {
    engine::RefPtr<kqHeroDecomposeWnd> hold(this);
    onWndStack([this](kqWndStack& stack) {
        kqBaseWnd* picker = kqWnd::showHeroDecomposeHeroSelect(stack, m_heroDescList);
        if (!picker) return;
        setVisibleWithBackGround(false);
        picker->setPrevWnd(this);
        if (auto* p = dynamic_cast<kqHeroDecomposeHeroSelectWnd*>(picker))
            p->setCallback([this](const kqDecomposePickList& list) { heroSelectBack(list); });
    });
}

// Brings a slot back to its empty look. Position and scale are part of this because the sweep
// leaves the node at kSweepPoint with scale 0, and an interrupted pop can leave it slightly
// enlarged. Whether the slot or its add button shows is left to the caller.
void kqHeroDecomposeWnd::cleanupMatSlot(int k) {
    engine::Node* node = slot(k);
    if (!node) return;
    node->setPosition(slotPos(k));
    node->setScale(1);
    ui::setButtonPic(slotButton(k), kEmptyFrame);
    if (auto* icon = child<engine::Sprite>(node, kTagIcon)) icon->setTexture(kEmptyIcon);
    setText(child<engine::Label>(node->getChildByTag(kTagLevel), 1), "0");
    setText(slotCount(k), "");
    setShown(node->getChildByTag(kTagLevel), false);
    setShown(node->getChildByTag(kTagStars), false);
}

// A template without a hero record changes nothing, so the slot keeps the empty look that
// heroSelectBack gave it just before. A record without a quality counts as quality 0.
void kqHeroDecomposeWnd::refreshMatSlot(int k, const kqDecomposePick& pick) {
    engine::Node* node = slot(k);
    const kqHeroTable* heroes = kqTables::find<kqHeroTable>();
    const rvHeroRecord* hero = heroes ? heroes->getRecord(pick.templateId) : nullptr;
    if (!node || !hero) return;
    const int quality = static_cast<int>(hero->quality.value_or(0));
    // Only fragments reach the slots; a whole hero would take the hero frame and plain mask.
    ui::setButtonPic(slotButton(k), pick.isFrag ? kqColor::getHeroFragFrameTex(quality) : kqColor::getHeroFrameTex(quality));
    if (auto* icon = child<engine::Sprite>(node, kTagIcon)) {
        const std::string path = hero->getIconPath();
        if (!path.empty()) icon->setTexture(path);
        icon->setMaskTexture(pick.isFrag ? MASK_FRAG_TEX : MASK_NOMRML_TEX);
    }
    setText(slotCount(k), std::to_string(pick.count));
}

// Replaces the whole selection. Running actions are stopped first, otherwise the closing call of
// an earlier pop chain could show a slot after the reset. An empty list ends with all add buttons
// visible and the clean button disabled.
void kqHeroDecomposeWnd::heroSelectBack(const kqDecomposePickList& list) {
    for (int k = 1; k <= kSlots; ++k) {
        if (slot(k)) slot(k)->stopAllActions();
        cleanupMatSlot(k);
        setShown(addButton(k), true);
        setShown(slot(k), false);
        m_tempList[k - 1] = 0;
    }
    m_heroDescList = list;
    // m_tempList and the slot arrays have kSlots entries, so surplus picks are dropped before the
    // copy below indexes them.
    if (m_heroDescList.size() > kSlots) m_heroDescList.resize(kSlots);
    for (size_t k = 0; k < m_heroDescList.size(); ++k) m_tempList[k] = m_heroDescList[k]->templateId;
    if (m_heroDescList.empty()) {
        setCleanEnabled(false);
        return;
    }
    setCleanEnabled(true);
    for (size_t k = 0; k < m_heroDescList.size(); ++k) refreshMatSlot(static_cast<int>(k) + 1, *m_heroDescList[k]);
    // One slot after another: each pops in and only then the next one starts. The step under
    // way holds the chain (its closing call keeps it), never the chain itself, so a window
    // freed halfway frees the chain with its actions.
    const int count = static_cast<int>(m_heroDescList.size());
    using PopStep = std::function<void(int)>;
    auto popRef = std::make_shared<PopStep>();
    std::weak_ptr<PopStep> weakPop = popRef;
    *popRef = [this, count, weakPop](int k) {
        // Ends the chain. With three picks, slots 1, 2 and 3 take 0.2 seconds apiece, and the call
        // with k = 4 returns here after about 0.6 seconds.
        if (k > count) return;
        engine::Node* node = slot(k);
        setShown(addButton(k), false);
        // The lock succeeds while a caller still holds the chain: popRef for slot 1, the closing
        // call of the previous slot for the later ones.
        std::shared_ptr<PopStep> next = weakPop.lock();
        if (!node || !next) return;
        node->setPosition(slotPos(k));
        node->setVisible(true);
        node->runAction(engine::Sequence::create({engine::ScaleTo::create(0.1f, 1.05f), engine::ScaleTo::create(0.1f, 1.0f),
                                                  engine::CallFunc::create([next, k] { (*next)(k + 1); })})
                            .get());
    };
    (*popRef)(1);
}

// Arms the tip for a long press. kTagFrame serves here as the tag of an action, not of a child
// node, so the delay can be stopped by itself while a pop on the same node goes on. An older delay
// is stopped first, so two touches cannot leave two timers.
void kqHeroDecomposeWnd::onTouchDown(int k) {
    m_showTips = false;
    if (engine::ControlButton* b = slotButton(k)) m_lastDownTouch = b->getTouchLocation();
    engine::Node* node = slot(k);
    if (!node) return;
    node->stopActionByTag(kTagFrame);
    auto delay = engine::Sequence::create({engine::DelayTime::create(kTipDelay), engine::CallFunc::create([this, k] { onShowTips(k); })});
    delay->setTag(kTagFrame);
    node->runAction(delay.get());
}

void kqHeroDecomposeWnd::onShowTips(int k) {
    const int templateId = m_tempList[k - 1];
    // Removing or clearing picks leaves their ids in m_tempList, so the id alone does not prove
    // that the slot is filled. The template must also still be in the list.
    const bool held = std::any_of(m_heroDescList.begin(), m_heroDescList.end(),
                                  [&](const std::shared_ptr<kqDecomposePick>& p) { return p->templateId == templateId; });
    if (!templateId || !held) return;
    m_showTips = true;
    const engine::Vec2 at = m_lastDownTouch;
    onWndStack([templateId, at](kqWndStack& stack) {
        kqWnd::showAwardTypeCommonTip(stack, EAwardType_HeroFrag, templateId);
        if (auto* tip = stack.getWnd<kqTipCommonWnd>(kqWnd::CommomTip)) tip->refreshPos(at);
    });
}

void kqHeroDecomposeWnd::onTouchEnd(int k) {
    if (engine::Node* node = slot(k)) node->stopActionByTag(kTagFrame);
    if (auto* tip = kqWndStack::runningWnd<kqTipCommonWnd>(kqWnd::CommomTip)) tip->hideTips();
}

// A long press that opened the tip also ends in a click, and that click must not remove the pick.
// The template comes from m_tempList, not from the list position: with A, B, C in slots 1 to 3,
// removing A leaves the list B, C, yet slot 2 still holds B.
void kqHeroDecomposeWnd::btnMatCallback(int k) {
    if (m_showTips) return;
    setShown(slot(k), false);
    setShown(addButton(k), true);
    removeItem(m_tempList[k - 1]);
}

void kqHeroDecomposeWnd::removeItem(int templateId) {
    auto it = std::find_if(m_heroDescList.begin(), m_heroDescList.end(),
                           [&](const std::shared_ptr<kqDecomposePick>& p) { return p->templateId == templateId; });
    if (it != m_heroDescList.end()) m_heroDescList.erase(it);
    if (m_heroDescList.empty()) setCleanEnabled(false);
}

void kqHeroDecomposeWnd::btnDecomposeCallback() { fillMaterialSlots(m_heroDescList); }

// Works out the souls to preview and asks for confirmation; the request is sent from the callback
// given to the award window. The slots stay filled until the acknowledging event arrives. Each
// fragment kind adds its unit value times its count, so a kind worth 10 with count 3 adds 30.
void kqHeroDecomposeWnd::fillMaterialSlots(const kqDecomposePickList& list) {
    if (list.empty()) {
        showToast(kStrNothingChosen);
        return;
    }
    double total = 0;
    std::vector<std::pair<int, int>> fragTids;
    std::vector<int> heroTids;
    for (const auto& pick : list) {
        if (!pick->isFrag) {
            heroTids.push_back(pick->templateId);
            continue;
        }
        total += (soulExchangeFrags() ? soulExchangeFrags()->getFragExchangeSoalNum(pick->templateId) : 0) * pick->count;
        fragTids.emplace_back(pick->templateId, pick->count);
    }
    const std::vector<kqAwardGetEntry> awards = {{EAwardType_Soal, -1, {static_cast<long long>(total)}}};
    onWndStack([&](kqWndStack& stack) {
        // The id lists are captured by value because the callback can run after this method has
        // returned and its locals are gone.
        kqWnd::showDecomposeAward(stack, awards, [heroTids, fragTids] { kqNetMsgHero::HeroExchangeSoal_Req(heroTids, fragTids); },
                                  E_DecomposeType::E_HERO);
    });
}

void kqHeroDecomposeWnd::playerEffect() {
    // Emptied before the animation starts, so pressing exchange again with no new picks gives the
    // nothing-chosen message instead of a second request.
    m_heroDescList.clear();
    int moving = 0;
    // The number of sweeps is fixed before the first one starts. Slots without a pick are swept
    // and counted too, so the total does not depend on how many were filled.
    for (int k = 1; k <= kSlots; ++k) moving += slot(k) != nullptr;
    auto finished = std::make_shared<int>(0);
    for (int k = 1; k <= kSlots; ++k) {
        engine::Node* node = slot(k);
        if (!node) continue;
        node->stopAllActions();
        node->setScale(1);
        node->runAction(engine::Sequence::create(
            {engine::EaseIn::create(engine::Spawn::create({engine::MoveTo::create(kSweepTime, kSweepPoint),
                                                           engine::ScaleTo::create(kSweepTime, 0.0f)}),
                                    0.9f),
             engine::CallFunc::create([this, finished, moving] {
                 // The callbacks share one counter, and only the last to finish goes on. With five
                 // slots the first four return here and the fifth starts the effect, so sound and
                 // timer run once per exchange.
                 if (++*finished != moving) return;
                 engine::RefPtr<kqHeroDecomposeWnd> hold(this);
                 if (m_effect) {
                     m_effect.root->setVisible(true);
                     if (m_effect.animMgr) m_effect.animMgr->runAnimationsForSequenceNamed("Default Timeline");
                 }
                 if (g_Audio) g_Audio->playSound(AudioDefine::UI_HERO_DECOMPOSE_SUCCESS);
                 m_timer->runAction(engine::Sequence::create({engine::DelayTime::create(kEffectTime), engine::CallFunc::create([this] {
                                                                  engine::RefPtr<kqHeroDecomposeWnd> keep(this);
                                                                  onUpdateHero();
                                                                  showResult();
                                                              })})
                                        .get());
             })})
                            .get());
    }
}

void kqHeroDecomposeWnd::onUpdateHero() {
    for (int k = 1; k <= kSlots; ++k) {
        cleanupMatSlot(k);
        setShown(slot(k), false);
        setShown(addButton(k), true);
    }
    setCleanEnabled(false);
}

void kqHeroDecomposeWnd::showResult() {
    if (g_Self) g_Self->endShowAwardGetList();
}

void kqHeroDecomposeWnd::btnShopCallback() {
    engine::RefPtr<kqHeroDecomposeWnd> hold(this);
    onWndStack([this](kqWndStack& stack) {
        // Whether a shop opened is read from the growth of the window list. If it held 3 windows
        // and now holds 4, the last is the shop; if it still holds 3, this window stays visible
        // and no return link is set.
        const size_t before = stack.watchWndList().size();
        kqWnd::showShop(stack, EShopType::EShopType_Mystery);
        const std::vector<kqBaseWnd*>& shown = stack.watchWndList();
        kqBaseWnd* shop = shown.size() > before ? shown.back() : nullptr;
        if (!shop || shop == this) return;
        setVisibleWithBackGround(false);
        shop->setPrevWnd(this);
    });
}

void kqHeroDecomposeWnd::btnRuleCallback() {
    onWndStack([](kqWndStack& stack) { kqWnd::showRuleWnd(stack, RuleType_HeroDecompose); });
}

// Takes the first kinds of blue quality or lower, in the handler's order, until the slots are
// full. Each is offered with count 1 however many are owned. Without role data or the hero table
// the list is empty.
kqDecomposePickList kqHeroDecomposeWnd::getDefaultMaterials() const {
    kqDecomposePickList list;
    kqFragHandler* frags = soulExchangeFrags();
    const kqHeroTable* heroes = kqTables::find<kqHeroTable>();
    if (!frags || !heroes) return list;
    for (const Json& entry : frags->getSortedHeroFragsByType2(EHeroType::EHeroType_All)) {
        if (list.size() >= kSlots) break;
        const int templateId = kqRecord::intNumber(entry, "TemplateId");
        const rvHeroRecord* hero = heroes->getRecord(templateId);
        if (!hero || hero->quality.value_or(0) > EHeroQuality::EHeroQuality_Blue) continue;
        auto pick = std::make_shared<kqDecomposePick>();
        pick->templateId = templateId;
        pick->isFrag = true;
        pick->owned = kqRecord::number(entry, "Count");
        pick->count = 1;
        list.push_back(pick);
    }
    return list;
}

void kqHeroDecomposeWnd::btnAutoAddMatCallback() {
    kqDecomposePickList list = getDefaultMaterials();
    if (list.empty()) {
        showToast(kStrNothingToFill);
        // The current selection is kept when nothing can be filled in, so the clean button follows
        // that selection.
        setCleanEnabled(!m_heroDescList.empty());
        return;
    }
    heroSelectBack(list);
}

// Runs whenever the window is shown and when the clean button is pressed. Actions stop before the
// slots are hidden, because a pop still under way would otherwise bring up the next slot after the
// clearing.
void kqHeroDecomposeWnd::cleanAllMat() {
    for (int k = 1; k <= kSlots; ++k) {
        if (slot(k)) slot(k)->stopAllActions();
        cleanupMatSlot(k);
        setShown(addButton(k), true);
        setShown(slot(k), false);
    }
    m_heroDescList.clear();
    setCleanEnabled(false);
}
