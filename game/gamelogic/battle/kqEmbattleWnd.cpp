/*
 * Runs the screen shown before a battle: it draws the player's lineup against the rival's heroes,
 * lets the player change the lineup, and sends the battle request. An opener near the end gets the
 * window from the stack, calls one refresh method that stores the target and enters a mode, and
 * only then opens it, because the show callback needs the mode to know which screens to cover.
 * What differs between modes in covers, scene, request and way back is kept in a table of rows
 * looked up by mode number. The lineup is shared with the player's handlers, so events raised when
 * it is changed or saved elsewhere redraw the cells here. Battle answer events hide the window,
 * while the close button also follows the row's way back.
 */
#include "game/gamelogic/battle/kqEmbattleWnd.hpp"

#include "game/gamecore/kqGuideHelper.hpp"
#include "game/gamecore/data/kqTableRows.hpp"
#include "game/gamecore/campaign/kqCampaignTables.hpp"

#include <algorithm>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqRandomUtil.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/data/kqGodEquipTables.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqTypedTable.hpp"
#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/item/kqItemData.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/hero/kqGodEquipHandler.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/legion/kqLegionBossHandler.hpp"
#include "game/gamecore/social/kqFriendHandler.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/world/kqWorldHandler.hpp"
#include "game/gamelogic/arena/kqNetMsgArena.hpp"
#include "game/gamelogic/battle/kqBalanceLoseWnd.hpp"
#include "game/gamelogic/battle/kqBalanceWinWnd.hpp"
#include "game/gamelogic/battle/kqCombatCalls.hpp"
#include "game/gamelogic/battle/kqBattleWnds.hpp"
#include "game/gamelogic/battle/kqCombatPauseWnd.hpp"
#include "game/gamelogic/battle/kqCombatTalkWnd.hpp"
#include "game/gamelogic/battle/kqCombatWnd.hpp"
#include "game/gamelogic/battle/kqDamageStatWnd.hpp"
#include "game/gamelogic/battle/kqFormationKit.hpp"
#include "game/gamelogic/battle/kqFormationWnd.hpp"
#include "game/gamelogic/wnd/kqCampaignOpeners.hpp"
#include "game/gamelogic/pata/kqPataWnds.hpp"
#include "game/gamelogic/wnd/kqSceneWndIds.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamelogic/arena/kqArenaWnds.hpp"
#include "game/gamelogic/wnd/kqGodEquipOpeners.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamecore/arena/kqArenaHandler.hpp"
#include "game/gamecore/campaign/kqFubenHandler.hpp"
#include "game/gamecore/campaign/kqWarPathHandler.hpp"
#include "game/gamecore/campaign/kqHeroTrialHandler.hpp"
#include "game/gamecore/world/kqYuanZhengHandler.hpp"
#include "game/gamelogic/net/kqBattleExchange.hpp"
#include "game/gamelogic/friend/kqNetMsgFriendFight.hpp"
#include "game/gamelogic/herotrial/kqNetMsgHeroTrial.hpp"
#include "game/gamelogic/legion/kqNetMsgLegion.hpp"
#include "game/gamelogic/legion/kqNetMsgLegionBoss.hpp"
#include "game/gamelogic/pata/kqNetMsgPata.hpp"
#include "game/gamelogic/world/kqNetMsgWorld.hpp"
#include "game/gamelogic/yuanzheng/kqNetMsgYuanZheng.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamecore/kqRecord.hpp"

using kqNodeKit::child;
using kqNodeKit::onClick;

namespace {

using Json = nlohmann::ordered_json;

// Toast text for a fight pressed with no hero in the lineup.
constexpr int kStrEmptyLineup = 500128;
constexpr int kStrEmbattleNoGodEquip = 500131;
// The two halves of the level refusal; the needed level is put between them, so a need of 12 reads
// as text 400413, then 12, then text 400414.
constexpr int kStrLevelBefore = 400413;
constexpr int kStrLevelAfter = 400414;
// The expedition tasks are fought on one of these scenes.
constexpr int kTaskScenes[] = {1, 3, 4, 9, 10};
// The hero portrait a cell carries, above the cell's frame.
constexpr int kTagCellHero = 100;
// The arena shows at most this many of the rival's heroes.
constexpr size_t kArenaShownHeroes = 5;

using kqFormationKit::heroRecord;

// A whole number under the first of the keys that holds one.
std::optional<int> intAt(const Json& record, std::initializer_list<const char*> keys) {
    // Anything but an object, such as the shared null that at() returns for a broken path, gives
    // nothing, so lookups can be chained without testing each step.
    if (!record.is_object()) return std::nullopt;
    for (const char* key : keys) {
        auto it = record.find(key);
        // A key that is present but holds no number is passed over, and the next spelling is
        // tried.
        if (it != record.end() && it->is_number()) return kqRecord::whole<int>(*it, 0);
    }
    return std::nullopt;
}

// Walks down nested objects key by key and returns a reference into the record, not a copy. The
// result is valid only while the record lives unchanged. A missing step, or a step into something
// that is no object, ends at one shared null value.
const Json& at(const Json& record, std::initializer_list<const char*> path) {
    static const Json none;
    const Json* cur = &record;
    for (const char* key : path) {
        // The key has to be tested first: operator[] on a const Json does not insert, and a
        // missing key there is undefined behaviour.
        if (!cur->is_object() || !cur->contains(key)) return none;
        cur = &(*cur)[key];
    }
    return *cur;
}

// The heroes of a rival's list at their cells. The world nodes write their keys in lower case.
std::vector<kqEmbattleWnd::EnemyHero> enemiesOf(const Json& list, size_t limit = SIZE_MAX,
                                               bool livingOnly = false) {
    std::vector<kqEmbattleWnd::EnemyHero> out;
    // A list that is missing or of another type counts as a rival without heroes.
    if (!list.is_array()) return out;
    for (const Json& hero : list) {
        // The limit counts accepted heroes, so an entry skipped below does not use up a place.
        if (out.size() >= limit) break;
        std::optional<int> cell = intAt(hero, {"FormationIndex", "formationIndex"});
        std::optional<int> id = intAt(hero, {"TemplateId", "templateId"});
        // An entry needs a cell, an id and a hero record to be drawn. The range of the cell is not
        // tested here; setEnemies() drops cells outside the grid.
        if (!cell || !id || !heroRecord(*id)) continue;
        // A hero without a CurHp entry counts as living, because the missing value is read as 1; a
        // CurHp of 0 leaves it out.
        if (livingOnly && intAt(hero, {"CurHp"}).value_or(1) <= 0) continue;
        out.push_back({*cell, *id, 1});
    }
    return out;
}

// The HP percent an expedition hero state list carries for a hero; nothing without a state.
std::optional<double> carriedHp(const Json& states, int templateId) {
    if (!states.is_array()) return std::nullopt;
    // The first entry with this hero's id and a numeric CurHp wins. An entry without an id never
    // matches, since an empty optional is not equal to any number.
    for (const Json& state : states)
        if (intAt(state, {"HeroTemplateId"}) == templateId && state.contains("CurHp") && state["CurHp"].is_number())
            return state["CurHp"].get<double>();
    return std::nullopt;
}

// The fallen heroes leave an expedition lineup: a hero whose carried state (the expedition
// handler's) has no HP left cannot fight again; a hero without a state is fresh.
void dropFallenHeroes(kqBaseFormation& lineup) {
    // Without a player or an expedition handler the callback below answers that no hero has a
    // state, which leaves the decision to the rule for fresh heroes.
    const kqYuanZhengHandler* expedition = g_Self ? g_Self->kYuanZhengHandler.get() : nullptr;
    lineup.filterLiveHero([expedition](int templateId) -> std::optional<double> {
        if (!expedition) return std::nullopt;
        const auto state = expedition->getHeroHpMpData(templateId);
        if (!state) return std::nullopt;
        // Only the first part of the state, the HP, decides; the second is ignored.
        return state->first;
    });
}

// Null while no window stack is running, so the users of this test it first.
kqWndStack* scene() { return kqWndStack::running(); }

void hideWnd(kqWndId id) {
    if (!scene()) return;
    // Only a window that exists and is showing is hidden, so hide() is not run on one that is
    // already closed.
    if (kqBaseWnd* wnd = scene()->getWnd(id); wnd && wnd->isShow()) wnd->hide();
}

// Switches visibility without calling hide(), so gotoPrevWnd() can make the same window visible
// again without reopening it.
void setWndVisible(kqWndId id, bool visible) {
    if (!scene()) return;
    if (kqBaseWnd* wnd = scene()->getWnd(id)) wnd->setVisible(visible);
}

}  // namespace

