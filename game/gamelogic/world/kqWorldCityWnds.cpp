/*
 * Fills and drives four windows about cities on the world map: a city held by another player, that
 * holder's teams, the teams sent to attack it, and the lord's own city. Each is built by a
 * create() that returns null when its layout lacks the main panel, then filled by refresh(), which
 * stores the record or server data that the button handlers need. The three windows that list
 * teams share one panel helper, numbering teams from 1 and showing hero cards and a fight value
 * for each. Buttons send world requests or open further windows, and two of the windows redraw on
 * game events registered in init and dropped in doDestroy. The own city window also counts its box
 * and protection times down locally between refreshes.
 */
#include "game/gamelogic/world/kqWorldCityWnds.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/ProgressTimer.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamebase/net/kqMsgTemplates.hpp"
#include "game/gamebase/kqTimeUtil.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/battle/kqBattleScreens.hpp"
#include "game/gamecore/data/kqWorldTables.hpp"
#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqGameText.hpp"
#include "game/gamecore/kqNetMsgFamily.hpp"
#include "game/gamecore/kqUIAnimation2.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/world/kqWorldHandler.hpp"
#include "game/gamelogic/ui/RichLabelTTF.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/widgets/award/kqAwardWnds.hpp"
#include "game/gamelogic/widgets/cell/kqArenaHeroItem.hpp"
#include "game/gamelogic/world/kqNetMsgWorld.hpp"
#include "game/gamelogic/world/kqWorldLooks.hpp"
#include "game/gamelogic/world/kqWorldWnds.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;
using kqNodeKit::setText;

namespace {
constexpr int kPcPanel = 1;
// The player city window.
constexpr int kPcCityTitle = 1, kPcCityDesc = 2, kPcCityFrame = 3, kPcCityHead = 4, kPcCityName = 5, kPcCityLevel = 6,
              kPcCityLegion = 7, kPcCityRank = 8, kPcCityHeldFor = 9, kPcCityCooldown = 10, kPcCityView = 11, kPcCityChange = 12,
              kPcCityFight = 13, kPcCityBox = 14, kPcCityClose = 15;
// The team windows: the title, the close button; the attack's food, fight and enemy buttons.
constexpr int kPcTeamTitle = 1, kPcTeamClose = 5, kPcTeamFood = 6, kPcTeamFight = 7, kPcTeamEnemy = 8;
// The first is the toast for changing the opponent while the cooldown shows, the second for
// attacking when no team has an owned hero.
constexpr int kPcStrChangeWait = 500249, kPcStrNoTeam = 500240;
// Entry i belongs to team i + 1; kqWorldCitySetTeamWnd::init registers by that index, so the order
// must follow the team numbers.
constexpr const char* kPcTeamChangeEvents[] = {kqGameEvent::Event_World_CityFightFormation1Changed,
                                             kqGameEvent::Event_World_CityFightFormation2Changed,
                                             kqGameEvent::Event_World_CityFightFormation3Changed};

// Null while there is no lord, so callers test the result before using it.
kqWorldHandler* cityWorld() { return g_Self ? g_Self->kWorldHandler.get() : nullptr; }

// The cast drops the fraction instead of rounding: 1234.9 gives "1234".
std::string cityWhole(double v) { return std::to_string(static_cast<long long>(v)); }

// Accepts a field sent either as text or as a number; every other kind, null included, gives an
// empty text, so a label does not keep the previous holder's value.
std::string pcTextOf(const Json& record, const char* key) {
    const Json& v = kqRecord::at(record, key);
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number()) return cityWhole(v.get<double>());
    return std::string();
}

// Teams count from 1; another number, or no world handler, gives null, which pcOwnedCellHeroes
// takes as a team without heroes.
const kqBaseFormation* pcAttackTeam(int team) {
    kqWorldHandler* w = cityWorld();
    if (!w) return nullptr;
    if (team == 1) return w->fightFormation1().get();
    if (team == 2) return w->fightFormation2().get();
    if (team == 3) return w->fightFormation3().get();
    return nullptr;
}

// The lord's heroes on a lineup's battle cells in slot order; ids he does not own are skipped.
std::vector<const Json*> pcOwnedCellHeroes(const kqBaseFormation* lineup) {
    // The result is packed: with heroes only on the first and fourth cells it has two entries,
    // which land on cards 1 and 2. An id of 0 is an empty cell and is never looked up.
    std::vector<const Json*> heroes;
    if (!lineup || !g_Self || !g_Self->kHeroHandler) return heroes;
    for (int cell = 0; cell < kqBaseFormation::kCellCount; ++cell) {
        const int id = lineup->slots[static_cast<size_t>(cell)];
        if (const Json* hero = id ? g_Self->kHeroHandler->getHeroByTemplateId(id) : nullptr) heroes.push_back(hero);
    }
    return heroes;
}

