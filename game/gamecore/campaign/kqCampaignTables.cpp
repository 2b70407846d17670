/*
 * Registers loaders for the scene, trial, tower and campaign modules, and looks up a force's star
 * award. An entry names a module and carries a lambda that fills the load's table store with JSON,
 * with records, or with raw rows beside a typed table. Finish steps name the modules they read and
 * join what one loader cannot build alone: the star-award table, the link from levels to enemy
 * lineups, and the ways to obtain tower and trial awards. getForceStarAward depends on the table
 * that the first finish step stores.
 */
#include "game/gamecore/campaign/kqCampaignTables.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "game/gamecore/campaign/kqLevelMode.hpp"
#include "game/gamecore/data/kqGetWayItemTable.hpp"
#include "game/gamecore/data/kqTableRows.hpp"
#include "game/gamecore/data/kqTypedTable.hpp"
#include "game/gamecore/kqRecord.hpp"

namespace {

using Json = nlohmann::ordered_json;

constexpr int kMaxOpenForce = 14;  // the highest campaign force the client opens

}  // namespace

// The loaders capture nothing and work through the kqTableLoad they are given, so whatever a
// loader needs from another module has to be in load.tables when it runs.
void registerCampaignTables(kqTableRegistry& registry) {
    using namespace kqTableRows;
    registry.add<kqSceneCfg>({"config.scene", 300, [](kqTableLoad& load) { load.json<kqSceneCfg>(); }, kqLoadWhen::Early,
                              nullptr, 3});
    registry.add<kqHeroTrialCfg>({"config/heroTrial", 430, [](kqTableLoad& load) { load.json<kqHeroTrialCfg>(); }, kqLoadWhen::Early});
    registry.add<kqPataAwardCfg>({"config.pataAward", 680, [](kqTableLoad& load) { load.records<kqPataAwardCfg>(); }, kqLoadWhen::Early});
    registry.add<kqPataScoreAwardCfg>(
        {"config.pataScoreAward", 690, [](kqTableLoad& load) { load.records<kqPataScoreAwardCfg>(); }, kqLoadWhen::Early});

    // The type list also names kqForceStarAwardTable, although this loader does not fill it: the
    // finish step on config.force/force below does.
    registry.add<kqForceRows, kqForceTable, kqForceStarAwardTable>({"config.force/force", 720,
                                                                    [](kqTableLoad& load) {
                                                                        load.rows<kqForceRows>();
                                                                        load.translated<kqForceTable>();
                                                                    },
                                                                    kqLoadWhen::Translating, nullptr, 2});
    registry.add<kqForceLevelAwardRows, kqForceLevelAwardTable>({"config.force/force_award", 730,
                                                                 [](kqTableLoad& load) {
                                                                     load.rows<kqForceLevelAwardRows>();
                                                                     load.typed<kqForceLevelAwardTable>();
                                                                 },
                                                                 kqLoadWhen::Early, nullptr, 4});
    // Each level registers the campaign as a way to obtain its awards, read from the award lists.
    registry.add<kqForceLevelDataRows, kqForceLevelDataTable>(
        {"config.force/force_set", 740,
         [](kqTableLoad& load) {
             // This table is built by hand because its load needs two extras: the award table, to
             // read each level's awards, and load.ways, to register where they come from. The
             // entry names config.force/force_award since get expects kqForceLevelAwardTable to be
             // in the store already.
             load.rows<kqForceLevelDataRows>();
             auto levels = std::make_unique<kqForceLevelDataTable>();
             levels->load(load.module, load.translations, load.tables.get<kqForceLevelAwardTable>(), &load.ways);
             load.tables.put(std::move(levels));
         },
         kqLoadWhen::Translating, "config.force/force_award", 6});
    registry.add<kqForceLevelHeroRows, kqForceHeroDataTable>({"config.force/force_hero", 750,
                                                              [](kqTableLoad& load) {
                                                                  load.rows<kqForceLevelHeroRows>();
                                                                  load.typed<kqForceHeroDataTable>();
                                                              },
                                                              kqLoadWhen::Early, nullptr, 5});

    // Walks the raw force rows once for both the shared star awards and the id bounds. With ids 1
    // to 16, forces 1 to 14 get an entry, 15 and 16 get none, and maxForceId still becomes 16.
    registry.addFinish({{"config.force/force"}, 300, [](kqTableLoad& load) {
                            kqForceStarAwardTable stars;
                            kqStructuredPtr starAwards;
                            forEachTypedRow(*load.tables.rows<kqForceRows>(), "config.force/force", true,
                                            [&](const kqCsvRow&, int id) {
                                                if (id <= kMaxOpenForce) {
                                                    // The module is loaded at the first force within the
                                                    // limit, and later forces share the same pointer, so
                                                    // it is not parsed again per force.
                                                    if (!starAwards) starAwards = loadStructuredModule("config/force/forceaward_1");
                                                    stars.forceStarAwards[id] = starAwards;
                                                }
                                                // Both bounds start at 1, so minForceId can fall
                                                // below 1 but not rise above it: if the lowest id
                                                // were 3, it would stay 1.
                                                stars.minForceId = std::min(stars.minForceId, id);
                                                stars.maxForceId = std::max(stars.maxForceId, id);
                                            });
                            load.tables.put(std::move(stars));
                        }});
    // A level's enemy lineup is found through the lineups.
    registry.addFinish({{"config.force/force_set", "config.force/force_hero"}, 310, [](kqTableLoad& load) {
                            // The level table keeps what find returns for the lineup table in this
                            // same store, so this step has to follow both loaders, and must run
                            // again if either table is replaced.
                            load.tables.edit<kqForceLevelDataTable>().heroes = load.tables.find<kqForceHeroDataTable>();
                        }});

    // What the tower and the trials award is obtained there.
    registry.addFinish({{"config.pataScoreAward", "config.pataAward"}, 530, [](kqTableLoad& load) {
                            // Score awards get a way of their own, apart from the floor awards
                            // below, so an item can be traced to the one or the other.
                            for (kqCsvRecord& row : load.tables.edit<kqPataScoreAwardCfg>().rows)
                                registerWays(load.ways, toAwardList(row, "awardList"), kGetWayPataJiFen);
                            for (kqCsvRecord& row : load.tables.edit<kqPataAwardCfg>().rows) {
                                // A floor's two lists are separate columns but count as the same
                                // way to obtain an item.
                                registerWays(load.ways, toAwardList(row, "itemType"), kGetWayPata);
                                registerWays(load.ways, toAwardList(row, "expType"), kGetWayPata);
                            }
                        }});
    registry.addFinish({{"config/heroTrial"}, 560, [](kqTableLoad& load) {
                            // A missing table, or a trial or level without the expected member,
                            // ends its own branch here and the walk goes on with the next element.
                            if (const Json* trials = load.tables.json<kqHeroTrialCfg>())
                                for (const Json* trial : elementsOf(*trials))
                                    if (const Json* levels = kqRecord::find(*trial, "trialLevelInfo"))
                                        for (const Json* level : elementsOf(*levels))
                                            if (const Json* awards = kqRecord::find(*level, "awardInfo"))
                                                for (const Json* entry : elementsOf(*awards))
                                                    registerJsonAward(load.ways, *entry, kGetWayTrial);
                        }});
}

