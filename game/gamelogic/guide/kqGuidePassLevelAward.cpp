#include "game/gamelogic/guide/kqGuidePassLevelAward.hpp"

#include <optional>

#include "engine/ControlButton.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqLayout.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/campaign/kqLevelMode.hpp"
#include "game/gamecore/campaign/kqWarPathHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/campaign/kqForceAwardWnd.hpp"
#include "game/gamelogic/campaign/kqWarForceWnd.hpp"
#include "game/gamelogic/guide/kqGuideHelper.hpp"
#include "game/gamelogic/guide/kqGuideWnd.hpp"
#include "game/gamelogic/wnd/kqCampaignOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using namespace kqGuideSteps;
using namespace ELevelMode;

namespace {

constexpr int kForce = 1;

const kqWarPathHandler* awardCampaign() { return g_Self ? g_Self->kWarPathHandler.get() : nullptr; }

int forceStars() {
    const kqWarPathHandler* c = awardCampaign();
    return c ? c->getForceStarCount(ELevelMode_Normal, kForce).first : 0;
}

// The force map, shown and visible (a window over it leaves it so) on chapter 1 in the normal
// mode, whose stars the lesson counts and claims: its boxes on another mode's map count that
// mode's stars.
kqWarForceWnd* chapterOneMap() {
    auto* map = kqWndStack::runningWnd<kqWarForceWnd>(kqWnd::WarForce);
    return map && map->visibleState() && map->forceId() == kForce && map->levelMode() == ELevelMode_Normal ? map : nullptr;
}

bool isFrame960x640() { return g_Layout && g_Layout->FRAME_WIDTH == 960 && g_Layout->FRAME_HEIGHT == 640; }

}  // namespace

void kqGuidePassLevelAward::initMy() {
    setCanExec(false);
    setPreStepId(m_box.preStepId);
    m_bshowAwardBox = false;
}

bool kqGuidePassLevelAward::isCanExec() {
    const int at = level();
    if (at < m_box.levelFloor) return false;
    if (at > kLevelCeiling) {
        markOver();
        return false;
    }
    const kqWarPathHandler* c = awardCampaign();
    const bool enough = forceStars() >= m_box.stars;
    const bool taken = c && c->isGetForceAward(ELevelMode_Normal, kForce, m_box.stars);
    setCanExec(enough && !taken);
    if (!canExec()) {
        // Enough stars and nothing to claim: the award was taken.
        if (enough) markOver();
        return false;
    }
    if (!chapterOneMap()) return false;
    if (!boxPoint()) {
        if (!m_missingLogged)
            cclog("kqGuidePassLevelAward: the force map has no box of %d stars to point at, the guide waits", m_box.stars);
        m_missingLogged = true;
        return false;
    }
    return true;
}

std::optional<engine::Vec2> kqGuidePassLevelAward::boxPoint() const {
    const kqWarForceWnd* map = chapterOneMap();
    const kqWarForceStarItem* item = map ? map->starBox(m_box.stars) : nullptr;
    const engine::ControlButton* button = item ? item->btnBox() : nullptr;
    if (!button) return std::nullopt;
    // The box's place in the map's award layer, taken into the design space as the lineup
    // button of the embattle window is.
    const engine::Size size = button->getContentSize();
    engine::Vec2 point{item->getPosition().x + button->getPosition().x, button->getPosition().y};
    point.x = static_cast<float>(kqGuideHelper::toDesignX(point.x, 240 + 0.5 * size.width));
    point.y += 0.5f * size.height;
    if (isFrame960x640()) point.x += m_box.shift960;
    return point;
}

void kqGuidePassLevelAward::start() {
    setGuiding(true);
    stepActive();
}

void kqGuidePassLevelAward::update(double) {
    if (!isGuiding()) return;
    runFlag(*this, m_bshowAwardBox, &kqGuidePassLevelAward::showGuideAwardBox);
}

void kqGuidePassLevelAward::stepActive() {
    const std::optional<engine::Vec2> point = boxPoint();
    kqGuideWnd* shown = point ? pointAt(point->x, point->y, 100, 100, texts({m_box.text})) : nullptr;
    if (!shown) {
        markOver();
        return;
    }
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_bshowAwardBox = true; }));
}

void kqGuidePassLevelAward::showGuideAwardBox() {
    hideOverlay();
    if (forceStars() >= m_box.stars) {
        const int index = m_box.awardIndex;
        onWndStack([index](kqWndStack& stack) { kqWnd::showForceAward(stack, ELevelMode_Normal, kForce, index); });
    }
    if (kqGuideWnd* shown = pointAt(kClaimX, kClaimY, 150, 100))
        shown->setTouchFunction(m_callbacks.guard(this, [this] { touchGetAward(); }));
    else
        markOver();
}

void kqGuidePassLevelAward::touchGetAward() {
    if (kqGuideWnd* held = overlay()) held->setFingerVisible(false);
    // The claim is sent and the guide ends at once; the window closes itself on the answer. A
    // window no longer shown claims nothing: the player no longer sees what it would claim.
    if (auto* award = kqWndStack::runningWnd<kqForceAwardWnd>(kqWnd::ForceAward); award && award->isShow()) {
        engine::RefPtr<kqForceAwardWnd> hold(award);
        award->onGetAwardReq();
    }
    markOver();
}