// Card i of a team shows the i-th listed hero only when he stands on a battle cell; the others
// and those after the fifth show none.
std::vector<const Json*> pcBattleCellHeroes(const Json& list) {
    // Unlike pcOwnedCellHeroes this keeps positions and always returns kCards entries. If the
    // second of three listed heroes stands off the battle cells, entries 0 and 2 are set and the
    // rest are null, so card 2 stays hidden between two shown ones.
    std::vector<const Json*> heroes;
    for (int i = 0; i < kqWorldCityTeamPanels::kCards; ++i) {
        const Json* hero = list.is_array() && i < static_cast<int>(list.size()) ? &list[static_cast<size_t>(i)] : nullptr;
        heroes.push_back(hero && kqRecord::number(*hero, "FormationIndex") <= kqArenaHeroItem::kLastBattleCell ? hero : nullptr);
    }
    return heroes;
}

// The windows keep the returned pointer between calls, so they take the table's own record and not
// the caller's reference. Callers must handle null for a template id that gives no record.
const rvWorldNodeRecord* pcTableRecord(const rvWorldNodeRecord& record) {
    return kqWnd::worldNodeTable().getRecord(record.templateId);
}
}  // namespace

// --- the team panels ---------------------------------------------------------------------------------

void kqWorldCityTeamPanels::build(engine::Node* panel, int firstTeam) {
    // Rows are found by consecutive tags: with firstTeam 11, team 2 is the child tagged 12. A
    // missing row is skipped and its team keeps empty members, while the other teams still work.
    for (int i = 0; i < kTeams; ++i) {
        Team& t = m_teams[static_cast<size_t>(i)];
        engine::Node* row = panel ? panel->getChildByTag(firstTeam + i) : nullptr;
        if (!row) continue;
        // The layout's plain label only marks the place; the digit label made from it is what
        // show() writes to.
        t.power = kqWorldDigitsInPlace(child<engine::Label>(row, kTagPower), 0.5f);
        t.empty = row->getChildByTag(kTagEmpty);
        t.set = child<engine::ControlButton>(row, kTagSet);
        // Card places are tagged from 1 while the array counts from 0. A place missing in the
        // layout leaves a null card, which show() passes over.
        if (engine::Node* places = row->getChildByTag(kTagCards))
            for (int k = 0; k < kCards; ++k)
                if (engine::Node* place = places->getChildByTag(k + 1))
                    t.cards[static_cast<size_t>(k)] = kqArenaHeroItem::createInPlace(place, 0.7f);
    }
}

// Drops only the card references; after this card() returns null and show() no longer draws
// heroes, though the other members stay set.
void kqWorldCityTeamPanels::clear() {
    for (Team& t : m_teams)
        for (auto& c : t.cards) c = nullptr;
}

// The one place where a team number becomes an array index. Numbers outside 1 to kTeams give null,
// and the accessors below pass that on.
const kqWorldCityTeamPanels::Team* kqWorldCityTeamPanels::at(int team) const {
    return team >= 1 && team <= kTeams ? &m_teams[static_cast<size_t>(team - 1)] : nullptr;
}

engine::LabelAtlas* kqWorldCityTeamPanels::power(int team) const {
    const Team* t = at(team);
    return t ? t->power.get() : nullptr;
}

// Both numbers count from 1, so the first card of the first team is card(1, 1).
kqArenaHeroItem* kqWorldCityTeamPanels::card(int team, int k) const {
    const Team* t = at(team);
    return t && k >= 1 && k <= kCards ? t->cards[static_cast<size_t>(k - 1)].get() : nullptr;
}

engine::Node* kqWorldCityTeamPanels::emptyLabel(int team) const {
    const Team* t = at(team);
    return t ? t->empty : nullptr;
}

engine::ControlButton* kqWorldCityTeamPanels::btnSet(int team) const {
    const Team* t = at(team);
    return t ? t->set : nullptr;
}

// A null fightValue hides the number, which is different from a value of 0, shown as "0". Cards
// follow the list by index: a null entry, or a card past the list's end, is hidden, so a shorter
// team leaves no heroes of the former one visible.
void kqWorldCityTeamPanels::show(int team, const double* fightValue, const std::vector<const Json*>& heroes) {
    const Team* t = at(team);
    if (!t) return;
    setShown(t->power.get(), fightValue != nullptr);
    if (fightValue && t->power) t->power->setString(cityWhole(*fightValue));
    for (size_t k = 0; k < t->cards.size(); ++k) {
        if (!t->cards[k]) continue;
        const bool shown = k < heroes.size() && heroes[k];
        // The card is filled before it is made visible; a hidden card is not cleared and is simply
        // filled again the next time it is needed.
        if (shown) t->cards[k]->refresh(heroes[k]);
        t->cards[k]->setVisible(shown);
    }
}

// --- the player city window ----------------------------------------------------------------------------

