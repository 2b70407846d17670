#pragma once
// The hero handler of the player object (g_Self->kHeroHandler): the player's heroes and hero
// fragments. The lists live in the game data: HeroList.HeroDataList (hero records in the
// server's order, then appends) and BagInfo.HeroFragInfo.HeroFragList ({TemplateId, Count}).
// Every merge keeps the order of the other entries; removals close the gap.
//
// A hero record: TemplateId (the hero table's), Level, Exp, Star, Quality, FightValue,
// SkillPoint, Skill0Id..Skill5Id with their levels, EquipData {EquipCount, EquipDatas (the worn
// entries, as bag entries)} and what the hero windows and the battle read untouched.
//
// The held-back hero: hero 2007 stays out of the list until the normal-mode campaign has
// passed level 10004 of force 1, even when the server already lists it; it is released when
// level 10005 becomes the current level.
//
// Lists returned are new lists of copies; single lookups return the held record, valid until
// the list next changes.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/gamecore/kqAwardGetEntry.hpp"
#include "game/gamecore/kqHandler.hpp"

namespace engine {
class Sprite;
}
struct rvEmboitementRecord;
struct kqSkillRecord;

class kqHeroHandler : public kqHandler {
public:
    using Json = nlohmann::ordered_json;

    // The hero kept out of the list until the campaign reaches it.
    static constexpr int kHeldBackHeroId = 2007;

    // --- lifecycle ------------------------------------------------------------------------
    // newHeroTemplateId 0, upgradeSkillLevel -1, no held-back hero, no remembered texts.
    void init() override;
    // The training count-down, measured on the local clock (the frame time is not used).
    void update(double dt) override;
    // Starts the training clock.
    void onAfterEnterGame() override;

    // --- merges of a data change -----------------------------------------------------------
    // The Hero part: New, then Change (every hero of the template is replaced; one not held is
    // dropped), then Del (every hero of a listed template). A New record of a template already
    // held replaces that record where it stands: the list never holds a hero twice. Then the
    // held-back hero is checked; Event_Update_Hero when the list changed; the bag red dot
    // always. `collect` is not consulted: heroes never enter the award-get list.
    void updateHeroData(const Json& heroChange, bool collect = false);
    // The HeroFrag part (as the equipment fragments: New appended, Change of the first entry,
    // Del of every entry); with collect and a list, gains become EAwardType_HeroFrag entries.
    // When the list changed: Event_Update_HeroFragInfo and the fragment red dots.
    void updateHeroFragData(const Json& fragChange, bool collect = false, kqAwardGetList* awardList = nullptr);

    // --- whole records ----------------------------------------------------------------------
    // Replaces the first hero of the record's template, or appends it; Event_Update_Hero and the
    // equip red dot. Nothing for an empty record.
    void setHeroData(const Json& hero);
    // Replaces the whole hero list; Event_Update_Hero. Nothing unless a table.
    void setHeroList(const Json& heroList);
    // Replaces every hero of each record's template (no append); Event_Update_Hero even when
    // nothing matched. Nothing unless a table.
    void updateHeroList(const Json& heroList);
    // Replaces the first worn entry of the same ItemId of any hero; Event_Update_Hero.
    void setHeroEquip(const Json& equip);
    // Replaces the first worn entry of the record's slot (ItemSubType) of the held hero of
    // `hero`'s template and sends Event_Update_Hero; when it wears nothing there, adds nothing
    // and refreshes the equip red dot only.
    void setHeroEquipByPos(const Json& hero, const Json& equip);

    // --- questions ----------------------------------------------------------------------------
    const Json* getHeroByTemplateId(int templateId) const;
    // The player owns the hero.
    bool canVisible(int templateId) const;
    int getHeroCount() const;
    // 1 when the player lacks the hero.
    int getHeroLevel(int templateId) const;
    // The hero table's heroType of the template; -1 without one.
    int getHeroType(int templateId) const;
    // The hero's worn entries (none when not owned).
    std::vector<Json> getHeroEquips(int templateId) const;
    // The hero's worn entry of a slot (EEquipType), or nullptr.
    const Json* getHeroEquipByPos(int templateId, int slot) const;
    bool hasHeroEquip(const Json& hero, const Json& itemId) const;
    // The first hero wearing the item; heroes without EquipData are skipped.
    const Json* getEquipOwner(const Json& itemId) const;
    // The icon of a hero type; the strength icon for any other value.
    static std::string getHerosTypeIcon(int heroType);
    // Sets the sprite's texture to the icon of the template's type.
    void refreshSpriteTexByHeroType(engine::Sprite* sprite, int templateId) const;

