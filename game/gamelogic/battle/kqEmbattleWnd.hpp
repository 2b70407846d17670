#pragma once
// The embattle window: the lineup screen before a battle of any mode. One window serves every
// mode; each refresh... puts it into its mode, picks the lineup it edits (tmpFormation) and
// keeps the target of the fight; the fight button sends that mode's battle request.
//
// On screen: the player's nine battle cells and three partner slots, the enemy's nine cells,
// the lineup's combat power and the current god equipment. Showing the window hides the screen
// of its mode (the force map, the arena, the tower, ...); gotoPrevWnd and the close button
// lead back there.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/LayoutReader.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqWndTable;
class kqBaseFormation;
namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

class kqEmbattleWnd : public kqBaseWnd {
public:
    using Json = nlohmann::ordered_json;

    static engine::RefPtr<kqEmbattleWnd> create();
    ~kqEmbattleWnd() override;
    const char* kindName() const override { return "kqEmbattleWnd"; }

    // --- the modes --------------------------------------------------------------------------
    // Each sets the battle mode, the lineup edited and the enemy cells, and redraws the window.
    void refreshLevel(int levelMode, int chapterId, int levelId);
    // The record's HeroList on the enemy cells (at most five heroes with a hero record).
    void refreshArena(const Json& playerInfo);
    void refreshFriend(const Json& playerInfo);
    void refreshLegiond(const Json& playerInfo);
    // The expedition lineup loses its fallen heroes; the rival's living heroes face it.
    void refreshYuanzheng(const Json& rival);
    void refreshOccupyResNode(const Json& node);
    void refreshOccupyPlayerNode(const Json& node);
    void refreshRandRobArea(const Json& area);
    void refreshYuanzhengTaskNode(const Json& node);
    void refreshPata(int levelIndex);
    // A hero trial's difficulty (type 1 to 4), in the trial's current lineup against the
    // difficulty's enemies.
    void refreshHeroTrial(int trialType, int level);
    // Every enemy cell empty but cell 5, the boss (templateId1) at 1.4 scale.
    void refreshLegionBoss(const Json& boss);

    // --- the buttons ------------------------------------------------------------------------
    // Refuses an empty lineup (500128) and, for a campaign level, a force above the player's
    // level (400413, level, 400414); else writes the battle's scene and talk and sends the
    // mode's battle request.
    void onFight();
    // The next known formation (wrapping), filled with the strongest heroes the lineup admits
    // (a hero trial's limit), then saved.
    void onAutoFormation();
    // Without god equipment 500131; else the treasure choice.
    void onSelectGodEquip();
    // The lineup editor on the lineup of the mode.
    void onFormation();
    // Leaves for the screen of the battle mode.
    void gotoPrevWnd() override;

    // --- drawing ----------------------------------------------------------------------------
    // The player's cells and partner slots, the combat power.
    void refreshFormation();
    // The enemy cells from (cell, hero template) pairs; a cell outside 1 to 9 is skipped.
    struct EnemyHero {
        int cell = 0;
        int templateId = 0;
        float scale = 1;
    };
    void setEnemies(const std::vector<EnemyHero>& enemies);
    // The current god equipment's icon and level; the area hides when there is none.
    void refreshGodEquip();

    // The hero shown on a player slot (1 to 12) or an enemy cell (1 to 9); 0 for none.
    int shownHero(int slot) const;
    int shownEnemy(int cell) const;
    std::string shownCombatPower() const;
    engine::Label* lbCombatPower() const { return m_cells.combatPower; }

    // The battle mode the window is in (EMBATTLE_TYPE_...), and the lineup it edits.
    int battleMode() const { return m_battleMode; }
    const std::shared_ptr<kqBaseFormation>& tmpFormation() const { return m_tmpFormation; }
    // The battle scene the last fight picked (written to the battle data).
    int combatSceneId() const { return m_combatSceneId; }
    // The tower floor of the tower mode.
    int pataLevelIndex() const { return m_pataLevelIndex; }

    engine::ControlButton* btnFight() const { return m_btnFight; }
    engine::ControlButton* btnFormation() const { return m_btnFormation; }
    engine::ControlButton* btnAutoFormation() const { return m_btnAutoFormation; }
    engine::ControlButton* btnGodEquip() const { return m_btnGodEquip; }
    engine::Node* nodeGodEquip() const { return m_nodeGodEquip; }

