/*
 * Turns presses on the four stone cells into at most one level-up request each, with a running
 * preview while a cell is held. onTouchDown decides whether the press may feed and resets the
 * counters, onAddExp starts the ticks after the hold delay, each tick counts stones and redraws
 * through showPreview, and onTouch sends the total through onLevelUp. All cells share one press
 * state (m_touchFlag, m_step, m_fed, m_selItemCount). onTouchEnd has to run after onTouch, because
 * it clears the flag that onTouch reads. Only refresh and GodEquipLevelupAck replace the stored
 * record; the preview never writes to it.
 */
#include "game/gamelogic/bag/kqGodEquipLevelupWnd.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/bag/kqBagHandler.hpp"
#include "game/gamecore/data/kqGodEquipTables.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/hero/kqNetMsgGodEquip.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqModelTables.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/bag/kqGodEquipDetailWnd.hpp"
#include "game/gamelogic/bag/kqGodEquipWnds.hpp"
#include "game/gamelogic/widgets/cell/kqRankDigits.hpp"
#include "game/gamelogic/widgets/getway/kqGetWayWnds.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using namespace kqNodeKit;
using Json = nlohmann::ordered_json;

namespace {

constexpr const char* kLevelupBarImage = "image/shared/bar_416_60_pre.png";
constexpr const char* kLevelupHoldKey = "kqGodEquipLevelupWnd.hold";
constexpr int kLevelupTickTag = 8302;
constexpr float kLevelupDigitScale = 0.6f, kLevelupFrameScale = 0.9f;

const kqGodEquipUpgradeTable* levelupTable() {
    return kqTables::find<kqGodEquipUpgradeTable>() ? &kqTables::get<kqGodEquipUpgradeTable>() : nullptr;
}
// Levels above the table's top read the top row. The result is 0 without a table, a row or a
// needexp, so callers test for need > 0 before they divide.
double levelupNeedOf(int level) {
    const kqGodEquipUpgradeTable* t = levelupTable();
    const rvGodEquipUpgradeRecord* row = t ? t->getRecord(std::min(level, t->maxLevel)) : nullptr;
    return row ? row->needexp.value_or(0) : 0;
}
// At the table's top the next level equals the current one: with a maxLevel of 100, both 99 and
// 100 give 100.
int levelupNext(int level) {
    const kqGodEquipUpgradeTable* t = levelupTable();
    return t ? std::min(level + 1, t->maxLevel) : level + 1;
}
// Without a player the cap is 0, so a press on a held stone is refused just as it is at the cap.
int levelupCap() { return g_Self ? g_Self->getLevel() : 0; }
double levelupHeld(int templateId) {
    return g_Self && g_Self->kBagHandler ? g_Self->kBagHandler->getItemCountByTemplateId(templateId) : 0;
}
// Exp is kept as a double and rounded up only for display: 12.3 is shown as 13.
std::string levelupWhole(double v) { return std::to_string(static_cast<long long>(std::ceil(v))); }
kqGodEquipDetailWnd* levelupDetail() { return kqWndStack::runningWnd<kqGodEquipDetailWnd>(kqWnd::GodEquipDetail); }

}  // namespace

