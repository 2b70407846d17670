/*
 * Previews what a hero's reset gives back and sends the request once the player agrees. The window
 * has two states, the add area or the hero stage with its preview, and the stage's visibility is
 * itself the record of a chosen hero. A pick enters through SendMsgReqHeroBack; getBackItems works
 * out the amounts, and showBackItems and ShowItemCount turn them into cells. The rebirth button
 * works the amounts out again for the stack limits before it asks. The answer arrives as an event,
 * which plays the effect and puts the window back in the add state.
 */
#include "game/gamelogic/growth/kqHeroBackWnd.hpp"

#include <cmath>
#include <string>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/Label.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/bag/kqBagHandler.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/hero/kqFragHandler.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/hero/kqNetMsgHero.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/kqUIAnimation2.hpp"
#include "game/gamelogic/growth/kqGrowthHelper.hpp"
#include "game/gamelogic/hero/kqHeroWnds.hpp"
#include "game/gamelogic/widgets/cell/kqRewardSingleItem.hpp"
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"
#include "game/gamelogic/widgets/rule/kqRuleWnds.hpp"
#include "game/gamelogic/widgets/tip/kqTipCommonWnd.hpp"
#include "game/gamelogic/widgets/tip/kqTipWnds.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqMessageBox.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using namespace kqNodeKit;

namespace {

constexpr int kStrNoHero = 600500, kStrAsk = 600501, kStrTitle = 400431, kStrStackFull = 500149, kStrDone = 500150;
constexpr const char* kPedestalSkeleton = "animation/misc/rolecreate_dizuo/scence_dizuo.json";
constexpr const char* kPedestalAtlas = "animation/misc/rolecreate_dizuo/scence_dizuo.atlas";
constexpr const char* kSuccessEffect = "ui_chouren_huali";

// Without a player or a bag this reads as owning none, which leaves the rebirth button disabled.
double owned(int itemId) {
    return g_Self && g_Self->kBagHandler ? g_Self->kBagHandler->getItemCountByTemplateId(itemId) : 0;
}

// The experience an experience item gives: its record's `contains`.
double expOfItem(int itemId) {
    // An unknown item, or one without a number, counts as 0 experience; getBackItems depends on
    // that to skip it.
    const rvItemRecord* item = kqTables::find<kqItemTable>() ? kqTables::get<kqItemTable>().getRecord(itemId) : nullptr;
    return item ? item->containsNumber().value_or(0) : 0;
}

// The tip is looked up afresh on every press and release, so no pointer to it is kept past its
// life.
kqTipCommonWnd* commonTip() { return kqWndStack::runningWnd<kqTipCommonWnd>(kqWnd::CommomTip); }

}  // namespace

engine::RefPtr<kqHeroBackWnd> kqHeroBackWnd::create() {
    auto wnd = engine::make<kqHeroBackWnd>();
    wnd->initBase();
    // A failed init returns null, and the half-built window is released with the local reference.
    if (!wnd->init()) return nullptr;
    return wnd;
}

// The registered handler captures a raw this, so no registration may outlive the window, even if
// doDestroy never ran.
kqHeroBackWnd::~kqHeroBackWnd() { kqGameEventMgr::unregisterAllEvents(this); }

