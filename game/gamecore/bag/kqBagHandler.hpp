#pragma once
// The bag handler of the player object (g_Self->kBagHandler): the bag part of the player's
// state. The lists live in BagInfo of the game data: BagItemInfo.BagEquipList (items and loose
// equipment), EquipFragInfo.EquipFragList (equipment and god-equipment-part fragments) and
// HeroFragInfo.HeroFragList (merged by the hero handler). Worn equipment lives in the hero
// records (EquipData.EquipDatas); several questions search it too.
//
// A bag entry: ItemId (its own id), TemplateId (the item table's), ItemType, ItemSubType (the
// slot of equipment), Count, Level, Quality, MainAttribute, GemListLen (holes opened), GemList
// ({HoleShape, TemplateId (0 empty), ...} per opened hole) and perhaps isGet (0 hides it from
// the bag tabs). The item record of an entry is the item table's record of its TemplateId.
//
// Lists returned are new lists of copies, in the bag's order unless sorted; single lookups
// return the held record, valid until the list next changes. Entries whose sort keys are all
// equal keep the bag's order.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/gamecore/kqAwardGetEntry.hpp"
#include "game/gamecore/kqHandler.hpp"

// One cell of the equipment window of a slot, or of a worn-and-bag list: an entry (bag or
// worn) with its wearer (0 for the bag, none for a fragment), a fragment record, a filler or
// one of the three separator cells.
struct kqEquipCell {
    nlohmann::ordered_json equip;
    std::optional<int> heroTemplateId;
    bool isEmpty = false;
    bool isFrag = false;
    bool isSpeartor = false;
    bool isSpeartor2 = false;
    bool isSpeartor3 = false;
};

class kqBagHandler : public kqHandler {
public:
    using Json = nlohmann::ordered_json;

    // --- lifecycle ------------------------------------------------------------------------
    // useItemId and useItemCount 0.
    void init() override;

    // --- merges of a data change (New, then Change, then Del) -------------------------------
    // The EquipFrag part: New entries are appended, a Change replaces the first entry of its
    // TemplateId, Del removes every entry of a listed Id. With collect (and a list given),
    // each new entry and each rise of a count appends an EAwardType_ItemFrag entry. When the
    // list changed: Event_Update_EquipFragInfo, then the fragment red dots.
    void updateEquipFragData(const Json& fragChange, bool collect = false, kqAwardGetList* awardList = nullptr);
    // The Bag part, matched by ItemId; collect as above with EAwardType_Item. A fall of a count
    // or a removal notes the item as used up (useItemId, useItemCount) and, with notify,
    // bubbles it. Event_Update_Bag when the list changed; then, whenever the part is a table,
    // the god-equipment red dot and the equip red dot.
    void updateBagData(const Json& bagChange, bool collect = false, bool notify = false,
                       kqAwardGetList* awardList = nullptr);

    // --- whole lists ------------------------------------------------------------------------
    // Each given list of bagsData replaces its own; then the equip red dot.
    void updateBag(const Json& bagsData);
    void updateBagEquipList(const Json& info);
    void updateBagFragEquipList(const Json& info);
    void updateBagFragHeroList(const Json& info);
    // Replaces the entry of the same ItemId, or appends it; Event_Update_Bag.
    void updateBagEquip(const Json& entry);

    // --- lookups ------------------------------------------------------------------------------
    const Json* getItemByItemId(const Json& itemId) const;
    // In the bag, then in every hero's worn equipment; ids compared as text ("12" is 12).
    const Json* getItemFromHeroBagByItemId(const Json& itemId) const;
    double getItemCountByTemplateId(int templateId) const;
    // ItemId of the first entry of that template; 0 when none.
    Json getItemIdByTemplateId(int templateId) const;
    const Json* getItemDataByTemplateId(int templateId) const;
    // Sum of Count over entries whose record has that class (and sub class, when given).
    double getItemCount(int itemClass, std::optional<int> subClass = std::nullopt) const;
    // Entries whose record has that class and sub class; none without a sub class.
    std::vector<Json> getItemListBySubType(int itemClass, std::optional<int> subClass) const;
    // Worn entries of the slot (with their heroes), then bag entries of that class and slot;
    // worn before bag, each by Quality, then Level, descending.
    std::vector<kqEquipCell> getItemListFromHeroBagBySubType(int itemClass, int slot) const;
    // Bag equipment of the slot; for weapons and mounts with an attack attribute given, only
    // that main attribute. By ItemSubType ascending, then Quality descending.
    std::vector<Json> getBagEquipByPos(int slot, std::optional<int> attackAttribute = std::nullopt) const;
    // Equipment the automatic decompose picks, by Quality ascending.
    std::vector<Json> getEquipDecomposeList() const;
    // Gems of level 5 or lower, by level ascending.
    std::vector<Json> getComposeGems() const;
    // All gems by Quality ascending.
    std::vector<Json> getGems() const;
    // Gems of a hole shape by Quality, then ItemSubType, ascending.
    std::vector<Json> getGemsAtType(int shape) const;
    // The entries a bag tab (EBagTab) shows; see the tab rules in the source.
    std::vector<Json> getBagByType(int tab) const;
    // God-equipment parts cannot be sold; anything else can (also without a record).
    bool canBagItemSell(int templateId) const;
    // Other items and skill-point resources cannot be used; anything else can.
    bool canBagItemUse(int templateId) const;
    // Sell value: the record's sellPrice plus, for equipment of Level 2 or more, the upgrade
    // gold of every level below its own at its quality. 0 without an entry.
    double getItemRealPrice(const Json* entry) const;
    // Decompose value of an equipment-window cell: for a fragment its sell price shared over
    // the fragments a piece needs, else the sell value; 0 without an entry or record.
    double getItemDecomposeReturnPrice(const kqEquipCell* cell) const;
    // The equipment window of a slot in rows of three: composable fragments, the worn and bag
    // pieces, fillers, the separator row's three cells, the other fragments, fillers. Returns
    // the cells and the separator row (1-based).
    std::pair<std::vector<kqEquipCell>, int> getEquipList(int slot) const;

    // --- red dots -----------------------------------------------------------------------------
    // A visible gift box that opens without a key (sub class other than 2).
    bool getNotifyGiftBag() const;
    // A fragment of the slot's equipment reaches the count a piece needs.
    bool hasFragNotify(int slot) const;
    // A gem could go into the piece: an empty hole with a fitting gem in the bag, or the next
    // hole can be opened now.
    bool hasInlay(const Json* entry) const;
    bool refreshItemGemNotify(const Json& entry) const;
    bool hasItemNotify(int slot) const;
    bool hasEquipBagNotify() const;

    // --- the compose and decompose answers -------------------------------------------------------
    // The gem and equipment windows close the award list after their success animation only when
    // the last answer of their kind brought a record; none did for a new player object.
    void holdGemComposeAnswer(const Json& answer) { m_gemComposeAnswered = !answer.is_null(); }
    bool gemComposeAnswered() const { return m_gemComposeAnswered; }
    void holdEquipDecomposeAnswer(const Json& answer) { m_equipDecomposeAnswered = !answer.is_null(); }
    bool equipDecomposeAnswered() const { return m_equipDecomposeAnswered; }

    // The item the last merge used up (its template) and how many.
    int useItemId() const { return m_useItemId; }
    double useItemCount() const { return m_useItemCount; }

private:
    int m_useItemId = 0;
    double m_useItemCount = 0;
    bool m_gemComposeAnswered = false;
    bool m_equipDecomposeAnswered = false;
};
