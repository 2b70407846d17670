/*
 * Drives the player object's lifecycle from one compile-time table of handlers: walkHandlers reads
 * it for the five steps, and init and free also use its make and drop entries. The update methods
 * write server answers into the shared g_GameData, and the questions such as getLevel and
 * getFightValue read them back from there on each call. Item and hero deltas pass through
 * updateBagAndHeroData, where the handlers append gains to m_awardListGet; a caller begins that
 * list before the delta and shows it afterwards. init has to run before there are handlers to
 * reach, and onAfterEnterGame reads a g_GameData that is already filled.
 */
#include "game/gamecore/kqSelfRole.hpp"

#include <algorithm>
#include <cmath>

#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqRoleTables.hpp"
#include "game/gamecore/activity/kqActivenessHandler.hpp"
#include "game/gamecore/arena/kqArenaHandler.hpp"
#include "game/gamecore/bag/kqBagHandler.hpp"
#include "game/gamecore/city/kqBuildingHandler.hpp"
#include "game/gamecore/kqCommonScreens.hpp"
#include "game/gamecore/social/kqChatHandler.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/activity/kqDailyRewardHandler.hpp"
#include "game/gamecore/kqEffectUIHandler.hpp"
#include "game/gamecore/hero/kqFragHandler.hpp"
#include "game/gamecore/social/kqFriendHandler.hpp"
#include "game/gamecore/campaign/kqFubenHandler.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/bag/kqGetWayHandler.hpp"
#include "game/gamecore/shop/kqGiftHandler.hpp"
#include "game/gamecore/hero/kqGodEquipHandler.hpp"
#include "game/gamecore/kqHandler.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/campaign/kqHeroTrialHandler.hpp"
#include "game/gamecore/legion/kqLegionBattleHandler.hpp"
#include "game/gamecore/legion/kqLegionBossHandler.hpp"
#include "game/gamecore/legion/kqLegionHandler.hpp"
#include "game/gamecore/social/kqMailHandler.hpp"
#include "game/gamecore/kqModelTables.hpp"
#include "game/gamecore/kqNotifyHandler.hpp"
#include "game/gamecore/social/kqPlayerBaseInfoHandler.hpp"
#include "game/gamecore/shop/kqPubHandler.hpp"
#include "game/gamecore/social/kqRankHandler.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/shop/kqShopHandler.hpp"
#include "game/gamecore/shop/kqShopScreens.hpp"
#include "game/gamecore/activity/kqTaskHandler.hpp"
#include "game/gamecore/city/kqTechHandler.hpp"
#include "game/gamecore/shop/kqVIPHandler.hpp"
#include "game/gamecore/campaign/kqWarPathHandler.hpp"
#include "game/gamecore/kqWealthHandler.hpp"
#include "game/gamecore/world/kqWorldHandler.hpp"
#include "game/gamecore/world/kqYuanZhengHandler.hpp"
#include "game/gamecore/city/kqNetMsgScience.hpp"
#include "game/gamebase/GlobalVars.hpp"

// Nothing in createSelfRole or init assigns this; whoever calls createSelfRole stores the pointer
// here.
kqSelfRole* g_Self = nullptr;

using kqRecord::Json;

namespace {

// The lifecycle steps, for the rows of the handler table that a step treats apart.
enum Step : unsigned {
    // Each step is a bit of its own, so one row can name several at once: kEnter | kExit is 2 | 8
    // = 10.
    kInit = 1u << 0,
    kEnter = 1u << 1,
    kUpdate = 1u << 2,
    kExit = 1u << 3,
    kFree = 1u << 4,
};

// One row of the handler table: the typed member that holds the handler (by its name), how
// to make and drop it, and the steps that depart from the table's order for it.
struct HandlerRow {
    std::string_view name;
    // Gives a borrowed pointer, null while the member is empty; ownership stays with the
    // shared_ptr.
    kqHandler* (*get)(const kqSelfRole&);
    void (*make)(kqSelfRole&);
    void (*drop)(kqSelfRole&);
    // The steps that pass the handler by.
    unsigned sitsOut = 0;
    // The steps that reach the handler right after the row named `follows` instead of at its
    // own place.
    unsigned late = 0;
    // One name serves all the late steps of a row: a second after() would add its steps but
    // overwrite this name.
    std::string_view follows;

