/*
 * Registers the two arena award tables under their config paths, each with a loader that fills its
 * typed table and is due at the early load.
 */
#include "game/gamecore/arena/kqArenaTables.hpp"

void registerArenaTables(kqTableRegistry& registry) {
    registry.add<kqarenaDailyAwardTable>({"config/arenaDailyAward", 420,
                                          [](kqTableLoad& load) { load.typed<kqarenaDailyAwardTable>(); }, kqLoadWhen::Early});
    registry.add<kqarenaBestRankAwardTable>({"config/arenaBestRankAward", 440,
                                             [](kqTableLoad& load) { load.typed<kqarenaBestRankAwardTable>(); },
                                             kqLoadWhen::Early});
}
