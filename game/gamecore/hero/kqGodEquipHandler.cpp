/*
 * Keeps the player's current god equipment, the parts picked in the client for one being edited,
 * and a flag that tells whether any owned one can go up in quality. The owned records live in
 * GodEquipsInfo of g_GameData; the update methods replace or merge them there, and the other
 * methods search that list by template id on each call. Entering the game first settles the
 * current id, then computes the flag. Skill texts and the strongest attribute are derived from a
 * record on demand, and parts not yet fitted are looked up in the bag.
 */
#include "game/gamecore/hero/kqGodEquipHandler.hpp"
#include "game/gamecore/data/kqTableRows.hpp"
#include "game/gamecore/campaign/kqCampaignTables.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/data/kqGodEquipTables.hpp"
#include "game/gamecore/data/kqItemPropStr.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/bag/kqBagHandler.hpp"
#include "game/gamecore/hero/kqHeroScreens.hpp"
#include "game/gamecore/item/kqItemData.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/skill/kqSkillData.hpp"

using Json = kqGodEquipHandler::Json;

namespace {

// The attribute a skill's formula raises to kSkillPower before the three are weighted.
enum class Raised { Force, Intelligence, Tili };
// One row per skill: the weight applies to all three attributes, while only the one named by
// raised goes through the power first.
struct SkillFormula {
    int skillId;
    double weight;
    Raised raised;
};
constexpr double kSkillPower = 1.6;
// The hundreds digit is the god equipment's template, the tens digit its skill tier; the
// battle's treasure skills compute their effects with the same numbers.
constexpr SkillFormula kSkillFormulas[] = {
    {111, 0.1, Raised::Intelligence},   {121, 0.01, Raised::Intelligence}, {131, 0.005, Raised::Intelligence},
    {141, 0.0038, Raised::Intelligence}, {211, 0.1, Raised::Force},        {221, 0.01, Raised::Force},
    {231, 0.005, Raised::Force},         {241, 0.0038, Raised::Force},     {311, 0.12, Raised::Tili},
    {321, 0.05, Raised::Tili},           {331, 0.005, Raised::Tili},       {341, 0.0038, Raised::Tili},
    {411, 0.1, Raised::Force},           {421, 0.05, Raised::Tili},        {431, 0.0002, Raised::Tili},
    {441, 0.0038, Raised::Tili},         {511, 0.15, Raised::Intelligence}, {521, 0.01, Raised::Intelligence},
    {531, 0.005, Raised::Intelligence},  {541, 0.0007, Raised::Intelligence}, {611, 0.15, Raised::Force},
    {621, 0.01, Raised::Force},          {631, 0.005, Raised::Force},      {641, 0.0007, Raised::Force},
};

// A non-null result says only that game data exists; callers that need an object still have to
// test for it.
const Json* godEquipsInfo() { return g_GameData ? &kqRecord::at(*g_GameData, "GodEquipsInfo") : nullptr; }

// The owned records in list order.
template <class Fn>
void forEachOwned(Fn&& fn) {
    // Entries that are not objects are skipped, so callbacks can read members directly. The
    // references passed point into the game data.
    if (const Json* info = godEquipsInfo())
        kqRecord::forEach(kqRecord::at(*info, "GodEquipList"), [&](const Json& g) {
            if (g.is_object()) fn(g);
        });
}

const rvGodEquipRecord* godEquipRecord(int templateId) {
    return kqTables::find<kqGodEquipTable>() ? kqTables::get<kqGodEquipTable>().getRecord(templateId)
                                                          : nullptr;
}

// The chapter text of a god equipment that no chapter brings.
constexpr int kStrNoChapter = 600388;

// Member `wanted` of the first SkillList entry whose `key` is `value`; -1 when none.
int skillEntry(const Json* godEquip, const char* key, int value, const char* wanted) {
    // Kept apart from seen because the first matching entry may lack the wanted member: the answer
    // is then -1, and a later entry with the same key must not replace it.
    int found = -1;
    bool seen = false;
    if (godEquip)
        kqRecord::forEach(kqRecord::at(*godEquip, {"SkillsInfo", "SkillList"}), [&](const Json& s) {
            if (seen || kqRecord::number(s, key, -1) != value) return;
            seen = true;
            found = kqUtil::wholeNumber<int>(kqRecord::number(s, wanted, -1));
        });
    return found;
}

}  // namespace

// ---- lifecycle -----------------------------------------------------------------------------------