    // Works on a copy and returns it, so that calls can be chained inside the constexpr table.
    constexpr HandlerRow without(unsigned steps) const {
        HandlerRow r = *this;
        r.sitsOut |= steps;
        return r;
    }
    constexpr HandlerRow after(std::string_view row, unsigned steps) const {
        HandlerRow r = *this;
        r.follows = row;
        r.late |= steps;
        return r;
    }
};

// Takes the handler's concrete type from the member pointer, so a row cannot make the wrong class
// for its member. The lambdas capture nothing, which lets them turn into the plain function
// pointers of HandlerRow.
template <auto Member>
constexpr HandlerRow handlerRow(std::string_view name) {
    using Handler = typename std::remove_reference_t<decltype(std::declval<kqSelfRole&>().*Member)>::element_type;
    return {name, [](const kqSelfRole& self) -> kqHandler* { return (self.*Member).get(); },
            [](kqSelfRole& self) { self.*Member = std::make_shared<Handler>(); },
            [](kqSelfRole& self) { (self.*Member).reset(); }, 0, 0, {}};
}

// The row's name is the member's own spelling, and the text given to after() has to match it
// exactly.
#define KQ_HANDLER_ROW(member) handlerRow<&kqSelfRole::member>(#member)

// g_Self's handlers, in the order they are made and initialised. Every lifecycle step walks
// the table from the top; a row says where a step departs from that for its handler.
constexpr HandlerRow kHandlerTable[] = {
    KQ_HANDLER_ROW(kWealthHandler),
    KQ_HANDLER_ROW(kBuildingHandler),
    // The server clock is freed after the main tasks.
    KQ_HANDLER_ROW(kSeasonHandler).after("kTaskHandler", kFree),
    KQ_HANDLER_ROW(kHeroHandler),
    KQ_HANDLER_ROW(kLegionHandler),
    KQ_HANDLER_ROW(kMailHandler),
    KQ_HANDLER_ROW(kChatHandler),
    KQ_HANDLER_ROW(kBagHandler),
    KQ_HANDLER_ROW(kFragHandler),
    KQ_HANDLER_ROW(kWarPathHandler),
    KQ_HANDLER_ROW(kYuanZhengHandler),
    KQ_HANDLER_ROW(kVIPHandler),
    KQ_HANDLER_ROW(kShopHandler),
    KQ_HANDLER_ROW(kTaskHandler),
    KQ_HANDLER_ROW(kTechHandler),
    KQ_HANDLER_ROW(kActivenessHandler),
    KQ_HANDLER_ROW(kGiftHandler),
    KQ_HANDLER_ROW(kRankHandler),
    KQ_HANDLER_ROW(kArenaHandler),
    KQ_HANDLER_ROW(kNotifyHandler),
    KQ_HANDLER_ROW(kGetWayHandler),
    KQ_HANDLER_ROW(kDailyRewardHandler),
    // The god equipment enters and exits after the tavern, and has no per-frame update.
    KQ_HANDLER_ROW(kGodEquipHandler).after("kPubHandler", kEnter | kExit).without(kUpdate),
    KQ_HANDLER_ROW(kWorldHandler),
    KQ_HANDLER_ROW(kPubHandler),
    KQ_HANDLER_ROW(kFubenHandler),
    KQ_HANDLER_ROW(kEffectUIHandler),
    KQ_HANDLER_ROW(kFriendHandler),
    KQ_HANDLER_ROW(kPlayerBaseInfoHandler),
    // Hero trial, legion battle and legion boss get no exit call.
    KQ_HANDLER_ROW(kHerotrialHandler).without(kExit),
    KQ_HANDLER_ROW(kLegionBattleHandler).without(kExit),
    KQ_HANDLER_ROW(kLegionBossHandler).without(kExit),
};

#undef KQ_HANDLER_ROW

// Each member once, and each row taken late follows a row that its steps reach in place, so
// that no step loses a handler.
constexpr bool handlerTableIsSound() {
    // Compares each row with the whole table, itself included, so a name used once is counted
    // exactly once.
    for (const HandlerRow& row : kHandlerTable) {
        int named = 0;
        // A late row starts as unsound and passes only once its followed row is found, so a
        // misspelt name in after() stops the build.
        bool followsInPlace = row.late == 0;
        for (const HandlerRow& other : kHandlerTable) {
            if (other.name == row.name) ++named;
            // For kGodEquipHandler the late bits are 10 and kPubHandler has neither late nor
            // sitsOut bits, so the mask gives 0 and the row passes. If kPubHandler sat out kExit,
            // the mask would give 8: walkHandlers would skip that row and never reach the handler
            // waiting behind it.
            if (row.late && other.name == row.follows) followsInPlace = ((other.late | other.sitsOut) & row.late) == 0;
        }
        if (named != 1 || !followsInPlace) return false;
    }
    return true;
}
static_assert(handlerTableIsSound());

// Calls fn with each handler the step reaches, in the step's order; an empty member is
// passed by.
template <class Fn>
void walkHandlers(const kqSelfRole& self, Step step, Fn&& fn) {
    // The member is read at the moment of the call, so a handler replaced or emptied earlier in
    // the same walk is seen as it stands now.
    auto call = [&](const HandlerRow& row) {
        if (kqHandler* handler = row.get(self)) fn(*handler);
    };
    for (const HandlerRow& row : kHandlerTable) {
        // A late row is skipped at its own place and called by the inner loop instead. In kFree,
        // kSeasonHandler is passed over as third row and reached right after kTaskHandler; in the
        // other steps its late bit does not match and it keeps its place. Several rows following
        // the same one would run in table order.
        if ((row.sitsOut | row.late) & step) continue;
        call(row);
        for (const HandlerRow& late : kHandlerTable)
            if ((late.late & step) && !(late.sitsOut & step) && late.follows == row.name) call(late);
    }
}

// The avatar whose role record stands in when the base info's has none.
constexpr int kDefaultAvatarId = 36;

// Hands out a reference into g_GameData, or to a static null value when there is no game data, so
// callers need no test of their own. Do not keep it across a replacement of BaseInfo.
const Json& baseInfo() {
    static const Json none;
    return g_GameData ? kqRecord::at(*g_GameData, "BaseInfo") : none;
}

// g_GameData must not be null here. Anything other than an object is replaced by an empty one,
// because indexing an array or a plain value by key would throw.
Json& gameData() {
    if (!g_GameData->is_object()) *g_GameData = Json::object();
    return *g_GameData;
}

}  // namespace

