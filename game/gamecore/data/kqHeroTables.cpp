/*
 * Loads the hero-related tables (templates, avatars, avatar sounds, tavern preview lists and fight
 * values) and answers lookups on them. Hero loading runs in two steps, reading the rows and then
 * translating their texts in place. The hero table depends on link for its avatars, experience
 * curve and tag lists; until then the lookups that need them return their fallback values. The
 * preview lists look heroes up while loading, so the hero table must be read before them. The star
 * functions at the end of the hero part show or hide child nodes by tag.
 */
#include "game/gamecore/data/kqHeroTables.hpp"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/Log.hpp"
#include "engine/Node.hpp"
#include "game/gamebase/kqRandomUtil.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/data/kqGetWayItemTable.hpp"
#include "game/gamecore/data/kqTypedTable.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqStringTable.hpp"

using namespace kqTypedCell;

namespace {

// Reads the cells of a row one after the other.
class Cursor {
public:
    // Keeps a reference to the row, so the row must outlive the cursor. Each read moves one column
    // on, which makes the order of the calls the column order.
    explicit Cursor(const kqCsvView& row) : m_row(row) {}
    void num(std::optional<double>& out) { setNumber(out, m_row, m_col++); }
    std::string str() { return text(m_row, m_col++); }
    std::string_view view() { return kqTypedCell::view(m_row, m_col++); }
    std::string untranslated() { return untranslatedText(m_row, m_col++); }
    template <size_t N>
    void nums(std::array<std::optional<double>, N>& out) {
        // Takes N neighbouring columns, one for each element.
        for (auto& v : out) num(v);
    }

private:
    const kqCsvView& m_row;
    size_t m_col = 0;
};

// Entry `index` (1-based) of a six-quality series; absent outside 1..6.
std::optional<double> byQuality(const std::array<std::optional<double>, 6>& series, int quality) {
    if (quality < 1 || quality > 6) return std::nullopt;
    // Within the range an empty cell counts as 0, so an absent result means only a bad quality.
    return series[quality - 1].value_or(0);
}

std::optional<double> expOfRow(const kqCsvRecords& rows, int k) {
    // k is the 1-based position of the row in the table; no level column is consulted.
    if (k < 1 || k > static_cast<int>(rows.size())) return std::nullopt;
    return rows[k - 1].number("exp");
}

// The entry `code` (1-based) of a tag list of config.herotag; absent when there is none.
std::optional<std::string> tagEntry(const nlohmann::ordered_json* tags, const char* global, const char* kind,
                                    std::optional<double> code) {
    if (tags == nullptr || !code || !tags->is_object()) return std::nullopt;
    auto g = tags->find(global);
    if (g == tags->end() || !g->is_object()) return std::nullopt;
    auto list = g->find(kind);
    if (list == g->end() || !list->is_array()) return std::nullopt;
    double c = *code;
    // A fractional code is refused before the cast, which would otherwise round it down to a
    // neighbouring tag. With a list of 3, codes 1 to 3 pass and 0, 4 or 1.5 give nothing.
    if (c != std::floor(c) || c < 1 || c > static_cast<double>(list->size())) return std::nullopt;
    const auto& entry = (*list)[static_cast<size_t>(c) - 1];
    if (!entry.is_string()) return std::nullopt;
    return entry.get<std::string>();
}

}  // namespace

// ---- Hero templates -------------------------------------------------------------------------

std::string rvHeroRecord::getIconPath() const {
    if (m_table == nullptr || m_table->avatars() == nullptr) return {};
    // A record without an avatar id asks for avatar 0. The avatar table answers an unknown id with
    // its fallback avatar, so the path is empty only if that one is missing too or has no head
    // icon.
    const kqAvatarRecord* avatar = m_table->avatars()->getRecord(kqIntOf(avatarId).value_or(0));
    return avatar ? avatar->headIcon : std::string();
}

