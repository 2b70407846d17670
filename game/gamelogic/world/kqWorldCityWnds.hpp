#pragma once
// The windows that lead from a city another player holds to the attack on it:
//   kqWorldPlayerCityNodeInfoWnd   the city and its holder: how long he has held it, his
//                                  defence teams, another holder once an hour, the city's box
//                                  rewards and the way to the attack
//   kqWorldPlayerCityFormationWnd  the holder's three defence teams, read only
//   kqWorldCitySetTeamWnd          the lord's three attack teams, each edited in the lineup
//                                  editor, the food the attack costs and the attack itself
//   kqWorldSelfCityNodeInfoWnd     a city the lord holds: its protection and box count-downs,
//                                  its output, the box's claim or preview, and its three defence
//                                  teams (a friend's and two of his own) with their editing
// Each is made on first use, kept, shown modal and refreshed on each opening.
#include <array>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "engine/ProgressTimer.hpp"
#include "game/gamelogic/ui/RichLabelTTF.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/world/kqWorldResWnds.hpp"

namespace engine {
class ControlButton;
class Label;
class LabelAtlas;
class Sprite;
}  // namespace engine
class kqArenaHeroItem;
struct rvWorldNodeRecord;

// Three team panels, each a fight value in atlas digits and five hero cards in the places of
// the layout's placeholders.
class kqWorldCityTeamPanels {
public:
    static constexpr int kTeams = 3, kCards = 5;
    // The panels are children firstTeam.. of the layout's panel; in each, the fight value's
    // label (1), the card places (node 10, children 1 to 5), an empty label (3), a set button (2).
    static constexpr int kFirstTeam = 2, kTagPower = 1, kTagSet = 2, kTagEmpty = 3, kTagCards = 10;
    void build(engine::Node* panel, int firstTeam = kFirstTeam);
    // Team 1 to 3 shows a fight value (none: hidden) and the given heroes on its cards in turn.
    void show(int team, const double* fightValue, const std::vector<const nlohmann::ordered_json*>& heroes);

    engine::LabelAtlas* power(int team) const;
    kqArenaHeroItem* card(int team, int k) const;
    engine::Node* emptyLabel(int team) const;
    engine::ControlButton* btnSet(int team) const;
    void clear();

private:
    struct Team {
        engine::RefPtr<engine::LabelAtlas> power;
        engine::Node* empty = nullptr;
        engine::ControlButton* set = nullptr;
        std::array<engine::RefPtr<kqArenaHeroItem>, kCards> cards{};
    };
    const Team* at(int team) const;
    std::array<Team, kTeams> m_teams{};
};

class kqWorldPlayerCityNodeInfoWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayoutName = "ccbi/world_city_playerinfo.ccbi";
    static engine::RefPtr<kqWorldPlayerCityNodeInfoWnd> create();
    const char* kindName() const override { return "kqWorldPlayerCityNodeInfoWnd"; }

    // Nothing for a record without a node of the table or an entry that is no record.
    void refresh(const rvWorldNodeRecord& record, const nlohmann::ordered_json& entry);
    // The holder and the cool-down of an entry (the change of holder's answer calls it too).
    void refershBaseInfo(const nlohmann::ordered_json& entry);
    // The one-second tick of the cool-down.
    void onFrameUpdate(double dt) override;
    void viewFormation();
    void changeEnemy();
    void onFight();
    void onAwardBox();

    double cooldown() const { return m_cooldown.seconds(); }
    const nlohmann::ordered_json& data() const { return m_data; }
    engine::Label* title() const { return m_title; }
    engine::Label* nameLabel() const { return m_name; }
    engine::Label* levelLabel() const { return m_level; }
    engine::Label* legionLabel() const { return m_legion; }
    engine::Label* rankLabel() const { return m_rank; }
    engine::Label* heldFor() const { return m_heldFor; }
    engine::Label* cooldownLabel() const { return m_cooldownLabel; }
    engine::ControlButton* btnView() const { return m_btnView; }
    engine::ControlButton* btnChange() const { return m_btnChange; }
    engine::ControlButton* btnFight() const { return m_btnFight; }
    engine::ControlButton* btnAwardBox() const { return m_btnBox; }

private:
    bool init();
    engine::RefPtr<engine::LayoutReader> m_reader;
    const rvWorldNodeRecord* m_record = nullptr;
    nlohmann::ordered_json m_data;
    kqWorldHolderCooldown m_cooldown;
    engine::Label* m_title = nullptr;
    engine::Label* m_desc = nullptr;
    engine::Sprite* m_headFrame = nullptr;
    engine::Sprite* m_headIcon = nullptr;
    engine::Label* m_name = nullptr;
    engine::Label* m_level = nullptr;
    engine::Label* m_legion = nullptr;
    engine::Label* m_rank = nullptr;
    engine::Label* m_heldFor = nullptr;
    engine::Label* m_cooldownLabel = nullptr;
    engine::ControlButton* m_btnView = nullptr;
    engine::ControlButton* m_btnChange = nullptr;
    engine::ControlButton* m_btnFight = nullptr;
    engine::ControlButton* m_btnBox = nullptr;
};

class kqWorldPlayerCityFormationWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayoutName = "ccbi/world_defenceInformation.ccbi";
    static engine::RefPtr<kqWorldPlayerCityFormationWnd> create();
    const char* kindName() const override { return "kqWorldPlayerCityFormationWnd"; }
    void doDestroy() override { m_panels.clear(); }

    // The answer of PlayerCityFormation_Req; nothing for one that is no record.
    void refresh(const nlohmann::ordered_json& formationData);
    // The CityFormationInfo entry of a FormationType, or nullptr.
    const nlohmann::ordered_json* getFormationByType(int type) const;
    // The FightValue of the CityFormationBaseInfo entry of a FormationType, or nothing.
    std::optional<double> getFightValue(int type) const;
    void refreshFormation(int type);

    const kqWorldCityTeamPanels& panels() const { return m_panels; }
    engine::ControlButton* btnClose() const { return m_btnClose; }

private:
    bool init();
    engine::RefPtr<engine::LayoutReader> m_reader;
    nlohmann::ordered_json m_data;
    kqWorldCityTeamPanels m_panels;
    engine::ControlButton* m_btnClose = nullptr;
};

class kqWorldCitySetTeamWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayoutName = "ccbi/world_city_setteam.ccbi";
    static engine::RefPtr<kqWorldCitySetTeamWnd> create();
    const char* kindName() const override { return "kqWorldCitySetTeamWnd"; }
    void doDestroy() override;

    // Nothing for a record without a node of the table or an entry that is no record.
    void refresh(const rvWorldNodeRecord& record, const nlohmann::ordered_json& entry);
    // Team 1 to 3: the lord's heroes on its battle cells and its fight value, or its empty label.
    void refreshFormation(int team);
    void setFormation(int team);
    // Sends the attack with the three teams (none with a working hero: a bubble, nothing sent).
    void onFight();
    void onEnemyTeam();

    const kqWorldCityTeamPanels& panels() const { return m_panels; }
    engine::Label* foodLabel() const { return m_food; }
    engine::ControlButton* btnFight() const { return m_btnFight; }
    engine::ControlButton* btnEnemyTeam() const { return m_btnEnemy; }
    engine::ControlButton* btnClose() const { return m_btnClose; }

private:
    bool init();
    engine::RefPtr<engine::LayoutReader> m_reader;
    const rvWorldNodeRecord* m_record = nullptr;
    nlohmann::ordered_json m_data;
    kqWorldCityTeamPanels m_panels;
    engine::Label* m_food = nullptr;
    engine::ControlButton* m_btnFight = nullptr;
    engine::ControlButton* m_btnEnemy = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
};

class kqWorldSelfCityNodeInfoWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayoutName = "ccbi/world_city_resinfo.ccbi";
    static constexpr double kProtectSeconds = 1800;  // PLAYER_CITY_PROTECT_TM
    static engine::RefPtr<kqWorldSelfCityNodeInfoWnd> create();
    const char* kindName() const override { return "kqWorldSelfCityNodeInfoWnd"; }
    void doDestroy() override;

    // A city answer's data; nothing for one that is no record.
    void refresh(const nlohmann::ordered_json& cityData);
    // Team 1 (the friend's), 2 or 3 (the lord's own) from the city data the world handler holds.
    void refreshFormation(int team);
    // Team 1 asks for the friends who may help; team 2 or 3 opens the lineup editor.
    void onSetInformation(int team);
    void setCityFormationAck() { refreshFormation(m_curEdit); }
    // The one-second tick of the protection and the box.
    void onFrameUpdate(double dt) override;
    // A ready box is claimed; else its possible rewards show.
    void onAwardBox();
    void onTouchDown();
    void onTouchEnd();

    double timeGone() const { return m_timeGone; }
    double boxLeftTm() const { return m_boxLeftTm; }
    int curEdit() const { return m_curEdit; }
    const kqWorldCityTeamPanels& panels() const { return m_panels; }
    engine::Label* title() const { return m_title; }
    engine::Label* protectLabel() const { return m_protect; }
    engine::Label* boxLabel() const { return m_boxLabel; }
    engine::ProgressTimer* boxBar() const { return m_bar.get(); }
    engine::Node* boxGlow() const { return m_glow; }
    engine::Node* descPanel() const { return m_descPanel; }
    engine::ControlButton* btnAwardBox() const { return m_btnBox; }
    engine::ControlButton* btnInfo() const { return m_btnInfo; }
    engine::ControlButton* btnClose() const { return m_btnClose; }

private:
    bool init();
    void showProtection();
    void showBox(double percent);
    double boxPercent() const;
    engine::RefPtr<engine::LayoutReader> m_reader;
    const rvWorldNodeRecord* m_record = nullptr;
    nlohmann::ordered_json m_data;
    int m_curEdit = 0;
    double m_timeGone = 0;
    double m_boxLeftTm = 0;
    double m_boxTotalTm = 0;
    double m_lastTick = 0;
    kqWorldCityTeamPanels m_panels;
    engine::Label* m_title = nullptr;
    engine::Node* m_descPanel = nullptr;
    engine::Label* m_desc = nullptr;
    engine::Label* m_output = nullptr;
    engine::RefPtr<RichLabelTTF> m_richText;
    engine::Label* m_protect = nullptr;
    engine::Label* m_boxLabel = nullptr;
    engine::RefPtr<engine::ProgressTimer> m_bar;
    engine::Node* m_glow = nullptr;
    engine::ControlButton* m_btnBox = nullptr;
    engine::ControlButton* m_btnInfo = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
};