engine::RefPtr<kqGodEquipLevelupWnd> kqGodEquipLevelupWnd::create() {
    auto wnd = engine::make<kqGodEquipLevelupWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqGodEquipLevelupWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    m_panel = root->getChildByTag(kTagPanel);
    m_lbLevel = kqRankDigits::replace(m_panel ? m_panel->getChildByTag(kTagLevel) : nullptr, kLevelupDigitScale);
    m_lbNextLevel = kqRankDigits::replace(m_panel ? m_panel->getChildByTag(kTagNextLevel) : nullptr, kLevelupDigitScale);
    if (engine::Node* place = m_panel ? m_panel->getChildByTag(kTagBar) : nullptr)
        m_bar = kqUtil::createProgressTimer(place, kLevelupBarImage);
    m_light = child<engine::Sprite>(m_panel, kTagLight);
    if (m_light) m_light->setOpacity(0);
    m_lbExp = child<engine::Label>(m_panel, kTagExp);
    ui::setTTFStroke(m_lbExp);
    setText(child<engine::Label>(m_panel, kTagTitle), getStringTable(kStrTitle));
    for (int i = 1; i <= kCells; ++i) {
        Cell& c = m_cells[static_cast<size_t>(i - 1)];
        c.node = m_panel ? m_panel->getChildByTag(kTagCell + i) : nullptr;
        c.touch = child<engine::ControlButton>(c.node, kTagCellTouch);
        c.frame = child<engine::Sprite>(c.node, kTagCellFrame);
        if (c.frame) c.frame->setScale(kLevelupFrameScale);
        c.icon = child<engine::Sprite>(c.node, kTagCellIcon);
        if (c.icon) c.icon->setMaskTexture(MASK_NOMRML_TEX);
        c.count = child<engine::Label>(c.node, kTagCellCount);
        ui::setTTFStroke(c.count);
        c.name = child<engine::Label>(c.node, kTagCellName);
        c.exp = child<engine::Label>(c.node, kTagCellExp);
        if (!c.touch) continue;
        // Touches pass on to the window, so a release anywhere ends the press.
        c.touch->setSwallowsTouches(false);
        auto on = [this, i](engine::ControlEvent event, void (kqGodEquipLevelupWnd::*step)(int)) {
            m_cells[static_cast<size_t>(i - 1)].touch->addHandler(
                eventMask(event), [this, i, step](engine::Control*, engine::ControlEvent) {
                    // A step can hide the window, so this reference keeps it alive until the step
                    // returns.
                    engine::RefPtr<kqGodEquipLevelupWnd> hold(this);
                    (this->*step)(i);
                });
        };
        on(engine::ControlEvent::TouchDown, &kqGodEquipLevelupWnd::onTouchDown);
        on(engine::ControlEvent::TouchUpInside, &kqGodEquipLevelupWnd::onTouch);
        // Sliding off the cell before letting go still sends the stones counted, exactly like a
        // release on it.
        on(engine::ControlEvent::TouchUpOutside, &kqGodEquipLevelupWnd::onTouch);
        on(engine::ControlEvent::TouchEnd, &kqGodEquipLevelupWnd::onTouchEnd);
    }
    m_btnClose = child<engine::ControlButton>(m_panel, kTagClose);
    onClick(m_btnClose, [this] {
        engine::RefPtr<kqGodEquipLevelupWnd> hold(this);
        hide();
    });
    bindTouchTest(child<engine::ControlButton>(root, kTagTouch), m_panel, m_btnClose);
    useBackground();
    return true;
}

void kqGodEquipLevelupWnd::refresh(const Json& godEquip) {
    m_godEquip = godEquip;
    refreshDetail();
}

// Redraws from m_godEquip and the bag, and drops any preview by setting m_currLevel and m_currExp
// back to the record's values.
void kqGodEquipLevelupWnd::refreshDetail() {
    m_curLevel = kqRecord::intNumber(m_godEquip, "Level");
    m_curExp = kqRecord::number(m_godEquip, "Exp");
    m_currLevel = m_curLevel;
    m_currExp = m_curExp;
    kqRankDigits::show(m_lbLevel, m_curLevel);
    kqRankDigits::show(m_lbNextLevel, levelupNext(m_curLevel));
    const double need = levelupNeedOf(m_curLevel);
    setText(m_lbExp, levelupWhole(m_curExp) + "/" + levelupWhole(need));
    // 150 exp of 200 gives 75; exp beyond the need stops at 100, and a need of 0 leaves the bar
    // empty.
    if (m_bar) m_bar->setPercentage(need > 0 ? static_cast<float>(std::min(100.0, 100 * m_curExp / need)) : 0);
    for (int i = 1; i <= kCells; ++i) {
        Cell& c = m_cells[static_cast<size_t>(i - 1)];
        const rvItemRecord* r = kqModelTables::item(kStones[static_cast<size_t>(i - 1)]);
        if (!r) continue;
        const int quality = static_cast<int>(r->quality.value_or(1));
        if (c.frame) c.frame->setTexture(kqColor::getEquipFrameTex(quality));
        if (c.icon && !r->getIconPath().empty()) c.icon->setTexture(r->getIconPath());
        // Counted here and then used as the base of a hold: the ticks compare m_fed with this
        // number and show the difference, without asking the bag again.
        c.held = static_cast<int>(levelupHeld(kStones[static_cast<size_t>(i - 1)]));
        setText(c.count, std::to_string(c.held));
        if (c.name) {
            c.name->setString(r->name);
            c.name->setColor(kqColor::getEquipColor(quality).first);
        }
        setText(c.exp, "+" + levelupWhole(r->containsNumber().value_or(0)));
        const bool grey = c.held <= 0;
        for (engine::Sprite* s : {c.frame, c.icon})
            if (s) s->setGray(grey);
    }
}

void kqGodEquipLevelupWnd::GodEquipLevelupAck(const Json& godEquip) {
    m_godEquip = godEquip;
    if (m_light) {
        // The old flash is stopped and the light made transparent first, so answers in quick
        // succession restart the flash instead of running two fades against each other.
        m_light->stopAllActions();
        m_light->setOpacity(0);
        m_light->runAction(
            engine::Sequence::create({engine::FadeTo::create(0.3f, 255), engine::FadeTo::create(0.1f, 0)}).get());
    }
    refreshDetail();
}

