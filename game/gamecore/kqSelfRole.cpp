#include "game/gamecore/kqSelfRole.hpp"

#include <algorithm>
#include <cmath>

#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqRoleTables.hpp"
#include "game/gamecore/kqActivenessHandler.hpp"
#include "game/gamecore/kqArenaHandler.hpp"
#include "game/gamecore/kqBagHandler.hpp"
#include "game/gamecore/kqBuildingHandler.hpp"
#include "game/gamecore/kqChatHandler.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqDailyRewardHandler.hpp"
#include "game/gamecore/kqEffectUIHandler.hpp"
#include "game/gamecore/kqFragHandler.hpp"
#include "game/gamecore/kqFriendHandler.hpp"
#include "game/gamecore/kqFubenHandler.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqGetWayHandler.hpp"
#include "game/gamecore/kqGiftHandler.hpp"
#include "game/gamecore/kqGodEquipHandler.hpp"
#include "game/gamecore/kqHeroHandler.hpp"
#include "game/gamecore/kqHeroTrialHandler.hpp"
#include "game/gamecore/kqLegionBattleHandler.hpp"
#include "game/gamecore/kqLegionBossHandler.hpp"
#include "game/gamecore/kqLegionHandler.hpp"
#include "game/gamecore/kqMailHandler.hpp"
#include "game/gamecore/kqModelTables.hpp"
#include "game/gamecore/kqNotifyHandler.hpp"
#include "game/gamecore/kqPlayerBaseInfoHandler.hpp"
#include "game/gamecore/kqPubHandler.hpp"
#include "game/gamecore/kqRankHandler.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqShopHandler.hpp"
#include "game/gamecore/kqTaskHandler.hpp"
#include "game/gamecore/kqTechHandler.hpp"
#include "game/gamecore/kqVIPHandler.hpp"
#include "game/gamecore/kqWarPathHandler.hpp"
#include "game/gamecore/kqWealthHandler.hpp"
#include "game/gamecore/kqWorldHandler.hpp"
#include "game/gamecore/kqYuanZhengHandler.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamecore/kqNetMsgScience.hpp"
#include "game/gamebase/GlobalVars.hpp"

kqSelfRole* g_Self = nullptr;

using kqRecord::Json;

namespace {

// The fan-out orders, by the numbers of the handler table.
constexpr int kEnterOrder[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                               17, 18, 19, 20, 21, 22, 24, 25, 23, 26, 27, 28, 29, 30, 31, 32};
// Hero trial, legion battle and legion boss get no exit call.
constexpr int kExitOrder[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                              16, 17, 18, 19, 20, 21, 22, 24, 25, 23, 26, 27, 28, 29};
// The god-equipment handler has no per-frame update.
constexpr int kUpdateOrder[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                17, 18, 19, 20, 21, 22, 24, 25, 26, 27, 28, 29, 30, 31, 32};
// The server clock goes after the main tasks.
constexpr int kFreeOrder[] = {1,  2,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 3,  15, 16,
                              17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};
constexpr int kHandlerCount = 32;

// The avatar whose role record stands in when the base info's has none.
constexpr int kDefaultAvatarId = 36;

const Json& baseInfo() {
    static const Json none;
    return g_GameData ? kqRecord::at(*g_GameData, "BaseInfo") : none;
}

void send(const char* name) {
    if (g_GameEventMgr) g_GameEventMgr->sendEvent(name);
}

Json& gameData() {
    if (!g_GameData->is_object()) *g_GameData = Json::object();
    return *g_GameData;
}

}  // namespace

kqSelfRole::~kqSelfRole() = default;

