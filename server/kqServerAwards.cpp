#include "server/kqServerAwards.hpp"

#include <algorithm>
#include <iterator>

#include "server/kqServerHoldings.hpp"

namespace kqserver {

namespace {

constexpr long long kDiamonds = 50;
struct AwardItem {
    int templateId;
    long long count;
};
// A stackable item first, then a piece of equipment, both of the shipped item table.
constexpr AwardItem kItems[] = {{9000001, 2}, {1001001, 1}};
// The `online` values of the shipped online-award rows, in order.
constexpr long long kOnlineRows[] = {1, 5, 15, 30};

}  // namespace

Json grantOnlineAward(Json& game) {
    // Members are made before any reference into the record is taken: adding a member to an
    // ordered record moves the others.
    for (const char* name : {"BaseInfo", "BagInfo", "OnlineAwardInfo"})
        if (!game[name].is_object()) game[name] = Json::object();
    if (!game["BaseInfo"]["Wealth"].is_object()) game["BaseInfo"]["Wealth"] = Json::object();
    if (!game["BagInfo"]["BagItemInfo"].is_object()) game["BagInfo"]["BagItemInfo"] = Json::object();
    Json& bag = game["BagInfo"]["BagItemInfo"];
    if (!bag["BagEquipList"].is_array()) bag["BagEquipList"] = Json::array();
    bag["BagEquipListLen"] = 0;

    Json& wealth = game["BaseInfo"]["Wealth"];
    wealth["MoneyDiamond"] = wealth.value("MoneyDiamond", 0LL) + kDiamonds;

    Json& list = bag["BagEquipList"];
    Json added = Json::array();
    for (const AwardItem& item : kItems) {
        Json entry = Json::object();
        entry["ItemId"] = nextItemId(list);
        entry["TemplateId"] = item.templateId;
        entry["Count"] = item.count;
        completeBagEntry(entry);
        list.push_back(entry);
        added.push_back(std::move(entry));
    }
    bag["BagEquipListLen"] = list.size();

    Json& online = game["OnlineAwardInfo"];
    // The award taken is the row of OnlineIndex; the next is the following row of the client's
    // online-award table, due when the online time reaches its minutes. After the last row no
    // award is left.
    const long long current = online.contains("OnlineIndex") && online["OnlineIndex"].is_number_integer()
                                  ? online["OnlineIndex"].get<long long>()
                                  : 0;
    online["LeftTm"] = -1;
    for (long long row : kOnlineRows)
        if (row > current) {
            online["OnlineIndex"] = row;
            online["LeftTm"] = (row - std::max(current, 0LL)) * 60;
            break;
        }

    Json data = Json::object();
    data["OnlineAwardInfo"] = online;
    data["Wealth"] = wealth;
    data["DataChange"]["Bag"]["New"]["BagEquipList"] = std::move(added);
    return data;
}

}  // namespace kqserver
