#include "game/gamelogic/guide/kqGuideHeroNewAward.hpp"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/campaign/kqWarPathHandler.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/hero/kqNetMsgHero.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGuideHelper.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/kqUIAnimation.hpp"
#include "game/gamelogic/battle/kqFormationSlotPanel.hpp"
#include "game/gamelogic/battle/kqFormationWnd.hpp"
#include "game/gamelogic/guide/kqGuideHelper.hpp"
#include "game/gamelogic/guide/kqGuideWnd.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/wnd/kqHeroOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using namespace kqGuideSteps;

namespace {

using Json = nlohmann::ordered_json;

constexpr int kStrMenu = 400156, kStrLevelUp = 400157, kStrAfterLevel = 400158;
// A touch becomes a drag beyond 5 points.
constexpr float kDragSquared = 25;

kqFormationWnd* lineupEditor() { return kqWndStack::runningWnd<kqFormationWnd>(kqWnd::Formation); }

// The editor's slot whose node lies under the point, or none.
std::optional<int> slotUnder(engine::Vec2 at) {
    const kqFormationWnd* editor = lineupEditor();
    if (!editor) return std::nullopt;
    for (const auto& [index, node] : editor->getFormationSlots())
        if (kqUtil::PointInCtrl(node, at.x, at.y)) return index;
    return std::nullopt;
}

}  // namespace

void kqGuideHeroNewAward::initMy() {
    setCanExec(true);
    setPreStepId(1022);
    setGuideSection("hero");
    // The lesson is switched off from the start.
    markOver();
}

engine::Vec2 kqGuideHeroNewAward::cellPoint(int cell) {
    const int column = (cell - 1) / 3, row = (cell - 1) % 3;
    return {static_cast<float>(885 - 150 * column - 75 * row), static_cast<float>(510 - 90 * row)};
}

kqBaseFormation* kqGuideHeroNewAward::lineup() const {
    return g_Self && g_Self->kWarPathHandler ? g_Self->kWarPathHandler->curEditFormation().get() : nullptr;
}

void kqGuideHeroNewAward::start() {
    setGuiding(true);
    const Json* hero = g_Self && g_Self->kHeroHandler ? g_Self->kHeroHandler->getHeroByTemplateId(m_firstHeroId) : nullptr;
    if (hero && kqRecord::number(*hero, "Level") > 1) return markOver();
    stepSummonHero();
}

void kqGuideHeroNewAward::update(double) {
    if (!isGuiding()) return;
    runFlag(*this, m_bshowHerolist, &kqGuideHeroNewAward::showGuideHeroList);
    runFlag(*this, m_bshowHerodetail, &kqGuideHeroNewAward::showGuideHeroDetail);
    runFlag(*this, m_bshowHeroListAfterLevel, &kqGuideHeroNewAward::showGuideHeroListAfterLevel);
}

void kqGuideHeroNewAward::stepSummonHero() {
    kqGuideWnd* shown = pointAtMenuHeroButton("kqGuideHeroNewAward", kStrMenu);
    if (!shown) return markOver();
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_bshowHerolist = true; }));
}

void kqGuideHeroNewAward::showGuideHeroList() {
    hideOverlay();
    onWndStack([](kqWndStack& stack) { kqWnd::showHero(stack); });
    const engine::Vec2 card = kqGuideHelper::getHeroListMousePos(m_firstHeroId);
    kqGuideWnd* shown = pointAt(card.x, card.y, 350, 100);
    if (!shown) return markOver();
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_bshowHerodetail = true; }));
}

void kqGuideHeroNewAward::showGuideHeroDetail() {
    hideOverlay();
    hideWnd(kqWnd::Hero);
    onWndStack([this](kqWndStack& stack) { kqWnd::showHeroDetail(stack, m_firstHeroId); });
    kqGuideWnd* shown = pointAt(357, 180, 100, 100, texts({kStrLevelUp}));
    if (!shown) return markOver();
    // Every tap asks again: a refused upgrade brings no experience event, and the finger stays.
    shown->setTouchFunction(m_callbacks.guard(this, [this] { touchGuideHeroExp(); }));
}

void kqGuideHeroNewAward::touchGuideHeroExp() { kqNetMsgHero::HeroUpgrade_Req(m_firstHeroId); }

void kqGuideHeroNewAward::showGuideHeroListAfterLevel() {
    hideOverlay();
    hideWnd(kqWnd::HeroDetail);
    onWndStack([](kqWndStack& stack) { kqWnd::showHero(stack); });
    kqGuideWnd* shown = pointAt(820, 110, 100, 100, texts({kStrAfterLevel}));
    if (!shown) return markOver();
    shown->setTouchFunction(m_callbacks.guard(this, [this] { touchGuideHeroFormation(); }));
}

void kqGuideHeroNewAward::touchGuideHeroFormation() {
    echo("kqGuideHeroNewAward: the hero window has no formation tab; the lesson ends");
    markOver();
}

void kqGuideHeroNewAward::showGuideHeroFormation() {
    hideOverlay();
    onWndStack([](kqWndStack& stack) { kqWnd::showFormation(stack); });
    kqGuideWnd* shown = reshowOverlay();
    if (!shown || !lineupEditor() || !lineup()) {
        echo("kqGuideHeroNewAward: no campaign lineup editor to lead through; the lesson ends");
        return markOver();
    }
    startingFormation();
}