engine::RefPtr<kqWorldPlayerCityNodeInfoWnd> kqWorldPlayerCityNodeInfoWnd::create() {
    // initBase() runs before init() attaches the layout. The result is null when init() fails, so
    // callers must check it.
    auto wnd = engine::make<kqWorldPlayerCityNodeInfoWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

// Only the layout's root and main panel are required. The handlers capture this and do nothing
// until refresh() has set m_record, apart from the close button.
bool kqWorldPlayerCityNodeInfoWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayoutName, m_reader);
    engine::Node* panel = root ? root->getChildByTag(kPcPanel) : nullptr;
    if (!panel) return false;
    m_title = child<engine::Label>(panel, kPcCityTitle);
    if (m_title) ui::setTTFStroke(m_title);
    m_desc = child<engine::Label>(panel, kPcCityDesc);
    m_headFrame = child<engine::Sprite>(panel, kPcCityFrame);
    m_headIcon = child<engine::Sprite>(panel, kPcCityHead);
    m_name = child<engine::Label>(panel, kPcCityName);
    m_level = child<engine::Label>(panel, kPcCityLevel);
    m_legion = child<engine::Label>(panel, kPcCityLegion);
    m_rank = child<engine::Label>(panel, kPcCityRank);
    m_heldFor = child<engine::Label>(panel, kPcCityHeldFor);
    m_cooldownLabel = child<engine::Label>(panel, kPcCityCooldown);
    m_btnView = child<engine::ControlButton>(panel, kPcCityView);
    m_btnChange = child<engine::ControlButton>(panel, kPcCityChange);
    m_btnFight = child<engine::ControlButton>(panel, kPcCityFight);
    m_btnBox = child<engine::ControlButton>(panel, kPcCityBox);
    for (engine::ControlButton* b : {m_btnView, m_btnChange, m_btnFight}) ui::setButtonStroke(b);
    onClick(m_btnView, [this] { viewFormation(); });
    onClick(m_btnChange, [this] { changeEnemy(); });
    onClick(m_btnFight, [this] { onFight(); });
    onClick(m_btnBox, [this] { onAwardBox(); });
    onClick(child<engine::ControlButton>(panel, kPcCityClose), [this] { hide(); });
    useBackground(false, false);
    // The cooldown writes to this label; refershBaseInfo restarts it, onFrameUpdate ticks it and
    // changeEnemy asks whether it still shows.
    m_cooldown.setLabel(m_cooldownLabel);
    return true;
}

// Both checks come before any change, so bad input leaves the window as it was. m_record is set
// first because refershBaseInfo takes the title and description from it.
void kqWorldPlayerCityNodeInfoWnd::refresh(const rvWorldNodeRecord& record, const Json& entry) {
    const rvWorldNodeRecord* held = pcTableRecord(record);
    if (!held || !entry.is_object()) return;
    m_record = held;
    refershBaseInfo(entry);
}

// Can also be called alone with a new entry for the same node: the record stays and only the
// holder's data changes. The entry is kept in m_data because onFight hands it on to the attack
// window.
void kqWorldPlayerCityNodeInfoWnd::refershBaseInfo(const Json& entry) {
    if (!entry.is_object()) return;
    m_data = entry;
    m_cooldown.restart(kqRecord::number(entry, "LastChangeTm"));
    if (m_record) {
        setText(m_title, m_record->name);
        setText(m_desc, m_record->description);
    }
    const Json& holder = kqRecord::at(entry, "PlayerInfo");
    setText(m_name, pcTextOf(holder, "RoleName"));
    setText(m_level, pcTextOf(holder, "Level"));
    setText(m_legion, pcTextOf(holder, "LegionName"));
    setText(m_rank, pcTextOf(holder, "Rank"));
    kqUIEffect::refreshHeadFrameIcon(kqUtil::wholeNumber<int>(kqRecord::number(holder, "HeadIconId")), m_headFrame, m_headIcon);
    // The lower bound of 0 covers a capture time slightly ahead of the local clock, which would
    // otherwise give a negative duration.
    setText(m_heldFor, kqUtil::getPassTime2(std::max(kqWorldPassedSince(kqRecord::number(entry, "OccupyTm")), 0.0)));
}

void kqWorldPlayerCityNodeInfoWnd::onFrameUpdate(double) { m_cooldown.tick(); }

// The asker value marks the request as coming from this window; kqWorldCitySetTeamWnd::onEnemyTeam
// sends the same request under its own value.
void kqWorldPlayerCityNodeInfoWnd::viewFormation() {
    if (!m_record) return;
    kqNetMsgWorld::PlayerCityFormation_Req(m_record->templateId, kqNetMsgWorld::CityTeamsAsker::PlayerCityWnd);
}

