// The stand-in's bag answers: selling, using an item or opening a box, composing from fragments.
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "protocol/EErrorCode.hpp"
#include "protocol/MsgIds.hpp"
#include "server/kqServerData.hpp"
#include "server/kqServerFeatures.hpp"
#include "server/kqServerHoldings.hpp"

namespace kqserver {

namespace {

// The stand-in's own rules.
// The items that can be used from the bag and the stamina points each gives.
const std::map<long long, long long> kStaminaItems = {{4002001, 5}, {4002002, 20}};
constexpr long long kItemClassGift = 3, kItemClassRes = 4, kItemClassGodPart = 6;
constexpr long long kGiftSubKeepsake = 2;  // only sold

// The shipped item table's numbers, and the award boxes a gift's `contains` names.
const TableRows& itemTable() {
    static const TableRows items = readTable("config/item.csv");
    return items;
}

// Every whole number of a cell such as "[[6,2001,1]]", in order.
std::vector<long long> numbersIn(const std::string& text) {
    std::vector<long long> out;
    std::string digits;
    for (char c : text + " ") {
        if (std::isdigit(static_cast<unsigned char>(c)) || (c == '-' && digits.empty())) {
            digits += c;
        } else if (!digits.empty()) {
            if (digits != "-") out.push_back(std::stoll(digits));
            digits.clear();
        }
    }
    return out;
}

// The award boxes each gift opens: the second number of each triple of its `contains`.
const std::map<long long, std::vector<long long>>& giftBoxes() {
    static const std::map<long long, std::vector<long long>> boxes = [] {
        std::map<long long, std::vector<long long>> m;
        forEachCsvRow(readSourceFile("config/item.csv"),
                      [&](const std::vector<std::string>& names, const std::vector<std::string>& cells) {
                          std::string id, contains;
                          for (size_t i = 0; i < names.size() && i < cells.size(); ++i) {
                              if (names[i] == "id") id = cells[i];
                              if (names[i] == "contains") contains = cells[i];
                          }
                          if (id.empty() || contains.find('[') == std::string::npos) return;
                          const std::vector<long long> n = numbersIn(contains);
                          for (size_t k = 1; k < n.size(); k += 3) m[std::stoll(id)].push_back(n[k]);
                      });
        return m;
    }();
    return boxes;
}

// The rows of each award box (config/item_awardBox), in table order.
const std::map<long long, std::vector<Award>>& awardBoxes() {
    static const std::map<long long, std::vector<Award>> boxes = [] {
        std::map<long long, std::vector<Award>> m;
        forEachCsvRow(readSourceFile("config/item_awardBox.csv"),
                      [&](const std::vector<std::string>&, const std::vector<std::string>& cells) {
                          if (cells.size() < 4 || cells[0].empty()) return;
                          m[std::stoll(cells[0])].push_back(
                              Award{std::stoll(cells[1]), std::stoll(cells[2]), std::stoll(cells[3])});
                      });
        return m;
    }();
    return boxes;
}

long long itemClass(long long templateId) { return static_cast<long long>(cell(itemTable(), templateId, "type")); }

bool giftOpens(long long templateId) {
    auto gift = giftBoxes().find(templateId);
    if (gift == giftBoxes().end() || gift->second.empty()) return false;
    for (long long box : gift->second) {
        auto rows = awardBoxes().find(box);
        if (rows == awardBoxes().end() || rows->second.empty()) return false;
    }
    return true;
}

// One award of each box a gift names: the box's rows in turn, from where its last opening
// stopped, so that a run of openings shows every row.
std::vector<Award> openGift(Json& game, long long templateId) {
    std::vector<Award> out;
    auto gift = giftBoxes().find(templateId);
    if (gift == giftBoxes().end()) return out;
    Json& next = game["AwardBoxNext"];
    if (!next.is_object()) next = Json::object();
    for (long long box : gift->second) {
        auto rows = awardBoxes().find(box);
        if (rows == awardBoxes().end() || rows->second.empty()) continue;
        const std::string key = std::to_string(box);
        const long long at = intField(next, key).value_or(0);
        out.push_back(rows->second[static_cast<size_t>(at % static_cast<long long>(rows->second.size()))]);
        next[key] = at + 1;
    }
    return out;
}

}  // namespace

std::optional<FeatureAnswer> answerBagRequest(Json& game, int msgId, const Json& msg) {
    const auto bad = FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    DataChange change;
    FeatureAnswer a;
    switch (msgId) {
        case MSG_ID::SaleItem_Req: {
            const Json list = msg.is_object() ? msg.value("SaleItemListInfo", Json()) : Json();
            if (!list.is_array() || list.empty()) return bad;
            // Every entry is checked before anything is sold.
            std::map<long long, long long> selling;
            for (const Json& e : list) {
                if (!e.is_array() || e.size() != 3 || !e[0].is_number_integer() || !e[1].is_number_integer() ||
                    !e[2].is_number_integer() || !wholeIn(e[2], 1, kMostAtOnce))
                    return bad;
                const Json* item = bagItem(game, e[0].get<long long>());
                if (!item || intField(*item, "TemplateId") != e[1].get<long long>()) return bad;
                // God-equipment parts are kept for their god equipment.
                if (itemClass(e[1].get<long long>()) == kItemClassGodPart) return bad;
                selling[e[0].get<long long>()] += e[2].get<long long>();
                if (intField(*item, "Count").value_or(0) < selling[e[0].get<long long>()])
                    return FeatureAnswer::refuse(EErrorCode_MaterialNotEnough);
            }
            long long gold = 0;
            for (const Json& e : list) {
                takeFromBag(game, e[0].get<long long>(), e[2].get<long long>(), change);
                gold += static_cast<long long>(cell(itemTable(), e[1].get<long long>(), "sellPrice")) * e[2].get<long long>();
            }
            earn(game, "MoneyGold", gold);
            a.retData["Wealth"] = wealthOf(game);
            break;
        }
        case MSG_ID::UseBagItem_Req: {
            const std::optional<long long> itemId = intField(msg, "ItemId"), tid = intField(msg, "TemplateId"),
                                           count = intField(msg, "Count");
            const Json* item = itemId ? bagItem(game, *itemId) : nullptr;
            if (!item || !tid || !count || *count < 1 || intField(*item, "TemplateId") != *tid) return bad;
            if (itemClass(*tid) == kItemClassGift) {
                // A box opens one at a time; a keepsake is only sold.
                if (*count != 1 || cell(itemTable(), *tid, "subType") == kGiftSubKeepsake) return bad;
                const long long key = static_cast<long long>(cell(itemTable(), *tid, "costItem"));
                Json* keyEntry = key > 0 ? bagItemOfTemplate(game, key) : nullptr;
                if (key > 0 && !keyEntry) return FeatureAnswer::refuse(EErrorCode_MaterialNotEnough);
                if (!giftOpens(*tid)) return bad;  // a gift whose boxes the tables lack
                if (keyEntry && !takeFromBag(game, intField(*keyEntry, "ItemId").value_or(0), 1, change))
                    return FeatureAnswer::refuse(EErrorCode_MaterialNotEnough);
                if (!takeFromBag(game, *itemId, 1, change)) return FeatureAnswer::refuse(EErrorCode_MaterialNotEnough);
                for (const Award& award : openGift(game, *tid)) grantAward(game, award.type, award.id, award.count, change);
            } else {
                auto stamina = kStaminaItems.find(*tid);
                // A resource the bag offers but spends elsewhere (a god-equipment stone goes into
                // its level-up) is refused by the rules, not as a request the server cannot read.
                if (stamina == kStaminaItems.end())
                    return itemClass(*tid) == kItemClassRes ? FeatureAnswer::refuse(EErrorCode_OperationFailed) : bad;
                if (!takeFromBag(game, *itemId, *count, change)) return FeatureAnswer::refuse(EErrorCode_MaterialNotEnough);
                earn(game, "Junling", stamina->second * *count * kStaminaSeconds);
            }
            a.retData["BaseInfo"] = game["BaseInfo"];
            a.retData["VipBaseInfo"] = Json::object();
            a.retData["VipBaseInfo"]["VipLevel"] = intField(game["BaseInfo"], "VipLevel").value_or(0);
            break;
        }
        case MSG_ID::EquipFragCompose_Req: {
            const std::optional<long long> tid = intField(msg, "TemplateId");
            const Json* frag = tid ? fragOf(equipFragList(game), *tid) : nullptr;
            if (!frag) return bad;
            // The equipment quality table's need and gold for the piece's quality.
            static const TableRows qualities = readTable("config/equip_quality.csv");
            const long long quality = static_cast<long long>(cell(itemTable(), *tid, "color"));
            const long long need = static_cast<long long>(cell(qualities, quality, "composeNeedFragNum"));
            const long long gold = static_cast<long long>(cell(qualities, quality, "composeNeedGold"));
            if (need <= 0) return bad;
            if (intField(*frag, "Count").value_or(0) < need)
                return FeatureAnswer::refuse(EErrorCode_MaterialNotEnough);
            if (!spend(game, "MoneyGold", gold)) return FeatureAnswer::refuse(EErrorCode_GoldNotEnough);
            changeFrag(game, equipFragList(game), *tid, -need, change, false);
            addToBag(game, *tid, 1, change);
            a.retData["Wealth"] = wealthOf(game);
            break;
        }
        default:
            return std::nullopt;
    }
    a.retData["DataChange"] = change.json();
    return a;
}

}  // namespace kqserver
