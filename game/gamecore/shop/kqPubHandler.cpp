/*
 * Answers whether a tavern draw is free or affordable, runs the waiting times of the free draws
 * and keeps the last draw for display. The counts and waiting times stay in BarInfo of the game
 * data, which update changes in place, while prices come from the common configuration and wealth
 * from BaseInfo. The clock has to be started before the first update, since a step subtracts the
 * time passed since the stored moment.
 */
#include "game/gamecore/shop/kqPubHandler.hpp"
#include "game/gamecore/data/kqSharedTables.hpp"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqRecord.hpp"

using kqRecord::Json;

namespace {

// Cost types of the tavern's price records.
constexpr int kCostGold = 0, kCostDiamond = 1;

// Gives a reference into the game data, or the shared empty record, so callers can read fields
// without a null test.
const Json& barInfo() { return g_GameData ? kqRecord::at(*g_GameData, "BarInfo") : kqRecord::none(); }

// The name is also the draw's key in BarInfo. A nullptr marks a kind with no waiting time or price
// here, such as the hero draw.
const char* drawName(int kind) {
    if (kind == EBarGameType::Common) return "Common";
    if (kind == EBarGameType::Advance) return "Advance";
    return nullptr;
}

// The price record of one draw of a kind (bar.commonCostForOne or bar.advanceCostForOne of
// the common table); nullptr, logged, when the table lacks it.
const Json* singlePrice(int kind) {
    // A kind other than Common gets the advanced price, so the public tests filter unknown kinds
    // through drawName first.
    const char* key = kind == EBarGameType::Common ? "commonCostForOne" : "advanceCostForOne";
    const Json& price =
        kqTables::json<kqCommonCfg>() ? kqRecord::at(*kqTables::json<kqCommonCfg>(), {"bar", key}) : kqRecord::none();
    if (price.is_object() && kqRecord::hasNumber(price, "value")) return &price;
    echo(std::string("kqPubHandler: no tavern price ") + key);
    return nullptr;
}

// Whether the player holds `price` of the cost type; true for a type that is neither gold
// nor diamonds.
bool canPay(int costType, double price) {
    const Json& wealth = g_GameData ? kqRecord::at(*g_GameData, {"BaseInfo", "Wealth"}) : kqRecord::none();
    if (costType == kCostGold) return price <= kqRecord::number(wealth, "MoneyGold");
    if (costType == kCostDiamond) return price <= kqRecord::number(wealth, "MoneyDiamond");
    return true;
}

bool canPayDraws(int kind, double count, double factor) {
    const Json* price = singlePrice(kind);
    // Without a price the client cannot tell: the draw is not offered as affordable.
    if (!price) return false;
    // At a price of 100, ten draws with a factor of 0.9 need 100 * 10 * 0.9 = 900 of the currency
    // that the record's type names.
    return canPay(kqUtil::wholeNumber<int>(kqRecord::number(*price, "type")), kqRecord::number(*price, "value") * count * factor);
}

// Stops at zero: with 5 seconds left and 8 elapsed the field becomes 0, not -3.
void countDown(Json& draw, double elapsed) {
    kqRecord::setNumber(draw, "FreeCountdown", std::max(0.0, kqRecord::number(draw, "FreeCountdown") - elapsed));
}

}  // namespace

void kqPubHandler::init() {
    // Without this the stored moment would be 0, and the first step would subtract the whole clock
    // value and end the waits at once.
    startClock(os_timenow());
    m_lastDraw = Draw{};
}

void kqPubHandler::holdDraw(const Json& answer) {
    if (!answer.is_object()) return;
    // Filled aside and moved in at the end, so awards of the previous draw never mix with these.
    Draw draw;
    // Taken from the answer's own length field, not from the awards kept: ten drawn with one
    // malformed entry gives drawn 10 and nine awards.
    draw.drawn = kqRecord::intNumber(answer, "AwardItemListLen");
    kqRecord::forEach(kqRecord::at(answer, "AwardItemList"), [&](const Json& entry) {
        if (!kqRecord::hasNumber(entry, "AwardType") || !kqRecord::hasNumber(entry, "AwardId") ||
            !kqRecord::hasNumber(entry, "AwardCount"))
            return;
        kqAwardGetEntry award;
        award.awardType = kqRecord::intNumber(entry, "AwardType");
        award.awardId = kqRecord::id(entry, "AwardId");
        award.awardNum = kqRecord::id(entry, "AwardCount");
        draw.awards.push_back(award);
    });
    m_lastDraw = std::move(draw);
}

// Restarts the clock, so that time spent before entering the game is not taken off the waiting
// times.
void kqPubHandler::onAfterEnterGame() { startClock(os_timenow()); }

// Ignores the frame time and measures by the local clock, so a long gap between two frames is
// counted in full.
void kqPubHandler::update(double) {
    Json* bar = g_GameData ? kqRecord::find(*g_GameData, "BarInfo") : nullptr;
    Json* common = bar ? kqRecord::find(*bar, "Common") : nullptr;
    if (!common || !common->is_object()) return;
    const double now = os_timenow();
    const double elapsed = now - m_lastTime;
    m_lastTime = now;
    if (kqRecord::number(*common, "FreeCount") >= 0) countDown(*common, elapsed);
    if (Json* advance = kqRecord::find(*bar, "Advance"); advance && advance->is_object()) countDown(*advance, elapsed);
}

bool kqPubHandler::isFreeGame(int kind) const {
    const char* name = drawName(kind);
    if (!name) return false;
    const Json& draw = kqRecord::at(barInfo(), name);
    // The field must be present as well: a missing FreeCountdown is not taken for a wait that has
    // ended.
    return kqRecord::number(draw, "FreeCount") > 0 && kqRecord::hasNumber(draw, "FreeCountdown") &&
           kqRecord::number(draw, "FreeCountdown") <= 0;
}

bool kqPubHandler::checkOnceMoneyEnough(int kind) const {
    if (!drawName(kind)) return true;
    // A free draw is settled first, so neither the price nor the wealth matters for it.
    return isFreeGame(kind) || canPayDraws(kind, 1, 1);
}

bool kqPubHandler::checkTenMoneyEnough(int kind) const {
    if (!drawName(kind)) return true;
    return canPayDraws(kind, 10, BAR_DISCOUNT);
}

int kqPubHandler::getAdvanceBuyTimes() const {
    return kqUtil::wholeNumber<int>(kqRecord::number(kqRecord::at(barInfo(), "Advance"), "ForOnTimeCount"));
}

int kqPubHandler::getCommonBuyTimes() const {
    return kqUtil::wholeNumber<int>(kqRecord::number(kqRecord::at(barInfo(), "Common"), "ForOnTimeCount"));
}