// The test is whether the cooldown is showing, so the player gets the toast just as long as the
// count-down is on screen, and no request goes out.
void kqWorldPlayerCityNodeInfoWnd::changeEnemy() {
    if (!m_record) return;
    if (m_cooldown.shown()) {
        showToast(kPcStrChangeWait);
        return;
    }
    kqNetMsgWorld::ChangeCityPlayer_Req(m_record->templateId);
}

// hide() may let go of the last other reference to the window, so hold keeps it alive to the end
// of the call. The entry is copied before hiding, while the record is a reference into the node
// table and does not depend on the window.
void kqWorldPlayerCityNodeInfoWnd::onFight() {
    engine::RefPtr<kqWorldPlayerCityNodeInfoWnd> hold(this);
    if (!m_record) return;
    const rvWorldNodeRecord& record = *m_record;
    const Json entry = m_data;
    hide();
    onWndStack([&](kqWndStack& stack) { kqWnd::showWorldCitySetTeam(stack, record, entry); });
}

// The window is only made invisible with its background, not closed, since the award preview
// receives it as its previous window. The preview is looked up after it was shown, and nothing is
// linked if it is not running.
void kqWorldPlayerCityNodeInfoWnd::onAwardBox() {
    engine::RefPtr<kqWorldPlayerCityNodeInfoWnd> hold(this);
    if (!m_record) return;
    setVisibleWithBackGround(false);
    const int nodeId = m_record->templateId;
    onWndStack([&](kqWndStack& stack) {
        kqWnd::showAwardboxView(stack, nodeId);
        if (kqBaseWnd* preview = kqWndStack::runningWnd(kqWnd::AwardboxView)) preview->setPrevWnd(this);
    });
}

// --- the enemy teams -------------------------------------------------------------------------------------

engine::RefPtr<kqWorldPlayerCityFormationWnd> kqWorldPlayerCityFormationWnd::create() {
    auto wnd = engine::make<kqWorldPlayerCityFormationWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

// This window only displays teams, so the panels' set buttons get no handler here.
bool kqWorldPlayerCityFormationWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayoutName, m_reader);
    engine::Node* panel = root ? root->getChildByTag(kPcPanel) : nullptr;
    if (!panel) return false;
    if (auto* title = child<engine::Label>(panel, kPcTeamTitle)) ui::setTTFStroke(title);
    m_panels.build(panel);
    m_btnClose = child<engine::ControlButton>(panel, kPcTeamClose);
    onClick(m_btnClose, [this] { hide(); });
    useBackground(false, false);
    return true;
}

// m_data must be replaced before the loop, because refreshFormation reads the teams from it and
// not from the argument. Data that is not an object leaves the former teams on show.
void kqWorldPlayerCityFormationWnd::refresh(const Json& formationData) {
    if (!formationData.is_object()) return;
    m_data = formationData;
    for (int type = 1; type <= kqWorldCityTeamPanels::kTeams; ++type) refreshFormation(type);
}

// Searches by the FormationType field, not by position, so the order of the list does not matter
// and the first match wins. The pointer leads into m_data and must not be kept past the next
// refresh().
const Json* kqWorldPlayerCityFormationWnd::getFormationByType(int type) const {
    const Json& list = kqRecord::at(kqRecord::at(m_data, "CityFormationInfo"), "FormationList");
    if (!list.is_array()) return nullptr;
    for (const Json& e : list)
        if (kqRecord::number(e, "FormationType") == type) return &e;
    return nullptr;
}

// The values sit in a different list from the heroes, CityFormationBaseInfo instead of
// CityFormationInfo. No usable number gives an empty result, so the panel hides the value instead
// of showing 0.
std::optional<double> kqWorldPlayerCityFormationWnd::getFightValue(int type) const {
    const Json& list = kqRecord::at(kqRecord::at(m_data, "CityFormationBaseInfo"), "FormationList");
    if (!list.is_array()) return std::nullopt;
    // The number test has to precede e["FightValue"]: on a const json object, operator[] with an
    // absent key is undefined behaviour.
    for (const Json& e : list)
        if (kqRecord::number(e, "FormationType") == type && kqRecord::at(e, "FightValue").is_number())
            return e["FightValue"].get<double>();
    return std::nullopt;
}

// A team absent from the hero list is blanked as a whole, even if a fight value for it exists. The
// pointer passed to show() refers to the local optional and is only good during that call.
void kqWorldPlayerCityFormationWnd::refreshFormation(int type) {
    const Json* team = getFormationByType(type);
    if (!team) {
        m_panels.show(type, nullptr, {});
        return;
    }
    const std::optional<double> value = getFightValue(type);
    m_panels.show(type, value ? &*value : nullptr, pcBattleCellHeroes(kqRecord::at(kqRecord::at(*team, "FormationHeroInfo"), "HeroList")));
}

// --- the attack teams ------------------------------------------------------------------------------------

