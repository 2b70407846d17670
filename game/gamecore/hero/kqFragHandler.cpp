/*
 * Works out which hero and equipment fragments the player holds, what composing or a star-up
 * costs, and which entry can be used now. Counts are read afresh from the BagInfo lists in
 * g_GameData at every call, so there is no cache to refresh after a merge. Costs come from the
 * config tables, ownership and stars from the hero handler, and the can-do tests set the counts
 * against the costs. The list methods return copies of the entries, while getEquipFragData hands
 * out a pointer into the live data.
 */
#include "game/gamecore/hero/kqFragHandler.hpp"
#include "game/gamecore/data/kqSharedTables.hpp"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <string_view>

#include "game/gamecore/data/kqEquipForgeTables.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqModelTables.hpp"
#include "game/gamecore/kqNotifyHandler.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamebase/GlobalVars.hpp"

using kqRecord::Json;

namespace {

// Without game data the answer is a static null value, so the returned reference stays valid and
// callers simply walk an empty list.
const Json& bagList(std::initializer_list<std::string_view> path) {
    static const Json none;
    return g_GameData ? kqRecord::at(*g_GameData, path) : none;
}

const Json& equipFrags() { return bagList({"BagInfo", "EquipFragInfo", "EquipFragList"}); }

// The presence test comes first, so an entry without a numeric TemplateId matches no id, not even
// 0.
bool sameTemplate(const Json& entry, int templateId) {
    return kqRecord::hasNumber(entry, "TemplateId") && kqRecord::number(entry, "TemplateId") == templateId;
}

// The first entry of a fragment list with that template, or nullptr.
const Json* firstOfTemplate(const Json& list, int templateId) {
    // Points into the list itself, so the result must not be kept across a change of the game
    // data.
    const Json* found = nullptr;
    kqRecord::forEach(list, [&](const Json& e) {
        // The callback cannot stop the walk; the !found test is what keeps the first match from
        // being replaced by a later one.
        if (!found && sameTemplate(e, templateId)) found = &e;
    });
    return found;
}

}  // namespace

void kqFragHandler::onAfterEnterGame() {
    if (g_Self && g_Self->kNotifyHandler) g_Self->kNotifyHandler->refreshFrag();
}

const Json* kqFragHandler::getEquipFragData(int templateId) const { return firstOfTemplate(equipFrags(), templateId); }

double kqFragHandler::getEquipFragCount(int templateId) const {
    const Json* entry = getEquipFragData(templateId);
    return entry ? kqRecord::number(*entry, "Count") : 0;
}

double kqFragHandler::getHeroFragCount(int templateId) const {
    const Json* entry = firstOfTemplate(bagList({"BagInfo", "HeroFragInfo", "HeroFragList"}), templateId);
    return entry ? kqRecord::number(*entry, "Count") : 0;
}

// Picks the target star first, then looks up both costs for it. A missing table leaves its need at
// 0.
kqFragHandler::HeroComposeNeeds kqFragHandler::getHeroComposeNeeds(int templateId) const {
    int star = 1;
    const Json* owned = (g_Self && g_Self->kHeroHandler) ? g_Self->kHeroHandler->getHeroByTemplateId(templateId) : nullptr;
    if (owned) {
        const int held = kqUtil::wholeNumber<int>(kqRecord::number(*owned, "Star"));
        // Held stars 0, 3 and 5 give targets 1, 4 and 5: the target never goes past 5 for a hero
        // that holds 5 or fewer.
        star = held < 1 ? 1 : (held < 5 ? held + 1 : held);
    } else if (const rvHeroRecord* hero = kqModelTables::hero(templateId)) {
        star = static_cast<int>(hero->startNum.value_or(1));
    }
    HeroComposeNeeds needs;
    if (kqTables::find<kqHeroTable>())
        needs.needFrag = kqTables::get<kqHeroTable>().getHeroStarUpNeedFrag(templateId, star);
    needs.exchangeFrag = needs.needFrag;
    if (kqTables::json<kqCommonCfg>()) {
        const Json& upStar = kqRecord::at(*kqTables::json<kqCommonCfg>(), {"heroStar", "upStar"});
        // One entry per target star, the first for star 1.
        int index = 0;
        // The counter moves before the comparison, so target star 4 reads the fourth entry; a star
        // beyond the end of the list leaves needGold at 0.
        kqRecord::forEach(upStar, [&](const Json& e) {
            if (++index == star) needs.needGold = kqRecord::number(e, "needGold");
        });
    }
    return needs;
}