namespace {

rvHeroRecord readHero(const kqCsvView& row) {
    rvHeroRecord r;
    Cursor c(row);
    c.num(r.id);
    // The texts as written, translated afterwards.
    r.name = c.untranslated();
    r.description0 = c.untranslated();
    r.description = c.untranslated();
    r.description2 = c.untranslated();
    // The field lists in these loops are in column order as well, so a new field must go where its
    // column stands.
    for (auto* f : {&r.avatarId, &r.heroType, &r.attackType, &r.country, &r.gender, &r.floorHeight, &r.armsType})
        c.num(*f);
    r.ability = kqHeroTable::parseAbilityContains(c.view());
    for (auto* f : {&r.startNum, &r.startMax, &r.quality}) c.num(*f);
    c.nums(r.starNeedFrag);
    c.nums(r.starAttrRate);
    c.num(r.qualityMax);
    c.nums(r.skillId);
    r.skillSequence = kqHeroTable::parseSkillSequence(c.view());
    c.num(r.forceBase);
    c.nums(r.forceGrowth);
    c.num(r.intelligenceBase);
    c.nums(r.intelligenceGrowth);
    c.num(r.tiliBase);
    c.nums(r.tiliGrowth);
    for (auto* f : {&r.hpBase, &r.physicAttackBase, &r.magicAttackBase, &r.physicDefendBase, &r.magicDefendBase,
                    &r.violentBase, &r.toughBase, &r.hitBase, &r.dodgeBase, &r.resistBase, &r.resistPercentBase,
                    &r.magicResistBase, &r.magicResistPercentBase, &r.exceptResistBase, &r.rebackBase,
                    &r.rebackHurtBase, &r.energyBackBase, &r.pierceDamageBase, &r.blockBase,
                    &r.violentPercentBase, &r.courageBase, &r.knowledgeBase})
        c.num(*f);
    c.num(r.preShow);
    c.num(r.aptitude);
    c.num(r.note);
    return r;
}

}  // namespace

kqHeroTable& kqHeroTable::load(std::string_view moduleName, const kqTranslationTable& translation, unsigned threads) {
    // Reading comes first because translate works on the records that are already stored and
    // overwrites their raw texts.
    read(moduleName, threads);
    translate(translation, threads);
    return *this;
}

void kqHeroTable::translate(const kqTranslationTable& translation, unsigned threads) {
    forEachRecordInParts(records, threads, kTranslatedPerPart, [&](std::pair<const int, rvHeroRecord>& entry) {
        rvHeroRecord& r = entry.second;
        for (std::string* text : {&r.name, &r.description0, &r.description, &r.description2})
            translation.translate(*text);
    });
}

kqHeroTable& kqHeroTable::read(std::string_view moduleName, unsigned threads) {
    readTypedRecords(
        moduleName, true, threads, records, [&](const kqCsvView& row, int) { return readHero(row); },
        [&](int key, rvHeroRecord& r) {
            // Heroes marked for preview are also indexed by id with their hero type, 0 if the type
            // is missing.
            if (r.preShow.value_or(0) > 0) needShowHero[key] = kqIntOf(r.heroType).value_or(0);
            // getIconPath reaches the avatars through this pointer, so the table must outlive the
            // use of its records, copies of them included.
            r.m_table = this;
        });
    return *this;
}

void kqHeroTable::link(const kqAvatarTable* avatars, const kqCsvRecords* heroExp,
                       const nlohmann::ordered_json* heroTags) {
    // The arguments are kept as pointers, not copied, so what they point to must stay alive while
    // this table is used. Any of them may be null.
    m_avatars = avatars;
    m_heroExp = heroExp;
    m_heroTags = heroTags;
}

const rvHeroRecord* kqHeroTable::getRecord(int id) const {
    if (id <= 0) return nullptr;
    auto it = records.find(id);
    return it == records.end() ? nullptr : &it->second;
}

double kqHeroTable::getHeroStarRate(int id, int star) const {
    const rvHeroRecord* r = getRecord(id);
    // Stars run from 1 to 5 and are stored from index 0. An unknown hero, a star outside the range
    // and an empty cell all give 0, so callers cannot tell them apart.
    if (r == nullptr || star < 1 || star > 5) return 0;
    return r->starAttrRate[star - 1].value_or(0);
}

double kqHeroTable::getHeroStarUpNeedFrag(int id, int star) const {
    const rvHeroRecord* r = getRecord(id);
    if (r == nullptr || star < 1 || star > 5) return 0;
    return r->starNeedFrag[star - 1].value_or(0);
}

int kqHeroTable::getHeroSkillId(int id, int position) const {
    const rvHeroRecord* r = getRecord(id);
    // Positions run from 1 to 5; 0 stands for no skill.
    if (r == nullptr || position < 1 || position > 5) return 0;
    return kqIntOf(r->skillId[position - 1]).value_or(0);
}

std::optional<double> kqHeroTable::getWuliGrowthByQuality(int id, int quality) const {
    const rvHeroRecord* r = getRecord(id);
    // An unknown hero gives 0, while a known hero with a quality outside 1 to 6 gives an absent
    // value. The two growth lookups below follow the same rule.
    return r ? byQuality(r->forceGrowth, quality) : std::optional<double>(0);
}