bool kqHeroBackWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    m_add = root->getChildByTag(kTagAdd);
    m_btnAdd = child<engine::ControlButton>(m_add, kTagAddButton);
    // The plus breathes without end: one second up to full opacity, then 0.8 seconds down to about
    // half (128 of 255).
    if (engine::Node* pulse = m_add ? m_add->getChildByTag(kTagPulse) : nullptr)
        pulse->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::FadeTo::create(1.0f, 255), engine::FadeTo::create(0.8f, 128)})).get());
    onClick(m_btnAdd, [this] {
        // The handler opens another window; the reference keeps this one alive until the call
        // returns.
        engine::RefPtr<kqHeroBackWnd> hold(this);
        btnAddHero();
    });
    m_stage = root->getChildByTag(kTagStage);
    m_name = child<engine::Label>(m_stage, kTagName);
    if (engine::Node* place = m_stage ? m_stage->getChildByTag(kTagPedestal) : nullptr) {
        m_pedestal = createUIAnimation2();
        m_pedestal->refresh(kPedestalSkeleton, kPedestalAtlas);
        m_pedestal->setAnimation("animation", true);
        place->addChild(m_pedestal.get());
    }
    if (engine::Node* place = m_stage ? m_stage->getChildByTag(kTagHero) : nullptr) {
        m_hero = createUIAnimation2();
        m_hero->setScaleX(-1);  // facing the preview
        place->addChild(m_hero.get(), 1);
    }
    m_preview = root->getChildByTag(kTagPreview);
    // Seven cells cover the longest possible list: one entry of skill books, one of fragments and
    // five of experience items. The places are tagged from 1 while the array counts from 0.
    for (int k = 0; k < kCells; ++k) {
        engine::Node* place = m_preview ? m_preview->getChildByTag(k + 1) : nullptr;
        engine::RefPtr<engine::Node> node = engine::LayoutReader::create()->readNodeGraphFromFile("tb_rewardItem");
        m_awardItems[k] = kqRewardSingleItem::create(node.get());
        if (place && m_awardItems[k]) place->addChild(m_awardItems[k].get());
    }
    m_stoneCount = child<engine::Label>(root, kTagStoneCount);
    if (auto* icon = child<engine::ControlButton>(root, kTagStoneIcon)) {
        // The stone's tip stays up while the icon is held.
        icon->addHandler(engine::eventMask(engine::ControlEvent::TouchDown), [](engine::Control*, engine::ControlEvent) {
            const engine::Vec2 point = engine::Director::getInstance()->getTouchDispatcher()->getCurrentTouch().getLocation();
            onWndStack([](kqWndStack& stack) { kqWnd::showAwardTypeCommonTip(stack, EAwardType::EAwardType_Item, kStone); });
            if (kqTipCommonWnd* tip = commonTip()) tip->refreshPos(point);
        });
        icon->addHandler(engine::eventMask(engine::ControlEvent::TouchEnd), [](engine::Control*, engine::ControlEvent) {
            if (kqTipCommonWnd* tip = commonTip()) tip->hideTips();
        });
    }
    m_btnRebirth = child<engine::ControlButton>(root, kTagRebirth);
    onClick(m_btnRebirth, [this] {
        engine::RefPtr<kqHeroBackWnd> hold(this);
        btnOnBackStove();
    });
    onClick(child<engine::ControlButton>(root, kTagRule), [this] { btnRuleCallback(); });
    // The effect is built once and stays hidden until the first reset answer; a layout that fails
    // to load leaves m_effect null, which onHeroResetAck allows for.
    if (engine::Node* place = root->getChildByTag(kTagEffect)) {
        UIEffectLayout effect = createUIEffect(kSuccessEffect);
        if (effect) {
            m_effect = effect.root;
            m_effectAnim = effect.animMgr;
            m_effect->setVisible(false);
            place->addChild(m_effect.get());
        }
    }
    m_moneyPanel = createMoneyPanel({EResIconType::Gold, EResIconType::Diamond}, [this] {
        engine::RefPtr<kqHeroBackWnd> hold(this);
        hide();
    });
    if (m_moneyPanel && m_moneyPanel->node()) addChild(m_moneyPanel->node().get(), 5);
    setBtnBackColor();
    useBackground();
    setShowCallback([this] { doShow(); });
    setHideCallback([] {});
    if (g_GameEventMgr) g_GameEventMgr->registerEvent(this, [this] { onHeroResetAck(); }, kqGameEvent::Event_HeroReset_Ack);
    // Puts the new window in the add state, so heroChosen is false from the start.
    onUpdateHero();
    return true;
}

