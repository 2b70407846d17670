#pragma once
// The map's resource windows:
//   kqWorldResNodeInfoWnd     a resource node the lord holds: how long, its output an hour and
//                             what it stored since the last harvest, worked out on the client
//   kqWorldResPopWnd          the leftovers of robberies waiting for the lord, shown as the map
//                             opens, with one button that collects them
//   kqWorldPlayerNodeInfoWnd  a resource another player holds: the holder, his team, what a rob
//                             brings and costs, the rob and (once an hour) another holder
//   kqWorldRobNodeInfoWnd     a rob point: the player found there, his team and the loot, the
//                             fight and giving the point up
// Each is made on first use, kept, shown modal and refreshed on each opening.
#include <array>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/LabelAtlas.hpp"
#include "engine/LayoutReader.hpp"
#include "game/gamelogic/widgets/cell/kqArenaHeroItem.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine
struct rvWorldNodeRecord;

// The picture of a yield (EAwardType): diamond, gold, else food.
const char* kqWorldYieldIcon(int awardType);
// Seconds since a world stamp, by the server clock less TIME_DELT.
double kqWorldPassedSince(double stamp);

// The hour a holder of another player's resource or city must wait between two changes: the
// seconds left after the last change, shown on its label (text 400710 and MM:SS, 3600 s as
// "60:00") from the full hour down to two seconds, and counted down once a second.
class kqWorldHolderCooldown {
public:
    static constexpr double kHour = 3600;  // PLAYER_RES_REFRESH_TM, PLAYER_CITY_REFRESH_TM
    void setLabel(engine::Label* label);
    // Worked out again from the stamp of the last change.
    void restart(double lastChangeTm);
    // Called every frame; acts once a second.
    void tick();
    double seconds() const { return m_seconds; }
    // While it shows, the holder may not be changed.
    bool shown() const;

private:
    engine::Label* m_label = nullptr;
    double m_seconds = 0;
    double m_lastTick = 0;
};

class kqWorldResNodeInfoWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayoutName = "ccbi/world_node_resinfo.ccbi";
    static engine::RefPtr<kqWorldResNodeInfoWnd> create();
    const char* kindName() const override { return "kqWorldResNodeInfoWnd"; }

    // Nothing for a missing entry.
    void refresh(const rvWorldNodeRecord& record, const nlohmann::ordered_json& entry);
    void onGainResource();
    // What the node stored g seconds after its last harvest with a growth an hour, at most its cap.
    static double storedOutput(double resOut, double maxOut, double growth, double seconds);

    engine::Label* title() const { return m_title; }
    engine::Label* heldFor() const { return m_heldFor; }
    engine::Label* hourly() const { return m_hourly; }
    engine::Label* stored() const { return m_stored; }

private:
    bool init();
    engine::RefPtr<engine::LayoutReader> m_reader;
    const rvWorldNodeRecord* m_record = nullptr;
    nlohmann::ordered_json m_entry;
    engine::Label* m_title = nullptr;
    engine::Label* m_desc = nullptr;
    engine::Label* m_heldFor = nullptr;
    engine::Sprite* m_storedIcon = nullptr;
    engine::Label* m_stored = nullptr;
    engine::Sprite* m_hourlyIcon = nullptr;
    engine::Label* m_hourly = nullptr;
};

class kqWorldResPopWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayoutName = "ccbi/worldresPop.ccbi";
    static constexpr int kPlaces = 3;
    static engine::RefPtr<kqWorldResPopWnd> create();
    const char* kindName() const override { return "kqWorldResPopWnd"; }

    void refresh(const nlohmann::ordered_json& list);
    void onGainRes();
    // A count of ten thousand or more in ten thousands (rounded up) with the unit text.
    static std::string countText(double count);

    engine::Node* place(int i) const { return m_places[i].node; }
    engine::Label* count(int i) const { return m_places[i].count; }
    engine::ControlButton* btnGain() const { return m_btnGain; }

private:
    bool init();
    struct Place {
        engine::Node* node = nullptr;
        engine::Sprite* icon = nullptr;
        engine::Label* count = nullptr;
    };
    engine::RefPtr<engine::LayoutReader> m_reader;
    std::array<Place, kPlaces> m_places{};
    engine::ControlButton* m_btnGain = nullptr;
};

