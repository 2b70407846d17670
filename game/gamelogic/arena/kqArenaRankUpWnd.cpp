#include "game/gamelogic/arena/kqArenaRankUpWnd.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/arena/kqArenaHandler.hpp"
#include "game/gamecore/data/kqArenaLegionAwardTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;

namespace {

// The digits atlas in place of a layout's plain label, anchored at its left middle.
engine::RefPtr<engine::LabelAtlas> rankDigits(engine::Node* place, float scale, bool leftMiddle) {
    if (!place) return nullptr;
    engine::RefPtr<engine::LabelAtlas> digits = engine::LabelAtlas::create("0", "font/rank_num.png", 31, 47, '+');
    if (!digits) return nullptr;
    digits->setScale(scale);
    ui::replaceCtrl(place, digits.get());
    if (leftMiddle) digits->setAnchorPoint({0, 0.5f});
    return digits;
}

const kqArenaHandler* rankHandler() { return g_Self ? g_Self->kArenaHandler.get() : nullptr; }

long long heldRank() {
    const kqArenaHandler* h = rankHandler();
    return h && h->arenaBaseInfo() ? static_cast<long long>(kqRecord::number(*h->arenaBaseInfo(), "Rank")) : 0;
}

// A move of the panel to `dy` above its place.
engine::RefPtr<engine::FiniteTimeAction> moveTo(engine::Vec2 place, float dy, float seconds) {
    return engine::MoveTo::create(seconds, {place.x, place.y + dy});
}

}  // namespace

// ---- the rank-up popup -----------------------------------------------------------------------------

engine::RefPtr<kqArenaRankUpWnd> kqArenaRankUpWnd::create() {
    auto wnd = engine::make<kqArenaRankUpWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqArenaRankUpWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    panel = root->getChildByTag(kTagPanel);
    if (!panel) return false;
    initPos = panel->getPosition();
    if (engine::Node* place = panel->getChildByTag(kTagRank)) {
        // The layout's label stands where the number starts; it stays out of sight.
        place->setVisible(false);
        lbRank = rankDigits(place, 1, true);
    }
    // Above everything, passed over by the main scene's hide-all.
    setMainLayer(true);
    setLocalZOrder(ZORDER_TOP);
    return true;
}

void kqArenaRankUpWnd::showNumber() {
    if (lbRank) lbRank->setString(std::to_string(curPower));
}

void kqArenaRankUpWnd::refresh() {
    gotoEnd = true;
    const kqArenaHandler* h = rankHandler();
    maxPower = heldRank();
    curPower = h ? h->oldRank() : 0;
    if (curPower <= maxPower) {
        hide();
        return;
    }
    showNumber();
    panel->stopAllActions();
    panel->setPosition({initPos.x, initPos.y + 120});
    engine::RefPtr<kqArenaRankUpWnd> self(this);
    panel->runAction(engine::Sequence::create({moveTo(initPos, 90, 0.15f), moveTo(initPos, 70, 0.12f),
                                               moveTo(initPos, 40, 0.1f), moveTo(initPos, -40, 0.08f),
                                               moveTo(initPos, -20, 0.1f), engine::DelayTime::create(0.2f),
                                               engine::CallFunc::create([self] { self->doShowPower(); })})
                         .get());
}

void kqArenaRankUpWnd::doShowPower() {
    step = std::max<long long>(1, static_cast<long long>(std::ceil((curPower - maxPower) * kStepShare)));
    gotoEnd = false;
}

void kqArenaRankUpWnd::onFrameUpdate(double) {
    if (gotoEnd || curPower == maxPower) return;
    curPower = std::max(maxPower, curPower - step);
    showNumber();
    if (curPower != maxPower) return;
    gotoEnd = true;
    engine::RefPtr<kqArenaRankUpWnd> self(this);
    panel->runAction(engine::Sequence::create({engine::DelayTime::create(0.6f), moveTo(initPos, -50, 0.15f),
                                               moveTo(initPos, -10, 0.12f), moveTo(initPos, 40, 0.1f),
                                               moveTo(initPos, 100, 0.05f),
                                               engine::CallFunc::create([self] { self->hide(); })})
                         .get());
}