template <class Fn>
void kqSelfRole::visitHandler(int n, Fn&& fn) {
    auto call = [&](auto& handler) {
        if (handler) fn(*handler);
    };
    switch (n) {
        case 1:
            call(kWealthHandler);
            break;
        case 2:
            call(kBuildingHandler);
            break;
        case 3:
            call(kSeasonHandler);
            break;
        case 4:
            call(kHeroHandler);
            break;
        case 5:
            call(kLegionHandler);
            break;
        case 6:
            call(kMailHandler);
            break;
        case 7:
            call(kChatHandler);
            break;
        case 8:
            call(kBagHandler);
            break;
        case 9:
            call(kFragHandler);
            break;
        case 10:
            call(kWarPathHandler);
            break;
        case 11:
            call(kYuanZhengHandler);
            break;
        case 12:
            call(kVIPHandler);
            break;
        case 13:
            call(kShopHandler);
            break;
        case 14:
            call(kTaskHandler);
            break;
        case 15:
            call(kTechHandler);
            break;
        case 16:
            call(kActivenessHandler);
            break;
        case 17:
            call(kGiftHandler);
            break;
        case 18:
            call(kRankHandler);
            break;
        case 19:
            call(kArenaHandler);
            break;
        case 20:
            call(kNotifyHandler);
            break;
        case 21:
            call(kGetWayHandler);
            break;
        case 22:
            call(kDailyRewardHandler);
            break;
        case 23:
            call(kGodEquipHandler);
            break;
        case 24:
            call(kWorldHandler);
            break;
        case 25:
            call(kPubHandler);
            break;
        case 26:
            call(kFubenHandler);
            break;
        case 27:
            call(kEffectUIHandler);
            break;
        case 28:
            call(kFriendHandler);
            break;
        case 29:
            call(kPlayerBaseInfoHandler);
            break;
        case 30:
            call(kHerotrialHandler);
            break;
        case 31:
            call(kLegionBattleHandler);
            break;
        case 32:
            call(kLegionBossHandler);
            break;
        default:
            break;
    }
}

// ---- lifecycle -----------------------------------------------------------------------------------

void kqSelfRole::init() {
    Name.clear();
    initFightPower = 0;
    levelChange = false;
    awardListGet.clear();
    newHeroList.clear();

    kWealthHandler = std::make_shared<kqWealthHandler>();
    kBuildingHandler = std::make_shared<kqBuildingHandler>();
    kSeasonHandler = std::make_shared<kqSeasonHandler>();
    kHeroHandler = std::make_shared<kqHeroHandler>();
    kLegionHandler = std::make_shared<kqLegionHandler>();
    kMailHandler = std::make_shared<kqMailHandler>();
    kChatHandler = std::make_shared<kqChatHandler>();
    kBagHandler = std::make_shared<kqBagHandler>();
    kFragHandler = std::make_shared<kqFragHandler>();
    kWarPathHandler = std::make_shared<kqWarPathHandler>();
    kYuanZhengHandler = std::make_shared<kqYuanZhengHandler>();
    kVIPHandler = std::make_shared<kqVIPHandler>();
    kShopHandler = std::make_shared<kqShopHandler>();
    kTaskHandler = std::make_shared<kqTaskHandler>();
    kTechHandler = std::make_shared<kqTechHandler>();
    kActivenessHandler = std::make_shared<kqActivenessHandler>();
    kGiftHandler = std::make_shared<kqGiftHandler>();
    kRankHandler = std::make_shared<kqRankHandler>();
    kArenaHandler = std::make_shared<kqArenaHandler>();
    kNotifyHandler = std::make_shared<kqNotifyHandler>();
    kGetWayHandler = std::make_shared<kqGetWayHandler>();
    kDailyRewardHandler = std::make_shared<kqDailyRewardHandler>();
    kGodEquipHandler = std::make_shared<kqGodEquipHandler>();
    kWorldHandler = std::make_shared<kqWorldHandler>();
    kPubHandler = std::make_shared<kqPubHandler>();
    kFubenHandler = std::make_shared<kqFubenHandler>();
    kEffectUIHandler = std::make_shared<kqEffectUIHandler>();
    kFriendHandler = std::make_shared<kqFriendHandler>();
    kPlayerBaseInfoHandler = std::make_shared<kqPlayerBaseInfoHandler>();
    kHerotrialHandler = std::make_shared<kqHeroTrialHandler>();
    kLegionBattleHandler = std::make_shared<kqLegionBattleHandler>();
    kLegionBossHandler = std::make_shared<kqLegionBossHandler>();

    // Every handler exists before any of them initialises: an init may reach another.
    for (int n = 1; n <= kHandlerCount; ++n) visitHandler(n, [](auto& h) { h.init(); });
}

void kqSelfRole::onAfterEnterGame() {
    const Json& info = baseInfo();
    const Json& roleName = kqRecord::at(info, "RoleName");
    Name = roleName.is_string() ? roleName.get<std::string>() : std::string();
    if (kqRecord::hasNumber(info, "AvatarId")) AvatarId = static_cast<int>(kqRecord::number(info, "AvatarId"));
    for (int n : kEnterOrder) visitHandler(n, [](auto& h) { h.onAfterEnterGame(); });
    initFightPower = getFightValue();
    if (kHeroHandler) kHeroHandler->checkClientShowHeroList();
}