// Goes from the item to its quality and from there to the decompose row, so all items of one
// quality share the same needs.
std::pair<double, double> kqFragHandler::getEquipComposeNeeds(int templateId) const {
    const rvItemRecord* item = kqModelTables::item(templateId);
    if (!item) return {0, 0};
    const rvEquipDecomposeRecord* row = kqModelTables::equipDecompose(static_cast<int>(item->quality.value_or(0)));
    if (!row) return {0, 0};
    return {row->composeNeedNum.value_or(0), row->composeNeedGold.value_or(0)};
}

std::vector<Json> kqFragHandler::getFragListByType(int itemClass, int subClass) const {
    std::vector<Json> list;
    kqRecord::forEach(equipFrags(), [&](const Json& e) {
        const rvItemRecord* item = kqModelTables::item(kqUtil::wholeNumber<int>(kqRecord::number(e, "TemplateId")));
        if (item && item->itemClass == itemClass && item->subClass == subClass) list.push_back(e);
    });
    // The stable sort keeps entries with equal counts in bag order, so the list does not reshuffle
    // between calls.
    std::stable_sort(list.begin(), list.end(), [](const Json& a, const Json& b) {
        return kqRecord::number(a, "Count") > kqRecord::number(b, "Count");
    });
    return list;
}

// ---- what can be done now ----------------------------------------------------------------------

namespace {

const Json& heroFrags() { return bagList({"BagInfo", "HeroFragInfo", "HeroFragList"}); }

const Json* ownedHero(int templateId) {
    return (g_Self && g_Self->kHeroHandler) ? g_Self->kHeroHandler->getHeroByTemplateId(templateId) : nullptr;
}

}  // namespace

// The star test is needed beside the cost test: for a hero at 5 stars getHeroComposeNeeds still
// answers a cost, that of star 5.
bool kqFragHandler::getHeroCanStarUp(int templateId) const {
    const Json* hero = ownedHero(templateId);
    return hero && kqRecord::number(*hero, "Star") < 5 &&
           getHeroFragCount(templateId) >= getHeroComposeNeeds(templateId).needFrag;
}

// As the hero is not owned, the needs are those of the template's starting star.
bool kqFragHandler::isHeroFragCanCompose(int templateId) const {
    return !ownedHero(templateId) && getHeroFragCount(templateId) >= getHeroComposeNeeds(templateId).needFrag;
}

// 0 stands for nothing found, which is why the hasCompose methods test for an id above 0.
int kqFragHandler::getHeroFragCanComposeId() const {
    int found = 0;
    kqRecord::forEach(heroFrags(), [&](const Json& e) {
        const int id = kqRecord::intNumber(e, "TemplateId");
        if (!found && !ownedHero(id) && kqRecord::number(e, "Count") >= getHeroComposeNeeds(id).needFrag) found = id;
    });
    return found;
}

int kqFragHandler::getHeroFragCanStarUpId() const {
    int found = 0;
    kqRecord::forEach(heroFrags(), [&](const Json& e) {
        const int id = kqRecord::intNumber(e, "TemplateId");
        const Json* hero = ownedHero(id);
        // Once an id is found the test stops at !found, so the remaining entries cost no further
        // table lookups.
        if (!found && hero && kqRecord::number(*hero, "Star") < 5 &&
            kqRecord::number(e, "Count") >= getHeroComposeNeeds(id).needFrag)
            found = id;
    });
    return found;
}

// Shared scan behind the equip and god-part questions; only the item class differs.
int kqFragHandler::firstComposableOfClass(int itemClass) const {
    int found = 0;
    kqRecord::forEach(equipFrags(), [&](const Json& e) {
        const int id = kqRecord::intNumber(e, "TemplateId");
        const rvItemRecord* item = kqModelTables::item(id);
        if (found || !item || item->itemClass != itemClass) return;
        if (kqRecord::number(e, "Count") >= getEquipComposeNeeds(id).first) found = id;
    });
    return found;
}