// ---- the best-rank popup ---------------------------------------------------------------------------

engine::RefPtr<kqArenaHistoryRankUpWnd> kqArenaHistoryRankUpWnd::create() {
    auto wnd = engine::make<kqArenaHistoryRankUpWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqArenaHistoryRankUpWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    panel = root->getChildByTag(kTagPanel);
    if (!panel) return false;
    constexpr float kRankScale = 0.7f, kAwardScale = 0.45f;
    oldRank = rankDigits(panel->getChildByTag(kTagOldRank), kRankScale, false);
    newRank = rankDigits(panel->getChildByTag(kTagNewRank), kRankScale, false);
    oldDiamond = rankDigits(panel->getChildByTag(kTagOldDiamond), kAwardScale, true);
    oldArena = rankDigits(panel->getChildByTag(kTagOldArena), kAwardScale, true);
    newDiamond = rankDigits(panel->getChildByTag(kTagNewDiamond), kAwardScale, true);
    newArena = rankDigits(panel->getChildByTag(kTagNewArena), kAwardScale, true);
    for (int i = 0; i < kSlots; ++i) {
        Slot& slot = slots[static_cast<size_t>(i)];
        slot.node = panel->getChildByTag(kTagSlotFirst + i);
        if (!slot.node) continue;
        slot.icon = child<engine::Sprite>(slot.node, kTagSlotIcon);
        slot.count = rankDigits(slot.node->getChildByTag(kTagSlotCount), kAwardScale, true);
    }
    light = panel->getChildByTag(kTagLight);
    if (light) light->runAction(engine::RepeatForever::create(engine::RotateBy::create(5, 360)).get());
    btnClose = child<engine::ControlButton>(panel, kTagClose);
    onClick(btnClose, [this] { hide(); });
    useBackground(false, false);
    return true;
}

void kqArenaHistoryRankUpWnd::refresh() {
    if (g_Audio) g_Audio->playSound(kSound);
    const kqArenaHandler* h = rankHandler();
    const long long before = h ? h->oldRank() : 0, now = heldRank();
    if (oldRank) oldRank->setString(std::to_string(before));
    if (newRank) newRank->setString(std::to_string(now));
    const kqarenaDailyAwardTable* daily = kqTables::find<kqarenaDailyAwardTable>();
    auto award = [&](long long rank, engine::LabelAtlas* diamonds, engine::LabelAtlas* coins) {
        const kqarenaDailyAwardRecord* r = daily ? daily->getRecord(static_cast<double>(rank)) : nullptr;
        if (diamonds) diamonds->setString(std::to_string(r ? std::llround(r->money_diamond.value_or(0)) : 0));
        if (coins) coins->setString(std::to_string(r ? std::llround(r->money_Arena.value_or(0)) : 0));
    };
    award(before, oldDiamond.get(), oldArena.get());
    award(now, newDiamond.get(), newArena.get());
    for (Slot& slot : slots) setShown(slot.node, false);
    const Json& list = h ? kqRecord::at(h->rewardData(), "ItemList") : Json();
    if (!list.is_array()) return;
    // An award of another kind shows the picture of the one before it, the diamond first.
    std::string picture = "image/common/diamond.png";
    for (size_t i = 0; i < list.size() && i < slots.size(); ++i) {
        const int type = kqRecord::intNumber(list[i], "AwardType");
        if (type == EAwardType_Diamond) picture = "image/common/diamond.png";
        if (type == EAwardType_Rank) picture = "image/common/money_arena.png";
        Slot& slot = slots[i];
        if (slot.icon) slot.icon->setTexture(picture);
        if (slot.count) slot.count->setString(std::to_string(static_cast<long long>(kqRecord::number(list[i], "AwardCount"))));
        setShown(slot.node, true);
    }
}