// --- the modes' rows (their table is at the end) ----------------------------------------

struct kqEmbattleWnd::ModeRow {
    // The scene a fight of the mode is fought on, where it is no scene id of its own.
    static constexpr int kSceneOfLevel = -1;  // the campaign level's row names it (and the talk)
    // The three markers share one field with real scene ids and are told apart by the switch in
    // onFight(), so a row cannot name a scene whose id is 0, -1 or -2.
    static constexpr int kSceneDrawn = 0;     // drawn among kTaskScenes
    static constexpr int kSceneOfWorld = -2;  // the world handler's, set by the node window that opened it

    // The key that modeRow() searches for; the first row with a matching number is taken, so each
    // mode needs a number of its own.
    int mode = 0;
    // The screens of the mode under the window: hidden while it shows or, where they keep
    // their place under the fight, only made invisible (and visible again on the way back).
    std::vector<kqWndId> covers;
    // Read twice: onShow() chooses between hiding and making invisible by it, and gotoPrevWnd()
    // restores the covers only when it is set.
    bool coversKeepPlace = false;
    // A campaign force above the player's level is refused before anything is sent.
    bool gatedByLevel = false;
    // Rows that name no scene, such as those of the tower and the hero trial, are fought on this
    // default.
    int scene = kDefaultSceneId;
    // Sends the mode's battle request with the lineup's formation and slots.
    void (*fight)(const kqEmbattleWnd& wnd, int formationId, const std::vector<int>& layOut) = nullptr;
    // Opens the screen of the mode again (nothing: the window only closes).
    void (*back)(const kqEmbattleWnd& wnd, kqWndStack* main) = nullptr;
};