// m_heroTemplateId keeps its last value after a reset, so it can't tell whether a hero is chosen;
// the stage can.
bool kqHeroBackWnd::heroChosen() const { return m_stage && m_stage->isVisible(); }

// Takes k from 1 to kCells; anything outside gives null.
kqRewardSingleItem* kqHeroBackWnd::awardItem(int k) const {
    return k >= 1 && k <= kCells ? m_awardItems[k - 1].get() : nullptr;
}

void kqHeroBackWnd::refresh() { setBtnBackColor(); }

// Every show drops an earlier pick and reads the stone count again.
void kqHeroBackWnd::doShow() {
    onUpdateHero();
    setBtnBackColor();
}

void kqHeroBackWnd::btnAddHero() {
    onWndStack([](kqWndStack& stack) { kqWnd::showHeroSelectWnd(stack, E_HEROSELWND_USEFOR::E_HERO_BACK); });
}

// Showing the stage is what makes heroChosen true, and the stored id is what the rebirth button
// later sends. A template without a record still gets its stage, with an empty name.
void kqHeroBackWnd::SendMsgReqHeroBack(int templateId) {
    setShown(m_preview, true);
    setShown(m_stage, true);
    if (m_hero) {
        m_hero->refreshHeroTemplateId(templateId);
        m_hero->setAnimation(ANIMATION_SEQUENCE_IDLE, true);
    }
    const rvHeroRecord* record = kqTables::find<kqHeroTable>() ? kqTables::get<kqHeroTable>().getRecord(templateId) : nullptr;
    setText(m_name, record ? record->name : std::string());
    setShown(m_add, false);
    m_heroTemplateId = templateId;
    showBackItems(templateId);
    setBtnBackColor();
}

// Shared by the preview and the rebirth button's limit check. The amounts are cleared first, so
// leaving early without a hero handler gives zeros and not the former hero's return.
void kqHeroBackWnd::getBackItems(int templateId) {
    m_backSkillBook = 0;
    m_backFragCount = 0;
    m_backExpCount.fill(0);
    kqHeroHandler* h = kqGrowthHelper::heroes();
    if (!h) return;
    // Rebirth returns all that was put in.
    const kqHeroHandler::HeroBackData back = h->getHeroBackDataByTemplateId(templateId, false);
    // Only whole books count: at 5 points a book, 23 points give 4 books, and the other 3 points
    // are not shown.
    m_backSkillBook = std::floor(back.skillPoints / kSkillBookPoints);
    m_backFragCount = back.fragments;
    // The experience from the largest item down; what is left below the smallest is not shown.
    double left = back.exp;
    // Takes as many of each item as fit, then passes the rest down. Were two items worth 1000 and
    // 100, 2350 experience would give 2 and 3, with 50 left over. This needs kExpItems to be
    // listed from the smallest value to the largest.
    for (int k = 4; k >= 0 && left > 0; --k) {
        const double value = expOfItem(kExpItems[k]);
        // Also guards the division below against an item whose value could not be read.
        if (value <= 0) continue;
        m_backExpCount[k] = std::floor(left / value);
        left -= m_backExpCount[k] * value;
    }
}

// Zero amounts get no entry, so the cells fill without gaps: books, then fragments, then
// experience items from the first in kExpItems to the last.
void kqHeroBackWnd::showBackItems(int templateId) {
    getBackItems(templateId);
    m_awardList.clear();
    if (m_backSkillBook > 0) m_awardList.push_back({EAwardType::EAwardType_Item, kSkillBook, m_backSkillBook});
    if (m_backFragCount > 0) m_awardList.push_back({EAwardType::EAwardType_HeroFrag, templateId, m_backFragCount});
    for (int k = 0; k < 5; ++k)
        if (m_backExpCount[k] > 0) m_awardList.push_back({EAwardType::EAwardType_Item, kExpItems[k], m_backExpCount[k]});
    ShowItemCount();
}