kqSelfRole::~kqSelfRole() = default;

// ---- lifecycle -----------------------------------------------------------------------------------

void kqSelfRole::init() {
    // m_avatarId and m_awardListsBegun are left alone; the count runs on across logins, so an
    // award list begun after a new login does not repeat an earlier number.
    m_name.clear();
    m_initFightPower = 0;
    m_levelChange = false;
    m_awardListGet.clear();
    m_newHeroList.clear();

    // Every handler exists before any of them initialises: an init may reach another.
    for (const HandlerRow& row : kHandlerTable) row.make(*this);
    walkHandlers(*this, kInit, [](kqHandler& h) { h.init(); });
}

void kqSelfRole::onAfterEnterGame() {
    const Json& info = baseInfo();
    const Json& roleName = kqRecord::at(info, "RoleName");
    // Reading a string out of a JSON value of another type would throw, hence the type test; a
    // missing or null name becomes "".
    m_name = roleName.is_string() ? roleName.get<std::string>() : std::string();
    // Without a number in the base info, an avatar set earlier through setBaseAvatarId stays.
    if (kqRecord::hasNumber(info, "AvatarId")) m_avatarId = kqUtil::wholeNumber<int>(kqRecord::number(info, "AvatarId"));
    walkHandlers(*this, kEnter, [](kqHandler& h) { h.onAfterEnterGame(); });
    // Taken after the enter hooks, because the sum includes what kGodEquipHandler reports and its
    // hook has run by then.
    m_initFightPower = getFightValue();
    if (kHeroHandler) kHeroHandler->checkClientShowHeroList();
}