engine::RefPtr<kqWorldCitySetTeamWnd> kqWorldCitySetTeamWnd::create() {
    auto wnd = engine::make<kqWorldCitySetTeamWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

// Each set button captures its team number by value, since the loop variable is gone when the
// button is pressed.
bool kqWorldCitySetTeamWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayoutName, m_reader);
    engine::Node* panel = root ? root->getChildByTag(kPcPanel) : nullptr;
    if (!panel) return false;
    if (auto* title = child<engine::Label>(panel, kPcTeamTitle)) ui::setTTFStroke(title);
    m_panels.build(panel);
    for (int team = 1; team <= kqWorldCityTeamPanels::kTeams; ++team) {
        engine::ControlButton* set = m_panels.btnSet(team);
        ui::setButtonStroke(set);
        onClick(set, [this, team] { setFormation(team); });
    }
    m_food = child<engine::Label>(panel, kPcTeamFood);
    m_btnFight = child<engine::ControlButton>(panel, kPcTeamFight);
    m_btnEnemy = child<engine::ControlButton>(panel, kPcTeamEnemy);
    m_btnClose = child<engine::ControlButton>(panel, kPcTeamClose);
    for (engine::ControlButton* b : {m_btnFight, m_btnEnemy}) ui::setButtonStroke(b);
    onClick(m_btnFight, [this] { onFight(); });
    onClick(m_btnEnemy, [this] { onEnemyTeam(); });
    onClick(m_btnClose, [this] { hide(); });
    useBackground(false, false);
    // Event i redraws only team i + 1. All registrations use this as owner, which is how doDestroy
    // finds them again.
    if (g_GameEventMgr) {
        for (int i = 0; i < kqWorldCityTeamPanels::kTeams; ++i)
            g_GameEventMgr->registerEvent(this, [this, i] { refreshFormation(i + 1); }, kPcTeamChangeEvents[i]);
        // The attack's battle starts: the window goes.
        g_GameEventMgr->registerEvent(this, [this] { hide(); }, kqGameEvent::Event_World_OccupyCityFightAck);
    }
    return true;
}

// The event handlers hold a plain this, so they must be unregistered before the window goes;
// otherwise a later event would call into a destroyed object.
void kqWorldCitySetTeamWnd::doDestroy() {
    kqGameEventMgr::unregisterAllEvents(this);
    m_panels.clear();
}

// The food shown is the node's cost from the table; the teams come from the lord's own attack
// lineups, not from the entry.
void kqWorldCitySetTeamWnd::refresh(const rvWorldNodeRecord& record, const Json& entry) {
    const rvWorldNodeRecord* held = pcTableRecord(record);
    if (!held || !entry.is_object()) return;
    m_record = held;
    m_data = entry;
    setText(m_food, cityWhole(m_record->needFood));
    for (int team = 1; team <= kqWorldCityTeamPanels::kTeams; ++team) refreshFormation(team);
}

// A non-empty hero list implies a lineup, because pcOwnedCellHeroes returns nothing for null; that
// is why getCombatPower() is called only when any is true. The empty label is the exact opposite
// of the fight value.
void kqWorldCitySetTeamWnd::refreshFormation(int team) {
    const kqBaseFormation* lineup = pcAttackTeam(team);
    const std::vector<const Json*> heroes = pcOwnedCellHeroes(lineup);
    const bool any = !heroes.empty();
    const double power = any ? lineup->getCombatPower() : 0;
    m_panels.show(team, any ? &power : nullptr, heroes);
    setShown(m_panels.emptyLabel(team), !any);
}

// The formation type is computed, so the enum values for the three city attack teams must stay
// consecutive: team 3 is FormationType_WorldCityFight1 + 2.
void kqWorldCitySetTeamWnd::setFormation(int team) {
    if (team < 1 || team > kqWorldCityTeamPanels::kTeams) return;
    kqScreens::show(kqShowFormationEdit{FormationType_WorldCityFight1 + team - 1});
}

// One team with at least one owned hero is enough to attack; with none the toast shows and nothing
// is sent.
void kqWorldCitySetTeamWnd::onFight() {
    if (!m_record) return;
    bool working = false;
    for (int team = 1; team <= kqWorldCityTeamPanels::kTeams; ++team) working = working || !pcOwnedCellHeroes(pcAttackTeam(team)).empty();
    if (!working) {
        showToast(kPcStrNoTeam);
        return;
    }
    // The team number is part of the key: team 2 goes in as FormationId2 and LayOut2. The layout
    // is the whole slot array, so empty cells are sent too and positions are kept.
    Json body = Json::object();
    body["NodeId"] = m_record->templateId;
    for (int team = 1; team <= kqWorldCityTeamPanels::kTeams; ++team) {
        const kqBaseFormation* lineup = pcAttackTeam(team);
        body["FormationId" + std::to_string(team)] = lineup->techId;
        body["LayOut" + std::to_string(team)] = Json(lineup->slots);
    }
    // The stored result of an earlier fight is dropped before the request goes out, so it cannot
    // be taken for the answer to this one.
    if (kqWorldHandler* w = cityWorld()) w->clearAnswer(kqWorldHandler::Answer::PlayerCityFightResult);
    kqNetMsgWorld::PlayerCityFight_Req(body);
}