const Json& kqGodEquipLevelupWnd::pressedRecord() const {
    // A detail window that is open but holds no record yet is passed over in favour of this
    // window's own copy.
    if (const kqGodEquipDetailWnd* d = levelupDetail(); d && !d->godEquip().is_null()) return d->godEquip();
    return m_godEquip;
}

void kqGodEquipLevelupWnd::onTouchDown(int i) {
    Cell& c = m_cells[static_cast<size_t>(i - 1)];
    if (c.held <= 0) {
        // The flag marks a press that must not feed. onTouch sees it on release and sends no
        // request.
        m_touchFlag = true;
        return;
    }
    const Json& record = pressedRecord();
    if (kqRecord::intNumber(record, "Level") >= levelupCap()) {
        showToast(kStrPlayerLevel);
        m_touchFlag = true;
        return;
    }
    // A release before the first tick sends this 1; from then on the ticks overwrite it with the
    // running total.
    m_selItemCount = 1;
    // The preview starts from the same record the cap was checked against, and each tick carries
    // on from these two values.
    m_currLevel = kqRecord::intNumber(record, "Level");
    m_currExp = kqRecord::number(record, "Exp");
    m_fed = 0;
    m_stone = kqModelTables::item(kStones[static_cast<size_t>(i - 1)]);
    if (!m_stone) return;
    const int god = kqRecord::intNumber(m_godEquip, "TemplateId");
    // Looked up once per press and used by showPreview on each tick. At 0 the previewed attributes
    // show no growth.
    m_attrPercent = kqTables::find<kqGodEquipTable>()
                        ? kqTables::get<kqGodEquipTable>().getAttrPercent(god, kqRecord::intNumber(m_godEquip, "Quality"))
                        : 0;
    m_step = 0;
    // Cancels a start still pending from an earlier press, so that only one hold can be waiting
    // under this key.
    unschedule(kLevelupHoldKey);
    scheduleOnce([this, i](float) { onAddExp(i); }, kHoldDelay, kLevelupHoldKey);
}

void kqGodEquipLevelupWnd::onAddExp(int i) {
    engine::Sprite* frame = m_cells[static_cast<size_t>(i - 1)].frame;
    if (!frame) return;
    // Without this, a second call would leave two loops on the frame, both counting stones into
    // m_fed.
    frame->stopActionByTag(kLevelupTickTag);
    auto tick = engine::CallFunc::create([this, i] {
        engine::RefPtr<kqGodEquipLevelupWnd> hold(this);
        Cell& c = m_cells[static_cast<size_t>(i - 1)];
        if (!m_stone) return;
        const int cap = levelupCap();
        // The level reached by the previous tick is tested before more stones are counted, so
        // m_selItemCount keeps just the stones that led to the cap.
        if (m_currLevel >= cap) {
            showToast(kStrPlayerLevel);
            stopTicks(i);
            return;
        }
        const double stoneExp = m_stone->containsNumber().value_or(0);
        // For a stone worth 100 exp the step climbs 1, 2, 3, 4, 5 and stays there, since 5 * 100
        // is no longer below 500. For one worth 10 it climbs to 10, with 55 stones fed after ten
        // ticks, stays at 10 until m_fed reaches 205, then climbs on to 50.
        if ((m_step < kStepCount || m_fed >= kStepAfter) && m_step * stoneExp < kStepExp) ++m_step;
        m_fed += m_step;
        // The last step may overshoot, so the count falls back to what is held: with 12 stones,
        // m_fed runs 1, 3, 6, 10, 15, and the release sends 12.
        if (m_fed > c.held) {
            showToast(kStrTooFew);
            stopTicks(i);
            m_selItemCount = c.held;
            setText(c.count, "0");
            return;
        }
        m_selItemCount = m_fed;
        setText(c.count, std::to_string(c.held - m_fed));
        const kqGodEquipUpgradeTable* t = levelupTable();
        if (!t) return;
        // Adds m_step stones, not m_fed, because m_currLevel and m_currExp already include the
        // earlier ticks.
        const kqLevelExp after = t->getLevelExpAfterAddExp(m_currLevel, m_currExp, stoneExp, cap, m_step);
        m_currLevel = after.level;
        m_currExp = after.exp;
        showPreview(static_cast<int>(after.need));
    });
    // The durations add up to 0.2 s and must be kept equal to kTickSeconds by hand. The tick sits
    // after the two scalings, so the first stone is counted 0.1 s after the loop starts.
    auto forever = engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(0.05f, 1.01f), engine::ScaleTo::create(0.05f, 0.98f), tick, engine::DelayTime::create(0.1f)}));
    forever->setTag(kLevelupTickTag);
    frame->runAction(forever.get());
}

