/*
 * Finds an emblem's picture path by scanning the legionhead entries for the id, then has set put
 * it on a sprite, taking an empty path as the sign to change nothing.
 */
#include "game/gamelogic/widgets/cell/kqLegionEmblem.hpp"

#include <nlohmann/json.hpp>

#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/legion/kqLegionTables.hpp"

using Json = nlohmann::ordered_json;

namespace kqLegionEmblem {

std::string path(const Json& legionIconId) {
    // An id that is not a JSON number counts as 0, so null, the string "7" and -3 all end as
    // emblem 1, while the number 7 stays 7.
    const double asked = legionIconId.is_number() ? legionIconId.get<double>() : 0;
    const double id = asked <= 0 ? 1 : asked;
    const Json* base = kqTables::json<kqLegionBaseCfg>();
    std::string found;
    if (!base) return found;
    kqRecord::forEach(kqRecord::at(*base, "legionhead"), [&](const Json& entry) {
        const Json& icon = kqRecord::at(entry, "icon");
        // The first usable match wins: an entry with the right id but no string icon is passed
        // over, and a later duplicate can still supply the picture.
        if (found.empty() && kqRecord::number(entry, "id") == id && icon.is_string())
            found = kFolder + icon.get<std::string>();
    });
    return found;
}

bool set(engine::Sprite* sprite, const Json& legionIconId) {
    if (!sprite) return false;
    const std::string picture = path(legionIconId);
    if (picture.empty() || !sprite->setTexture(picture)) return false;
    if (MASK_NOMRML_TEX) sprite->setMaskTexture(MASK_NOMRML_TEX);
    return true;
}

}  // namespace kqLegionEmblem