    // Whether a hero trains in one of the player's training rooms (TrainRoomInfo of the game
    // data), or in one of the legion's.
    bool isHeroTraining(int templateId) const;
    bool isLegionTraining(int templateId) const;

    // --- sorted lists of one hero type (EHeroType_All for all) ------------------------------
    // Quality, Level, FightValue, each descending. The flag is not read.
    std::vector<Json> getSortedHerosByType(int heroType, bool flag = false) const;
    // Quality descending, then TemplateId ascending.
    std::vector<Json> getSortedHerosByTemplateId(int heroType) const;
    // FightValue, then Level, descending.
    std::vector<Json> getSortedHerosByFight(int heroType) const;
    std::vector<Json> getSortedHerosByFightAndLimit(int heroType, const std::vector<int>& excluded) const;
    // Quality, then Level, descending.
    std::vector<Json> getSortedHerosByTypeAndLimit(int heroType, const std::vector<int>& excluded) const;
    std::vector<Json> getSortedHerosByTypeCanTrain(int heroType) const;
    std::vector<Json> getSortedHerosByTypeCanLegionTrain(int heroType) const;

    // --- remembered values ------------------------------------------------------------------
    // The template being composed from fragments; 0 when none.
    int getNewHeroTemplateId() const { return m_newHeroTemplateId; }
    void setNewHeroTemplateId(int templateId) { m_newHeroTemplateId = templateId; }
    // 0 while a skill activation is pending, 1 while a skill rise is pending, -1 otherwise.
    int getOpSkillLevel() const { return m_upgradeSkillLevel; }
    void setOpSkillLevel(int level) { m_upgradeSkillLevel = level; }
    // A text the training windows leave for themselves.
    const std::string& lastTrainInfo() const { return m_lastTrainInfo; }
    void setLastTrainInfo(std::string text) { m_lastTrainInfo = std::move(text); }

    // --- the held-back hero -------------------------------------------------------------------
    // Until level 10004 of force 1 is passed, takes hero 2007 out of the list and keeps it.
    void checkClientShowHeroList();
    // When level 10005 of force 1 is the current level, puts the kept hero back (setHeroData).
    void checkClientShowHero2007();

    // --- training rooms -----------------------------------------------------------------------
    // One count-down step when a second or more has passed since the last.
    void updateTrainTime();
    // Counts the next step from `localTime` (entering the game starts it at the local clock).
    void startTrainClock(double localTime) { m_lastTime = localTime; }
    // The local time of the last count-down step.
    double lastTrainTime() const { return m_lastTime; }
    // Keeps the room opened last, which the training window's hint shows.
    void updateOpenIndex(int roomIndex) { m_index = roomIndex; }
    int openIndex() const { return m_index; }
    // Replaces TrainRoomInfo of the game data, then reschedules the training notifications
    // and the training red dot; nothing for a value that is no record.
    void updateHeroTrainData(const Json& trainRoomInfo);