// Draws the previewed level and exp here and, if it is open, in the detail window. Only the
// display changes, so the next refresh from a record replaces it.
void kqGodEquipLevelupWnd::showPreview(int need) {
    const double percent = need > 0 ? std::min(100.0, std::ceil(100 * m_currExp / need)) : 0;
    const std::string expText = levelupWhole(m_currExp) + "/" + std::to_string(need);
    if (kqGodEquipDetailWnd* d = levelupDetail()) {
        if (d->progressPre()) d->progressPre()->setPercentage(static_cast<float>(percent));
        setText(d->lblexp(), expText);
        kqRankDigits::show(d->lbLevel(), m_currLevel);
        const rvGodEquipRecord* r = kqTables::find<kqGodEquipTable>()
                                        ? kqTables::get<kqGodEquipTable>().getRecord(kqRecord::intNumber(m_godEquip, "TemplateId"))
                                        : nullptr;
        if (r) {
            const int gained = m_currLevel - kqRecord::intNumber(m_godEquip, "Level");
            auto value = [&](const char* field, std::optional<double> growth) {
                // Growth counts from the level in the record, not from the last tick. With a Force
                // of 100, a growth of 2.5, m_attrPercent 1.5 and 3 levels gained, 100 + 3 * 2.5 *
                // 1.5 = 111.25 is shown as 112.
                return static_cast<long long>(
                    std::ceil(kqRecord::number(m_godEquip, field) + gained * growth.value_or(0) * m_attrPercent));
            };
            kqRankDigits::show(d->lblwuli(), value("Force", r->forceGrowth));
            kqRankDigits::show(d->lblzhili(), value("Intelligence", r->intelligenceGrowth));
            kqRankDigits::show(d->lbltili(), value("Tili", r->tiliGrowth));
        }
    }
    if (m_bar) m_bar->setPercentage(static_cast<float>(percent));
    kqRankDigits::show(m_lbLevel, m_currLevel);
    kqRankDigits::show(m_lbNextLevel, levelupNext(m_currLevel));
    setText(m_lbExp, expText);
}

void kqGodEquipLevelupWnd::stopTicks(int i) {
    if (engine::Sprite* frame = m_cells[static_cast<size_t>(i - 1)].frame) frame->stopActionByTag(kLevelupTickTag);
}

// Runs for refused presses too, which makes the next press start with a clear flag. Unscheduling
// matters for a quick tap, whose hold would otherwise begin after the finger has left.
void kqGodEquipLevelupWnd::onTouchEnd(int i) {
    m_touchFlag = false;
    stopTicks(i);
    // The loop can be stopped at any point of its scaling, so the resting size is set again.
    if (engine::Sprite* frame = m_cells[static_cast<size_t>(i - 1)].frame) frame->setScale(kLevelupFrameScale);
    unschedule(kLevelupHoldKey);
}

void kqGodEquipLevelupWnd::onTouch(int i) {
    if (!m_touchFlag) {
        onLevelUp(i);
        return;
    }
    // A flagged press with stones in hand was refused for the player's level, and the toast has
    // already said so. Only an empty cell goes on to show where the stone is found.
    if (m_cells[static_cast<size_t>(i - 1)].held > 0) return;
    const int stone = kStones[static_cast<size_t>(i - 1)];
    engine::RefPtr<kqGodEquipLevelupWnd> hold(this);
    onWndStack([stone](kqWndStack& stack) { kqWnd::showItemGetWay(stack, stone); });
    hide();
}

void kqGodEquipLevelupWnd::onLevelUp(int i) {
    const int stone = kStones[static_cast<size_t>(i - 1)];
    // The request names a bag entry by its ItemId, so without an entry there is nothing to send.
    const Json* entry = g_Self && g_Self->kBagHandler ? g_Self->kBagHandler->getItemDataByTemplateId(stone) : nullptr;
    if (!entry) {
        showToast(kStrNoEntry);
        return;
    }
    Json body = Json::object();
    body["TemplateId"] = kqRecord::intNumber(m_godEquip, "TemplateId");
    body["ItemId"] = kqRecord::at(*entry, "ItemId");
    body["ItemTemplateId"] = stone;
    body["Count"] = m_selItemCount;
    // Neither the record nor the held count changes here; the new level is drawn when
    // GodEquipLevelupAck brings the new record.
    kqNetMsgGodEquip::UpGodEquipLevel_Req(body);
}