    static constexpr const char* kLayout = "embattle";
    static constexpr int kTagPanel = 1, kTagFight = 2, kTagAutoFormation = 3, kTagFormation = 4,
                         kTagGodEquip = 5, kTagPlayerCells = 6, kTagEnemyCells = 7, kTagGodEquipArea = 8,
                         kTagCombatPower = 9, kTagClose = 31;
    // Inside the god equipment area.
    static constexpr int kTagGodEquipFrame = 1, kTagGodEquipIcon = 2, kTagGodEquipLevel = 3;
    // Scenes of the modes that have no level row; the expedition task draws among these.
    static constexpr int kArenaSceneId = 2, kDefaultSceneId = 1;
    static constexpr float kBossScale = 1.4f;
    static constexpr int kBossCell = 5;

private:
    // What the window does for a battle mode: one row per mode (the screen it covers, the
    // scene, the fight request, the way back), defined beside the window's code.
    struct ModeRow;
    static const ModeRow* modeRow(int mode);

    bool init();
    void enterMode(int mode, std::shared_ptr<kqBaseFormation> lineup);
    // A campaign force above the player's level is refused with a toast.
    bool refuseLevel() const;
    bool refuseEmpty() const;
    // Hides (or, for an expedition task, only makes invisible) the screen of the mode.
    void onShow();
    // A hero's portrait on a cell, or nothing.
    static void drawHero(engine::Sprite* icon, int templateId, float scale = 1);

    // The rival, node or boss of the fight (null before the first mode that has one).
    const Json& target() const;
    void setTarget(const Json& target);

    int m_battleMode = 0;
    std::shared_ptr<kqBaseFormation> m_tmpFormation;
    // The battle scene and talk the last fight picked (written to the battle data).
    int m_combatSceneId = 0;
    int m_combatTalkId = 0;
    int m_levelMode = 0, m_chapterId = 0, m_levelId = 0;
    int m_pataLevelIndex = 0, m_trialType = 0, m_trialLevel = 0;
    // The formation onAutoFormation took last.
    int m_autoFormationId = 0;

    engine::ControlButton* m_btnFight = nullptr;
    engine::ControlButton* m_btnAutoFormation = nullptr;
    engine::ControlButton* m_btnFormation = nullptr;
    engine::ControlButton* m_btnGodEquip = nullptr;
    // The frame of the current god equipment (it opens the choice too).
    engine::ControlButton* m_btnGodEquipFrame = nullptr;
    engine::Node* m_nodeGodEquip = nullptr;

    engine::RefPtr<engine::LayoutReader> m_reader;
    std::unique_ptr<Json> m_target;
    struct Cells {
        std::array<engine::Sprite*, 12> player{};
        std::array<engine::Sprite*, 9> enemy{};
        std::array<int, 12> playerIds{};
        std::array<int, 9> enemyIds{};
        engine::Label* combatPower = nullptr;
        engine::Sprite* godEquipIcon = nullptr;
        engine::Label* godEquipLevel = nullptr;
    } m_cells;
};

class kqWndStack;

namespace kqWnd {
// The embattle window of each battle mode: put into the mode first (so that showing it hides
// the mode's screen), then shown. Each returns the window, or nullptr without one.
kqEmbattleWnd* showEmbattleLevel(kqWndStack& stack, int levelMode, int chapterId, int levelId);
kqEmbattleWnd* showEmbattleArena(kqWndStack& stack, const nlohmann::ordered_json& playerInfo);
kqEmbattleWnd* showEmbattleFriend(kqWndStack& stack, const nlohmann::ordered_json& playerInfo);
kqEmbattleWnd* showEmbattleLegiond(kqWndStack& stack, const nlohmann::ordered_json& playerInfo);
kqEmbattleWnd* showEmbattleYuanzheng(kqWndStack& stack, const nlohmann::ordered_json& rival);
kqEmbattleWnd* showEmbattleOccupyRes(kqWndStack& stack, const nlohmann::ordered_json& node);
kqEmbattleWnd* showEmbattleOccupyPlayer(kqWndStack& stack, const nlohmann::ordered_json& node);
kqEmbattleWnd* showEmbattleRandRob(kqWndStack& stack, const nlohmann::ordered_json& area);
kqEmbattleWnd* showEmbattleYuanzhengTask(kqWndStack& stack, const nlohmann::ordered_json& node);
kqEmbattleWnd* showEmbattlePata(kqWndStack& stack, int levelIndex);
kqEmbattleWnd* showEmbattleHeroTrial(kqWndStack& stack, int trialType, int level);
kqEmbattleWnd* showEmbattleLegionBoss(kqWndStack& stack, const nlohmann::ordered_json& boss);

// The battle folder's rows of the main scene's window table: the embattle window (the main
// scene keeps it by type, as wndEmbattle), the battle screen (kept as wndCombat), the battle
// talk and pause windows, the result windows and the damage statistics (the formation editor
// registers its own rows, kqFormationWnd.hpp).
void registerBattleWnds(kqWndTable& table);
}  // namespace kqWnd
