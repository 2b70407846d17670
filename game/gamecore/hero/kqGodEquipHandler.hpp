#pragma once
// The god-equipment handler of the player object (g_Self->kGodEquipHandler): the player's god
// equipment in the game data, GodEquipsInfo {TemplateId (the server's current one, 0 for
// none), GodEquipListLen, GodEquipList: [{TemplateId, Quality, Level, Exp, FightValue, Force,
// Intelligence, Tili, EquipPartsInfo {EquipPartList: [{PartType, AttrType, AttrValue}]},
// SkillsInfo {SkillList: [{SkillId, SkillLevel, Level}]}}]}. It keeps which one is current
// (carried into every battle), tells whether one can rise to the next quality (the red dot of
// the god-equipment building), fills in the numbers of their skill texts, and holds the part
// list that the god-equipment tutorial arranges. Without GodEquipsInfo nothing is held.
//
// The player object runs no per-frame update of it.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/gamecore/kqHandler.hpp"

class kqGodEquipHandler : public kqHandler {
public:
    using Json = nlohmann::ordered_json;

    // --- lifecycle ------------------------------------------------------------------------
    // Nothing current, nothing edited, no red dot.
    void init() override;
    // refreshCurGodEqiup, then updateNotify.
    void onAfterEnterGame() override;

    // Opens the god-equipment window.
    void openGodEquipWnd() const;

    // --- the current god equipment -----------------------------------------------------------
    // curGodEquipId from the server's choice: GodEquipsInfo.TemplateId, or for 0 the last
    // owned record's; nothing changes without GodEquipsInfo.
    void refreshCurGodEqiup();
    const Json* getCurGodEqiup() const { return getGodEquipData(m_curGodEquipId); }
    // FightValue of the current god equipment; 0 when none.
    virtual double getCurGodEqiupFightValue() const;

    // --- the owned god equipment ---------------------------------------------------------------
    // The owned record of that template; nullptr when none.
    const Json* getGodEquipData(int templateId) const;
    // GodEquipListLen; 0 without data.
    int getGodEquipCount() const;
    std::vector<int> getGodEquipList() const;
    // Replaces the record of the same TemplateId in the list, or appends it and counts it in
    // GodEquipListLen; then the current one stays while it is owned, else the server's
    // choice comes back. Nothing when the player has no god-equipment list or the value is
    // no record with a TemplateId.
    void updateGodEquipInfo(const Json& godEquipInfo);
    // Replaces GodEquipsInfo whole (a campaign result); the current one and the red dot stay.
    void updateGodEquipListAckData(const Json& godEquipsInfo);

    // --- quality-up and the red dot -------------------------------------------------------------
    // godEquipCanUpgrade: some owned god equipment passes isGodequipCanUpgrade.
    virtual void updateNotify();
    // Below qualityMax, and every part of the current quality's recipe is fitted or lies in
    // the bag (gold is not tested). False for none and for a template the table lacks.
    bool isGodequipCanUpgrade(const Json* godEquip) const;

    // --- skills ---------------------------------------------------------------------------
    // The number of a treasure skill from the record's Force, Intelligence and Tili; none for
    // a skill without a formula.
    static std::optional<double> calculateAttr(int skillId, const Json& godEquip);
    // The skill's descBase with every "*" replaced by " %.1f " of calculateAttr; "" for no
    // record; the text as it stands for a skill without a formula.
    std::string getgodEquipSkilldesc(const Json* godEquip, int skillId) const;
    // SkillLevel of the SkillList entry of that SkillId; -1 when none.
    int getGodequipSkillLevel(int templateId, int skillId) const;
    // SkillId of the first SkillList entry of that Level; -1 when none.
    int getGodEquipSkillId(int templateId, int level) const;
    // The attribute (name, type) among Force, Intelligence and Tili with the largest sum over
    // the fitted parts (each AttrValue rounded first); ("", EAttrType_MaxNum) for a shared
    // largest; ("", none) without the record or its parts.
    struct MaxAttr {
        std::string name;
        std::optional<int> type;
    };
    MaxAttr getGodequipMaxAttr(int templateId) const;

    // The name of the campaign chapter (force) whose conquest brings a god equipment; string
    // 600388 for none (one owned from the start).
    static std::string getMapName(int forceId);

    // --- parts ----------------------------------------------------------------------------
    // The bag's equipment entry of that part template; nullptr when none.
    const Json* getGodEquipPartData(int partTemplateId) const;
    // The bag holds that part (the position is not consulted); false for an empty id or
    // position.
    bool haveGodEquipPartList(std::optional<int> partTemplateId, std::optional<int> position) const;
    // The tutorial's part list of the god equipment it arranges, from part position to part
    // item template; an empty list for another.
    std::map<int, int> getClientGodEquipList(int templateId) const;
    // Makes that god equipment the one arranged, with that list.
    void setClientGodEquipList(int templateId, std::map<int, int> partList);
    int curEditGodEquipId() const { return m_curEditGodEquipId; }
    // How many entries of the tutorial's part list are that part.
    int getUseCountItemByTemplateId(int partTemplateId) const;

    // --- state ----------------------------------------------------------------------------
    // The template id of the current god equipment, which the battle requests carry; the
    // lineup windows' picker sets it to an owned one.
    int curGodEquipId() const { return m_curGodEquipId; }
    void setCurGodEquipId(int templateId) { m_curGodEquipId = templateId; }
    // The stove sets it before opening the fragment compose; the compose answer takes it
    // (reads and clears it).
    void setComposeReq(bool pending) { m_composeReq = pending; }
    bool composeReq() const { return m_composeReq; }
    bool takeComposeReq() { return std::exchange(m_composeReq, false); }
    // The red dot of the god-equipment building.
    bool godEquipCanUpgrade() const { return m_godEquipCanUpgrade; }

private:
    int m_curGodEquipId = 0;
    // The god equipment the tutorial arranges, and its part list.
    int m_curEditGodEquipId = 0;
    std::map<int, int> m_curEditGodEquipPartList;
    bool m_composeReq = false;
    bool m_godEquipCanUpgrade = false;
};