void kqGodEquipHandler::init() {
    // Drops all per-player state. The edited id and its part list are cleared together because the
    // list has meaning only for that id.
    m_curGodEquipId = 0;
    m_curEditGodEquipId = 0;
    m_curEditGodEquipPartList.clear();
    m_composeReq = false;
    m_godEquipCanUpgrade = false;
}

void kqGodEquipHandler::onAfterEnterGame() {
    refreshCurGodEqiup();
    updateNotify();
}

void kqGodEquipHandler::openGodEquipWnd() const { kqScreens::show(kqShowGodEquip{}); }

// ---- the current god equipment -------------------------------------------------------------------

void kqGodEquipHandler::refreshCurGodEqiup() {
    // Without an info object the present choice is left as it is.
    const Json* info = godEquipsInfo();
    if (!info || !info->is_object()) return;
    m_curGodEquipId = kqUtil::wholeNumber<int>(kqRecord::number(*info, "TemplateId"));
    // Each owned record overwrites the id, so the last in the list wins: owned 1, 3, 2 gives 2.
    // With none owned it stays 0.
    if (m_curGodEquipId == 0) forEachOwned([&](const Json& g) { m_curGodEquipId = kqRecord::intNumber(g, "TemplateId"); });
}

double kqGodEquipHandler::getCurGodEqiupFightValue() const {
    const Json* cur = getCurGodEqiup();
    return cur ? kqRecord::number(*cur, "FightValue") : 0;
}

// ---- the owned god equipment ---------------------------------------------------------------------

const Json* kqGodEquipHandler::getGodEquipData(int templateId) const {
    // The pointer reaches into the list in the game data. Adding a record or replacing the whole
    // info can leave it dangling, so look it up again after an update.
    const Json* found = nullptr;
    forEachOwned([&](const Json& g) {
        if (!found && kqRecord::hasNumber(g, "TemplateId") && kqRecord::intNumber(g, "TemplateId") == templateId) found = &g;
    });
    return found;
}

// Reads the stored length rather than counting the list, so whoever adds a record must raise
// GodEquipListLen as well.
int kqGodEquipHandler::getGodEquipCount() const {
    const Json* info = godEquipsInfo();
    return info ? kqUtil::wholeNumber<int>(kqRecord::number(*info, "GodEquipListLen")) : 0;
}

std::vector<int> kqGodEquipHandler::getGodEquipList() const {
    std::vector<int> ids;
    forEachOwned([&](const Json& g) { ids.push_back(kqRecord::intNumber(g, "TemplateId")); });
    return ids;
}

// Merges one record by TemplateId: an owned one is overwritten whole, not member by member, and a
// new one is appended.
void kqGodEquipHandler::updateGodEquipInfo(const Json& godEquipInfo) {
    if (!godEquipInfo.is_object() || !godEquipInfo.contains("TemplateId") || !g_GameData) return;
    Json* info = kqRecord::find(*g_GameData, "GodEquipsInfo");
    // The list must already be there; a single record that comes before it is dropped instead of
    // starting a list.
    if (!info || !info->is_object() || !kqRecord::isTable(kqRecord::at(*info, "GodEquipList"))) return;
    Json& list = kqRecord::listIn(*info, "GodEquipList");
    bool matched = false;
    for (Json& g : list)
        if (g.is_object() && kqRecord::probe(g, "TemplateId") == kqRecord::probe(godEquipInfo, "TemplateId")) {
            g = godEquipInfo;
            matched = true;
        }
    if (!matched) {
        list.push_back(godEquipInfo);
        // Keeps the stored length in step with the append, since getGodEquipCount relies on it
        // alone.
        kqRecord::setNumber(*info, "GodEquipListLen", kqRecord::number(*info, "GodEquipListLen") + 1);
    }
    // The player's own pick stays while it is owned; only a pick that is gone falls back to
    // the server's choice.
    if (m_curGodEquipId == 0 || !getGodEquipData(m_curGodEquipId)) refreshCurGodEqiup();
}

// Replaces the whole info in one go. The current id is not chosen again here; that is the work of
// refreshCurGodEqiup. The parameter hides the helper function of the same name inside this method.
void kqGodEquipHandler::updateGodEquipListAckData(const Json& godEquipsInfo) {
    if (!g_GameData || !kqRecord::isTable(godEquipsInfo)) return;
    // Indexing by name throws on a JSON value such as an array or a number, so anything but an
    // object is first replaced by an empty one.
    if (!g_GameData->is_object()) *g_GameData = Json::object();
    (*g_GameData)["GodEquipsInfo"] = godEquipsInfo;
}