// Builds the window in steps and returns null when init() cannot load the layout; the unfinished
// window is then released with the local reference.
engine::RefPtr<kqEmbattleWnd> kqEmbattleWnd::create() {
    auto wnd = engine::make<kqEmbattleWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

// The event callbacks registered in init() capture this window's pointer, so they must be gone
// before it is destroyed, or a later event would call into freed memory.
kqEmbattleWnd::~kqEmbattleWnd() { kqGameEventMgr::unregisterAllEvents(this); }

// Before the first setTarget() this is a shared null value, on which the lookups of at() and
// intAt() simply find nothing.
const kqEmbattleWnd::Json& kqEmbattleWnd::target() const {
    static const Json none;
    return m_target ? *m_target : none;
}

// Keeps a copy, so the caller's record need not outlive the opener. The level, tower and hero
// trial modes do not set a target, so a record from an earlier mode can remain; their rows do not
// read it.
void kqEmbattleWnd::setTarget(const Json& target) { m_target = std::make_unique<Json>(target); }

bool kqEmbattleWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    // Nothing has been registered at this point, so a failed layout can be given up without any
    // undoing.
    if (!root) return false;
    engine::Node* panel = root->getChildByTag(kTagPanel);
    m_btnFight = child<engine::ControlButton>(panel, kTagFight);
    m_btnAutoFormation = child<engine::ControlButton>(panel, kTagAutoFormation);
    m_btnFormation = child<engine::ControlButton>(panel, kTagFormation);
    m_btnGodEquip = child<engine::ControlButton>(panel, kTagGodEquip);
    m_nodeGodEquip = panel ? panel->getChildByTag(kTagGodEquipArea) : nullptr;
    m_btnGodEquipFrame = child<engine::ControlButton>(m_nodeGodEquip, kTagGodEquipFrame);
    m_cells.godEquipIcon = child<engine::Sprite>(m_nodeGodEquip, kTagGodEquipIcon);
    m_cells.godEquipLevel = child<engine::Label>(m_nodeGodEquip, kTagGodEquipLevel);
    m_cells.combatPower = child<engine::Label>(panel, kTagCombatPower);
    engine::Node* playerCells = panel ? panel->getChildByTag(kTagPlayerCells) : nullptr;
    engine::Node* enemyCells = panel ? panel->getChildByTag(kTagEnemyCells) : nullptr;
    // Puts a hidden, empty portrait in the middle of a cell's frame and returns a plain pointer to
    // it. The frame owns the sprite as its child, so the pointer is good for as long as the frame
    // is. A missing frame gives null, which drawHero() passes over.
    auto portraitOn = [](engine::Node* cells, int tag) -> engine::Sprite* {
        auto* frame = child<engine::Sprite>(cells, tag);
        if (!frame) return nullptr;
        engine::RefPtr<engine::Sprite> icon = engine::Sprite::create();
        icon->setTag(kTagCellHero);
        // Half the frame's size in both directions: a frame of 100 by 80 gets its portrait at (50,
        // 40).
        icon->setPosition(engine::Vec2(frame->getContentSize().width / 2, frame->getContentSize().height / 2));
        icon->setVisible(false);
        frame->addChild(icon.get());
        return icon.get();
    };
    // Slots and cells are counted from 1 in the layout's tags and from 0 in the arrays, so the
    // frame tagged 1 is kept at index 0.
    for (int slot = 1; slot <= kqBaseFormation::kSlotCount; ++slot)
        m_cells.player[slot - 1] = portraitOn(playerCells, slot);
    for (int cell = 1; cell <= kqBaseFormation::kCellCount; ++cell)
        m_cells.enemy[cell - 1] = portraitOn(enemyCells, cell);

    onClick(m_btnFight, [this] { onFight(); });
    onClick(m_btnAutoFormation, [this] { onAutoFormation(); });
    onClick(m_btnFormation, [this] { onFormation(); });
    onClick(m_btnGodEquip, [this] { onSelectGodEquip(); });
    // The frame around the equipped item opens the same selection as the button does.
    onClick(m_btnGodEquipFrame, [this] { onSelectGodEquip(); });
    onClick(child<engine::ControlButton>(panel, kTagClose), [this] { gotoPrevWnd(); });
    // Runs when the window is shown. By then a refresh method must have set the mode, since
    // onShow() reads its row.
    setShowCallback([this] { onShow(); });
    if (g_GameEventMgr) {
        // Each mode's battle answer closes the window; the battle screen takes over.
        for (const char* ack : {kqGameEvent::Event_LevelBattleReady_Ack, kqGameEvent::Event_ArenaFight_Ack,
                                kqGameEvent::Event_FriendFight_Ack, kqGameEvent::Event_LegionBossFight_Ack,
                                kqGameEvent::Event_PataFight_Ack, kqGameEvent::Event_YuanZhengFight_Ack,
                                kqGameEvent::Event_HeroTrialFight_Ack})
            g_GameEventMgr->registerEvent(this, [this] {
                // Keeps the window alive until the handler is done, even if hiding it drops the
                // last other reference.
                engine::RefPtr<kqBaseWnd> hold(this);
                // Calls hide() and not gotoPrevWnd(): going back would bring the mode's own screen
                // up again over the starting battle.
                if (isShow()) hide();
            }, ack);
        // Whatever lineup changed, the one on screen is redrawn (the editor edits it in place).
        using namespace kqGameEvent;
        for (const char* changed :
             {Event_DefaultFormation_SlotHeroChanged, Event_ArenaAttackFormation_SlotHeroChanged,
              Event_YuanZhengFormation_SlotHeroChanged, Event_PataFormation_SlotHeroChanged,
              Event_HeroTria_SlotHeroChanged})
            g_GameEventMgr->registerEvent(this, [this] { refreshFormation(); }, changed);
        // The editor has stored the lineup it edited: the one on screen reads it again.
        g_GameEventMgr->registerEvent(this, [this] {
            // The order matters: load() comes before the filter and the redraw, because a later
            // load would bring the removed heroes back from the store.
            if (m_tmpFormation) m_tmpFormation->load();
            // A stored expedition lineup may still hold heroes fallen since.
            if (m_tmpFormation && m_battleMode == EMBATTLE_TYPE_YUANZHENG) dropFallenHeroes(*m_tmpFormation);
            refreshFormation();
        }, Event_HeroWnd_RefreshFormation);
        g_GameEventMgr->registerEvent(this, [this] { refreshGodEquip(); }, Event_Embattle_GodEquipChange);
    }
    return true;
}

// --- the modes ------------------------------------------------------------------------------

// The lineup a mode edits is the one the player's handler holds, which the hero window's lineup
// row and the lineup editor show and save too: what one of them saved the others show, and none
// saves a copy older than the others' edits. Before the game is entered none is held, and a
// lineup of the mode is read from the store.
template <class Lineup>
static std::shared_ptr<kqBaseFormation> heldLineup(const std::shared_ptr<Lineup>& held) {
    // The result shares the handler's own object. Whatever this window does to it, such as
    // replaceSlots() in onAutoFormation(), is therefore seen by the handler at once.
    if (held) return held;
    return Lineup::create();
}
// Shared by the level mode and the world modes (resource nodes, player nodes, robbing and
// expedition tasks), so a change of lineup in one of them shows in the others.
static std::shared_ptr<kqBaseFormation> campaignLineup() {
    return heldLineup<kqDefaultFormation>(g_Self && g_Self->kWarPathHandler ? g_Self->kWarPathHandler->curEditFormation() : nullptr);
}
// Shared by the arena, friend, legion duel and legion boss modes.
static std::shared_ptr<kqBaseFormation> attackLineup() {
    return heldLineup<kqArenaAttackFormation>(g_Self && g_Self->kArenaHandler ? g_Self->kArenaHandler->curAttackFormation() : nullptr);
}

// The common step of the refresh methods. It empties the enemy cells, because the window is reused
// and may still show another mode's rival. A refresh method must therefore call setEnemies() after
// this one, never before it.
void kqEmbattleWnd::enterMode(int mode, std::shared_ptr<kqBaseFormation> lineup) {
    m_battleMode = mode;
    m_tmpFormation = std::move(lineup);
    // Set in both directions: without the switch back to visible, a window once used for an
    // expedition would lack the button in its next mode.
    if (m_btnAutoFormation) m_btnAutoFormation->setVisible(mode != EMBATTLE_TYPE_YUANZHENG);
    setEnemies({});
    refreshFormation();
    refreshGodEquip();
}

// Sets no enemies, so the enemy cells stay empty in this mode. The chapter may be 0 or less; the
// users of it then derive it from the level id.
void kqEmbattleWnd::refreshLevel(int mode, int chapter, int level) {
    m_levelMode = mode;
    m_chapterId = chapter;
    m_levelId = level;
    enterMode(EMBATTLE_TYPE_LEVEL, campaignLineup());
}

void kqEmbattleWnd::refreshArena(const Json& playerInfo) {
    // The target is stored first, because the enemies below are read from the stored copy and not
    // from the argument.
    setTarget(playerInfo);
    enterMode(EMBATTLE_TYPE_ARENA, attackLineup());
    // Entries without a usable cell, id or record do not count towards the five heroes.
    setEnemies(enemiesOf(at(target(), {"FormationHeroInfo", "HeroList"}), kArenaShownHeroes));
}

void kqEmbattleWnd::refreshFriend(const Json& playerInfo) {
    setTarget(playerInfo);
    enterMode(EMBATTLE_TYPE_FRIEND, attackLineup());
    setEnemies(enemiesOf(at(target(), {"FormationHeroInfo", "HeroList"})));
}

