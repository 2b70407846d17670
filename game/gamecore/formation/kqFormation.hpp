#pragma once
// Lineups: the twelve slots a player sets before a battle of one mode (cells 1 to 9 of the
// battle grid, partner slots 10 to 12 for partner positions 1 to 3), each mode's lineup kept
// on the device under its own key, the formation its cells make, and its change event.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class kqBaseFormation {
public:
    static constexpr int kSlotCount = 12;
    static constexpr int kCellCount = 9;
    static constexpr int kFirstPartnerSlot = 10;
    // A formation needs this many owned heroes in its cells.
    static constexpr int kFormationHeroes = 5;

    // A lineup stored under `account_server` + suffix, sending `changeEvent` on each change.
    kqBaseFormation(std::string suffix, std::string changeEvent, int leastHero = 1,
                    std::optional<int> limit = std::nullopt);
    virtual ~kqBaseFormation() = default;

    // slots[i] is slot i + 1: a hero template id, 0 when empty.
    std::array<int, kSlotCount> slots{};
    int techId = 0;  // the formation the cells make, 0 for none
    int leastHero = 1;  // 0: the lineup may be emptied
    std::optional<int> E_Formation_Limite;  // the hero-trial limit (E_Formation_Limite)

    const std::string& suffix() const { return m_suffix; }
    const std::string& changeEvent() const { return m_changeEvent; }
    // The device key: the account, "_", the last server id, the suffix.
    std::string storeKey() const;

    // Reads the stored slots: a value that is not twelve whole numbers gives an empty lineup
    // (logged); heroes the player does not own read as 0. Then the formation is recomputed.
    void load();
    // Writes the twelve slots joined by "," under the key (the formation is not recomputed).
    void save() const;

    // Every change below recomputes the formation and sends the change event; a slot outside 1
    // to 12 is ignored.
    void replace(int index, int templateId);
    void remove(int index);
    void removeHero(int templateId);
    void replaceSlots(const std::vector<int>& values);
    void exchange(int from, int to, int templateId);
    void reset();
    // reset, and the empty lineup is saved.
    void clearShortcutFormation();
    // Empties every slot whose hero has an expedition state with current HP 0 (`curHpOf`
    // answers the expedition handler's HP of a hero, nothing without a state); the formation
    // becomes 0.
    void filterLiveHero(const std::function<std::optional<double>(int)>& curHpOf);

    void copy(const kqBaseFormation& other);
    bool isEqualTo(const kqBaseFormation& other) const;

    // Whether the lineup's limit lets the hero in: any hero without a limit; men, women, magic
    // or physical attackers for those limits (by the hero table); anyone for the others.
    bool admits(int templateId) const;

    void refreshFormationId();
    int getWorkingHeroCount() const;
    bool isWorking(int templateId) const;
    bool isInFormation(int templateId) const;
    // The owned hero of the highest occupied cell; nothing when none.
    std::optional<int> getFirstHeroId() const;
    // The first empty cell among 2 to 9, else 1.
    int getEmptyPosIndex() const;
    // The first of cells 2 to 9 whose pattern value is 1 and whose slot is empty, else 1.
    int getEmptyFormationPosIndex(const std::array<int, kCellCount>& pattern) const;
    double getCombatPower() const;
    // The power a lineup window shows: the lineup's power and, when it is above 0, the
    // sciences' fight value and the current god equipment's; every window that shows one lineup
    // shows this number.
    double getShownCombatPower() const;
    // The support text of partner position 1 to 3.
    std::string getPartPropertyAdd(int position) const;

    // The formation whose pattern equals the occupied cells; 0 below five heroes or none.
    static int matchFormation(const std::array<int, kCellCount>& occupied);
    // The learnt level of a partner position's science (1 to 3); nothing while not learnt.
    static std::optional<int> partnerTechLevel(int position);
    // The learnt formation sciences, in the science handler's order.
    static std::vector<int> knownFormations();
    // Parses a stored value: twelve comma-joined whole numbers, or nothing.
    static std::optional<std::array<int, kSlotCount>> parseSlots(std::string_view text);

protected:
    void changed();

private:
    std::string m_suffix;
    std::string m_changeEvent;
};

// Each battle mode's lineup, loaded at creation.
#define KQ_FORMATION_CLASS(Name)                          \
    class Name : public kqBaseFormation {                 \
    public:                                               \
        Name();                                           \
        static std::shared_ptr<Name> create();            \
    };
KQ_FORMATION_CLASS(kqDefaultFormation)
KQ_FORMATION_CLASS(kqArenaShieldFormation)
KQ_FORMATION_CLASS(kqArenaAttackFormation)
KQ_FORMATION_CLASS(kqPataFormation)
KQ_FORMATION_CLASS(kqYuanZhengFormation)
KQ_FORMATION_CLASS(kqHeroTrial2Formation)
KQ_FORMATION_CLASS(kqHeroTrial4Formation)
KQ_FORMATION_CLASS(kqHeroTrial5Formation)
KQ_FORMATION_CLASS(kqHeroTrial6Formation)
KQ_FORMATION_CLASS(kqWorldCityDefence1Formation)
KQ_FORMATION_CLASS(kqWorldCityDefence2Formation)
KQ_FORMATION_CLASS(kqWorldCityDefence3Formation)
KQ_FORMATION_CLASS(kqWorldCityFightFormation1)
KQ_FORMATION_CLASS(kqWorldCityFightFormation2)
KQ_FORMATION_CLASS(kqWorldCityFightFormation3)
KQ_FORMATION_CLASS(kqLegionBattleFormation1)
KQ_FORMATION_CLASS(kqLegionBattleFormation2)
KQ_FORMATION_CLASS(kqLegionBattleFormation3)
#undef KQ_FORMATION_CLASS