void kqHeroBackWnd::ShowItemCount() {
    // All cells are hidden first, or a shorter list would leave cells of the former hero on show.
    for (const auto& cell : m_awardItems)
        if (cell) cell->setVisible(false);
    for (size_t k = 0; k < m_awardList.size() && k < m_awardItems.size(); ++k) {
        kqRewardSingleItem* cell = m_awardItems[k].get();
        if (!cell) continue;
        cell->refresh(m_awardList[k].type, m_awardList[k].id, m_awardList[k].count);
        cell->setVisible(true);
    }
}

// One rebirth costs one stone: with three the label reads "3/1" in white, with none "0/1" in red
// and the button is both disabled and grey. It has to run whenever the number of stones may have
// changed.
void kqHeroBackWnd::setBtnBackColor() {
    const double stones = owned(kStone);
    if (m_stoneCount) {
        m_stoneCount->setString(kqGrowthHelper::whole(stones) + "/1");
        m_stoneCount->setColor(stones >= 1 ? engine::Color3B{255, 255, 255} : engine::Color3B{255, 0, 0});
    }
    if (m_btnRebirth) {
        m_btnRebirth->setEnabled(stones >= 1);
        setGray(m_btnRebirth, stones < 1);
    }
}

void kqHeroBackWnd::btnOnBackStove() {
    if (!heroChosen()) {
        showToast(kStrNoHero);
        return;
    }
    // Worked out again at the press, so the check uses the hero's present state and not what the
    // preview found.
    getBackItems(m_heroTemplateId);
    // Every stack the return adds to stays within its limit, each experience item on its own.
    const double heroFrags = g_Self && g_Self->kFragHandler ? g_Self->kFragHandler->getHeroFragCount(m_heroTemplateId) : 0;
    // A stack may reach the limit exactly: with 9990 books owned, 9 more pass and 10 are refused.
    // One overfull stack refuses the whole rebirth.
    bool full = m_backFragCount + heroFrags > kStackLimit || m_backSkillBook + owned(kSkillBook) > kStackLimit;
    for (int k = 0; k < 5; ++k) full = full || m_backExpCount[k] + owned(kExpItems[k]) > kStackLimit;
    if (full) {
        showToast(kStrStackFull);
        return;
    }
    if (!g_MessageBox) return;
    // The answer may come after this window has gone, so the handler captures a copy of the id and
    // not this.
    const int templateId = m_heroTemplateId;
    g_MessageBox->showYesNo(getStringTable(kStrTitle), getStringTable(kStrAsk),
                            [templateId] { kqNetMsgHero::HeroReset_Req(templateId, 1); });
}

// The event brings no amounts or hero id here. The window only plays its effect and returns to the
// add state, so another rebirth needs a new pick.
void kqHeroBackWnd::onHeroResetAck() {
    setBtnBackColor();
    if (m_effect) {
        m_effect->setVisible(true);
        if (m_effectAnim) m_effectAnim->runAnimationsForSequenceNamed("Default Timeline");
    }
    if (g_Audio) g_Audio->playSound(AudioDefine::UI_HERO_DECOMPOSE_SUCCESS);
    onUpdateHero();
    showResult();
}

void kqHeroBackWnd::showResult() { showToast(kStrDone); }

void kqHeroBackWnd::onUpdateHero() {
    setBtnBackColor();
    setShown(m_stage, false);
    setShown(m_add, true);
    setShown(m_preview, false);
    refresh();
}

void kqHeroBackWnd::btnRuleCallback() {
    onWndStack([](kqWndStack& stack) { kqWnd::showRuleWnd(stack, RuleType_HeroBack); });
}

// The panel's close handler holds a raw this, so the panel is freed and its node taken off before
// the window goes.
void kqHeroBackWnd::doDestroy() {
    if (m_moneyPanel) {
        m_moneyPanel->free();
        if (m_moneyPanel->node()) m_moneyPanel->node()->removeFromParent();
        m_moneyPanel = nullptr;
    }
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_HeroReset_Ack);
}