int kqFragHandler::getEquipFragCanComposeId() const { return firstComposableOfClass(EItemType::EItemType_Equip); }

int kqFragHandler::getGodFragCanComposeId() const { return firstComposableOfClass(EItemType::EItemType_GodEquipPart); }

// ---- sorted lists ----------------------------------------------------------------------------------

namespace {

// The "all" type is answered before the hero handler is asked, so it works without one; for a
// specific type a missing handler means no match.
bool ofHeroType(int templateId, int heroType) {
    if (heroType == EHeroType::EHeroType_All) return true;
    return g_Self && g_Self->kHeroHandler && g_Self->kHeroHandler->getHeroType(templateId) == heroType;
}

double templateQuality(const rvHeroRecord* r) { return r ? r->quality.value_or(0) : 0; }

}  // namespace

// Starts from the templates that should be shown and strikes out each one met among the fragments;
// what remains gets a placeholder with count 0.
std::vector<Json> kqFragHandler::getSortedHeroFragsByType(int heroType) const {
    std::map<int, int> shown;
    if (kqTables::find<kqHeroTable>()) shown = kqTables::get<kqHeroTable>().getNeedShowList();
    std::vector<Json> list;
    kqRecord::forEach(heroFrags(), [&](const Json& e) {
        const int id = kqRecord::intNumber(e, "TemplateId");
        if (!ofHeroType(id, heroType)) return;
        if (!ownedHero(id)) list.push_back(e);
        // Runs for owned heroes too, because their entry has been dealt with. Entries of another
        // type return earlier and stay in the map, where the type test of the next loop judges
        // them.
        shown.erase(id);
    });
    for (const auto& [id, type] : shown) {
        if (ownedHero(id) || (heroType != EHeroType::EHeroType_All && type != heroType)) continue;
        // A placeholder carries only these two members, so users of the list cannot count on any
        // other member of a real entry.
        Json placeholder = Json::object();
        placeholder["TemplateId"] = id;
        placeholder["Count"] = 0;
        list.push_back(std::move(placeholder));
    }
    // Counts decide before templates are looked at: an unknown template with 20 fragments still
    // precedes a known one with 10. Quality and then starting star settle equal counts only.
    std::stable_sort(list.begin(), list.end(), [](const Json& a, const Json& b) {
        const double ca = kqRecord::number(a, "Count"), cb = kqRecord::number(b, "Count");
        if (ca != cb) return ca > cb;
        const rvHeroRecord* ra = kqModelTables::hero(kqRecord::intNumber(a, "TemplateId"));
        const rvHeroRecord* rb = kqModelTables::hero(kqRecord::intNumber(b, "TemplateId"));
        // An unknown template never goes before another.
        if (!ra) return false;
        // Two unknown templates compare as equal in both directions, which keeps the ordering
        // consistent as std::stable_sort requires.
        if (!rb) return true;
        if (templateQuality(ra) != templateQuality(rb)) return templateQuality(ra) > templateQuality(rb);
        return ra->startNum.value_or(0) > rb->startNum.value_or(0);
    });
    return list;
}

std::vector<Json> kqFragHandler::getSortedHeroFragsByType2(int heroType) const {
    std::vector<Json> list;
    kqRecord::forEach(heroFrags(), [&](const Json& e) {
        if (ofHeroType(kqRecord::intNumber(e, "TemplateId"), heroType)) list.push_back(e);
    });
    // Counts play no part here. An unknown template ranks as quality 0, and equal qualities keep
    // their bag order.
    std::stable_sort(list.begin(), list.end(), [](const Json& a, const Json& b) {
        return templateQuality(kqModelTables::hero(kqRecord::intNumber(a, "TemplateId"))) >
               templateQuality(kqModelTables::hero(kqRecord::intNumber(b, "TemplateId")));
    });
    return list;
}

// The hero's quality alone decides the amount, so two heroes of one quality give the same number
// of souls per fragment.
double kqFragHandler::getFragExchangeSoalNum(int templateId) const {
    const rvHeroRecord* hero = kqModelTables::hero(templateId);
    if (!hero) return -1;
    return getHeroExchangeSoalNum(static_cast<int>(hero->quality.value_or(0)));
}