void kqGuideHeroNewAward::startingFormation() {
    m_heroIndex = 1;
    m_herolist.clear();
    const kqBaseFormation* edited = lineup();
    int standing = 0;
    if (g_Self && g_Self->kHeroHandler)
        for (const Json& hero : g_Self->kHeroHandler->getSortedHerosByType(EHeroType::EHeroType_All)) {
            const int id = static_cast<int>(kqRecord::number(hero, "TemplateId"));
            m_herolist.push_back(id);
            if (edited && edited->isInFormation(id)) ++standing;
        }
    if (!m_herolist.empty() && standing == static_cast<int>(m_herolist.size())) return showCloseFinger();
    startFormationHero();
}

void kqGuideHeroNewAward::showCloseFinger() {
    kqGuideWnd* shown = overlay();
    if (!shown) return markOver();
    shown->startFingerAnimation(std::nullopt);
    shown->setFingerPosition({1022, 595}, 70, 100);
    shown->setTouchFunction(m_callbacks.guard(this, [this] { closeGuideFormation(); }));
}

void kqGuideHeroNewAward::startFormationHero() {
    kqGuideWnd* shown = overlay();
    const kqBaseFormation* edited = lineup();
    if (!shown || !edited) return markOver();
    shown->setBtnDownMoveEndFunc(nullptr, nullptr, nullptr);
    const auto next = std::find_if(m_herolist.begin(), m_herolist.end(), [edited](int id) { return !edited->isInFormation(id); });
    m_heroPosIndex = edited->getEmptyPosIndex();
    if (next == m_herolist.end() || edited->getWorkingHeroCount() >= kqGuideHelper::getMaxHeroFormation())
        return showCloseFinger();
    m_heroIndex = static_cast<int>(next - m_herolist.begin()) + 1;
    const engine::Vec2 card{210.f + (m_heroIndex - 1) * 118.f, 130};
    const engine::Vec2 cell = cellPoint(m_heroPosIndex);
    shown->setFingerPosition(card, 110, 110);
    shown->setBtnDownMoveEndFunc(m_callbacks.guard(this, [this] { onDragDown(); }),
                                 m_callbacks.guard(this, [this] { onDragMove(); }),
                                 m_callbacks.guard(this, [this] { insertHero(); }));
    shown->startFingerAnimation(card, {cell.x - 50, cell.y + 20}, 2);
}

void kqGuideHeroNewAward::onDragDown() {
    kqGuideWnd* shown = overlay();
    if (!shown) return;
    const engine::Vec2 at = shown->lastDownTouch();
    // The target hides while the drag is offered; its place still tells where the card lies.
    const bool onCard = kqUtil::PointInCtrlEx(shown->btnTouchFunc(), at.x, at.y);
    shown->setTouchDownDrag(onCard);
    if (onCard) shown->setNpcDlgVisible(false);
}

void kqGuideHeroNewAward::onDragMove() {
    kqGuideWnd* shown = overlay();
    if (!shown) return;
    const engine::Vec2 at = shown->lastMoveTouch();
    kqUIAnimation* figure = shown->editingAnimation();
    if (!shown->isAnimationDraging()) {
        const engine::Vec2 down = shown->lastDownTouch();
        const float dx = at.x - down.x, dy = at.y - down.y;
        if (dx * dx + dy * dy <= kDragSquared) return;
        if (figure && m_heroIndex >= 1 && m_heroIndex <= static_cast<int>(m_herolist.size())) {
            figure->refresh(m_herolist[m_heroIndex - 1]);
            figure->setAnimation(ANIMATION_SEQUENCE_PICKUP, true);
            figure->setVisible(true);
        }
        shown->setAnimationDraging(true);
        shown->startFingerAnimation(std::nullopt);
        const engine::Vec2 cell = cellPoint(m_heroPosIndex);
        shown->setFingerPosition({cell.x - 50, cell.y}, 100, 100);
        shown->setTouchFunction(nullptr);
    }
    if (figure) figure->setPosition(shown->layer()->convertToNodeSpace(at));
    const std::optional<int> under = slotUnder(at);
    if (const kqFormationWnd* editor = lineupEditor())
        for (const auto& [index, node] : editor->getFormationSlots())
            if (auto* slot = dynamic_cast<kqFormationSlot*>(node); slot && slot->spriteFormatinTip())
                slot->spriteFormatinTip()->setVisible(under == index);
}

void kqGuideHeroNewAward::insertHero() {
    kqGuideWnd* shown = overlay();
    kqBaseFormation* edited = lineup();
    if (!shown || !edited) return markOver();
    const std::optional<int> slot = slotUnder(shown->lastMoveTouch());
    if (slot && m_heroIndex >= 1 && m_heroIndex <= static_cast<int>(m_herolist.size())) {
        edited->replace(*slot, m_herolist[m_heroIndex - 1]);
        edited->save();
    }
    startFormationHero();
}

void kqGuideHeroNewAward::closeGuideFormation() {
    hideWnd(kqWnd::Formation);
    markOver();
}

void kqGuideHeroNewAward::performEventNotify(const std::string& name) {
    if (name == kqGameEvent::Event_HeroAddExp && isGuiding()) m_bshowHeroListAfterLevel = true;
}
