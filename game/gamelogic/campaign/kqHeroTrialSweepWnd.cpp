/*
 * Runs the hero trial's sweep result window on top of the shared row animation of
 * kqSweepResultWnd. refresh keeps the whole sweep answer, since a repeat reads the trial type and
 * level back out of it, and hands only the reward part to showRewards. When the rows have all
 * appeared the base calls finishButtons, and from there the player either sweeps again or closes.
 * Closing leads back to the trial's difficulties through the hide callback set in init.
 */
#include "game/gamelogic/campaign/kqHeroTrialSweepWnd.hpp"

#include "game/gamecore/campaign/kqHeroTrialHandler.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/campaign/kqHeroTrialWnd.hpp"
#include "game/gamelogic/campaign/kqLevelWnd.hpp"
#include "game/gamelogic/herotrial/kqNetMsgHeroTrial.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqCampaignOpeners.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using kqNodeKit::setShown;
using Json = nlohmann::ordered_json;

namespace {

constexpr int kTsStrNoEntries = 400618, kTsStrTokenShort = 500216;

}  // namespace

engine::RefPtr<kqHeroTrialSweepWnd> kqHeroTrialSweepWnd::create() {
    auto wnd = engine::make<kqHeroTrialSweepWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqHeroTrialSweepWnd::init() {
    if (!initSweepLayout()) return false;
    setHideCallback([this] { onHideCallback(); });
    return true;
}

void kqHeroTrialSweepWnd::refresh(const Json& sweepAnswer, std::optional<double> roleExp) {
    m_heroTrialSaoDang = sweepAnswer;
    // Passing true for numberAlways gives even a lone round its numbered title instead of the
    // single-sweep one.
    showRewards(kqRecord::at(sweepAnswer, "RewardData"), true, roleExp, kRowScroll);
}

void kqHeroTrialSweepWnd::finishButtons() {
    setShown(m_btnSweedContinue, true);
    setShown(m_buttonRow, true);
    setShown(m_btnReset, false);
}

// Entries are checked first, then stamina, then sweep tokens, and the first check that fails shows
// its own message and sends nothing. The stamina needed is the login and win parts together: 2 and
// 4 would need 6. Without a table record the cost is 0.
void kqHeroTrialSweepWnd::onContinueSweep() {
    const int type = kqRecord::intNumber(m_heroTrialSaoDang, "HeroTrialType");
    const int level = kqRecord::intNumber(m_heroTrialSaoDang, "Level");
    kqHeroTrialHandler* h = g_Self ? g_Self->kHerotrialHandler.get() : nullptr;
    if (!h || h->getLeftTrialNumByType(type) <= 0) {
        showToast(kTsStrNoEntries);
        return;
    }
    const Json* trial = kqHeroTrialWnd::trialRecord(type);
    const int cost = trial ? kqRecord::intNumber(*trial, "loginUseJunLing") + kqRecord::intNumber(*trial, "winUseJunLing") : 0;
    if (kqLevelRules::stamina() < cost) {
        kqLevelRules::refuseStamina();
        return;
    }
    if (kqLevelRules::sweepTokens() < 1) {
        showToast(kTsStrTokenShort);
        return;
    }
    kqNetMsgHeroTrial::HeroTrialSaoDang_Req(Json{{"HeroTrialType", type}, {"Level", level}});
}

// The reveal is stopped first so that no queued step runs on a closed window. The type comes from
// the handler and not from the kept answer; with no handler or a type of 0 nothing is reopened.
void kqHeroTrialSweepWnd::onHideCallback() {
    stopReveal();
    const kqHeroTrialHandler* h = g_Self ? g_Self->kHerotrialHandler.get() : nullptr;
    const int type = h ? h->trialType() : 0;
    if (type <= 0) return;
    onWndStack([type](kqWndStack& stack) { kqWnd::showHeroTrialDetailWnd(stack, type); });
}

namespace kqWnd {

void registerHeroTrialSweepWnds(kqWndTable& table) {
    table.add({
        {TrialSweep, "kqHeroTrialSweepWnd", kqMadeBy<kqHeroTrialSweepWnd>, {}},
    });
}

void showTrialSweep(kqWndStack& stack, const Json& sweepAnswer, std::optional<double> roleExp) {
    if (auto* wnd = stack.openWnd<kqHeroTrialSweepWnd>(TrialSweep)) wnd->refresh(sweepAnswer, roleExp);
}

}  // namespace kqWnd
