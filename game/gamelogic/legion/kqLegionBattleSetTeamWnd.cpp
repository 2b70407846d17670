/*
 * Shows the member's three legion battle lineups and sends them off together. init binds the
 * layout's controls and registers for game events. The window keeps no lineup of its own:
 * refreshFormation reads the handler's lineup afresh each time, and a team's change event redraws
 * that team alone. setFormation hands a team to the lineup editor, while onFight packs the three
 * lineups into one request and leaves the window open until an answer event hides it. Methods
 * number teams from 1, m_teams from 0.
 */
#include "game/gamelogic/legion/kqLegionBattleSetTeamWnd.hpp"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamecore/battle/kqBattleScreens.hpp"
#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/legion/kqLegionBattleHandler.hpp"
#include "game/gamelogic/widgets/cell/kqArenaHeroItem.hpp"
#include "game/gamelogic/legion/kqLegionBattleLooks.hpp"
#include "game/gamelogic/legion/kqNetMsgLegionBattle.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;
namespace looks = kqLegionBattleLooks;

namespace {

// Indexed by team number less one, so the order matters: init ties entry 0 to team 1, entry 2 to
// team 3.
constexpr const char* kTeamChangeEvents[] = {kqGameEvent::Event_LegionBattle_Formation1Changed,
                                         kqGameEvent::Event_LegionBattle_Formation2Changed,
                                         kqGameEvent::Event_LegionBattle_Formation3Changed};

}  // namespace

engine::RefPtr<kqBaseWnd> createLegionBattleSetTeamWnd() {
    return engine::RefPtr<kqBaseWnd>(kqLegionBattleSetTeamWnd::create());
}

engine::RefPtr<kqLegionBattleSetTeamWnd> kqLegionBattleSetTeamWnd::create() {
    auto wnd = engine::make<kqLegionBattleSetTeamWnd>();
    wnd->initBase();
    // init can fail only before it registers its events, so a window dropped here leaves no
    // handler behind that points to it.
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqLegionBattleSetTeamWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    engine::Node* panel = root->getChildByTag(kTagPanel);
    if (!panel) return false;
    m_btnFight = child<engine::ControlButton>(panel, kTagFight);
    // The layout's close button never shows: the teams are handed in or the window stays.
    m_btnClose = child<engine::ControlButton>(panel, kTagClose);
    setShown(m_btnClose, false);
    for (int i = 0; i < kTeams; ++i) {
        Team& t = m_teams[static_cast<size_t>(i)];
        engine::Node* row = panel->getChildByTag(kTagFirstTeam + i);
        t.power = looks::digitsInPlace(child<engine::Label>(row, kTagPower), kPowerScale);
        t.empty = row ? row->getChildByTag(kTagEmpty) : nullptr;
        t.set = child<engine::ControlButton>(row, kTagSet);
        for (int k = 0; k < kCards; ++k) {
            engine::Node* place = row ? row->getChildByTag(kTagFirstCard + k) : nullptr;
            // A place that yields no card is skipped, so cards may hold fewer than kCards entries.
            // Code that walks the cards must go by cards.size().
            if (engine::RefPtr<kqArenaHeroItem> card = kqArenaHeroItem::createInPlace(place, kCardScale))
                t.cards.push_back(card);
        }
        // The row index is captured by value and turned into the 1-based team number: the button
        // of row 0 edits team 1.
        onClick(t.set, [this, i] { setFormation(i + 1); });
    }
    onClick(m_btnFight, [this] { onFight(); });
    useBackground(false, false);
    if (g_GameEventMgr) {
        for (int i = 0; i < kTeams; ++i)
            g_GameEventMgr->registerEvent(this, [this, i] { refreshFormation(i + 1); }, kTeamChangeEvents[i]);
        // The server took the teams.
        g_GameEventMgr->registerEvent(this, [this] { hide(); }, kqGameEvent::Event_LegionBattleApply);
        g_GameEventMgr->registerEvent(this, [this] { hide(); }, kqGameEvent::Event_LegionBattleSetteam);
    }
    return true;
}

// The registered handlers capture this, so they must be gone before the window is.
void kqLegionBattleSetTeamWnd::doDestroy() {
    kqGameEventMgr::unregisterAllEvents(this);
    for (Team& t : m_teams) t.cards.clear();
}

