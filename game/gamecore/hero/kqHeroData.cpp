/*
 * Registers the hero tables with their load steps and answers three lookups over them: a hero's
 * template, its soul price by quality and the tavern's preview lists. Registration only stores
 * callbacks; the loader runs them later, and the finish steps join tables that need one another
 * once those have been read. The lookups take the store or configuration as an argument and answer
 * nullptr, -1 or an empty list when the data is not there. The preview lists are the exception to
 * loading up front, as the first request for them builds and stores them.
 */
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/data/kqSharedTables.hpp"

#include <memory>

#include <nlohmann/json.hpp>

#include "game/gamecore/data/kqGetWayItemTable.hpp"
#include "game/gamecore/data/kqTableRows.hpp"
#include "game/gamecore/kqRecord.hpp"

using kqTableRows::elementsOf;
using kqTableRows::memberNumber;

void registerHeroTables(kqTableRegistry& registry) {
    // The argument serves only to name the table's type: the callback reads decltype(table) and
    // never touches the object, so an empty kqAvatarTable{} is enough to pass.
    auto typed = [](auto table) { return [](kqTableLoad& load) { load.typed<decltype(table)>(); }; };
    // The tag lists come first: the hero columns are read through them.
    registry.add<kqHeroTagCfg>({"config.herotag", 5, [](kqTableLoad& load) { load.json<kqHeroTagCfg>(); }, kqLoadWhen::Early});
    // The hero table is one of the big ones: read with its texts as written, translated after
    // the load, and then linked to the avatars, the experience curve and the tags it answers with.
    registry.add<kqHeroTable>({"config/hero", 70, [](kqTableLoad& load) { load.untranslated<kqHeroTable>(); },
                               kqLoadWhen::Early, nullptr, 16});
    // Needs all four tables, because link hands the hero table the avatars, the experience rows
    // and the tags.
    registry.addFinish({{"config/hero", "config/avatar", "config.heroexp", "config.herotag"}, 0,
                        [](kqTableLoad& load) {
                            kqHeroTable& heroes = load.tables.edit<kqHeroTable>();
                            heroes.translate(load.translations, load.threads);
                            heroes.link(load.tables.find<kqAvatarTable>(), &load.tables.records<kqHeroExpTable>(),
                                        load.tables.json<kqHeroTagCfg>());
                        },
                        2});
    registry.add<kqAvatarTable>({"config/avatar", 90, typed(kqAvatarTable{}), kqLoadWhen::Early, nullptr, 5});
    registry.add<kqAvatarSoundTable>({"config/avatarsound", 100, typed(kqAvatarSoundTable{}), kqLoadWhen::Early, nullptr, 5});
    registry.add<kqFateTable>({"config/fate", 140, [](kqTableLoad& load) { load.translated<kqFateTable>(); },
                               kqLoadWhen::Translating, nullptr, 3});
    // A fate names its owners through the hero table.
    registry.addFinish({{"config/fate", "config/hero"}, 10, [](kqTableLoad& load) {
                            load.tables.edit<kqFateTable>().link(load.tables.find<kqHeroTable>());
                        }});
    registry.add<kqHeroExpTable>({"config.heroexp", 190, [](kqTableLoad& load) { load.records<kqHeroExpTable>(); },
                                  kqLoadWhen::Early, nullptr, 1});
    registry.add<kqHeroAttrRefreshCfg>({"config/heroRefreshAttr", 400,
                                        [](kqTableLoad& load) { load.json<kqHeroAttrRefreshCfg>(); }, kqLoadWhen::Early,
                                        nullptr, 3});
    registry.add<kqHeroFightvalueTable>(
        {"config/heroFightValue", 480, typed(kqHeroFightvalueTable{}), kqLoadWhen::Early, nullptr, 2});
    registry.addOnFirstUse<kqHeroPreviewListTable>("config/barRewards");
}

// The record belongs to the store's hero table, so the pointer is good only as long as that table
// is.
const rvHeroRecord* getHeroDetailById(int templateId, const kqTableStore& tables) {
    const kqHeroTable* heroes = tables.find<kqHeroTable>();
    return heroes ? heroes->getRecord(templateId) : nullptr;
}

double getHeroExchangeSoalNum(int quality, const kqDataConfig* config) {
    if (!config || !config->json<kqCommonCfg>()) return -1;
    const nlohmann::ordered_json* group = kqRecord::find(*config->json<kqCommonCfg>(), "heroExchangeSoal");
    const nlohmann::ordered_json* list = group ? kqRecord::find(*group, "qualityList") : nullptr;
    if (list == nullptr) return -1;
    // The first entry of that quality decides. An entry without a quality gives an empty optional,
    // which equals no number and is passed over; a matching entry without soalNum answers -1, the
    // same as no entry.
    for (const nlohmann::ordered_json* entry : elementsOf(*list))
        if (memberNumber(*entry, "quality") == quality) return memberNumber(*entry, "soalNum").value_or(-1);
    return -1;
}

const std::vector<int>& getPreviewHerosByType(int type, kqDataConfig* config) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::vector<int> kNone;
    if (!config) return kNone;
    const kqHeroPreviewListTable* lists = config->find<kqHeroPreviewListTable>();
    // Built once: put stores the lists in the configuration and later calls find them there. The
    // hero table has to be loaded before the first call, since without it empty lists are stored.
    if (!lists) {
        auto made = std::make_unique<kqHeroPreviewListTable>();
        if (const kqHeroTable* heroes = config->find<kqHeroTable>())
            made->load("config/barRewards", *heroes, config->edit<kqGetWayItemTable>());
        lists = &config->put(std::move(made));
    }
    if (type == EBarGameType::Common) return lists->commonList;
    if (type == EBarGameType::Advance) return lists->advanceList;
    return kNone;
}