// The result points into the shared star-award data held by the table store. It is not a copy, so
// it must not outlive that data.
const nlohmann::ordered_json* getForceStarAward(int levelMode, int forceId, int index, const kqTableStore& tables) {
    const kqForceStarAwardTable* stars = tables.find<kqForceStarAwardTable>();
    if (!stars) return nullptr;
    auto it = stars->forceStarAwards.find(forceId);
    // A force above kMaxOpenForce has no entry and ends here, as does an unknown id.
    if (it == stars->forceStarAwards.end() || !it->second) return nullptr;
    // The data calls the nightmare list "hard". A mode outside these three leaves the key null and
    // yields no award.
    const char* key = levelMode == ELevelMode::ELevelMode_Normal      ? "normal"
                      : levelMode == ELevelMode::ELevelMode_Elite     ? "elite"
                      : levelMode == ELevelMode::ELevelMode_Nightmare ? "hard"
                                                                      : nullptr;
    if (key == nullptr) return nullptr;
    const Json* list = kqRecord::find(*it->second, key);
    // The index counts from 1: in a list of three, 1 gives element 0 and 3 gives element 2, while
    // 0 and 4 give nullptr.
    if (list == nullptr || !list->is_array() || index < 1 || index > static_cast<int>(list->size())) return nullptr;
    return &(*list)[index - 1];
}