void kqSelfRole::update(double dt) {
    walkHandlers(*this, kUpdate, [dt](kqHandler& h) { h.update(dt); });
}

void kqSelfRole::onBeforeExitGame() {
    walkHandlers(*this, kExit, [](kqHandler& h) { h.onBeforeExitGame(); });
}

void kqSelfRole::free() {
    // Two passes: the handlers are freed while the members are still filled, so one may reach
    // another from its free, and only then are they dropped. A second call finds empty members and
    // does nothing.
    walkHandlers(*this, kFree, [](kqHandler& h) { h.free(); });
    for (const HandlerRow& row : kHandlerTable) row.drop(*this);
}

// The pointers are borrowed and should not be kept past the next init or free. Empty members stay
// in the result as null, so an index matches its table row.
std::vector<kqHandler*> kqSelfRole::handlers() const {
    std::vector<kqHandler*> table;
    for (const HandlerRow& row : kHandlerTable) table.push_back(row.get(*this));
    return table;
}

// ---- base info -----------------------------------------------------------------------------------

void kqSelfRole::updateBaseInfo(const Json& info) {
    if (!kqRecord::isTable(info)) {
        echo("--------- warning: updateBaseInfo baseinfo = nil -----------");
        return;
    }
    const Json& held = baseInfo();
    // Both old numbers are copied out before BaseInfo is overwritten, since held refers to the
    // very data that gets replaced.
    const double oldLevel = kqRecord::number(held, "Level");
    const double oldVip = kqRecord::number(held, "VipLevel");
    if (!g_GameData) g_GameData = std::make_shared<Json>(Json::object());
    gameData()["BaseInfo"] = info;
    const Json& now = baseInfo();
    const double newLevel = kqRecord::number(now, "Level");
    const double newVip = kqRecord::number(now, "VipLevel");
    // A rise from 3 to 5 shows one window, for 5; an equal or lower level shows none.
    if (newVip > oldVip) kqScreens::show(kqShowVipLevelUp{static_cast<int>(newVip)});
    // Passed on before the event goes out, so that its listeners find the new wealth in place.
    if (kWealthHandler) kWealthHandler->updateWealth(kqRecord::at(now, "Wealth"));
    sendGameEvent(kqGameEvent::Event_Update_BaseInfo);
    // An old level of 0 means none was held, so the first base info does not count as a level
    // change. Any difference counts otherwise, a drop from 12 to 11 included.
    if (oldLevel != 0 && oldLevel != newLevel) {
        m_levelChange = true;
        // A new level may open sciences.
        kqNetMsgScience::ScienceInfo_Req();
        sendGameEvent(kqGameEvent::Event_Update_BaseLevel);
    }
}

void kqSelfRole::updateBaseResInfo(const Json& resInfo) {
    if (!kqRecord::isTable(resInfo)) return;
    if (!g_GameData) g_GameData = std::make_shared<Json>(Json::object());
    // Indexing creates a missing BaseInfo as null, which the next line turns into an object; the
    // other fields of an existing one are kept.
    Json& info = gameData()["BaseInfo"];
    if (!info.is_object()) info = Json::object();
    info["BaseResInfo"] = resInfo;
    sendGameEvent(kqGameEvent::Event_Update_BaseInfo);
}

void kqSelfRole::updateBaseVipInfo(const Json& vipBaseInfo) {
    if (!kqRecord::isTable(vipBaseInfo)) return;
    if (!g_GameData) g_GameData = std::make_shared<Json>(Json::object());
    // getVipLevel reads BaseInfo.VipLevel, so what is stored here does not change its answer.
    Json& vip = gameData()["VipInfo"];
    if (!vip.is_object()) vip = Json::object();
    vip["VipBaseInfo"] = vipBaseInfo;
}