void kqSelfRole::update(double dt) {
    for (int n : kUpdateOrder) visitHandler(n, [dt](auto& h) { h.update(dt); });
}

void kqSelfRole::onBeforeExitGame() {
    for (int n : kExitOrder) visitHandler(n, [](auto& h) { h.onBeforeExitGame(); });
}

void kqSelfRole::free() {
    for (int n : kFreeOrder) visitHandler(n, [](auto& h) { h.free(); });
    kWealthHandler.reset();
    kBuildingHandler.reset();
    kSeasonHandler.reset();
    kHeroHandler.reset();
    kLegionHandler.reset();
    kMailHandler.reset();
    kChatHandler.reset();
    kBagHandler.reset();
    kFragHandler.reset();
    kWarPathHandler.reset();
    kYuanZhengHandler.reset();
    kVIPHandler.reset();
    kShopHandler.reset();
    kTaskHandler.reset();
    kTechHandler.reset();
    kActivenessHandler.reset();
    kGiftHandler.reset();
    kRankHandler.reset();
    kArenaHandler.reset();
    kNotifyHandler.reset();
    kGetWayHandler.reset();
    kDailyRewardHandler.reset();
    kGodEquipHandler.reset();
    kWorldHandler.reset();
    kPubHandler.reset();
    kFubenHandler.reset();
    kEffectUIHandler.reset();
    kFriendHandler.reset();
    kPlayerBaseInfoHandler.reset();
    kHerotrialHandler.reset();
    kLegionBattleHandler.reset();
    kLegionBossHandler.reset();
}

// ---- base info -----------------------------------------------------------------------------------

void kqSelfRole::updateBaseInfo(const Json& info) {
    if (!kqRecord::isTable(info)) {
        echo("--------- warning: updateBaseInfo baseinfo = nil -----------");
        return;
    }
    const Json& held = baseInfo();
    const double oldLevel = kqRecord::number(held, "Level");
    const double oldVip = kqRecord::number(held, "VipLevel");
    if (!g_GameData) g_GameData = std::make_shared<Json>(Json::object());
    gameData()["BaseInfo"] = info;
    const Json& now = baseInfo();
    const double newLevel = kqRecord::number(now, "Level");
    const double newVip = kqRecord::number(now, "VipLevel");
    if (newVip > oldVip && g_MainScene) {
        engine::RefPtr<kqMainScene> scene = g_MainScene;
        scene->showVipLevelUp(static_cast<int>(newVip));
    }
    if (kWealthHandler) kWealthHandler->updateWealth(kqRecord::at(now, "Wealth"));
    send(kqGameEvent::Event_Update_BaseInfo);
    if (oldLevel != 0 && oldLevel != newLevel) {
        levelChange = true;
        // A new level may open sciences.
        kqNetMsgScience::ScienceInfo_Req();
        send(kqGameEvent::Event_Update_BaseLevel);
    }
}

void kqSelfRole::updateBaseResInfo(const Json& resInfo) {
    if (!kqRecord::isTable(resInfo)) return;
    if (!g_GameData) g_GameData = std::make_shared<Json>(Json::object());
    Json& info = gameData()["BaseInfo"];
    if (!info.is_object()) info = Json::object();
    info["BaseResInfo"] = resInfo;
    send(kqGameEvent::Event_Update_BaseInfo);
}

void kqSelfRole::updateBaseVipInfo(const Json& vipBaseInfo) {
    if (!kqRecord::isTable(vipBaseInfo)) return;
    if (!g_GameData) g_GameData = std::make_shared<Json>(Json::object());
    Json& vip = gameData()["VipInfo"];
    if (!vip.is_object()) vip = Json::object();
    vip["VipBaseInfo"] = vipBaseInfo;
}

// ---- deltas and awards ---------------------------------------------------------------------------