// The holder windows of another player's resource and of a rob point, twins on one kind of
// layout: the holder's head, name, level and fight value, two loot places, five hero cards, the
// fight button and a second one.
class kqWorldHolderInfoWnd : public kqBaseWnd {
public:
    static constexpr int kCards = 5, kLoot = 2;
    // The team's battle-cell heroes among the first five listed on the cards; the fight value
    // shows their sum. Without team info the rob window hides its cards.
    void refreshPlayerFormation(const nlohmann::ordered_json* teamInfo);

    engine::Label* title() const { return m_title; }
    engine::Label* nameLabel() const { return m_name; }
    engine::Label* levelLabel() const { return m_level; }
    engine::LabelAtlas* fightValue() const { return m_fightValue.get(); }
    engine::Node* lootPlace(int i) const { return m_loot[i].node; }
    engine::Label* lootCount(int i) const { return m_loot[i].count; }
    kqArenaHeroItem* card(int i) const { return m_cards[i].get(); }
    engine::Label* costLabel() const { return m_cost; }
    engine::ControlButton* btnOccupy() const { return m_btnOccupy; }
    engine::ControlButton* btnSecond() const { return m_btnSecond; }
    const nlohmann::ordered_json& data() const { return m_data; }

protected:
    bool initHolder(const char* layout);
    // The holder, the loot and the team of a player record and its loot list.
    void fillHolder(const nlohmann::ordered_json& player, const nlohmann::ordered_json& loot,
                    const nlohmann::ordered_json* team);
    virtual void onNoTeam() {}

    struct Loot {
        engine::Node* node = nullptr;
        engine::Sprite* icon = nullptr;
        engine::Label* count = nullptr;
    };
    engine::RefPtr<engine::LayoutReader> m_reader;
    nlohmann::ordered_json m_data;
    nlohmann::ordered_json m_formationInfo;
    engine::Label* m_title = nullptr;
    engine::Label* m_desc = nullptr;
    engine::Sprite* m_headFrame = nullptr;
    engine::Sprite* m_headIcon = nullptr;
    engine::Label* m_name = nullptr;
    engine::Label* m_level = nullptr;
    engine::RefPtr<engine::LabelAtlas> m_fightValue;
    std::array<Loot, kLoot> m_loot{};
    std::array<engine::RefPtr<kqArenaHeroItem>, kCards> m_cards;
    engine::Label* m_cost = nullptr;
    engine::Label* m_cooldownLabel = nullptr;
    engine::Label* m_heldFor = nullptr;
    engine::ControlButton* m_btnOccupy = nullptr;
    engine::ControlButton* m_btnSecond = nullptr;
};

class kqWorldPlayerNodeInfoWnd : public kqWorldHolderInfoWnd {
public:
    static constexpr const char* kLayoutName = "ccbi/world_node_playerinfo.ccbi";
    static engine::RefPtr<kqWorldPlayerNodeInfoWnd> create();
    const char* kindName() const override { return "kqWorldPlayerNodeInfoWnd"; }

    void refresh(const nlohmann::ordered_json& data);
    // The one-second tick of the holder's cool-down.
    void onFrameUpdate(double dt) override;
    void btnOccupy();
    void btnRefresh();

    double cooldown() const { return m_cooldown.seconds(); }
    engine::Label* cooldownLabel() const { return m_cooldownLabel; }
    engine::Label* heldFor() const { return m_heldFor; }

private:
    const rvWorldNodeRecord* m_record = nullptr;
    kqWorldHolderCooldown m_cooldown;
};

class kqWorldRobNodeInfoWnd : public kqWorldHolderInfoWnd {
public:
    static constexpr const char* kLayoutName = "ccbi/world_node_robinfo.ccbi";
    static engine::RefPtr<kqWorldRobNodeInfoWnd> create();
    const char* kindName() const override { return "kqWorldRobNodeInfoWnd"; }

    void refresh(const nlohmann::ordered_json& data);
    void btnOccupy();
    void onLetgo();

private:
    void onNoTeam() override;
};