// ---- deltas and awards ---------------------------------------------------------------------------

void kqSelfRole::updateBagAndHeroData(const Json& dataChange, bool collect, bool notify) {
    // With collect, gains are appended to whatever m_awardListGet already holds, so an answer that
    // wants only its own gains calls beginShowAwardGetList first.
    if (!kqRecord::isTable(dataChange)) return;
    // Fragments and items before heroes: a window that shows a new hero finds its fragments
    // already spent.
    if (kHeroHandler) kHeroHandler->updateHeroFragData(kqRecord::probe(dataChange, "HeroFrag"), collect, &m_awardListGet);
    // A missing handler skips its own parts only; the remaining ones are still applied.
    if (kBagHandler) {
        kBagHandler->updateEquipFragData(kqRecord::probe(dataChange, "EquipFrag"), collect, &m_awardListGet);
        kBagHandler->updateBagData(kqRecord::probe(dataChange, "Bag"), collect, notify, &m_awardListGet);
    }
    if (kHeroHandler) kHeroHandler->updateHeroData(kqRecord::probe(dataChange, "Hero"), collect);
}

void kqSelfRole::beginShowAwardGetList() {
    m_awardListGet = kqAwardGetList();
    // Counted even if the list was already empty, so that two answers can be told apart by
    // awardListsBegun.
    ++m_awardListsBegun;
}

void kqSelfRole::endShowAwardGetList(double extra) {
    if (m_awardListGet.empty()) return;
    kqScreens::show(kqShowCommonAwardShow{m_awardListGet, extra});
}

// Differs from endShowAwardGetList only in the window it asks for; as neither empties the list,
// calling both shows the same gains twice.
void kqSelfRole::endShowUpgradeGetList(double extra) {
    if (m_awardListGet.empty()) return;
    kqScreens::show(kqShowUpgradeAwardShow{m_awardListGet, extra});
}

bool kqSelfRole::checkNewGetHeroList(const Json& dataChange) {
    // Cleared ahead of the checks, so a delta without new heroes leaves an empty list and not the
    // heroes of the answer before.
    m_newHeroList.clear();
    const Json& hero = kqRecord::probe(dataChange, "Hero");
    const Json& fresh = kqRecord::at(hero, "New");
    if (!kqRecord::isTable(dataChange) || !kqRecord::isTable(hero) || !kqRecord::isTable(fresh)) return false;
    kqRecord::forEach(kqRecord::at(fresh, "HeroDataList"), [&](const Json& h) {
        // Two heroes of one template make two entries; deletFromNewHeroList later removes both
        // together.
        m_newHeroList.push_back(
            {kqUtil::wholeNumber<long long>(kqRecord::number(h, "TemplateId")), kqUtil::wholeNumber<int>(kqRecord::number(h, "Star"))});
    });
    return !m_newHeroList.empty();
}

bool kqSelfRole::isNewHero(long long templateId) const {
    return std::any_of(m_newHeroList.begin(), m_newHeroList.end(),
                       [&](const kqNewHeroEntry& e) { return e.TemplateId == templateId; });
}

void kqSelfRole::deletFromNewHeroList(long long templateId) {
    std::erase_if(m_newHeroList, [&](const kqNewHeroEntry& e) { return e.TemplateId == templateId; });
}

// ---- questions -----------------------------------------------------------------------------------

long long kqSelfRole::getPlayerId() const { return kqUtil::wholeNumber<long long>(kqRecord::number(baseInfo(), "PlayerId")); }

int kqSelfRole::getLevel() const { return kqUtil::wholeNumber<int>(kqRecord::number(baseInfo(), "Level")); }

int kqSelfRole::getVipLevel() const { return kqUtil::wholeNumber<int>(kqRecord::number(baseInfo(), "VipLevel")); }