void kqSelfRole::updateBagAndHeroData(const Json& dataChange, bool collect, bool notify) {
    if (!kqRecord::isTable(dataChange)) return;
    // Fragments and items before heroes: a window that shows a new hero finds its fragments
    // already spent.
    if (kHeroHandler) kHeroHandler->updateHeroFragData(kqRecord::at(dataChange, "HeroFrag"), collect, &awardListGet);
    if (kBagHandler) {
        kBagHandler->updateEquipFragData(kqRecord::at(dataChange, "EquipFrag"), collect, &awardListGet);
        kBagHandler->updateBagData(kqRecord::at(dataChange, "Bag"), collect, notify, &awardListGet);
    }
    if (kHeroHandler) kHeroHandler->updateHeroData(kqRecord::at(dataChange, "Hero"), collect);
}

void kqSelfRole::beginShowAwardGetList() { awardListGet = kqAwardGetList(); }

void kqSelfRole::endShowAwardGetList(double extra) {
    if (awardListGet.empty() || !g_MainScene) return;
    engine::RefPtr<kqMainScene> scene = g_MainScene;
    scene->showCommonAwardShow(awardListGet, extra);
}

void kqSelfRole::endShowUpgradeGetList(double extra) {
    if (awardListGet.empty() || !g_MainScene) return;
    engine::RefPtr<kqMainScene> scene = g_MainScene;
    scene->showUpgradeAwardShow(awardListGet, extra);
}

bool kqSelfRole::checkNewGetHeroList(const Json& dataChange) {
    newHeroList.clear();
    const Json& hero = kqRecord::at(dataChange, "Hero");
    const Json& fresh = kqRecord::at(hero, "New");
    if (!kqRecord::isTable(dataChange) || !kqRecord::isTable(hero) || !kqRecord::isTable(fresh)) return false;
    kqRecord::forEach(kqRecord::at(fresh, "HeroDataList"), [&](const Json& h) {
        newHeroList.push_back(
            {static_cast<long long>(kqRecord::number(h, "TemplateId")), static_cast<int>(kqRecord::number(h, "Star"))});
    });
    return !newHeroList.empty();
}

bool kqSelfRole::isNewHero(long long templateId) const {
    return std::any_of(newHeroList.begin(), newHeroList.end(),
                       [&](const kqNewHeroEntry& e) { return e.TemplateId == templateId; });
}

void kqSelfRole::deletFromNewHeroList(long long templateId) {
    std::erase_if(newHeroList, [&](const kqNewHeroEntry& e) { return e.TemplateId == templateId; });
}

// ---- questions -----------------------------------------------------------------------------------

long long kqSelfRole::getPlayerId() const { return static_cast<long long>(kqRecord::number(baseInfo(), "PlayerId")); }

int kqSelfRole::getLevel() const { return static_cast<int>(kqRecord::number(baseInfo(), "Level")); }

int kqSelfRole::getVipLevel() const { return static_cast<int>(kqRecord::number(baseInfo(), "VipLevel")); }

int kqSelfRole::getAvatarId() const {
    const rvRoleRecord* r = kqModelTables::role(static_cast<int>(kqRecord::number(baseInfo(), "AvatarId")));
    return r && r->avatarId ? static_cast<int>(*r->avatarId) : kDefaultAvatarId;
}

int kqSelfRole::getSex() const {
    if (!kqRecord::hasNumber(baseInfo(), "AvatarId")) return ESex::ESex_Male;
    const rvRoleRecord* r = kqModelTables::role(static_cast<int>(kqRecord::number(baseInfo(), "AvatarId")));
    return r && r->sex ? static_cast<int>(*r->sex) : ESex::ESex_Male;
}

int kqSelfRole::getCurJunling() const {
    return static_cast<int>(
        std::floor(kqRecord::number(kqRecord::at(baseInfo(), "Wealth"), "Junling") / ONE_JUNLING_TIME));
}

double kqSelfRole::getMaxJunling() const {
    return kqRecord::number(kqRecord::at(baseInfo(), "BaseResInfo"), "MaxJunling") / ONE_JUNLING_TIME;
}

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
    if (fromLevel == toLevel) return toExp - fromExp;
    // The rest of the first level, every level passed whole, and what the last one holds.
    double gained = kqModelTables::roleExpNeed(fromLevel) - fromExp;
    for (int level = fromLevel + 1; level < toLevel; ++level) gained += kqModelTables::roleExpNeed(level);
    return gained + toExp;
}

kqSelfRole* createSelfRole() {
    auto* self = new kqSelfRole();
    self->init();
    return self;
}