void kqEmbattleWnd::refreshLegiond(const Json& playerInfo) {
    setTarget(playerInfo);
    enterMode(EMBATTLE_TYPE_LEGIOND, attackLineup());
    setEnemies(enemiesOf(at(target(), {"FormationHeroInfo", "HeroList"})));
}

void kqEmbattleWnd::refreshYuanzheng(const Json& rival) {
    setTarget(rival);
    std::shared_ptr<kqBaseFormation> lineup =
        heldLineup<kqYuanZhengFormation>(g_Self && g_Self->kYuanZhengHandler ? g_Self->kYuanZhengHandler->curEditFormation() : nullptr);
    // Done before enterMode(), so the first drawing already lacks the fallen heroes. The lineup
    // may be the handler's own, so they leave that one too; nothing is saved by this method
    // itself.
    dropFallenHeroes(*lineup);
    enterMode(EMBATTLE_TYPE_YUANZHENG, std::move(lineup));
    // This and the references below point into the stored target, so the target must not be
    // replaced until the enemies are set.
    const Json& info = at(target(), {"PlayerInfo"});
    // The rival's heroes come in two shapes: a list under FormationHeroInfo, or one directly under
    // PlayerInfo. If neither is there, the result is null and the grid stays empty.
    const Json& list = at(info, {"FormationHeroInfo", "HeroList"}).is_array() ? at(info, {"FormationHeroInfo", "HeroList"})
                                                                             : at(info, {"HeroList"});
    // The rival's heroes fallen in earlier fights stay off its cells too.
    const Json& rivalStates = at(target(), {"PlayerHeroStateListInfo", "HeroStateList"});
    // Fallen heroes are taken out in two passes, because the HP can stand in the hero's own entry
    // or in the separate state list.
    std::vector<EnemyHero> living = enemiesOf(list, SIZE_MAX, true);
    // No state counts as 1, so such a hero stays, while a carried HP of 0 removes it.
    std::erase_if(living, [&](const EnemyHero& e) { return carriedHp(rivalStates, e.templateId).value_or(1) <= 0; });
    setEnemies(living);
}

// This method and the next three take the same steps with the same lineup and the same path to the
// enemies. The mode number makes the difference, as it picks the row with the covers, scene and
// request.
void kqEmbattleWnd::refreshOccupyResNode(const Json& node) {
    setTarget(node);
    enterMode(EMBATTLE_TYPE_OCCUPY_RES, campaignLineup());
    setEnemies(enemiesOf(at(target(), {"FormationHeroInfo", "HeroList"})));
}

void kqEmbattleWnd::refreshOccupyPlayerNode(const Json& node) {
    setTarget(node);
    enterMode(EMBATTLE_TYPE_OCCUPY_PLAYER, campaignLineup());
    setEnemies(enemiesOf(at(target(), {"FormationHeroInfo", "HeroList"})));
}

void kqEmbattleWnd::refreshRandRobArea(const Json& area) {
    setTarget(area);
    enterMode(EMBATTLE_TYPE_RAND_ROB, campaignLineup());
    setEnemies(enemiesOf(at(target(), {"FormationHeroInfo", "HeroList"})));
}

void kqEmbattleWnd::refreshYuanzhengTaskNode(const Json& node) {
    setTarget(node);
    enterMode(EMBATTLE_TYPE_YUANZHENG_TASK, campaignLineup());
    setEnemies(enemiesOf(at(target(), {"FormationHeroInfo", "HeroList"})));
}

// The index counts the doors of the current floor from 1 and is kept for the battle request as
// well as for the lookup below.
void kqEmbattleWnd::refreshPata(int levelIndex) {
    m_pataLevelIndex = levelIndex;
    enterMode(EMBATTLE_TYPE_FUBEN_PATA, heldLineup<kqPataFormation>(g_Self && g_Self->kFubenHandler ? g_Self->kFubenHandler->curPataFormation() : nullptr));
    // The door's lineup: its type's and enemy index's entry of the tower's lineup table (an
    // empty grid when the table has none, or the floor no such door).
    std::vector<EnemyHero> enemies;
    const kqFubenHandler* tower = g_Self ? g_Self->kFubenHandler.get() : nullptr;
    // An index below 1 is refused here, because the cast to an unsigned size below would turn a
    // negative one into a huge number.
    if (tower && tower->pataInfo() && levelIndex >= 1) {
        const Json& doors = at(*tower->pataInfo(), {"CurLevelInfo", "LevelList"});
        // With three doors the indices 1 to 3 pass and read entries 0 to 2; an index of 4 leaves
        // the enemy list empty.
        if (doors.is_array() && static_cast<size_t>(levelIndex) <= doors.size()) {
            const Json& door = doors[static_cast<size_t>(levelIndex) - 1];
            // A door without a type or an enemy index is looked up with 0 in its place. The lineup
            // exists only inside this condition, and enemiesOf() copies what it needs out of it.
            if (std::optional<Json> lineup = tower->getEnemyData(intAt(door, {"LevelType"}).value_or(0),
                                                                 intAt(door, {"EnemyIndex"}).value_or(0)))
                enemies = enemiesOf(*lineup);
        }
    }
    setEnemies(enemies);
}

void kqEmbattleWnd::refreshHeroTrial(int type, int level) {
    m_trialType = type;
    m_trialLevel = level;
    // The lineup the trial's type made current (the type's own when none is), and the enemies
    // the trial handler took for the difficulty.
    kqHeroTrialHandler* trials = g_Self ? g_Self->kHerotrialHandler.get() : nullptr;
    // Asked for only when no trial lineup is current, so one already chosen stays in use.
    if (trials && !trials->curHeroTrialFormation()) trials->setCurFormation(type);
    std::shared_ptr<kqBaseFormation> lineup = trials ? trials->curHeroTrialFormation() : nullptr;
    // Gives the mode a lineup even when there is no trial handler, as before the game is entered.
    if (!lineup) lineup = kqHeroTrial6Formation::create();
    enterMode(EMBATTLE_TYPE_HERO_TRIAL, std::move(lineup));
    // Without a handler the cells remain as enterMode() left them, empty.
    if (trials) setEnemies(enemiesOf(trials->getEnemyData()));
}

void kqEmbattleWnd::refreshLegionBoss(const Json& boss) {
    setTarget(boss);
    enterMode(EMBATTLE_TYPE_LEGIOND_BOSS, attackLineup());
    // The boss is a single enemy with its own cell and scale. When its id is missing or has no
    // hero record, the grid stays empty but the fight can still be started.
    if (std::optional<int> id = intAt(target(), {"templateId1"}); id && heroRecord(*id))
        setEnemies({{kBossCell, *id, kBossScale}});
}

void kqEmbattleWnd::onShow() {
    // A mode without a row covers nothing, so the screens below are left as they are.
    const ModeRow* row = modeRow(m_battleMode);
    if (!row) return;
    for (kqWndId id : row->covers) {
        if (row->coversKeepPlace)
            setWndVisible(id, false);
        else
            hideWnd(id);
    }
}