std::optional<double> kqHeroTable::getZhiliGrowthByQuality(int id, int quality) const {
    const rvHeroRecord* r = getRecord(id);
    return r ? byQuality(r->intelligenceGrowth, quality) : std::optional<double>(0);
}

std::optional<double> kqHeroTable::getTiliGrowthByQuality(int id, int quality) const {
    const rvHeroRecord* r = getRecord(id);
    return r ? byQuality(r->tiliGrowth, quality) : std::optional<double>(0);
}

int kqHeroTable::getSex(int id) const {
    const rvHeroRecord* r = getRecord(id);
    return r ? kqIntOf(r->gender).value_or(ESex::ESex_None) : ESex::ESex_None;
}

double kqHeroTable::getHeroUpgradeNeedExp(int level) const { return getHeroUpgradeNeedExp(m_heroExp, level); }

double kqHeroTable::getHeroUpgradeNeedExp(const kqCsvRecords* heroExp, int level) {
    // Without a curve or with a level of 0 or less the need is 1, not 0.
    if (level <= 0 || heroExp == nullptr || heroExp->empty()) return 1;
    const int n = static_cast<int>(heroExp->size());
    // The need for leaving level L stands in row L + 1. With 10 rows, level 3 reads row 4, and
    // level 10 or higher reads row 10.
    return expOfRow(*heroExp, level < n ? level + 1 : n).value_or(0);
}

kqLevelExp kqHeroTable::getLevelExpAfterAddExp(int level, double exp, double added, int capLevel) const {
    return getLevelExpAfterAddExp(m_heroExp, level, exp, added, capLevel);
}

kqLevelExp kqHeroTable::getLevelExpAfterAddExp(const kqCsvRecords* heroExp, int level, double exp, double added,
                                               int capLevel) {
    // Without a curve nothing can be converted: the level and its experience come back unchanged,
    // the added amount is ignored, and only the cap still applies, with an empty bar.
    if (heroExp == nullptr || heroExp->empty()) {
        kqLevelExp out{level, exp, 0};
        if (capLevel < out.level) out = {capLevel, 0, 0};
        return out;
    }
    const kqCsvRecords& rows = *heroExp;
    const int n = static_cast<int>(rows.size());
    auto E = [&](int k) { return expOfRow(rows, k).value_or(0); };
    // Past the end of the curve the hero stands at the last level with a full bar.
    kqLevelExp out{n, E(n), E(n)};
    // What is still missing in the current level's bar; the loop adds the need of each further
    // level to it, so it stays measured from the starting point.
    double remain = E(level + 1) - exp;
    // The body reads row i + 2, so stopping at n - 2 keeps it inside the curve. When no pass
    // breaks out, the full bar set above stands.
    for (int i = level; i <= n - 2; ++i) {
        // Say rows 2 and 3 hold 100 and 200, the curve has at least 4 rows, and a level 1 hero
        // with 30 gains 100. remain is 70 and then 270, so the hero ends in level 2 with 200 -
        // (270 - 100) = 30 of 200.
        if (added < remain) {
            out = {i, E(i + 1) - (remain - added), E(i + 1)};
            break;
        }
        // An exact fit moves on to the next level with an empty bar, whose size is one row
        // further.
        if (added == remain) {
            out = {i + 1, 0, E(i + 2)};
            break;
        }
        remain += E(i + 2);
    }
    // A hero above the cap is put back to it with a full bar, and the surplus is lost. A result at
    // or below the cap is left as it is.
    if (capLevel < out.level) out = {capLevel, E(capLevel + 1), E(capLevel + 1)};
    return out;
}

std::vector<std::string> kqHeroTable::getHeroTagIconList(int templateId, bool withType) const {
    std::vector<std::string> out;
    // Tags without an icon are left out, so positions in this list do not tell the kind of tag.
    for (const TagIconDesc& tag : getHeroTagIconDescList(templateId, withType))
        if (tag.icon) out.push_back(*tag.icon);
    return out;
}