void kqWorldCitySetTeamWnd::onEnemyTeam() {
    if (!m_record) return;
    kqNetMsgWorld::PlayerCityFormation_Req(m_record->templateId, kqNetMsgWorld::CityTeamsAsker::SetFightTeamWnd);
}

// --- the lord's own city ---------------------------------------------------------------------------------

namespace {
// The own city window: the title, the description's panel (its label 1), the output, the
// protection, the box's label, bar place and button, the close and info buttons; its teams from
// tag 11.
constexpr int kScTitle = 1, kScDescPanel = 2, kScOutput = 3, kScProtect = 4, kScBoxLabel = 5, kScBoxBar = 6,
              kScBox = 7, kScClose = 8, kScInfo = 9, kScFirstTeam = 11;
constexpr int kScStrProtect = 400711, kScStrOutput = 400712, kScStrOutputHour = 400713;
// Opens a colour tag for the rich text; the text that uses it must close it with [/color], as
// refresh() does after the output caption.
constexpr const char* kScRichColour = "[color=0xFFF5AF]";
constexpr const char* kScGlowJson = "effect/spine/ui_chonzhiguangxiao/ui_chonzhiguangxiao.json";
constexpr const char* kScGlowAtlas = "effect/spine/ui_chonzhiguangxiao/ui_chonzhiguangxiao.atlas";
}  // namespace

engine::RefPtr<kqWorldSelfCityNodeInfoWnd> kqWorldSelfCityNodeInfoWnd::create() {
    auto wnd = engine::make<kqWorldSelfCityNodeInfoWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

// Besides wiring the buttons this sets the starting state: the description panel and the box's
// glow are hidden until a press or a finished count-down shows them.
bool kqWorldSelfCityNodeInfoWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayoutName, m_reader);
    engine::Node* panel = root ? root->getChildByTag(kPcPanel) : nullptr;
    if (!panel) return false;
    m_title = child<engine::Label>(panel, kScTitle);
    if (m_title) ui::setTTFStroke(m_title);
    m_descPanel = panel->getChildByTag(kScDescPanel);
    m_desc = child<engine::Label>(m_descPanel, 1);
    setShown(m_descPanel, false);
    m_output = child<engine::Label>(panel, kScOutput);
    m_protect = child<engine::Label>(panel, kScProtect);
    m_boxLabel = child<engine::Label>(panel, kScBoxLabel);
    if (m_boxLabel) ui::setTTFStroke(m_boxLabel);
    m_bar = kqWorldBarIn(panel->getChildByTag(kScBoxBar), "image/shared/bar_146_30_pre.png");
    m_btnBox = child<engine::ControlButton>(panel, kScBox);
    if (m_btnBox) {
        engine::RefPtr<kqUIAnimation2> glow = createUIAnimation2();
        glow->refresh(kScGlowJson, kScGlowAtlas);
        glow->setAnimation("animation", true);
        glow->setScale(0.9f);
        // Half the content size puts the glow at the centre of the button it is a child of. It
        // loops from the start but is invisible until the box is due.
        const engine::Size s = m_btnBox->getContentSize();
        glow->setPosition({s.width / 2, s.height / 2});
        glow->setVisible(false);
        m_btnBox->addChild(glow.get());
        m_glow = glow.get();
    }
    m_panels.build(panel, kScFirstTeam);
    for (int team = 1; team <= kqWorldCityTeamPanels::kTeams; ++team) {
        engine::ControlButton* set = m_panels.btnSet(team);
        ui::setButtonStroke(set);
        // Team 1 gets a picture of its own because its button leads to the friends' help list,
        // while the other teams open the formation editor.
        kqUtil::setHighlightSprite(set, team == 1 ? "image/world/btn_setFriend2.png" : "image/world/btn_setInfomation1.png");
        onClick(set, [this, team] { onSetInformation(team); });
    }
    onClick(m_btnBox, [this] { onAwardBox(); });
    m_btnClose = child<engine::ControlButton>(panel, kScClose);
    onClick(m_btnClose, [this] { hide(); });
    m_btnInfo = child<engine::ControlButton>(panel, kScInfo);
    if (m_btnInfo) {
        // The description shows only while the info button is held down. Releasing inside,
        // releasing outside and a cancelled touch must each hide it, or the panel would stay open.
        m_btnInfo->addHandler(engine::eventMask(engine::ControlEvent::TouchDown),
                              [this](engine::Control*, engine::ControlEvent) { onTouchDown(); });
        m_btnInfo->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside) |
                                  engine::eventMask(engine::ControlEvent::TouchUpOutside) |
                                  engine::eventMask(engine::ControlEvent::TouchCancel),
                              [this](engine::Control*, engine::ControlEvent) { onTouchEnd(); });
    }
    useBackground(false, false);
    // The starting point for the first step in onFrameUpdate, which measures elapsed time from the
    // last tick.
    m_lastTick = os_timenow();
    if (g_GameEventMgr)
        g_GameEventMgr->registerEvent(this, [this] { setCityFormationAck(); }, kqGameEvent::Event_World_SetCityFormationAck);
    return true;
}

