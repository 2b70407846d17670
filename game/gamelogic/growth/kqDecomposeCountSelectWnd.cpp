/*
 * Lets the player choose how many pieces of one stack to decompose and keeps the choice in a pick
 * object shared with the caller. refresh looks up the picture and name through the virtual lookOf,
 * which is where the equipment and hero pickers differ, then works out the owned count and starts
 * at 1. Each change of the count ends in refreshNum, which redraws the window and writes the count
 * into the pick. Holding minus or plus only raises a flag after a delay; onFrameUpdate turns that
 * flag into steps, so it has to be called regularly.
 */
#include "game/gamelogic/growth/kqDecomposeCountSelectWnd.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/ProgressTimer.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"

using namespace kqNodeKit;

namespace {

constexpr int kStrOwned = 400197;

// Adds a handler for one control event and passes on the touch point, or a zero point when there
// is no sender. A missing button is skipped, so a layout without it still loads.
void onEvents(engine::ControlButton* button, engine::ControlEvent event, std::function<void(engine::Vec2)> action) {
    if (!button) return;
    button->addHandler(engine::eventMask(event), [action = std::move(action)](engine::Control* c, engine::ControlEvent) {
        action(c ? c->getTouchLocation() : engine::Vec2{});
    });
}

}  // namespace