    // --- equipment and set tests (L is the player level) -----------------------------------
    // The equipment's Level is below L; false for none.
    bool equipCanUpgrade(const Json* equip) const;
    // Some worn piece of the hero is below L; false for none.
    bool heroEquipCanUpgrade(const Json* hero) const;
    bool hasEquipCanUpgrade() const;
    // The bag holds, for the slot, a piece the hero may wear (needLevel not above its Level) of
    // a strictly better quality than the worn one; weapons and mounts only of the hero's attack
    // attribute. False for none, for an empty slot and for a worn piece without item record;
    // absent (with a log line) for a hero whose template the hero table lacks.
    std::optional<bool> hasBestEquipCanChange(const Json* hero, int slot) const;
    // Some slot is empty and the bag holds a piece the hero may wear there (weapons and mounts
    // of its attack attribute). Absent for an unknown template, as above.
    std::optional<bool> heroHasItemCanEquip(const Json* hero) const;
    // A worn piece could take a gem (the bag handler's hasInlay).
    bool hasGemsOrGemshole(const Json* hero) const;
    // A gem in the bag and an empty gem hole (GemList entry of TemplateId 0) on some worn piece.
    bool hasEquipCanGem() const;
    // The equip red dot: over the owned heroes (getSortedHerosByType order) an empty slot that
    // can be filled, else a better piece for a slot, else a star that can be gained.
    bool hasItemCanEquip() const;
    // Pieces of the set the hero counts: 1 for the given slot, plus each other armour, cloak,
    // magic and book slot that wears the set's piece for it. Weapons and mounts never count.
    int getEmboitement(int templateId, int slot, const rvEmboitementRecord& set) const;

    // --- skill rules --------------------------------------------------------------------------
    struct SkillEntry {
        int index = 0;  // 1..5
        int skillId = 0;
        int skillLevel = 0;
    };
    // Skill0Id/Skill0Level .. Skill4Id/Skill4Level as entries 1..5.
    static std::vector<SkillEntry> getSkillData(const Json& hero);
    // Skill points and hero level of the step from `level` (0..9) to the next; 0 at or above
    // the skill's maxLevel and for a level outside 0..9. An unknown skill id meets the skill
    // table's common record.
    static double getHeroSkillLevelUpNeed(int skillId, int level);
    static double getHeroLevelUpNeed(int skillId, int level);
    // The skill red dot: from player level 10, some skill whose next step the hero's
    // SkillPoint and Level afford, below its maxLevel.
    bool getHeroCanskillUp(const Json* hero) const;
    // Level of the skill on the hero (Skill1Id..Skill5Id, first match); the template finds the
    // hero when no record is given; 0 when not found.
    int getHeroSkillLevel(const Json* hero, int skillId, int templateId) const;
    // (description, caption) of a skill level: level 0 the first text, captioned "not learnt";
    // 1..9 that level's text with the level caption; 10 the tenth with no caption; any other
    // level the first text with the level caption.
    static std::pair<std::string, std::string> getHeroSkillLevelDesc(int skillId, int level,
                                                                     const kqSkillRecord* record = nullptr);
    // Some slot 5 down to 1 holds a learnt skill below the hero's Level.
    bool heroHasSkillCanUpgrade(const Json* hero) const;
    bool hasSkillCanUpgrade() const;
    // (has a physical skill, has a magic skill) over Skill1Id..Skill5Id.
    static std::pair<bool, bool> heroSkillType(const Json* hero);

    // --- training rooms -----------------------------------------------------------------------
    // A room's state: free (open and empty), in use (its TrainingRoomList entry), or closed.
    struct TrainRoomState {
        bool open = false;
        const Json* room = nullptr;  // the entry of a room in use
    };
    TrainRoomState getHeroTrainRoomInfo(int roomIndex) const;
    // The training red dot: from player level 10, with rooms in the common table, some room
    // 1..8 in use whose count-down reads 0.
    bool hasHeroTrainState() const;

    // --- reset and exchange -------------------------------------------------------------------
    struct HeroBackData {
        double skillPoints = 0;
        double fragments = 0;
        double exp = 0;
    };
    // What resetting the owned hero gives back: its Exp plus every level's experience up to its
    // Level, the fragments of every star above its starting one, and its SkillPoint plus every
    // point spent since each skill's free start; scaled by heroReset.damagePercent when asked.
    // Nothing for a hero not owned or an unknown template.
    HeroBackData getHeroBackDataByTemplateId(int templateId, bool scaled) const;
    // exchangeFrag of the hero times soalNum of the quality; -1 when no entry matches.
    double getHeroExchangeSoalNum(int templateId, int quality) const;

    // The held-back hero's record; null when none is kept.
    const Json& heroData2007() const { return m_heroData2007; }

private:
    int m_newHeroTemplateId = 0;
    int m_upgradeSkillLevel = -1;
    Json m_heroData2007;
    std::string m_lastTrainInfo;
    int m_index = 0;  // the training room opened last
    double m_lastTime = 0;
};
