#pragma once
// The embattle window: the lineup screen before a battle of any mode. One window serves every
// mode; each refresh... puts it into its mode, picks the lineup it edits (tmpFormation) and
// keeps the target of the fight; the fight button sends that mode's battle request.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqWndTable;
class kqBaseFormation;
namespace engine {
class ControlButton;
}


class kqEmbattleWnd : public kqBaseWnd {
public:
    using Json = nlohmann::ordered_json;

    static engine::RefPtr<kqEmbattleWnd> create();
    ~kqEmbattleWnd() override;
    const char* kindName() const override { return "kqEmbattleWnd"; }

    // --- the modes --------------------------------------------------------------------------
    void refreshLevel(int levelMode, int chapterId, int levelId);
    void refreshArena(const Json& playerInfo);
    void refreshFriend(const Json& playerInfo);
    void refreshLegiond(const Json& playerInfo);
    void refreshYuanzheng(const Json& rival);
    void refreshOccupyResNode(const Json& node);
    void refreshOccupyPlayerNode(const Json& node);
    void refreshRandRobArea(const Json& area);
    void refreshYuanzhengTaskNode(const Json& node);
    void refreshPata(int levelIndex);
    void refreshHeroTrial(int trialType, int level);
    void refreshLegionBoss(const Json& boss);

    // --- the buttons ------------------------------------------------------------------------
    // Refuses an empty lineup (500128) and, for a campaign level, a force above the player's
    // level (400413, level, 400414); else picks the battle's scene and talk and sends the
    // mode's battle request.
    void onFight();
    // The next known formation (wrapping), filled with the strongest heroes, then saved.
    void onAutoFormation();
    // Without god equipment 500131; else the treasure choice.
    void onSelectGodEquip();
    // Leaves for the screen of the battle mode.
    virtual void gotoPrevWnd();

    int battleMode = 0;
    std::shared_ptr<kqBaseFormation> tmpFormation;
    // The battle scene and talk the last fight picked (written to the battle data).
    int combatSceneId = 0;
    int combatTalkId = 0;
    int levelMode = 0, chapterId = 0, levelId = 0;
    int pataLevelIndex = 0, trialType = 0, trialLevel = 0;
    Json target;  // the rival, node or boss of the fight
    // The formation onAutoFormation took last.
    int autoFormationId = 0;

    engine::ControlButton* btnFight = nullptr;
    engine::ControlButton* btnAutoFormation = nullptr;
    engine::ControlButton* btnFormation = nullptr;
    engine::ControlButton* btnGodEquip = nullptr;

    static constexpr const char* kLayout = "embattle";
    static constexpr int kTagPanel = 1, kTagFight = 2, kTagAutoFormation = 3, kTagFormation = 4,
                         kTagGodEquip = 5, kTagClose = 31;
    // Scenes of the modes that have no level row; the expedition task draws among these.
    static constexpr int kArenaSceneId = 2, kDefaultSceneId = 1;

private:
    bool init();
    void enterMode(int mode, std::shared_ptr<kqBaseFormation> lineup);
    bool refuseEmpty() const;
    // Into the battle data, before a battle request goes out.
    void writeSceneAndTalk() const;

    engine::RefPtr<engine::LayoutReader> m_reader;
};

namespace kqWnd {
// The battle folder's rows of the main scene's window table: the embattle window (the main
// scene keeps it by type, as wndEmbattle), the battle screen (kept as wndCombat) and the battle
// talk window.
void registerBattleWnds(kqWndTable& table);
}  // namespace kqWnd