// --- drawing --------------------------------------------------------------------------------

void kqEmbattleWnd::drawHero(engine::Sprite* icon, int templateId, float scale) {
    if (!icon) return;
    const rvHeroRecord* record = heroRecord(templateId);
    // An id without a record ends with an empty path and so hides the sprite, which also clears a
    // portrait left from an earlier lineup.
    std::string path = record ? record->getIconPath() : std::string();
    // A picture that cannot be loaded hides the sprite too, instead of leaving the previous hero's
    // face on the cell.
    if (path.empty() || !icon->setTexture(path)) {
        icon->setVisible(false);
        return;
    }
    icon->setScale(scale);
    icon->setVisible(true);
}

void kqEmbattleWnd::refreshFormation() {
    for (int i = 0; i < kqBaseFormation::kSlotCount; ++i) {
        // Without a lineup all slots are read as 0, so the cells are cleared rather than left
        // unchanged.
        int id = m_tmpFormation ? m_tmpFormation->slots[i] : 0;
        // An id the hero tables do not know is kept as 0, so shownHero() does not report a hero
        // that has no record.
        m_cells.playerIds[i] = heroRecord(id) ? id : 0;
        drawHero(m_cells.player[i], m_cells.playerIds[i]);
    }
    if (m_cells.combatPower) m_cells.combatPower->setString(shownCombatPower());
}

// The lineup computes the number on each call, so the label is right only after a redraw that
// follows the change.
std::string kqEmbattleWnd::shownCombatPower() const {
    return kqNumberText(m_tmpFormation ? m_tmpFormation->getShownCombatPower() : 0);
}

void kqEmbattleWnd::setEnemies(const std::vector<EnemyHero>& enemies) {
    // The list replaces the whole grid: cells it does not name become empty.
    m_cells.enemyIds.fill(0);
    std::array<float, kqBaseFormation::kCellCount> scales{};
    scales.fill(1);
    for (const EnemyHero& e : enemies) {
        // Keeps the array index in range: cell 5 goes to index 4, while cell 0 is dropped. If two
        // heroes name the same cell, the later one stands.
        if (e.cell < 1 || e.cell > kqBaseFormation::kCellCount) continue;
        m_cells.enemyIds[e.cell - 1] = e.templateId;
        scales[e.cell - 1] = e.scale;
    }
    // Empty cells are drawn as well, since that is what hides a portrait of the previous rival.
    for (int i = 0; i < kqBaseFormation::kCellCount; ++i) drawHero(m_cells.enemy[i], m_cells.enemyIds[i], scales[i]);
}

// Takes a slot counted from 1. Both an empty slot and one outside the range give 0, so the two
// cannot be told apart.
int kqEmbattleWnd::shownHero(int slot) const {
    return slot >= 1 && slot <= kqBaseFormation::kSlotCount ? m_cells.playerIds[slot - 1] : 0;
}

// Counts cells from 1, with the same answer of 0 for empty and for out of range.
int kqEmbattleWnd::shownEnemy(int cell) const {
    return cell >= 1 && cell <= kqBaseFormation::kCellCount ? m_cells.enemyIds[cell - 1] : 0;
}

void kqEmbattleWnd::refreshGodEquip() {
    const kqGodEquipHandler* handler = g_Self ? g_Self->kGodEquipHandler.get() : nullptr;
    const Json* current = handler ? handler->getCurGodEqiup() : nullptr;
    // The handler may be used here without a test of its own, because a current item exists only
    // when there is a handler. The record is looked up only when its table is loaded.
    const rvGodEquipRecord* record = current && kqTables::find<kqGodEquipTable>()
                                         ? kqTables::get<kqGodEquipTable>().getRecord(handler->curGodEquipId())
                                         : nullptr;
    // With nothing equipped the whole area disappears, including the frame button inside it; the
    // separate button in the panel still opens the selection.
    if (m_nodeGodEquip) m_nodeGodEquip->setVisible(current != nullptr);
    if (!current) return;
    if (m_cells.godEquipIcon && record && !record->icon.empty()) m_cells.godEquipIcon->setTexture(record->icon + ".png");
    // An item that carries no level is shown as Lv.1.
    if (m_cells.godEquipLevel) m_cells.godEquipLevel->setString("Lv." + std::to_string(intAt(*current, {"Level"}).value_or(1)));
}

// --- the buttons ----------------------------------------------------------------------------

bool kqEmbattleWnd::refuseEmpty() const {
    // Returns true when the fight was refused and the player told why, so the caller has only to
    // stop. A missing lineup counts as an empty one.
    if (m_tmpFormation && m_tmpFormation->getWorkingHeroCount() > 0) return false;
    showToast(getStringTable(kStrEmptyLineup));
    return true;
}

bool kqEmbattleWnd::refuseLevel() const {
    // Without a chapter the level id gives it: 30012 / 10000 is 3, as the remainder is cut off.
    // The level mode's row repeats this for its request and its way back, so the three must agree.
    const int forceId = m_chapterId > 0 ? m_chapterId : m_levelId / 10000;
    const kqRowModulePtr& forces = kqTables::rows<kqForceRows>();
    // A force without a row or a loginLevel needs level 0, which in effect leaves it open.
    const int need = static_cast<int>(kqTableRows::rowNumber(forces, "config.force/force", forceId, "loginLevel").value_or(0));
    // The needed level itself is enough: with a need of 12, a player of level 12 passes and one of
    // level 11 is refused.
    if (!g_Self || need <= g_Self->getLevel()) return false;
    showToast(getStringTable(kStrLevelBefore) + std::to_string(need) + getStringTable(kStrLevelAfter));
    return true;
}