// ---- quality-up and the red dot ------------------------------------------------------------------

void kqGodEquipHandler::updateNotify() {
    // The flag is a snapshot: the update methods above do not recompute it, so new records or
    // parts show only after this has run again.
    bool any = false;
    forEachOwned([&](const Json& g) { any = any || isGodequipCanUpgrade(&g); });
    m_godEquipCanUpgrade = any;
}

// An upgrade needs a quality below the maximum, a recipe for leaving the present quality, and each
// recipe position either fitted or covered by a part in the bag.
bool kqGodEquipHandler::isGodequipCanUpgrade(const Json* godEquip) const {
    if (!godEquip) return false;
    const rvGodEquipRecord* r = godEquipRecord(kqRecord::intNumber(*godEquip, "TemplateId"));
    if (!r) return false;
    const int quality = kqUtil::wholeNumber<int>(kqRecord::number(*godEquip, "Quality"));
    if (quality >= r->qualityMax.value_or(0)) return false;
    // Two levels can be empty: no entry for this quality, or an entry that holds no recipe. Either
    // one means no upgrade.
    const std::optional<std::vector<double>>* recipe = r->partsToLeaveGrade(quality);
    if (!recipe || !*recipe) return false;
    // Positions 1..n of the recipe that no fitted part fills yet.
    std::vector<bool> open((*recipe)->size(), true);
    // With a recipe of three parts and PartType 1 and 3 fitted, only the second position stays
    // open, and only that part is sought in the bag.
    size_t fitted = 0;
    kqRecord::forEach(kqRecord::at(*godEquip, {"EquipPartsInfo", "EquipPartList"}), [&](const Json& part) {
        ++fitted;
        const double position = kqRecord::number(part, "PartType");
        // PartType counts from 1 and the vector from 0. The range test must come first, as a value
        // of 0 or one past the recipe would index outside the vector.
        if (position >= 1 && position <= static_cast<double>(open.size())) open[static_cast<size_t>(position) - 1] = false;
    });
    // As many fitted parts as recipe positions settles the question without the bag.
    if (fitted == open.size()) return true;
    const kqBagHandler* items = kqSelf::bag();
    for (size_t n = 0; n < open.size(); ++n)
        if (open[n] && (!items || !items->getItemDataByTemplateId(static_cast<int>((**recipe)[n])))) return false;
    return true;
}

// ---- skills --------------------------------------------------------------------------------------

std::optional<double> kqGodEquipHandler::calculateAttr(int skillId, const Json& godEquip) {
    // For skill 111 with Intelligence 100, Force 50 and Tili 20, Intelligence becomes 100 to the
    // power 1.6, about 1584.9, and the result is 0.1 * (1584.9 + 50 + 20), about 165.5. An id
    // outside the table gives nothing, which is different from a value of 0.
    const auto formula = std::find_if(std::begin(kSkillFormulas), std::end(kSkillFormulas),
                                      [&](const SkillFormula& f) { return f.skillId == skillId; });
    if (formula == std::end(kSkillFormulas)) return std::nullopt;
    // A negative attribute counts as 0: raised to 1.6 it would give no number at all.
    double force = std::max(0.0, kqRecord::number(godEquip, "Force"));
    double intelligence = std::max(0.0, kqRecord::number(godEquip, "Intelligence"));
    double tili = std::max(0.0, kqRecord::number(godEquip, "Tili"));
    // A reference, so that the power below is written back into one of the three locals and the
    // sum picks it up.
    double& raised = formula->raised == Raised::Force ? force : formula->raised == Raised::Intelligence ? intelligence : tili;
    raised = std::pow(raised, kSkillPower);
    return formula->weight * force + formula->weight * intelligence + formula->weight * tili;
}

// Puts the computed value in place of every '*' in the skill's base text. A skill without a
// formula keeps its text unchanged, asterisks included.
std::string kqGodEquipHandler::getgodEquipSkilldesc(const Json* godEquip, int skillId) const {
    if (!godEquip) return "";
    if (!kqTables::find<kqSkillTable>()) return "";
    std::string text = kqTables::get<kqSkillTable>().getRecord(skillId).descBase;
    const std::optional<double> value = calculateAttr(skillId, *godEquip);
    if (!value) return text;
    char number[64];
    // One decimal with a space on each side, so 165.49 appears as " 165.5 ". snprintf cuts off
    // anything longer than the buffer and still ends the string.
    std::snprintf(number, sizeof number, " %.1f ", *value);
    std::string filled;
    for (char c : text) {
        if (c == '*')
            filled += number;
        else
            filled += c;
    }
    return filled;
}