std::vector<kqHeroTable::TagIconDesc> kqHeroTable::getHeroTagIconDescList(int templateId, bool withType) const {
    std::vector<TagIconDesc> out;
    const rvHeroRecord* r = getRecord(templateId);
    if (r == nullptr) return out;
    // An entry is added even when icon and description are both absent, so the order of type,
    // country, floor height and arms holds and a kind keeps its position.
    auto add = [&](const char* kind, std::optional<double> code) {
        out.push_back(
            {tagEntry(m_heroTags, "HeroTagIcon", kind, code), tagEntry(m_heroTags, "HeroTagDesc", kind, code)});
    };
    if (withType) add(EHeroTagType::EHeroTagType_EHeroType, r->heroType);
    add(EHeroTagType::EHeroTagType_ECountryType, r->country);
    add(EHeroTagType::EHeroTagType_EFloorHeightType, r->floorHeight);
    add(EHeroTagType::EHeroTagType_EArmsType, r->armsType);
    return out;
}

std::vector<double> kqHeroTable::parseAbilityContains(std::string_view text) {
    std::vector<double> out;
    kqBracketValue v = parseBracketList(text);
    // Text that is not a list yields no abilities, and entries that are not numbers are skipped.
    if (!v.isList()) return out;
    for (const kqBracketValue& e : v.items)
        if (e.number) out.push_back(*e.number);
    return out;
}

std::vector<std::optional<double>> kqHeroTable::parseSkillSequence(std::string_view text) {
    std::vector<std::optional<double>> out;
    // The order is written in braces; the bracket reader reads it once they are brackets.
    std::string brackets(text);
    std::replace(brackets.begin(), brackets.end(), '{', '[');
    std::replace(brackets.begin(), brackets.end(), '}', ']');
    kqBracketValue v = parseBracketList(brackets);
    if (!v.isList()) return out;
    // Unlike the ability list, entries without a number are kept as absent values, so the others
    // hold their place in the sequence. The text {1,2,3} gives 1, 2 and 3.
    for (const kqBracketValue& e : v.items) out.push_back(e.number);
    return out;
}

void RefreshHeroStar(engine::Node* starsNode, int count) {
    if (starsNode == nullptr) return;
    // A count of 3 shows tags 1 to 3 and hides 4 and 5; 0 hides them all and more than 5 shows
    // them all. Tags without a child are passed over.
    for (int tag = 1; tag <= 5; ++tag)
        if (engine::Node* star = starsNode->getChildByTag(tag)) star->setVisible(tag <= count);
}

void RefreshHeroStarLevel(engine::Node* starsNode, const nlohmann::ordered_json* hero) {
    // Stays 0, and so hides the stars, when the hero is null, is not an object or has no usable
    // Star number.
    int stars = 0;
    if (hero != nullptr && hero->is_object())
        if (auto it = hero->find("Star"); it != hero->end())
            if (auto n = kqJsonNumber(*it)) stars = kqIntOf(n).value_or(0);
    RefreshHeroStar(starsNode, stars);
}

// ---- Avatars --------------------------------------------------------------------------------

kqAvatarTable& kqAvatarTable::load(std::string_view moduleName) {
    // Avatar rows are never blank; only the two header rows are skipped.
    forEachTypedRowOf(moduleName, false, [&](const kqCsvView& row, int key) {
        kqAvatarRecord r;
        Cursor c(row);
        c.num(r.templateID);
        r.name = c.str();
        r.headIcon = c.str();
        r.lordhead = c.str();
        r.lordheadmask = c.str();
        r.lordheadType = c.str();
        r.skeleton = c.str();
        r.texture = c.str();
        c.num(r.enterSpeed);
        r.hudOffset = parseContainsHpHud(c.str());
        c.num(r.phyAttackFrame);
        c.nums(r.skillFrame);
        records[key] = std::move(r);
    });
    return *this;
}

const kqAvatarRecord* kqAvatarTable::getRecord(int id) const {
    auto it = records.find(id);
    // An unknown id is logged and answered with the fallback avatar. The result is null only when
    // the fallback row is missing as well, so callers still have to check it.
    if (it != records.end()) return &it->second;
    engine::logLine("-----warning-----: can not find avatarRecrod: " + std::to_string(id));
    auto fallback = records.find(kFallbackAvatarId);
    return fallback == records.end() ? nullptr : &fallback->second;
}