void kqEmbattleWnd::onFight() {
    // The checks that can refuse come before the scene is chosen, so a refused fight leaves the
    // scene and talk as they were.
    if (!m_tmpFormation || refuseEmpty()) return;
    const ModeRow* row = modeRow(m_battleMode);
    if (!row) {
        echo("embattle: no battle request of mode " + std::to_string(m_battleMode) + " yet");
        return;
    }
    if (row->gatedByLevel && refuseLevel()) return;
    // Only the level mode sets a talk. Without this reset a later fight of another mode would
    // carry the talk of the last level.
    m_combatTalkId = 0;
    switch (row->scene) {
    case ModeRow::kSceneOfLevel: {
        const kqRowModulePtr& levels = kqTables::rows<kqForceLevelDataRows>();
        const char* module = "config.force/force_set";
        // A level without a scene of its own is fought on the default one, and one without a
        // talkId gets talk 0.
        m_combatSceneId = static_cast<int>(kqTableRows::rowNumber(levels, module, m_levelId, "sceneId").value_or(kDefaultSceneId));
        m_combatTalkId = static_cast<int>(kqTableRows::rowNumber(levels, module, m_levelId, "talkId").value_or(0));
        break;
    }
    case ModeRow::kSceneDrawn:
        // The scene only dresses the fight; the client's own generator picks it, never the
        // battle's, so it cannot move a battle draw.
        m_combatSceneId = kTaskScenes[kqUtil::random(0, static_cast<int>(std::size(kTaskScenes)) - 1)];
        break;
    case ModeRow::kSceneOfWorld:
        // Without a world handler the fight falls back to the default scene.
        m_combatSceneId = g_Self && g_Self->kWorldHandler ? g_Self->kWorldHandler->worldResSceneId() : kDefaultSceneId;
        break;
    // A value that is none of the markers is the scene id itself, as in the arena's row.
    default: m_combatSceneId = row->scene; break;
    }
    // Handed over before the request goes out, so the scene and talk are in place when the answer
    // arrives.
    kqCombatCalls::setSceneAndTalk(m_combatSceneId, m_combatTalkId);
    // The request function is called without a test, so each row in the table must have one,
    // unlike the way back, which may be left out. Sending does not close the window; that is left
    // to the answer events.
    row->fight(*this, m_tmpFormation->techId, std::vector<int>(m_tmpFormation->slots.begin(), m_tmpFormation->slots.end()));
}

// Each press moves on to the next known formation, fills it from the hero list and saves it at
// once, replacing the lineup the player had.
void kqEmbattleWnd::onAutoFormation() {
    if (!m_tmpFormation) return;
    std::vector<int> known = kqBaseFormation::knownFormations();
    // There must be a formation to fill, so the first one in the table serves a player who knows
    // none.
    if (known.empty()) known.push_back(kqCombatDefine::FormationSlots().begin()->first);
    auto at = std::find(known.begin(), known.end(), m_autoFormationId);
    // Steps through the list and wraps: with 1, 3 and 5 known, 3 leads to 5 and 5 back to 1. An id
    // not in the list, as after the known formations changed, starts again at the front.
    m_autoFormationId = at == known.end() || at + 1 == known.end() ? known.front() : *(at + 1);
    // Throws for an id the table does not have, so the known formations must all be keys of it.
    const auto& pattern = kqCombatDefine::FormationSlots().at(m_autoFormationId);

    std::vector<int> heroes;
    if (g_Self && g_Self->kHeroHandler)
        for (const Json& h : g_Self->kHeroHandler->getSortedHerosByFight(EHeroType::EHeroType_All))
            // A hero-trial lineup takes only the heroes its trial admits.
            if (h.contains("TemplateId") && h["TemplateId"].is_number() && m_tmpFormation->admits(kqRecord::whole<int>(h["TemplateId"], 0)))
                heroes.push_back(kqRecord::whole<int>(h["TemplateId"], 0));
    // Starts at zero, so slots that no hero is found for stay empty.
    std::array<int, kqBaseFormation::kSlotCount> slots{};
    size_t taken = 0;
    // The smaller of the admitted heroes and the number the player may field: 8 heroes with a
    // limit of 5 give 5 fighters.
    const size_t fighters = std::min(heroes.size(), static_cast<size_t>(kqGuideHelper::getMaxHeroFormation()));
    // Heroes go to the formation's open cells in ascending order. With cells 2, 4 and 5 open and
    // two fighters, the first hero gets cell 2, the second cell 4, and cell 5 stays empty.
    for (int cell = 1; cell <= kqBaseFormation::kCellCount && taken < fighters; ++cell)
        if (pattern[cell - 1] == 1) slots[cell - 1] = heroes[taken++];
    // Partner places take the heroes left after the fighters and are bound by the whole list, not
    // by the fighter limit. A place whose tech is missing is passed over without using up a hero.
    // Both the place and the first partner slot count from 1, hence the 2: if that slot were 10,
    // place 1 would land at index 9.
    for (int pos = 1; pos <= 3 && taken < heroes.size(); ++pos)
        if (kqBaseFormation::partnerTechLevel(pos)) slots[kqBaseFormation::kFirstPartnerSlot + pos - 2] = heroes[taken++];
    // The lineup is changed first, then saved and drawn, so the store and the cells both show the
    // new slots.
    m_tmpFormation->replaceSlots(std::vector<int>(slots.begin(), slots.end()));
    m_tmpFormation->save();
    refreshFormation();
}

void kqEmbattleWnd::onSelectGodEquip() {
    // Without a handler the count is 0, so the player gets the same toast as one who owns nothing.
    int owned = g_Self && g_Self->kGodEquipHandler ? g_Self->kGodEquipHandler->getGodEquipCount() : 0;
    if (owned == 0) {
        showToast(getStringTable(kStrEmbattleNoGodEquip));
        return;
    }
    if (scene()) kqWnd::showEmbattleGodSelect(*scene(), 0);
}

void kqEmbattleWnd::onFormation() {
    kqWndStack* main = scene();
    if (!main) return;
    // Keeps this window alive while it is covered and the editor is opened over it.
    engine::RefPtr<kqBaseWnd> hold(this);
    // The editor covers this window; closing it shows this one again.
    setVisibleWithBackGround(false);
    // The expedition and the hero trial have editors of their own; the other modes use the common
    // one.
    if (m_battleMode == EMBATTLE_TYPE_YUANZHENG)
        kqWnd::showYuanZhengFormation(*main);
    else if (m_battleMode == EMBATTLE_TYPE_HERO_TRIAL)
        kqWnd::showHeroTrialFormation(*main);
    else
        kqWnd::showEmbattleFormation(*main);
    // Tells the editor where to return to. It can be set only now, because the editor is looked up
    // in the stack after it was opened.
    if (kqBaseWnd* editor = main->getWnd(kqWnd::Formation)) editor->setPrevWnd(this);
}

void kqEmbattleWnd::gotoPrevWnd() {
    // The way back at the end still reads this window's fields after hide(), so it must stay alive
    // until then.
    engine::RefPtr<kqBaseWnd> hold(this);
    const ModeRow* row = modeRow(m_battleMode);
    // Undoes what onShow() did to covers that keep their place. Covers that were really hidden are
    // brought back by the row's way back, which opens them anew.
    if (row && row->coversKeepPlace)
        for (kqWndId id : row->covers) setWndVisible(id, true);
    if (isShow()) hide();
    // Comes after hide(), so the mode's screen is opened when this window is already closed. A
    // mode without a way back just closes.
    if (row && row->back) row->back(*this, scene());
}

// --- the modes' table ----------------------------------------------------------------------