// Gives -1 both when the god equipment is not owned and when it has no such skill.
int kqGodEquipHandler::getGodequipSkillLevel(int templateId, int skillId) const {
    return skillEntry(getGodEquipData(templateId), "SkillId", skillId, "SkillLevel");
}

// Searches by the entry's Level member, which is a different member from the SkillLevel that
// getGodequipSkillLevel returns.
int kqGodEquipHandler::getGodEquipSkillId(int templateId, int level) const {
    return skillEntry(getGodEquipData(templateId), "Level", level, "SkillId");
}

// Adds up the fitted parts' values per attribute and names the largest sum.
kqGodEquipHandler::MaxAttr kqGodEquipHandler::getGodequipMaxAttr(int templateId) const {
    const Json* g = getGodEquipData(templateId);
    // Mixing a reference with a temporary in the conditional yields a copy, whose life the const
    // reference extends to the end of the method.
    const Json& parts = g ? kqRecord::at(*g, {"EquipPartsInfo", "EquipPartList"}) : Json();
    if (!kqRecord::isTable(parts)) return {};
    using namespace EAttrType;
    constexpr int kTypes[] = {EAttrType_Force, EAttrType_Intelligence, EAttrType_Tili};
    double sums[3] = {0, 0, 0};
    kqRecord::forEach(parts, [&](const Json& part) {
        const double type = kqRecord::number(part, "AttrType");
        // Rounds each value half up before adding: 12.5 counts as 13, and two parts of 10.4 give
        // 20, not 21.
        for (size_t n = 0; n < 3; ++n)
            if (type == kTypes[n]) sums[n] += std::floor(kqRecord::number(part, "AttrValue") + 0.5);
    });
    const size_t best = static_cast<size_t>(std::max_element(sums, sums + 3) - sums);
    // A shared first place has no winner and gives an empty name with EAttrType_MaxNum. This also
    // covers a list where no part raises any of the three, since all sums are then 0.
    if (std::count(sums, sums + 3, sums[best]) > 1) return {"", EAttrType_MaxNum};
    return {getItemPropStr(kTypes[best]), kTypes[best]};
}

std::string kqGodEquipHandler::getMapName(int forceId) {
    // A missing config and a row without a name both end in an empty string, which the next line
    // turns into the no-chapter text.
    std::string name = g_DataConfig ? kqTableRows::rowName(kqTables::rows<kqForceRows>(), "config.force/force", forceId, kqTables::get<kqTranslationTable>()) : "";
    return name.empty() ? getStringTable(kStrNoChapter) : name;
}

// ---- parts ---------------------------------------------------------------------------------------

const Json* kqGodEquipHandler::getGodEquipPartData(int partTemplateId) const {
    const kqBagHandler* items = kqSelf::bag();
    return items ? items->getItemDataByTemplateId(partTemplateId) : nullptr;
}

// Both values must be given, but only the part's presence in the bag decides the answer.
bool kqGodEquipHandler::haveGodEquipPartList(std::optional<int> partTemplateId, std::optional<int> position) const {
    if (!partTemplateId || !position) return false;
    return getGodEquipPartData(*partTemplateId) != nullptr;
}

// Only one god equipment is edited at a time; asking for any other id gives an empty map. The
// result is a copy, so changes to it count only after setClientGodEquipList.
std::map<int, int> kqGodEquipHandler::getClientGodEquipList(int templateId) const {
    return templateId == m_curEditGodEquipId ? m_curEditGodEquipPartList : std::map<int, int>();
}

// Id and parts are replaced together, which discards the picks of whichever god equipment was
// edited before.
void kqGodEquipHandler::setClientGodEquipList(int templateId, std::map<int, int> partList) {
    m_curEditGodEquipId = templateId;
    m_curEditGodEquipPartList = std::move(partList);
}

// Counts map values, not keys: with parts {1: 7, 2: 9, 3: 7} the answer for template 7 is 2. Only
// the client's picks are counted, not the parts already fitted on the record.
int kqGodEquipHandler::getUseCountItemByTemplateId(int partTemplateId) const {
    return static_cast<int>(std::count_if(m_curEditGodEquipPartList.begin(), m_curEditGodEquipPartList.end(),
                                          [partTemplateId](const auto& entry) { return entry.second == partTemplateId; }));
}