void kqWorldSelfCityNodeInfoWnd::doDestroy() {
    kqGameEventMgr::unregisterAllEvents(this);
    m_panels.clear();
}

// Gives the elapsed share of the box's period, not the share left, so the bar fills up as the box
// comes due.
double kqWorldSelfCityNodeInfoWnd::boxPercent() const {
    // A period of no length (or a count-down already over) is a full bar, never a division by 0.
    if (m_boxTotalTm <= 0 || m_boxLeftTm <= 0) return 100;
    // With 3600 in total and 900 left this is (3600 - 900) / 3600 * 100 = 75. More time left than
    // the total would turn negative and is held at 0.
    return std::clamp((m_boxTotalTm - m_boxLeftTm) / m_boxTotalTm * 100, 0.0, 100.0);
}

// m_timeGone holds the seconds of protection left, not those gone by. The label shows above 1
// second and up to kProtectSeconds; a larger value, as from a capture time in the future, hides it
// as well. onFrameUpdate uses the same bounds, so change both together.
void kqWorldSelfCityNodeInfoWnd::showProtection() {
    const bool shown = m_timeGone <= kProtectSeconds && m_timeGone > 1;
    setShown(m_protect, shown);
    if (shown) setText(m_protect, getStringTable(kScStrProtect) + kqUtil::SprintfHHMMSSNo24(std::max(m_timeGone, 0.0)));
}

void kqWorldSelfCityNodeInfoWnd::refresh(const Json& cityData) {
    if (!cityData.is_object()) return;
    // The protection is kProtectSeconds less the time since capture, in whole seconds and at least
    // 0: a city taken 100 seconds ago has kProtectSeconds - 100 left.
    const Json& base = kqRecord::at(cityData, "OccupyCityBaseInfo");
    // (1) The protection after the city was taken.
    m_timeGone = std::floor(std::max(kProtectSeconds - kqWorldPassedSince(kqRecord::number(base, "OccupyTm")), 0.0));
    showProtection();
    // (2) The box.
    m_boxLeftTm = kqRecord::number(base, "BoxLeftTm");
    m_boxTotalTm = kqRecord::number(base, "BoxTotalTm");
    // boxPercent() reads both box times, so they have to be set before this call.
    showBox(boxPercent());
    // The label is shown even for a box that is already due; the next step of onFrameUpdate then
    // swaps it for the glow.
    setShown(m_boxLabel, true);
    setText(m_boxLabel, kqUtil::SprintfHHMMSSNo24(std::max(m_boxLeftTm, 0.0)));
    // (3) The title, the description and the output line.
    m_data = cityData;
    // An unknown node id keeps the former record. The award and team buttons do nothing as long as
    // no record was ever found.
    if (const rvWorldNodeRecord* r = kqWnd::worldNodeTable().getRecord(static_cast<int>(kqRecord::id(base, "NodeId")))) {
        m_record = r;
        setText(m_title, r->name);
        setText(m_desc, r->description);
    }
    // The rich line is created anew on each refresh, so the old one is taken off first; otherwise
    // the lines would pile up on one another.
    if (m_richText) m_richText->removeFromParent();
    m_richText = nullptr;
    if (m_output && m_record) {
        const std::string out = cityWhole(m_record->resOut);
        setText(m_output, getStringTable(kScStrOutput) + out + getStringTable(kScStrOutputHour));
        m_richText = kqWorldRichLineAt(m_output, std::string(kScRichColour) + getStringTable(kScStrOutput) + "[/color] " + out + " " +
                                                     getStringTable(kScStrOutputHour),
                                       22);
    }
    // (4) The three teams.
    for (int team = 1; team <= kqWorldCityTeamPanels::kTeams; ++team) refreshFormation(team);
}

