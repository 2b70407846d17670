#pragma once
// Equipment family: putting equipment on and taking it off, upgrading one piece or all of a
// hero's, opening gem holes, inserting, changing and removing gems, and re-rolling holes. The
// forge windows call the builders; the answers apply the bag and hero changes and play the
// forge's success effects and sounds.
#include <optional>

#include <nlohmann/json_fwd.hpp>

class kqNetMsgHandler;

// Where a piece of equipment lies, as requests name it (template ItemSlot: BagType, BagParam,
// ItemId, in that order).
struct kqItemSlot {
    int bagType = 0;
    long long bagParam = -1;
    long long itemId = -1;

    // The piece worn by a hero (the hero's template id), or lying in the bag (no hero).
    static kqItemSlot of(std::optional<int> heroTemplateId, long long itemId);
    // The free place: the hero's slot for the item's part, or the bag.
    static kqItemSlot freePlace(std::optional<int> heroTemplateId);
    nlohmann::ordered_json toJson() const;
};

namespace kqNetMsgEquip {

void SwapEquip_Req(const kqItemSlot& srcSlot, const kqItemSlot& dstSlot);
// optType: EEquipUpgradeType Once or TenTimes.
void UpgradeEquip_Req(const kqItemSlot& equipSlot, int optType);
void UpgradeHeroAllEquip_Req(int heroTemplateId);
// holeIndex from 1.
void EquipOpenHole_Req(const kqItemSlot& equipSlot, int holeIndex);
void EquipGemInsert_Req(const kqItemSlot& equipSlot, long long gemItemId, int holeIndex);
void EquipGemChange_Req(const kqItemSlot& equipSlot, long long gemItemId, int holeIndex);
void EquipGemRemove_Req(const kqItemSlot& equipSlot, int holeIndex);
void EquipGemHoleRefresh_Req(const kqItemSlot& equipSlot);

// The bubbles of a gem taken out and of a gem changed.
inline constexpr int kStrGemRemoved = 500022;
inline constexpr int kStrGemChanged = 500023;

void registerHandlers(kqNetMsgHandler& net);

}  // namespace kqNetMsgEquip