engine::RefPtr<kqDecomposeCountSelectWnd> kqDecomposeCountSelectWnd::create() {
    auto wnd = engine::make<kqDecomposeCountSelectWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

engine::RefPtr<kqDecomposeHeroCountSelectWnd> kqDecomposeHeroCountSelectWnd::create() {
    auto wnd = engine::make<kqDecomposeHeroCountSelectWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

kqDecomposeCountSelectWnd::~kqDecomposeCountSelectWnd() = default;

bool kqDecomposeCountSelectWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    engine::Node* panel = root->getChildByTag(kTagPanel);
    if (!panel) return false;
    if (auto* title = child<engine::Label>(panel, kTagTitle)) ui::setTTFStroke(title);
    engine::Node* item = panel->getChildByTag(kTagItem);
    m_frame = child<engine::ControlButton>(item, kTagFrame);
    m_icon = child<engine::Sprite>(item, kTagIcon);
    m_name = child<engine::Label>(panel, kTagName);
    m_owned = child<engine::Label>(panel, kTagOwned);
    m_btnMin = child<engine::ControlButton>(panel, kTagMin);
    m_btnDec = child<engine::ControlButton>(panel, kTagDec);
    m_btnAdd = child<engine::ControlButton>(panel, kTagAdd);
    m_btnMax = child<engine::ControlButton>(panel, kTagMax);
    m_selNum = child<engine::Label>(panel, kTagSelNum);
    m_btnSure = child<engine::ControlButton>(panel, kTagSure);
    m_btnClose = child<engine::ControlButton>(panel, kTagClose);
    if (m_btnSure) ui::setButtonStroke(m_btnSure, engine::Color3B{255, 255, 255}, 24);
    // The bar fills the background from the left.
    if (engine::Node* barBg = panel->getChildByTag(kTagBarBg)) {
        // If the picture cannot be created, m_bar stays null and refreshNum leaves the bar out.
        if (auto picture = engine::Sprite::create(kBarImage)) {
            auto bar = engine::ProgressTimer::create(picture.get());
            bar->setType(engine::ProgressTimer::Type::Bar);
            bar->setMidpoint({0, 0.5f});
            // Changing only across makes the percentage reveal the width, while the height stays
            // full.
            bar->setBarChangeRate({1, 0});
            bar->setAnchorPoint({0.5f, 0.5f});
            const engine::Size size = barBg->getContentSize();
            bar->setPosition({size.width / 2, size.height / 2});
            // m_bar is a plain pointer: once the local reference ends, being a child of the
            // background is what keeps the bar alive.
            barBg->addChild(bar.get());
            m_bar = bar.get();
        }
    }
    onClick(m_btnMin, [this] { onMin(); });
    onClick(m_btnDec, [this] { onDec(); });
    onClick(m_btnAdd, [this] { onAdd(); });
    onClick(m_btnMax, [this] { onMax(); });
    onClick(m_btnSure, [this] { onClose(); });
    onClick(m_btnClose, [this] { onClose(); });
    // The press events only control the repeat; a single step comes from the click handlers above.
    onEvents(m_btnDec, engine::ControlEvent::TouchDown, [this](engine::Vec2) { onTouchDownDec(); });
    onEvents(m_btnAdd, engine::ControlEvent::TouchDown, [this](engine::Vec2) { onTouchDownAdd(); });
    onEvents(m_btnDec, engine::ControlEvent::TouchMove, [this](engine::Vec2 p) { onTouchMoveDec(p.x, p.y); });
    onEvents(m_btnAdd, engine::ControlEvent::TouchMove, [this](engine::Vec2 p) { onTouchMoveAdd(p.x, p.y); });
    for (engine::ControlButton* b : {m_btnDec, m_btnAdd})
        onEvents(b, engine::ControlEvent::TouchEnd, [this](engine::Vec2) { onTouchEnd(); });
    // A tap outside the panel (and off the close button) dismisses without confirming.
    bindTouchTest(child<engine::ControlButton>(root, kTagTouch), panel, m_btnClose);
    return true;
}

// Gives nothing when the table is not there or has no such record, which refresh answers by
// hiding. A record without a quality is framed as quality 0.
std::optional<kqDecomposeCountSelectWnd::Look> kqDecomposeCountSelectWnd::lookOf(const kqDecomposePick& pick) const {
    const kqItemTable* items = kqTables::find<kqItemTable>();
    const rvItemRecord* record = items ? items->getRecord(pick.templateId) : nullptr;
    if (!record) return std::nullopt;
    const int quality = static_cast<int>(record->quality.value_or(0));
    return Look{record->name,
                pick.isFrag ? kqColor::getEquipFragFrameTex(quality) : kqColor::getEquipFrameTex(quality),
                record->getIconPath(), pick.isFrag};
}

// refresh in the base class reaches this through the virtual call, so the counting, buttons and
// callback are shared with the equipment picker unchanged.
std::optional<kqDecomposeCountSelectWnd::Look> kqDecomposeHeroCountSelectWnd::lookOf(const kqDecomposePick& pick) const {
    const kqHeroTable* heroes = kqTables::find<kqHeroTable>();
    const rvHeroRecord* record = heroes ? heroes->getRecord(pick.templateId) : nullptr;
    if (!record) return std::nullopt;
    return Look{record->name, kqColor::getHeroFragFrameTex(static_cast<int>(record->quality.value_or(0))),
                record->getIconPath(), true};
}

void kqDecomposeCountSelectWnd::refresh(std::shared_ptr<kqDecomposePick> pick, std::function<void()> onConfirm) {
    if (!pick) return;
    // refresh may hide its own window on the early exits below, so it holds a reference until it
    // returns.
    engine::RefPtr<kqDecomposeCountSelectWnd> hold(this);
    m_data = std::move(pick);
    m_callback = std::move(onConfirm);
    // The counts are reset before the lookup, so an early exit does not leave those of the
    // previous pick. The new pick's own count is not written on such an exit, since only
    // refreshNum does that.
    m_numSel = m_numAll = 1;
    m_touchDecDown = m_touchAddDown = false;
    const std::optional<Look> look = lookOf(*m_data);
    if (!look) {
        hide();
        return;
    }
    setText(m_name, look->name);
    ui::setButtonPic(m_frame, look->frame, look->frame, look->frame);
    if (m_icon) {
        // An empty path keeps the icon of the previous pick; the mask is set in either case.
        if (!look->icon.empty()) m_icon->setTexture(look->icon);
        m_icon->setMaskTexture(look->fragMask ? MASK_FRAG_TEX : MASK_NOMRML_TEX);
    }
    // The owned amount is rounded down to whole pieces and never goes below 0: 3.7 gives 3, while
    // 0.6 and -2 both give 0 and hide the picker.
    m_numAll = static_cast<int>(std::max(0.0, std::floor(m_data->owned)));
    if (m_numAll == 0) {
        hide();
        return;
    }
    setText(m_owned, getStringTable(kStrOwned) + std::to_string(m_numAll));
    refreshNum();
}

void kqDecomposeCountSelectWnd::refreshNum() {
    setText(m_selNum, std::to_string(m_numSel) + "/" + std::to_string(m_numAll));
    // Rounding up keeps a small share visible: 1 of 3 gives 34 and 1 of 1000 gives 1, where the
    // exact value is 0.1. The check on m_numAll avoids a division by zero.
    if (m_bar && m_numAll > 0)
        m_bar->setPercentage(static_cast<float>(std::min(std::ceil(100.0 * m_numSel / m_numAll), 100.0)));
    // As refresh ends here too, the pick already holds 1 if the player confirms without touching
    // the count.
    if (m_data) m_data->count = m_numSel;
    // As the sale count does: the buttons towards an end the count stands at have nothing to do
    // and are drawn grey, and still take the finger, so that a held one ends its repeat.
    for (engine::ControlButton* b : {m_btnMin, m_btnDec}) kqNodeKit::setGray(b, m_numSel <= 1);
    // With a single piece owned, the count stands at both ends and all four buttons are grey.
    for (engine::ControlButton* b : {m_btnAdd, m_btnMax}) kqNodeKit::setGray(b, m_numSel >= m_numAll);
}

// Takes n unchecked. The four button methods keep it within 1 to m_numAll, and refresh lets no
// count below 1 through as m_numAll.
void kqDecomposeCountSelectWnd::setCount(int n) {
    m_numSel = n;
    refreshNum();
}

void kqDecomposeCountSelectWnd::onMin() {
    if (m_numSel > 1) setCount(1);
}
// The held repeat steps through onDec and onAdd as well, so their limits also stop it at 1 and at
// the owned count.
void kqDecomposeCountSelectWnd::onDec() {
    if (m_numSel > 1) setCount(m_numSel - 1);
}
void kqDecomposeCountSelectWnd::onAdd() {
    if (m_numSel < m_numAll) setCount(m_numSel + 1);
}
void kqDecomposeCountSelectWnd::onMax() {
    if (m_numSel != m_numAll) setCount(m_numAll);
}

void kqDecomposeCountSelectWnd::onClose() {
    if (!m_callback) return;
    engine::RefPtr<kqDecomposeCountSelectWnd> hold(this);
    // Taken out and cleared before the call, so a second press during it does nothing. The window
    // hides only after the callback has returned, and the pick still carries the chosen count
    // while it runs.
    std::function<void()> callback = std::move(m_callback);
    m_callback = nullptr;
    callback();
    hide();
}

// Starts the wait before a repeat. The opposite flag is cleared so that minus and plus do not step
// against each other.
void kqDecomposeCountSelectWnd::startHold(bool add) {
    (add ? m_touchDecDown : m_touchAddDown) = false;
    // Drops a wait left from an earlier press, which could otherwise raise its flag during this
    // one. It stops every action on this node, so an animation run on the window itself would end
    // too.
    stopAllActions();
    runAction(engine::Sequence::create({engine::DelayTime::create(kHoldDelay), engine::CallFunc::create([this, add] {
                                            (add ? m_touchAddDown : m_touchDecDown) = true;
                                        })})
                  .get());
}

void kqDecomposeCountSelectWnd::onTouchDownDec() { startHold(false); }
void kqDecomposeCountSelectWnd::onTouchDownAdd() { startHold(true); }

// Leaving the button ends both a running repeat and a wait still under way. Sliding back does not
// resume it; that takes a new press.
void kqDecomposeCountSelectWnd::onTouchMoveDec(float x, float y) {
    if (kqUtil::PointInCtrl(m_btnDec, x, y)) return;
    stopAllActions();
    m_touchDecDown = false;
}

void kqDecomposeCountSelectWnd::onTouchMoveAdd(float x, float y) {
    if (kqUtil::PointInCtrl(m_btnAdd, x, y)) return;
    stopAllActions();
    m_touchAddDown = false;
}

// A release within the delay stops the action before it raises a flag, so a short tap causes no
// repeat.
void kqDecomposeCountSelectWnd::onTouchEnd() {
    stopAllActions();
    m_touchDecDown = m_touchAddDown = false;
}

// Runs shown or hidden, as the main scene calls it every frame; the flags are only ever set
// by a press on the shown picker.
void kqDecomposeCountSelectWnd::onFrameUpdate(double) {
    const double now = os_timenow();
    // Steps are limited by the clock and not by the number of calls: with calls 0.016 apart the
    // first is skipped and the second, at 0.032, makes a step. Time beyond the interval is not
    // saved up, so a slow frame still gives one step.
    if (now - m_lastStep < kStepInterval) return;
    m_lastStep = now;
    if (m_touchDecDown) onDec();
    if (m_touchAddDown) onAdd();
}
