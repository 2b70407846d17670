#include "game/gamelogic/battle/kqEmbattleWnd.hpp"

#include <algorithm>

#include "engine/ControlButton.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamecore/battle/kqCombatData.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqTypedTable.hpp"
#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqHeroHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/battle/kqBattleWnds.hpp"
#include "game/gamelogic/battle/kqCombatTalkWnd.hpp"
#include "game/gamelogic/battle/kqCombatWnd.hpp"
#include "game/gamelogic/battle/kqNetMsgBattle.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/login/kqLoginWndKit.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"

using kqLoginWndKit::child;
using kqLoginWndKit::onClick;

namespace {

constexpr int kStrEmptyLineup = 500128;
constexpr int kStrNoGodEquip = 500131;
constexpr int kStrLevelBefore = 400413;
constexpr int kStrLevelAfter = 400414;
// The expedition tasks are fought on one of these scenes.
constexpr int kTaskScenes[] = {1, 3, 4, 9, 10};

void toast(const std::string& text) {
    if (g_Bubble) g_Bubble->bubbleInfo(text);
}

// A number column of the row of `id` in a row module; nothing without one.
std::optional<double> rowNumber(const kqRowModulePtr& rows, const char* moduleName, int id, const char* column) {
    if (!rows || rows->empty()) return std::nullopt;
    const kqCsvRow& columns = rows->front();
    auto col = std::find(columns.begin(), columns.end(), column);
    if (col == columns.end()) return std::nullopt;
    std::optional<double> out;
    forEachTypedRow(*rows, moduleName, true, [&](const kqCsvRow& row, int key) {
        if (key == id) out = kqTypedCell::number(row, static_cast<size_t>(col - columns.begin()));
    });
    return out;
}

int godEquipCount() {
    if (!g_GameData || !g_GameData->is_object() || !g_GameData->contains("GodEquipsInfo")) return 0;
    const auto& info = (*g_GameData)["GodEquipsInfo"];
    if (!info.is_object() || !info.contains("GodEquipList") || !info["GodEquipList"].is_array()) return 0;
    return static_cast<int>(info["GodEquipList"].size());
}

nlohmann::ordered_json layoutOf(const kqBaseFormation& lineup) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (int id : lineup.slots) list.push_back(id);
    return list;
}

}  // namespace

