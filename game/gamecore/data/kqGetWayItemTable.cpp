/*
 * Collects, per template, the ways it can be obtained, and answers lookups with a copy. The
 * addItem overloads break an award or a campaign level down into the two basic registrations, one
 * for campaign ways and one for the rest. In a recorder those two only queue their arguments, so
 * its own itemWays stays empty, and replayInto later feeds the queue to another table in the same
 * order.
 */
#include "game/gamecore/data/kqGetWayItemTable.hpp"

#include <algorithm>

#include "game/gamecore/campaign/kqLevelMode.hpp"

namespace {
kqItemWays& entryFor(std::map<int, kqItemWays>& ways, int templateId) {
    auto [it, inserted] = ways.try_emplace(templateId);
    if (inserted) it->second.templateId = templateId;
    return it->second;
}
}  // namespace

kqItemWays kqGetWayItemTable::getWays(int templateId) const {
    auto it = itemWays.find(templateId);
    if (it != itemWays.end()) return it->second;
    kqItemWays empty;
    empty.templateId = templateId;
    return empty;
}

void kqGetWayItemTable::addItemNewWays(int templateId, int wayType, int levelMode, int forceId, int levelId,
                                       int itemType) {
    // Queued before the stage rule below is applied, so the table that receives the replay is the
    // one that applies it.
    if (m_given) {
        m_given->push_back({false, templateId, wayType, levelMode, forceId, levelId, itemType});
        return;
    }
    // Level 20006 is stage 6 and is registered, while 20007 is stage 7 and is dropped. Elite and
    // nightmare ways skip this test.
    if (levelMode == ELevelMode::ELevelMode_Normal && (levelId % 10000) % 3 != 0) return;
    entryFor(itemWays, templateId).ways.push_back({wayType, levelMode, forceId, levelId, itemType});
}

void kqGetWayItemTable::addItemNewWaysShop(int templateId, int wayType, int itemType) {
    if (m_given) {
        m_given->push_back({true, templateId, wayType, 0, 0, 0, itemType});
        return;
    }
    kqItemWays& entry = entryFor(itemWays, templateId);
    // Only the kind is compared, so the item type of the first registration stays.
    bool known = std::any_of(entry.ways.begin(), entry.ways.end(),
                             [&](const kqItemWay& w) { return w.wayType == wayType; });
    if (!known) entry.ways.push_back({wayType, 0, 0, 0, itemType});
}

void kqGetWayItemTable::addItem(int wayType, const kqWayAward& award) {
    addItemNewWaysShop(award.awardId, wayType, award.awardType);
}

void kqGetWayItemTable::addItem(int wayType, const kqWayCampaignLevel& level) {
    // Capped by the array size, so a levelMode above 3 cannot index past the lists; 0 or less
    // registers nothing.
    const int modes = std::min<int>(level.levelMode, static_cast<int>(level.awardLists.size()));
    for (int mode = 1; mode <= modes; ++mode) {
        const std::vector<kqWayAward>* awards = level.awardLists[mode - 1];
        if (awards == nullptr) continue;
        for (const kqWayAward& a : *awards)
            addItemNewWays(a.awardId, wayType, mode, level.forceId, level.levelId, a.awardType);
    }
}

kqGetWayItemTable kqGetWayItemTable::recorder() {
    kqGetWayItemTable table;
    table.m_given.emplace();
    return table;
}

void kqGetWayItemTable::replayInto(kqGetWayItemTable& target) const {
    if (!m_given) return;
    for (const Given& g : *m_given) {
        if (g.shop) target.addItemNewWaysShop(g.templateId, g.wayType, g.itemType);
        else target.addItemNewWays(g.templateId, g.wayType, g.levelMode, g.forceId, g.levelId, g.itemType);
    }
}