engine::Vec2 kqAvatarTable::parseContainsHpHud(std::string_view text) {
    engine::Vec2 p;
    // The separator must be a comma followed by a space; without it both offsets keep their
    // defaults. For {12, -30} it is found at 3, so x is read from the 2 characters after the
    // brace.
    auto sep = text.find(", ");
    if (sep == std::string_view::npos || text.size() < 2) return p;
    if (text.front() == '{')
        if (auto x = kqToNumber(text.substr(1, sep - 1))) p.x = static_cast<float>(*x);
    size_t from = sep + 2;
    // The last character is taken to be the closing brace and cut off. In {12, -30}, 9 characters
    // long, y starts at 5 and takes 9 - 1 - 5 = 3 characters, giving -30. A part that is not a
    // number leaves its coordinate at the default.
    if (from < text.size())
        if (auto y = kqToNumber(text.substr(from, text.size() - 1 - from))) p.y = static_cast<float>(*y);
    return p;
}

kqAvatarSoundTable& kqAvatarSoundTable::load(std::string_view moduleName) {
    forEachTypedRowOf(moduleName, false, [&](const kqCsvView& row, int key) {
        // One avatar has several rows, one for each sequence name, holding up to two sounds. A
        // repeated name replaces the earlier pair.
        subRecords[key][text(row, 1)] = {text(row, 2), text(row, 3)};
    });
    return *this;
}

std::string kqAvatarSoundTable::getSound(int avatarId, const std::string& sequenceName) const {
    auto avatar = subRecords.find(avatarId);
    if (avatar == subRecords.end()) return {};
    auto entry = avatar->second.find(sequenceName);
    if (entry == avatar->second.end()) return {};
    const auto& [sound1, sound2] = entry->second;
    // With one sound missing the other is used; if both are missing the result is empty. Chance
    // decides only when there are two to choose from.
    if (sound1.empty()) return sound2;
    if (sound2.empty()) return sound1;
    return kqUtil::random(1, 2) == 1 ? sound1 : sound2;
}

// ---- The tavern's preview lists ---------------------------------------------------------------

kqHeroPreviewListTable& kqHeroPreviewListTable::load(std::string_view moduleName, const kqHeroTable& heroes,
                                                     kqGetWayItemTable& ways) {
    forEachTypedRowOf(moduleName, true, [&](const kqCsvView& row, int) {
        auto awardType = kqIntOf(number(row, 1));
        auto templateId = kqIntOf(number(row, 2));
        bool preview = number(row, 5) == 1;
        // Only heroes marked for preview and known to the hero table are listed. A missing quality
        // counts as 0 and so puts the hero in the common list.
        if (awardType == EAwardType_Hero && preview && templateId)
            if (const rvHeroRecord* hero = heroes.getRecord(*templateId)) {
                auto& list =
                    hero->quality.value_or(0) < EHeroQuality::EHeroQuality_Purple ? commonList : advanceList;
                // The same hero may appear in several rows but is listed once, at its first place.
                if (!contains(list, *templateId)) list.push_back(*templateId);
            }
        // Outside the preview test on purpose of the registry: rows that are not heroes or not
        // previewed still name the tavern as a way to get the template.
        if (templateId) ways.addItemNewWaysShop(*templateId, EItemGetWayType::GetWay_Pub, awardType.value_or(0));
    });
    return *this;
}

bool kqHeroPreviewListTable::contains(const std::vector<int>& list, int id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// ---- Fight values ---------------------------------------------------------------------------

kqHeroFightvalueTable& kqHeroFightvalueTable::load(std::string_view moduleName) {
    forEachTypedRowOf(moduleName, true, [&](const kqCsvView& row, int key) {
        kqFightValueRecord r;
        Cursor c(row);
        c.num(r.id);
        // The six value columns follow the order of the qualities 1 to 6 that getFightValue
        // selects by.
        for (auto* f : {&r.whiteValue, &r.greenValue, &r.blueValue, &r.ziseValue, &r.goldValue, &r.redValue})
            c.num(*f);
        records[key] = r;
    });
    return *this;
}

const kqFightValueRecord* kqHeroFightvalueTable::getRecord(int level) const {
    if (level <= 0) return nullptr;
    auto it = records.find(level);
    return it == records.end() ? nullptr : &it->second;
}

std::optional<double> kqHeroFightvalueTable::getFightValue(int level, int quality) const {
    const kqFightValueRecord* r = getRecord(level);
    // Absent for an unknown level, a quality outside 1 to 6 or a cell without a value; no
    // neighbouring level is used instead.
    if (r == nullptr) return std::nullopt;
    switch (quality) {
        case 1: return r->whiteValue;
        case 2: return r->greenValue;
        case 3: return r->blueValue;
        case 4: return r->ziseValue;
        case 5: return r->goldValue;
        case 6: return r->redValue;
        default: return std::nullopt;
    }
}