engine::RefPtr<kqEmbattleWnd> kqEmbattleWnd::create() {
    auto wnd = engine::make<kqEmbattleWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

kqEmbattleWnd::~kqEmbattleWnd() { kqGameEventMgr::unregisterAllEvents(this); }

bool kqEmbattleWnd::init() {
    LayoutLoadResult loaded = LayoutLoader(kLayout, engine::LayoutReader::create().get(), false, "");
    if (!loaded) return false;
    m_reader = loaded.reader;
    engine::Node* root = loaded.root.get();
    addChild(root);
    engine::Node* panel = root->getChildByTag(kTagPanel);
    btnFight = child<engine::ControlButton>(panel, kTagFight);
    btnAutoFormation = child<engine::ControlButton>(panel, kTagAutoFormation);
    btnFormation = child<engine::ControlButton>(panel, kTagFormation);
    btnGodEquip = child<engine::ControlButton>(panel, kTagGodEquip);
    onClick(btnFight, [this] { onFight(); });
    onClick(btnAutoFormation, [this] { onAutoFormation(); });
    onClick(btnGodEquip, [this] { onSelectGodEquip(); });
    onClick(child<engine::ControlButton>(panel, kTagClose), [this] { gotoPrevWnd(); });
    if (g_GameEventMgr) {
        // Each mode's battle answer closes the window; the battle screen takes over.
        for (const char* ack : {kqGameEvent::Event_LevelBattleReady_Ack, kqGameEvent::Event_ArenaFight_Ack,
                                kqGameEvent::Event_LegionBossFight_Ack})
            g_GameEventMgr->registerEvent(this, [this] {
                engine::RefPtr<kqBaseWnd> hold(this);
                if (isShow()) hide();
            }, ack);
    }
    return true;
}

void kqEmbattleWnd::enterMode(int mode, std::shared_ptr<kqBaseFormation> lineup) {
    battleMode = mode;
    tmpFormation = std::move(lineup);
    if (btnAutoFormation) btnAutoFormation->setVisible(mode != EMBATTLE_TYPE_YUANZHENG);
}

void kqEmbattleWnd::refreshLevel(int mode, int chapter, int level) {
    levelMode = mode;
    chapterId = chapter;
    levelId = level;
    enterMode(EMBATTLE_TYPE_LEVEL, kqDefaultFormation::create());
}

void kqEmbattleWnd::refreshArena(const Json& playerInfo) {
    target = playerInfo;
    enterMode(EMBATTLE_TYPE_ARENA, kqArenaAttackFormation::create());
}

void kqEmbattleWnd::refreshFriend(const Json& playerInfo) {
    target = playerInfo;
    enterMode(EMBATTLE_TYPE_FRIEND, kqArenaAttackFormation::create());
}

void kqEmbattleWnd::refreshLegiond(const Json& playerInfo) {
    target = playerInfo;
    enterMode(EMBATTLE_TYPE_LEGIOND, kqArenaAttackFormation::create());
}

void kqEmbattleWnd::refreshYuanzheng(const Json& rival) {
    target = rival;
    enterMode(EMBATTLE_TYPE_YUANZHENG, kqYuanZhengFormation::create());
}

void kqEmbattleWnd::refreshOccupyResNode(const Json& node) {
    target = node;
    enterMode(EMBATTLE_TYPE_OCCUPY_RES, kqDefaultFormation::create());
}

void kqEmbattleWnd::refreshOccupyPlayerNode(const Json& node) {
    target = node;
    enterMode(EMBATTLE_TYPE_OCCUPY_PLAYER, kqDefaultFormation::create());
}

void kqEmbattleWnd::refreshRandRobArea(const Json& area) {
    target = area;
    enterMode(EMBATTLE_TYPE_RAND_ROB, kqDefaultFormation::create());
}

void kqEmbattleWnd::refreshYuanzhengTaskNode(const Json& node) {
    target = node;
    enterMode(EMBATTLE_TYPE_YUANZHENG_TASK, kqDefaultFormation::create());
}

void kqEmbattleWnd::refreshPata(int levelIndex) {
    pataLevelIndex = levelIndex;
    enterMode(EMBATTLE_TYPE_FUBEN_PATA, kqPataFormation::create());
}

void kqEmbattleWnd::refreshHeroTrial(int type, int level) {
    trialType = type;
    trialLevel = level;
    std::shared_ptr<kqBaseFormation> lineup;
    switch (type) {
    case 2: lineup = kqHeroTrial2Formation::create(); break;
    case 4: lineup = kqHeroTrial4Formation::create(); break;
    case 5: lineup = kqHeroTrial5Formation::create(); break;
    default: lineup = kqHeroTrial6Formation::create(); break;
    }
    enterMode(EMBATTLE_TYPE_HERO_TRIAL, std::move(lineup));
}

void kqEmbattleWnd::refreshLegionBoss(const Json& boss) {
    target = boss;
    enterMode(EMBATTLE_TYPE_LEGIOND_BOSS, kqArenaAttackFormation::create());
}

bool kqEmbattleWnd::refuseEmpty() const {
    if (tmpFormation && tmpFormation->getWorkingHeroCount() > 0) return false;
    toast(getStringTable(kStrEmptyLineup));
    return true;
}

void kqEmbattleWnd::onFight() {
    if (!tmpFormation || refuseEmpty()) return;
    if (battleMode == EMBATTLE_TYPE_LEVEL) {
        int forceId = levelId / 10000;
        int need = g_DataConfig ? static_cast<int>(rowNumber(g_DataConfig->m_kForceTable, "config.force/force", forceId,
                                                             "loginLevel")
                                                       .value_or(0))
                                : 0;
        if (g_Self && need > g_Self->getLevel()) {
            toast(getStringTable(kStrLevelBefore) + std::to_string(need) + getStringTable(kStrLevelAfter));
            return;
        }
        const kqRowModulePtr levels = g_DataConfig ? g_DataConfig->m_kForceLevelDataTable : nullptr;
        combatSceneId = static_cast<int>(rowNumber(levels, "config.force/force_set", levelId, "sceneId").value_or(kDefaultSceneId));
        combatTalkId = static_cast<int>(rowNumber(levels, "config.force/force_set", levelId, "talkId").value_or(0));
        writeSceneAndTalk();
        kqNetMsgBattle::LevelBattleReady_Req(levelMode, forceId, levelId, tmpFormation->techId, layoutOf(*tmpFormation));
        return;
    }
    combatTalkId = 0;
    if (battleMode == EMBATTLE_TYPE_YUANZHENG_TASK) {
        // The scene only dresses the fight: picking it from the lineup keeps one lineup giving
        // one fight, its scene included.
        combatSceneId = kTaskScenes[static_cast<size_t>(tmpFormation->getWorkingHeroCount()) % std::size(kTaskScenes)];
    } else {
        combatSceneId = battleMode == EMBATTLE_TYPE_ARENA || battleMode == EMBATTLE_TYPE_FRIEND ? kArenaSceneId
                                                                                               : kDefaultSceneId;
    }
    writeSceneAndTalk();
    // The other modes' requests come with their features' messages.
    echo("embattle: no battle request of mode " + std::to_string(battleMode) + " yet");
}

void kqEmbattleWnd::writeSceneAndTalk() const {
    if (!g_CombatSystem || !g_CombatSystem->combatData) return;
    g_CombatSystem->combatData->combatSceneId = combatSceneId;
    g_CombatSystem->combatData->combatTalkId = combatTalkId;
}

void kqEmbattleWnd::onAutoFormation() {
    if (!tmpFormation) return;
    std::vector<int> known = kqBaseFormation::knownFormations();
    if (known.empty()) known.push_back(kqCombatDefine::FormationSlots().begin()->first);
    auto at = std::find(known.begin(), known.end(), autoFormationId);
    autoFormationId = at == known.end() || at + 1 == known.end() ? known.front() : *(at + 1);
    const auto& pattern = kqCombatDefine::FormationSlots().at(autoFormationId);

    std::vector<int> heroes;
    if (g_Self && g_Self->kHeroHandler)
        for (const Json& h : g_Self->kHeroHandler->getSortedHerosByFight(EHeroType::EHeroType_All))
            if (h.contains("TemplateId") && h["TemplateId"].is_number()) heroes.push_back(h["TemplateId"].get<int>());
    std::array<int, kqBaseFormation::kSlotCount> slots{};
    size_t taken = 0;
    for (int cell = 1; cell <= kqBaseFormation::kCellCount && taken < heroes.size(); ++cell)
        if (pattern[cell - 1] == 1) slots[cell - 1] = heroes[taken++];
    for (int pos = 1; pos <= 3 && taken < heroes.size(); ++pos)
        if (kqBaseFormation::partnerTechLevel(pos)) slots[kqBaseFormation::kFirstPartnerSlot + pos - 2] = heroes[taken++];
    tmpFormation->replaceSlots(std::vector<int>(slots.begin(), slots.end()));
    tmpFormation->save();
}

void kqEmbattleWnd::onSelectGodEquip() {
    if (godEquipCount() == 0) {
        toast(getStringTable(kStrNoGodEquip));
        return;
    }
    // The treasure choice window comes with the god equipment's own screens.
    echo("embattle: the god equipment choice is not built yet");
}

void kqEmbattleWnd::gotoPrevWnd() {
    engine::RefPtr<kqBaseWnd> hold(this);
    if (isShow()) hide();
    // The mode's screens (force map, arena, tower, ...) reopen through their own features.
    echoInfo("embattle: back from mode " + std::to_string(battleMode));
}

void kqWnd::registerBattleWnds(kqWndTable& table) {
    table.add({
        {Embattle, "kqEmbattleWnd", kqMadeBy<kqEmbattleWnd>, {.fullScreen = true}},
        {Combat, "kqCombatWnd", kqMadeBy<kqCombatWnd>, {.fullScreen = true}},
        {CombatTalk, "kqCombatTalkWnd", kqMadeBy<kqCombatTalkWnd>, {}},
    });
}