// Works from BaseInfo.AvatarId, not from m_avatarId, so setBaseAvatarId does not alter the result.
int kqSelfRole::getAvatarId() const {
    // A role without a figure has no row: the default figure.
    const rvRoleRecord* r = kqModelTables::role(kqUtil::wholeNumber<int>(kqRecord::number(baseInfo(), "AvatarId", 0)));
    // A row that exists but has no avatarId also falls back to the default.
    return r && r->avatarId ? static_cast<int>(*r->avatarId) : kDefaultAvatarId;
}

int kqSelfRole::getSex() const {
    if (!kqRecord::hasNumber(baseInfo(), "AvatarId")) return ESex::ESex_Male;
    const rvRoleRecord* r = kqModelTables::role(kqUtil::wholeNumber<int>(kqRecord::number(baseInfo(), "AvatarId")));
    return r && r->sex ? static_cast<int>(*r->sex) : ESex::ESex_Male;
}

int kqSelfRole::getCurJunling() const {
    return static_cast<int>(
        std::floor(kqRecord::number(kqRecord::at(baseInfo(), "Wealth"), "Junling") / ONE_JUNLING_TIME));
}

double kqSelfRole::getMaxJunling() const {
    return kqRecord::number(kqRecord::at(baseInfo(), "BaseResInfo"), "MaxJunling") / ONE_JUNLING_TIME;
}

// Adds everything up afresh by walking the hero list on each call. Without game data only the god
// equipment's share is counted.
double kqSelfRole::getFightValue() const {
    double total = 0;
    if (g_GameData) {
        kqRecord::forEach(kqRecord::at(*g_GameData, {"HeroList", "HeroDataList"}),
                          [&](const Json& hero) { total += kqRecord::number(hero, "FightValue"); });
        total += kqRecord::number(kqRecord::at(*g_GameData, "ScienceInfo"), "FightValue");
    }
    if (kGodEquipHandler) total += kGodEquipHandler->getCurGodEqiupFightValue();
    return total;
}

double kqSelfRole::getExpAdd(int fromLevel, double fromExp, int toLevel, double toExp) const {
    if (fromLevel > toLevel) return 0;
    // Can be negative, if toExp is below fromExp within the same level.
    if (fromLevel == toLevel) return toExp - fromExp;
    // The rest of the first level, every level passed whole, and what the last one holds.
    double gained = kqModelTables::roleExpNeed(fromLevel) - fromExp;
    // From level 3 with 40 to level 6 with 10, and needs of 100, 120 and 150 for levels 3 to 5: 60
    // is left of level 3, the loop adds 120 and 150, and the final 10 makes 340. For neighbouring
    // levels the loop does not run.
    for (int level = fromLevel + 1; level < toLevel; ++level) gained += kqModelTables::roleExpNeed(level);
    return gained + toExp;
}

// The caller owns the object. init finishes before the pointer is returned, so on this first run
// handlers cannot reach the new object through g_Self.
kqSelfRole* createSelfRole() {
    auto* self = new kqSelfRole();
    self->init();
    return self;
}

namespace kqSelf {

int level() { return g_Self ? g_Self->getLevel() : 0; }

const Json* ownedHero(int templateId) {
    if (templateId <= 0 || !g_Self || !g_Self->kHeroHandler) return nullptr;
    return g_Self->kHeroHandler->getHeroByTemplateId(templateId);
}

// Depends on g_GameData alone, so it answers even without a player object. The reference points
// into the live data and follows its changes.
const Json& heroList() {
    return g_GameData ? kqRecord::at(*g_GameData, {"HeroList", "HeroDataList"}) : kqRecord::none();
}

// Borrowed from the player object and null again after free; fetch it anew instead of storing it.
kqBagHandler* bag() { return g_Self ? g_Self->kBagHandler.get() : nullptr; }

kqNotifyHandler* notices() { return g_Self ? g_Self->kNotifyHandler.get() : nullptr; }

}  // namespace kqSelf