const kqEmbattleWnd::ModeRow* kqEmbattleWnd::modeRow(int mode) {
    using W = const kqEmbattleWnd&;
    // A player's id under the record's ArenaBaseInfo (0 without one).
    static constexpr auto rivalPlayer = [](W w) -> long long {
        // Read from the stored target when the request is sent, so the id belongs to the rival
        // given at the last refresh.
        const Json& playerId = at(w.target(), {"ArenaBaseInfo", "PlayerId"});
        return kqRecord::whole<long long>(playerId);
    };
    static constexpr auto openWorld = [](W, kqWndStack*) {
        if (g_Self && g_Self->kWorldHandler) g_Self->kWorldHandler->openWorld();
    };
    // Built once, on the first call, and kept for the whole run, so pointers to its rows stay
    // valid. The functions in it capture nothing, as they must turn into plain function pointers;
    // what they need from the window reaches them as an argument.
    static const ModeRow rows[] = {
        {.mode = EMBATTLE_TYPE_LEVEL,
         .covers = {kqWnd::WarForce},
         .gatedByLevel = true,
         .scene = ModeRow::kSceneOfLevel,
         .fight = [](W w, int formationId, const std::vector<int>& layOut) {
             kqCombatCalls::sendLevelBattleReady(w.m_levelMode, w.m_chapterId > 0 ? w.m_chapterId : w.m_levelId / 10000,
                                                 w.m_levelId, formationId, layOut);
         },
         .back = [](W w, kqWndStack* main) {
             if (main) kqWnd::showWarForce(*main, w.m_levelMode, w.m_chapterId > 0 ? w.m_chapterId : w.m_levelId / 10000);
         }},
        {.mode = EMBATTLE_TYPE_ARENA,
         .covers = {kqWnd::Arena},
         .scene = kArenaSceneId,
         .fight = [](W w, int formationId, const std::vector<int>& layOut) {
             kqNetMsgArena::ArenaFight_Req(formationId, Json(layOut), rivalPlayer(w));
         },
         .back = [](W, kqWndStack* main) {
             if (main) kqWnd::showArena(*main);
         }},
        {.mode = EMBATTLE_TYPE_FRIEND,
         .covers = {},
         .scene = kArenaSceneId,
         .fight = [](W w, int formationId, const std::vector<int>& layOut) {
             kqNetMsgFriendFight::FriendPlayFight_Req(formationId, Json(layOut), rivalPlayer(w));
         },
         .back = [](W, kqWndStack*) {
             if (g_Self && g_Self->kFriendHandler) g_Self->kFriendHandler->openFriend();
         }},
        // A legion member's duel is a friend duel against the member.
        {.mode = EMBATTLE_TYPE_LEGIOND,
         .covers = {},
         .fight = [](W w, int formationId, const std::vector<int>& layOut) {
             kqNetMsgFriendFight::FriendPlayFight_Req(formationId, Json(layOut), rivalPlayer(w));
         },
         .back = [](W, kqWndStack*) { kqNetMsgLegion::LegionInfo_Req(); }},
        {.mode = EMBATTLE_TYPE_LEGIOND_BOSS,
         .covers = {},
         .fight = [](W w, int formationId, const std::vector<int>& layOut) {
             // Sends the boss record as a whole, as it was given to refreshLegionBoss().
             kqNetMsgLegionBoss::LegionBossFight_Req(formationId, Json(layOut), w.target());
         },
         // Back to the boss window through the list request, whose answer shows it refreshed.
         .back = [](W, kqWndStack*) {
             if (g_Self && g_Self->kLegionBossHandler) g_Self->kLegionBossHandler->openLegionBoss();
         }},
        {.mode = EMBATTLE_TYPE_YUANZHENG,
         .covers = {kqWnd::YuanZheng},
         .fight = [](W w, int formationId, const std::vector<int>& layOut) {
             const Json& info = at(w.target(), {"PlayerInfo"});
             // The rival's id stands either directly in PlayerInfo or one step deeper in
             // ArenaBaseInfo; the direct one is preferred, and 0 is sent when both are missing.
             std::optional<int> rivalId = intAt(info, {"PlayerId"});
             if (!rivalId) rivalId = intAt(at(info, {"ArenaBaseInfo"}), {"PlayerId"});
             kqNetMsgYuanZheng::YuanZhengLevelFight_Req(intAt(w.target(), {"BaseIndex"}).value_or(0), formationId,
                                                        Json(layOut), rivalId.value_or(0));
         },
         .back = [](W, kqWndStack*) {
             // The way back passes the closed hours as every opening does.
             if (g_Self && g_Self->kYuanZhengHandler) g_Self->kYuanZhengHandler->openYuanzhengWnd();
         }},
        {.mode = EMBATTLE_TYPE_FUBEN_PATA,
         .covers = {kqWnd::Pata},
         .fight = [](W w, int formationId, const std::vector<int>& layOut) {
             const kqFubenHandler* tower = g_Self ? g_Self->kFubenHandler.get() : nullptr;
             // The floor is read from the tower's data at the moment of the fight and not kept
             // from the refresh, while the door index is the one kept by refreshPata().
             const int curLevel = tower && tower->pataInfo() ? intAt(*tower->pataInfo(), {"CurLevel"}).value_or(0) : 0;
             kqNetMsgPata::PataFight_Req(curLevel, w.m_pataLevelIndex, formationId, Json(layOut));
         },
         .back = [](W, kqWndStack* main) {
             (void)main;
             // Back through the tower's own door, which refuses during its closed hours.
             if (g_Self && g_Self->kFubenHandler) g_Self->kFubenHandler->openPata();
         }},
        {.mode = EMBATTLE_TYPE_HERO_TRIAL,
         .covers = {kqWnd::HeroTrialDetail},
         .fight = [](W w, int formationId, const std::vector<int>& layOut) {
             // This request takes a single object with all its fields, including the selected god
             // equip, instead of separate arguments.
             kqNetMsgHeroTrial::HeroTrialFight_Req(Json{{"HeroTrialType", w.m_trialType},
                                                        {"Level", w.m_trialLevel},
                                                        {"FormationId", formationId},
                                                        {"LayOut", layOut},
                                                        {"GodEquipId", kqBattleExchange::selectedGodEquipId()}});
         },
         .back = [](W w, kqWndStack* main) {
             // Only the trial's type is passed back; the difficulty is not.
             if (main) kqWnd::showHeroTrialDetailWnd(*main, w.m_trialType);
         }},
        {.mode = EMBATTLE_TYPE_OCCUPY_RES,
         .covers = {kqWnd::World},
         .scene = ModeRow::kSceneOfWorld,
         .fight = [](W w, int formationId, const std::vector<int>& layOut) {
             kqNetMsgWorld::NpcResourceFight_Req(formationId, Json(layOut), w.target());
         },
         .back = openWorld},
        {.mode = EMBATTLE_TYPE_OCCUPY_PLAYER,
         .covers = {kqWnd::World},
         .scene = ModeRow::kSceneOfWorld,
         .fight = [](W w, int formationId, const std::vector<int>& layOut) {
             kqNetMsgWorld::PlayerResourceFight_Req(formationId, Json(layOut), w.target());
         },
         .back = openWorld},
        {.mode = EMBATTLE_TYPE_RAND_ROB,
         .covers = {kqWnd::World},
         .scene = ModeRow::kSceneOfWorld,
         .fight = [](W w, int formationId, const std::vector<int>& layOut) {
             kqNetMsgWorld::RandResourceFight_Req(formationId, Json(layOut), w.target());
         },
         .back = openWorld},
        // The clue list keeps its place under the fight: it is only made invisible. Closing the
        // window leaves the world as it was.
        {.mode = EMBATTLE_TYPE_YUANZHENG_TASK,
         .covers = {kqWnd::World, kqWnd::WorldYuanzhengTask},
         .coversKeepPlace = true,
         .scene = ModeRow::kSceneDrawn,
         .fight = [](W w, int formationId, const std::vector<int>& layOut) {
             // There is no way back here: gotoPrevWnd() makes the covered world and clue list
             // visible again, and nothing has to be reopened.
             kqNetMsgWorld::BgzTaskFight_Req(formationId, Json(layOut), w.target());
         }},
    };
    for (const ModeRow& row : rows)
        if (row.mode == mode) return &row;
    // A mode number without a row gives null, which the callers have to test for.
    return nullptr;
}