// Reads the world handler's current data and not m_data, so calling it again is enough to show a
// team that changed there. A missing team, a list of the wrong kind and an empty list all end in
// the empty label.
void kqWorldSelfCityNodeInfoWnd::refreshFormation(int team) {
    if (team < 1 || team > kqWorldCityTeamPanels::kTeams) return;
    const kqWorldHandler* w = cityWorld();
    const Json* entry = w ? w->getCityFormationInfoByType(team) : nullptr;
    const Json* list = entry ? &kqRecord::at(kqRecord::at(*entry, "FormationHeroInfo"), "HeroList") : nullptr;
    if (!list || !list->is_array() || list->empty()) {
        m_panels.show(team, nullptr, {});
        setShown(m_panels.emptyLabel(team), true);
        return;
    }
    // w cannot be null here, since a list was only found through it.
    const std::optional<double> value = w->getFormationFightValue(team);
    m_panels.show(team, value ? &*value : nullptr, pcBattleCellHeroes(*list));
    setShown(m_panels.emptyLabel(team), false);
}

// Team 1 asks for the friends' help list instead of opening the editor. In both cases the node id
// is written into the message template before the next step starts, and m_curEdit remembers the
// team being changed.
void kqWorldSelfCityNodeInfoWnd::onSetInformation(int team) {
    if (!m_record || team < 1 || team > kqWorldCityTeamPanels::kTeams) return;
    m_curEdit = team;
    if (team == EWorldFormationType::FormationType1) {
        msgTemplate("SetCityFriendsFormationReq")["NodeId"] = m_record->templateId;
        kqNetMsgWorld::FriendsHelpList_Req();
        return;
    }
    // The defence lineup is copied before the editor opens, so the copy is in place by the time
    // the editor shows.
    if (kqWorldHandler* w = cityWorld()) w->copyDefenceFormation(team);
    Json& body = msgTemplate("SetCityFormationReq");
    body["NodeId"] = m_record->templateId;
    body["GodEquipId"] = kqNetMsgFamily::currentGodEquipId();
    kqScreens::show(kqShowFormationEdit{team == 2 ? FormationType_WorldCityDefence2 : FormationType_WorldCityDefence3});
}

void kqWorldSelfCityNodeInfoWnd::showBox(double percent) {
    if (m_bar) m_bar->setPercentage(static_cast<float>(percent));
}

// Works in steps of at least one second. A shorter gap returns without moving m_lastTick, so time
// adds up: frames 0.4 apart skip at 0.4 and 0.8, then take one step of 1.2.
void kqWorldSelfCityNodeInfoWnd::onFrameUpdate(double) {
    const double now = os_timenow();
    const double passed = now - m_lastTick;
    if (passed < 1) return;
    // A last second or less counts as finished. Setting the time to exactly 0 matters, because
    // onAwardBox claims the box only at 0 or below.
    if (m_boxLeftTm <= 1) {
        m_boxLeftTm = 0;
        setShown(m_boxLabel, false);
        setShown(m_glow, true);
        showBox(100);
    } else {
        setShown(m_boxLabel, true);
        // The measured time is subtracted, not a fixed second, so slow frames do not make the
        // count-down lag behind the clock.
        m_boxLeftTm -= passed;
        setText(m_boxLabel, kqUtil::SprintfHHMMSSNo24(std::max(m_boxLeftTm, 0.0)));
        showBox(boxPercent());
        setShown(m_glow, false);
    }
    // Must come before the protection's early return below; otherwise the next frame would
    // subtract the same time from the box again.
    m_lastTick = now;
    if (m_timeGone > kProtectSeconds || m_timeGone <= 1) {
        setShown(m_protect, false);
        return;
    }
    // One step can end below 1, for example 1.5 - 1.1 = 0.4; that value is still shown once, and
    // the following step hides the label.
    m_timeGone -= passed;
    setShown(m_protect, true);
    setText(m_protect, getStringTable(kScStrProtect) + kqUtil::SprintfHHMMSSNo24(std::max(m_timeGone, 0.0)));
}

// The same button has two uses: a due box sends the claim and leaves the window open, while a box
// still counting down opens a preview of its award.
void kqWorldSelfCityNodeInfoWnd::onAwardBox() {
    engine::RefPtr<kqWorldSelfCityNodeInfoWnd> hold(this);
    if (!m_record) return;
    if (m_boxLeftTm <= 0) {
        kqNetMsgWorld::CityBoxAward_Req(m_record->templateId);
        return;
    }
    // Hidden, not closed: the preview gets this window as its previous one, and hold keeps it
    // alive while the stack changes.
    setVisibleWithBackGround(false);
    const int nodeId = m_record->templateId;
    onWndStack([&](kqWndStack& stack) {
        kqWnd::showAwardboxView(stack, nodeId);
        if (kqBaseWnd* preview = kqWndStack::runningWnd(kqWnd::AwardboxView)) preview->setPrevWnd(this);
    });
}

void kqWorldSelfCityNodeInfoWnd::onTouchDown() { setShown(m_descPanel, true); }

// Runs for every way a touch can end, so it first checks that the panel exists and is showing.
void kqWorldSelfCityNodeInfoWnd::onTouchEnd() {
    if (m_descPanel && m_descPanel->isVisible()) m_descPanel->setVisible(false);
}