// Team 3 is m_teams[2]. A number outside 1 to 3 gets a shared empty Team, so the getters return
// null instead of reading past the array.
const kqLegionBattleSetTeamWnd::Team& kqLegionBattleSetTeamWnd::at(int team) const {
    static const Team none;
    if (team < 1 || team > kTeams) return none;
    return m_teams[static_cast<size_t>(team - 1)];
}

kqArenaHeroItem* kqLegionBattleSetTeamWnd::card(int team, int k) const {
    const Team& t = at(team);
    return k >= 1 && k <= static_cast<int>(t.cards.size()) ? t.cards[static_cast<size_t>(k - 1)].get() : nullptr;
}

void kqLegionBattleSetTeamWnd::refresh() {
    for (int team = 1; team <= kTeams; ++team) refreshFormation(team);
}

// Gathers the team's owned heroes first, then switches between power and empty label, then fills
// the cards from the left. A missing handler or lineup leaves the list empty and so shows the
// empty label.
void kqLegionBattleSetTeamWnd::refreshFormation(int team) {
    if (team < 1 || team > kTeams) return;
    const Team& t = at(team);
    const kqLegionBattleHandler* h = looks::handler();
    const kqBaseFormation* lineup = h ? h->fightFormation(team) : nullptr;
    // The heroes the player owns on the battle cells, in slot order; support slots are not shown.
    std::vector<const Json*> heroes;
    if (lineup && g_Self && g_Self->kHeroHandler) {
        for (int cell = 0; cell < kqBaseFormation::kCellCount; ++cell) {
            // Id 0 marks an empty cell. Empty cells and heroes the player does not own leave no
            // gap: with heroes on cells 0 and 3 only, they land on cards 0 and 1.
            const int id = lineup->slots[static_cast<size_t>(cell)];
            if (const Json* hero = id ? g_Self->kHeroHandler->getHeroByTemplateId(id) : nullptr) heroes.push_back(hero);
        }
    }
    const bool any = !heroes.empty();
    setShown(t.power, any);
    setShown(t.empty, !any);
    // any can be true only if lineup was found, which is why lineup needs no check of its own
    // here.
    if (any && t.power) t.power->setString(looks::wholeNumber(lineup->getCombatPower()));
    // Cards beyond the heroes are hidden, as they may still show an earlier lineup: with two
    // heroes and five cards, cards 2 to 4 go. Heroes beyond the cards are not drawn.
    for (size_t k = 0; k < t.cards.size(); ++k) {
        const bool shown = k < heroes.size();
        if (shown) t.cards[k]->refresh(heroes[k]);
        t.cards[k]->setVisible(shown);
    }
}

void kqLegionBattleSetTeamWnd::setFormation(int team) {
    if (team < 1 || team > kTeams) return;
    // Relies on the three fight lineup types having consecutive values: team 1 gives the first,
    // team 3 the first plus 2.
    const int lineupType = FormationType_LegionBattleFight1 + team - 1;
    kqScreens::show(kqShowFormationEdit{lineupType});
}

void kqLegionBattleSetTeamWnd::onFight() {
    const kqLegionBattleHandler* h = looks::handler();
    // The loop below uses each lineup without a null check and depends on this test having passed.
    if (!h || !h->hasFightFormations()) return;
    // One fielded team is enough to go on; the teams without heroes are then sent along with it.
    if (!looks::anyTeamFields()) {
        if (g_Bubble) g_Bubble->bubbleInfo(getStringTable(looks::kStrNoTeams));
        return;
    }
    Json teams = Json::object();
    for (int team = 1; team <= kTeams; ++team) {
        const kqBaseFormation* lineup = h->fightFormation(team);
        // The keys carry the 1-based team number, so the request holds FormationId1 and LayOut1 up
        // to FormationId3 and LayOut3. The whole slots array goes in, including the support slots
        // the cards leave out.
        teams["FormationId" + std::to_string(team)] = lineup->techId;
        teams["LayOut" + std::to_string(team)] = Json(lineup->slots);
    }
    kqNetMsgLegionBattle::LegionFightApply_Req(teams);
}