namespace kqWnd {

namespace {

// Fills the held (or new) embattle window through `enter`, then shows it.
template <class Enter>
kqEmbattleWnd* showEmbattle(kqWndStack& stack, Enter&& enter) {
    // Keeps the stack's holder alive through the calls below, which may open and close windows.
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    auto* wnd = stack.getOrMakeWnd<kqEmbattleWnd>(Embattle);
    // Null when the window could not be made, for example because its layout failed to load;
    // nothing is opened then.
    if (!wnd) return nullptr;
    engine::RefPtr<kqBaseWnd> keep(wnd);
    // Must run before openWnd(): the show callback looks up the mode that is set here, and
    // otherwise it would cover the screens of the previous mode.
    enter(*wnd);
    stack.openWnd(Embattle);
    // The pointer does not own the window; the local reference ends with this call, and the caller
    // must take its own to keep the window longer.
    return wnd;
}

}  // namespace

// The openers below differ only in the refresh method they pass on. The lambdas capture by
// reference, which works because showEmbattle() runs them before it returns.
kqEmbattleWnd* showEmbattleLevel(kqWndStack& stack, int levelMode, int chapterId, int levelId) {
    return showEmbattle(stack, [&](kqEmbattleWnd& w) { w.refreshLevel(levelMode, chapterId, levelId); });
}
kqEmbattleWnd* showEmbattleArena(kqWndStack& stack, const Json& playerInfo) {
    return showEmbattle(stack, [&](kqEmbattleWnd& w) { w.refreshArena(playerInfo); });
}
kqEmbattleWnd* showEmbattleFriend(kqWndStack& stack, const Json& playerInfo) {
    return showEmbattle(stack, [&](kqEmbattleWnd& w) { w.refreshFriend(playerInfo); });
}
kqEmbattleWnd* showEmbattleLegiond(kqWndStack& stack, const Json& playerInfo) {
    return showEmbattle(stack, [&](kqEmbattleWnd& w) { w.refreshLegiond(playerInfo); });
}
kqEmbattleWnd* showEmbattleYuanzheng(kqWndStack& stack, const Json& rival) {
    return showEmbattle(stack, [&](kqEmbattleWnd& w) { w.refreshYuanzheng(rival); });
}
kqEmbattleWnd* showEmbattleOccupyRes(kqWndStack& stack, const Json& node) {
    return showEmbattle(stack, [&](kqEmbattleWnd& w) { w.refreshOccupyResNode(node); });
}
kqEmbattleWnd* showEmbattleOccupyPlayer(kqWndStack& stack, const Json& node) {
    return showEmbattle(stack, [&](kqEmbattleWnd& w) { w.refreshOccupyPlayerNode(node); });
}
kqEmbattleWnd* showEmbattleRandRob(kqWndStack& stack, const Json& area) {
    return showEmbattle(stack, [&](kqEmbattleWnd& w) { w.refreshRandRobArea(area); });
}
kqEmbattleWnd* showEmbattleYuanzhengTask(kqWndStack& stack, const Json& node) {
    return showEmbattle(stack, [&](kqEmbattleWnd& w) { w.refreshYuanzhengTaskNode(node); });
}
// The door index counts from 1, as refreshPata() expects.
kqEmbattleWnd* showEmbattlePata(kqWndStack& stack, int levelIndex) {
    return showEmbattle(stack, [&](kqEmbattleWnd& w) { w.refreshPata(levelIndex); });
}
kqEmbattleWnd* showEmbattleHeroTrial(kqWndStack& stack, int trialType, int level) {
    return showEmbattle(stack, [&](kqEmbattleWnd& w) { w.refreshHeroTrial(trialType, level); });
}
kqEmbattleWnd* showEmbattleLegionBoss(kqWndStack& stack, const Json& boss) {
    return showEmbattle(stack, [&](kqEmbattleWnd& w) { w.refreshLegionBoss(boss); });
}

}  // namespace kqWnd

void kqWnd::registerBattleWnds(kqWndTable& table) {
    // Ties each window id to its name, its maker and its options. The lineup, combat and the two
    // result windows fill the screen, while the talk, pause and damage windows keep the default
    // options.
    table.add({
        {Embattle, "kqEmbattleWnd", kqMadeBy<kqEmbattleWnd>, {.fullScreen = true}},
        {Combat, "kqCombatWnd", kqMadeBy<kqCombatWnd>, {.fullScreen = true}},
        {CombatTalk, "kqCombatTalkWnd", kqMadeBy<kqCombatTalkWnd>, {}},
        {CombatPause, "kqCombatPauseWnd", kqMadeBy<kqCombatPauseWnd>, {}},
        {BalanceWin, "kqBalanceWinWnd", kqMadeBy<kqBalanceWinWnd>, {.fullScreen = true}},
        {BalanceLose, "kqBalanceLoseWnd", kqMadeBy<kqBalanceLoseWnd>, {.fullScreen = true}},
        {DamageStat, "kqDamageStatWnd", kqMadeBy<kqDamageStatWnd>, {}},
    });
}
