/*
 * Draws the windows of held resources and turns their buttons into requests or into the lineup
 * screen. The two holder windows share one base that finds the layout's parts and fills in player,
 * loot and team; each then binds its own two action buttons and adds its own fields. Their refresh
 * keeps a copy of the answer, and the buttons later build the fight or the request from that copy,
 * so a window acts on what it last drew. Elapsed times come from one helper that compares server
 * stamps with the server clock, and the hour's wait after a change of holder is counted down
 * locally between refreshes.
 */
#include "game/gamelogic/world/kqWorldResWnds.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqTimeUtil.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/data/kqWorldTables.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameText.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/world/kqWorldHandler.hpp"
#include "game/gamecore/world/kqWorldScreens.hpp"
#include "game/gamelogic/widgets/cell/kqArenaHeroItem.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/world/kqNetMsgWorld.hpp"
#include "game/gamelogic/world/kqWorldWnds.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqMessageBox.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;
using kqNodeKit::setText;

namespace {
// The layouts of this file all keep their content under this one tag.
constexpr int kResPanel = 1;
// The own resource window.
constexpr int kResTitle = 1, kResDesc = 2, kResHeldFor = 3, kResStoredIcon = 4, kResStored = 5, kResHourlyIcon = 6,
              kResHourly = 7, kResClose = 8;
// The leftover pop-up: places 1 to 3 (icon 1, count 2), the title and the collect button.
constexpr int kPopTitle = 4, kPopGain = 5;
// The holder windows.
constexpr int kHolderTitle = 1, kHolderDesc = 2, kHolderFrame = 3, kHolderHead = 4, kHolderName = 5, kHolderLevel = 6,
              kHolderFight = 7, kHolderLoot = 8, kHolderTeam = 10, kHolderCost = 11, kHolderOccupy = 12,
              kHolderSecond = 13, kHolderClose = 14, kHolderCooldown = 15, kHolderHeldFor = 16;
constexpr int kResPlaceIcon = 1, kResPlaceCount = 2;
constexpr int kResStrHourly = 600200, kResStrTenThousand = 600506, kResStrCooldown = 400710, kResStrHeldFor = 400714;
constexpr int kResStrFoodShort = 400715, kResStrGiveUpText = 400716, kResStrGiveUpTitle = 400717, kResStrChangeWait = 500249;
// A rob fight uses this fixed scene, while a fight for a node takes the scene from the node's
// record.
constexpr int kRobSceneId = 14;

kqWorldHandler* resWndWorld() { return g_Self ? g_Self->kWorldHandler.get() : nullptr; }

// Reads 0 while the role or its season handler is missing. The spans computed from it can then be
// negative, which is why they are clamped before they are shown.
double resWndServerTime() { return g_Self && g_Self->kSeasonHandler ? g_Self->kSeasonHandler->getServerTime() : 0; }

double resPassedSince(double stamp) { return kqWorldPassedSince(stamp); }

std::string resWhole(double v) { return std::to_string(static_cast<long long>(v)); }

// Without game data the food reads 0, so any node that costs food is then refused as too dear.
double resPlayerFood() {
    return g_GameData ? kqRecord::number(kqRecord::at(kqRecord::at(*g_GameData, "BaseInfo"), "Wealth"), "Food") : 0;
}
}  // namespace

// The stamps are whole seconds: the clock is read in whole seconds too, else the part of a
// second it is into would count as a second gone (an hour's wait starting at 59:59).
double kqWorldPassedSince(double stamp) { return std::floor(resWndServerTime()) - stamp - TIME_DELT; }

void kqWorldHolderCooldown::setLabel(engine::Label* label) {
    m_label = label;
    // Starts the local clock at the moment of binding. Without it the first tick would measure
    // from whatever m_lastTick held before and could use up the whole wait at once.
    m_lastTick = os_timenow();
}

void kqWorldHolderCooldown::restart(double lastChangeTm) {
    // What is left of the hour: a change 600 seconds ago leaves kHour less 600, and one longer ago
    // than kHour leaves 0 through the lower clamp.
    m_seconds = std::floor(std::max(kHour - kqWorldPassedSince(lastChangeTm), 0.0));
    // More than kHour can only come from a stamp that lies ahead of the server clock; such a value
    // shows no countdown, and neither does a rest of one second or less.
    const bool show = m_seconds <= kHour && m_seconds > 1;
    // The visibility set here is more than looks: shown() reads it back, and the button for
    // another holder is refused while it is on.
    setShown(m_label, show);
    if (show) setText(m_label, getStringTable(kResStrCooldown) + kqUtil::SprintfMMSSHave60(std::max(m_seconds, 0.0)));
}

void kqWorldHolderCooldown::tick() {
    const double now = os_timenow();
    const double passed = now - m_lastTick;
    // Called on each frame, but does its work at most about once a second. Returning before
    // m_lastTick is moved lets the short frame times add up until a full second has passed.
    if (passed < 1) return;
    m_lastTick = now;
    // Tested before the subtraction, so a countdown that has run out is hidden one tick later.
    // From 2.5 with ticks of one second it shows 1.5, then 0.5, and disappears on the third tick.
    if (m_seconds > kHour || m_seconds <= 1) {
        setShown(m_label, false);
        return;
    }
    // The whole measured time is taken off, not a fixed second, so a stall of 5.4 seconds shortens
    // the wait by 5.4.
    m_seconds -= passed;
    setShown(m_label, true);
    setText(m_label, getStringTable(kResStrCooldown) + kqUtil::SprintfMMSSHave60(std::max(m_seconds, 0.0)));
}

// The label is the only record of whether a wait is on. Without a label this is false and a change
// of holder is not held back.
bool kqWorldHolderCooldown::shown() const { return m_label && m_label->isVisible(); }

// Everything that is neither diamond nor gold gets the food picture, including the kind 0 used for
// an empty item list.
const char* kqWorldYieldIcon(int awardType) {
    if (awardType == EAwardType_Diamond) return "image/common/diamond.png";
    if (awardType == EAwardType_Gold) return "image/common/money_gold.png";
    return "image/common/money_food.png";
}

// --- the own resource ------------------------------------------------------------------------------

engine::RefPtr<kqWorldResNodeInfoWnd> kqWorldResNodeInfoWnd::create() {
    auto wnd = engine::make<kqWorldResNodeInfoWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqWorldResNodeInfoWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayoutName, m_reader);
    engine::Node* panel = root ? root->getChildByTag(kResPanel) : nullptr;
    if (!panel) return false;
    m_title = child<engine::Label>(panel, kResTitle);
    if (m_title) ui::setTTFStroke(m_title);
    m_desc = child<engine::Label>(panel, kResDesc);
    m_heldFor = child<engine::Label>(panel, kResHeldFor);
    m_storedIcon = child<engine::Sprite>(panel, kResStoredIcon);
    m_stored = child<engine::Label>(panel, kResStored);
    m_hourlyIcon = child<engine::Sprite>(panel, kResHourlyIcon);
    m_hourly = child<engine::Label>(panel, kResHourly);
    onClick(child<engine::ControlButton>(panel, kResClose), [this] { hide(); });
    useBackground(false, false);
    return true;
}

// resOut and growth are both amounts an hour, seconds is the time since the last harvest. With
// 100, a growth of 20 and 1000 seconds, 27.78 and 5.56 make 33.33, rounded up to 34. The limit is
// applied after the rounding, so a maxOut of 30 gives exactly 30.
double kqWorldResNodeInfoWnd::storedOutput(double resOut, double maxOut, double growth, double seconds) {
    return std::min(std::ceil(resOut / 3600 * seconds + seconds / 3600 * growth), maxOut);
}

void kqWorldResNodeInfoWnd::refresh(const rvWorldNodeRecord& record, const Json& entry) {
    // An entry that is no object leaves the window, and the node its harvest request names, as
    // they were.
    if (!entry.is_object()) return;
    m_record = &record;
    m_entry = entry;
    setText(m_title, record.name);
    setText(m_desc, record.description);
    // The clamp keeps a stamp slightly ahead of the server clock from showing a negative time.
    setText(m_heldFor, kqUtil::getPassTime2(std::max(resPassedSince(kqRecord::number(entry, "OccupyTm")), 0.0)));
    // Counts from the last harvest, not from the occupation, since a harvest starts the store
    // anew.
    const double g = std::max(resPassedSince(kqRecord::number(entry, "LastGainTm")), 0.0);
    const kqWorldHandler* w = resWndWorld();
    const Json* data = w ? w->getWorldData() : nullptr;
    // Without world data the level is 0, and the table is asked for that row like for any other.
    const int level = data ? kqUtil::wholeNumber<int>(kqRecord::number(kqRecord::at(*data, "WorldBaseInfo"), "Level")) : 0;
    const kqWorldUpgradeTable* levels = kqTables::find<kqWorldUpgradeTable>();
    const rvWorldUpgradeRecord* row = levels ? levels->getRecord(level) : nullptr;
    const Json& items = kqRecord::at(entry, "GainItemList");
    // The first item alone decides the icons and which growth column is used; without items the
    // kind is 0.
    const int kind = items.is_array() && !items.empty() ? kqUtil::wholeNumber<int>(kqRecord::number(items[0], "AwardType")) : 0;
    // A world level without a row adds no growth.
    const double growth = !row ? 0 : kind == EAwardType_Diamond ? row->diamondGrowth : kind == EAwardType_Gold ? row->goldGrowth : row->foodGrowth;
    for (engine::Sprite* icon : {m_storedIcon, m_hourlyIcon})
        if (icon) icon->setTexture(kqWorldYieldIcon(kind));
    setText(m_hourly, resWhole(record.resOut) + getStringTable(kResStrHourly));
    setText(m_stored, resWhole(storedOutput(record.resOut, record.maxOut, growth, g)) + "/" + resWhole(record.maxOut));
}

void kqWorldResNodeInfoWnd::onGainResource() {
    // Sends the request and nothing more: the stored amount on show changes only with the next
    // refresh. Before a first refresh there is no record and nothing is sent.
    if (m_record) kqNetMsgWorld::GainResource_Req(m_record->templateId);
}

// --- the leftovers -----------------------------------------------------------------------------------

engine::RefPtr<kqWorldResPopWnd> kqWorldResPopWnd::create() {
    auto wnd = engine::make<kqWorldResPopWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqWorldResPopWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayoutName, m_reader);
    engine::Node* panel = root ? root->getChildByTag(kResPanel) : nullptr;
    if (!panel) return false;
    // Place i lies under tag i + 1. The title follows at tag 4, so a fourth place would run into
    // it.
    for (int i = 0; i < kPlaces; ++i) {
        engine::Node* n = panel->getChildByTag(i + 1);
        m_places[i] = {n, child<engine::Sprite>(n, kResPlaceIcon), child<engine::Label>(n, kResPlaceCount)};
    }
    if (auto* title = child<engine::Label>(panel, kPopTitle)) ui::setTTFStroke(title);
    m_btnGain = child<engine::ControlButton>(panel, kPopGain);
    ui::setButtonStroke(m_btnGain);
    onClick(m_btnGain, [this] { onGainRes(); });
    return true;
}

std::string kqWorldResPopWnd::countText(double count) {
    // From 10000 on the count is given in units of ten thousand, rounded up: 25000 becomes 3 with
    // the unit's text after it, while 9999 is still written out.
    if (count >= 10000) return resWhole(std::ceil(count / 10000)) + getStringTable(kResStrTenThousand);
    return resWhole(count);
}

void kqWorldResPopWnd::refresh(const Json& list) {
    // All places are hidden first, so a list shorter than the last one leaves no old item on show,
    // and a value that is no list shows none at all.
    for (Place& p : m_places) setShown(p.node, false);
    if (!list.is_array()) return;
    // Items beyond the number of places are not drawn.
    for (size_t i = 0; i < list.size() && i < m_places.size(); ++i) {
        Place& p = m_places[i];
        setShown(p.node, true);
        if (p.icon) p.icon->setTexture(kqWorldYieldIcon(kqUtil::wholeNumber<int>(kqRecord::number(list[i], "AwardType"))));
        setText(p.count, countText(kqRecord::number(list[i], "AwardCount")));
    }
}

// The request carries no arguments, and the window neither closes nor changes here.
void kqWorldResPopWnd::onGainRes() { kqNetMsgWorld::GainRobLeftResource_Req(); }

// --- the holder windows -------------------------------------------------------------------------------

bool kqWorldHolderInfoWnd::initHolder(const char* layout) {
    // The common set-up of both holder windows. It binds the close button only; the occupy button
    // and the second one mean different things in the two windows, so their create functions bind
    // them after this has succeeded.
    engine::Node* root = LoadWndLayout(*this, layout, m_reader);
    engine::Node* panel = root ? root->getChildByTag(kResPanel) : nullptr;
    if (!panel) return false;
    m_title = child<engine::Label>(panel, kHolderTitle);
    if (m_title) ui::setTTFStroke(m_title);
    m_desc = child<engine::Label>(panel, kHolderDesc);
    m_headFrame = child<engine::Sprite>(panel, kHolderFrame);
    m_headIcon = child<engine::Sprite>(panel, kHolderHead);
    m_name = child<engine::Label>(panel, kHolderName);
    m_level = child<engine::Label>(panel, kHolderLevel);
    // The fight value is swapped for rank digits when the layout has its label. If the atlas
    // cannot be made, the label stays and m_fightValue is null, so later writes are guarded.
    if (engine::Label* old = child<engine::Label>(panel, kHolderFight)) {
        m_fightValue = engine::LabelAtlas::create("", "font/rank_num.png", 31, 47, '+');
        if (m_fightValue) {
            m_fightValue->setScale(0.5f);
            m_fightValue->setAnchorPoint(old->getAnchorPoint());
            ui::replaceCtrl(old, m_fightValue.get());
        }
    }
    // Loot places take consecutive tags from 8 on, and the team node has tag 10, so only two fit
    // between them.
    for (int i = 0; i < kLoot; ++i) {
        engine::Node* n = panel->getChildByTag(kHolderLoot + i);
        m_loot[i] = {n, child<engine::Sprite>(n, kResPlaceIcon), child<engine::Label>(n, kResPlaceCount)};
    }
    // A card is put in the place of each placeholder found. Where the team node or a placeholder
    // is missing the pointer stays null, so each use of m_cards tests it.
    if (engine::Node* team = panel->getChildByTag(kHolderTeam))
        for (int i = 0; i < kCards; ++i)
            if (engine::Node* placeholder = team->getChildByTag(i + 1)) m_cards[i] = kqArenaHeroItem::createInPlace(placeholder, 0.7f);
    m_cost = child<engine::Label>(panel, kHolderCost);
    m_cooldownLabel = child<engine::Label>(panel, kHolderCooldown);
    m_heldFor = child<engine::Label>(panel, kHolderHeldFor);
    m_btnOccupy = child<engine::ControlButton>(panel, kHolderOccupy);
    m_btnSecond = child<engine::ControlButton>(panel, kHolderSecond);
    for (engine::ControlButton* b : {m_btnOccupy, m_btnSecond}) ui::setButtonStroke(b);
    onClick(child<engine::ControlButton>(panel, kHolderClose), [this] { hide(); });
    useBackground(false, false);
    return true;
}

void kqWorldHolderInfoWnd::fillHolder(const Json& player, const Json& loot, const Json* team) {
    setText(m_level, resWhole(kqRecord::number(player, "Level")));
    const Json& name = kqRecord::at(player, "RoleName");
    setText(m_name, name.is_string() ? name.get<std::string>() : std::string());
    // A first value taken from the player's entry. It stays only when no team came with the
    // answer; otherwise the sum over the team replaces it at the end.
    if (m_fightValue) m_fightValue->setString(resWhole(kqRecord::number(player, "FightValue")));
    // Hidden first, so that loot of the holder shown before does not remain when the new list is
    // shorter.
    for (Loot& l : m_loot) setShown(l.node, false);
    if (loot.is_array())
        for (size_t i = 0; i < loot.size() && i < m_loot.size(); ++i) {
            Loot& l = m_loot[i];
            setShown(l.node, true);
            if (l.icon) l.icon->setTexture(kqWorldYieldIcon(kqUtil::wholeNumber<int>(kqRecord::number(loot[i], "AwardType"))));
            setText(l.count, resWhole(kqRecord::number(loot[i], "AwardCount")));
        }
    kqUIEffect::refreshHeadFrameIcon(kqUtil::wholeNumber<int>(kqRecord::number(player, "HeadIconId")), m_headFrame, m_headIcon);
    // Has to stay behind the fight value written above, because it overwrites that figure with the
    // team's sum.
    refreshPlayerFormation(team);
}

void kqWorldHolderInfoWnd::refreshPlayerFormation(const Json* teamInfo) {
    // Without a team the fight value already on show is kept, and onNoTeam decides about the
    // cards; the rob window hides them there.
    if (!teamInfo || !teamInfo->is_object()) {
        onNoTeam();
        return;
    }
    m_formationInfo = *teamInfo;
    // Taken from the member copy, not from the argument, so the heroes handed to the cards belong
    // to data this window owns.
    const Json& heroes = kqRecord::at(m_formationInfo, "HeroList");
    double sum = 0;
    for (int i = 0; i < kCards; ++i) {
        // Card i goes with entry i of the list, not with the hero's cell. Places past the end of
        // the list give null and hide their card.
        const Json* hero = heroes.is_array() && i < static_cast<int>(heroes.size()) ? &heroes[i] : nullptr;
        // Only the battle cells fight: a support hero shows no card and adds nothing.
        if (hero && kqRecord::number(*hero, "FormationIndex") <= kqArenaHeroItem::kLastBattleCell) {
            // Added even if the card itself is missing, so the sum does not depend on the layout.
            // Battle heroes of 500 and 300 with a support hero of 200 make 800.
            sum += kqRecord::number(*hero, "FightValue");
            if (m_cards[i]) {
                m_cards[i]->refresh(hero);
                m_cards[i]->setVisible(true);
            }
        } else if (m_cards[i]) {
            m_cards[i]->setVisible(false);
        }
    }
    if (m_fightValue) m_fightValue->setString(resWhole(sum));
}

// --- another player's resource -------------------------------------------------------------------------

engine::RefPtr<kqWorldPlayerNodeInfoWnd> kqWorldPlayerNodeInfoWnd::create() {
    auto wnd = engine::make<kqWorldPlayerNodeInfoWnd>();
    wnd->initBase();
    if (!wnd->initHolder(kLayoutName)) return nullptr;
    // The handlers capture a plain pointer: a counted reference stored in the window's own button
    // would keep the window alive forever.
    onClick(wnd->m_btnOccupy, [w = wnd.get()] { w->btnOccupy(); });
    onClick(wnd->m_btnSecond, [w = wnd.get()] { w->btnRefresh(); });
    // The label exists only after initHolder has read the layout, so the countdown is bound last.
    wnd->m_cooldown.setLabel(wnd->m_cooldownLabel);
    return wnd;
}

void kqWorldPlayerNodeInfoWnd::refresh(const Json& data) {
    if (!data.is_object()) return;
    m_data = data;
    const Json& res = kqRecord::at(data, "PlayerRes");
    // Restarted from the server's stamp on each refresh, which also corrects what the local
    // countdown has drifted by.
    m_cooldown.restart(kqRecord::number(res, "LastChangeTm"));
    // A node without a row in the table leaves title, cost and description as they were, and the
    // null record makes the occupy button do nothing.
    m_record = kqWnd::worldNodeTable().getRecord(static_cast<int>(kqRecord::id(res, "NodeId")));
    if (m_record) {
        setText(m_title, m_record->name);
        setText(m_cost, resWhole(m_record->needFood) + ")");
        setText(m_desc, m_record->description);
    }
    setText(m_heldFor, getStringTable(kResStrHeldFor) + kqUtil::getPassTime2(std::max(resPassedSince(kqRecord::number(res, "OccupyTm")), 0.0)) + ")");
    // The team is passed as null unless it is an object, which leads to the branch for a holder
    // without a team.
    const Json& team = kqRecord::at(data, "FormationHeroInfo");
    fillHolder(kqRecord::at(res, "PlayerInfo"), kqRecord::at(res, "RobItemList"), team.is_object() ? &team : nullptr);
}

// The countdown moves only through this call; restart alone would draw its first value and leave
// it standing.
void kqWorldPlayerNodeInfoWnd::onFrameUpdate(double) { m_cooldown.tick(); }

void kqWorldPlayerNodeInfoWnd::btnOccupy() {
    engine::RefPtr<kqWorldPlayerNodeInfoWnd> hold(this);
    if (!m_record) return;
    // Having exactly the cost is enough. When food is short the window stays open under the toast;
    // nothing is deducted here in either case.
    if (resPlayerFood() < m_record->needFood) {
        showToast(kResStrFoodShort);
        return;
    }
    if (kqWorldHandler* w = resWndWorld()) {
        // Both must be set before the lineup screen opens: an old result would otherwise pass for
        // this fight's, and the scene would be that of the last node.
        w->clearAnswer(kqWorldHandler::Answer::PlayerResourceFightResult);
        w->setWorldResSceneId(m_record->sceneId);
    }
    Json target = Json::object();
    // The node comes from the table record and the opposing team from the kept answer, so both
    // match what the player sees.
    target["nodeId"] = m_record->templateId;
    target["FormationHeroInfo"] = kqRecord::at(m_data, "FormationHeroInfo");
    kqScreens::show(kqShowEmbattleWorld{EMBATTLE_TYPE_OCCUPY_PLAYER, std::move(target)});
    hide();
}

void kqWorldPlayerNodeInfoWnd::btnRefresh() {
    if (!m_data.is_object()) return;
    // The wait is judged by the visible countdown, so the refusal and the time on the screen
    // agree.
    if (m_cooldown.shown()) {
        showToast(kResStrChangeWait);
        return;
    }
    // Only asks for another holder; the window keeps showing the present one until refresh gets
    // new data.
    kqNetMsgWorld::ChangeResPlayer_Req(static_cast<int>(kqRecord::id(kqRecord::at(m_data, "PlayerRes"), "NodeId")));
}

// --- a rob point ---------------------------------------------------------------------------------------

engine::RefPtr<kqWorldRobNodeInfoWnd> kqWorldRobNodeInfoWnd::create() {
    auto wnd = engine::make<kqWorldRobNodeInfoWnd>();
    wnd->initBase();
    if (!wnd->initHolder(kLayoutName)) return nullptr;
    onClick(wnd->m_btnOccupy, [w = wnd.get()] { w->btnOccupy(); });
    onClick(wnd->m_btnSecond, [w = wnd.get()] { w->onLetgo(); });
    return wnd;
}

// Without this the cards of the point shown before would stay under the new holder's name.
void kqWorldRobNodeInfoWnd::onNoTeam() {
    for (auto& c : m_cards)
        if (c) c->setVisible(false);
}

void kqWorldRobNodeInfoWnd::refresh(const Json& data) {
    if (!data.is_object()) return;
    m_data = data;
    const Json& point = kqRecord::at(data, "AreaRandRes");
    const Json& team = kqRecord::at(data, "FormationHeroInfo");
    // A rob point lists its loot under ItemList, where a node's holder has it under RobItemList;
    // the shared fill takes either.
    fillHolder(kqRecord::at(point, "PlayerInfo"), kqRecord::at(point, "ItemList"), team.is_object() ? &team : nullptr);
}

void kqWorldRobNodeInfoWnd::btnOccupy() {
    engine::RefPtr<kqWorldRobNodeInfoWnd> hold(this);
    if (!m_data.is_object()) return;
    // Unlike the fight for a node there is no food check here. The old result is cleared and the
    // scene set before the lineup screen opens.
    if (kqWorldHandler* w = resWndWorld()) {
        w->clearAnswer(kqWorldHandler::Answer::RandResourceFightResult);
        w->setWorldResSceneId(kRobSceneId);
    }
    Json target = Json::object();
    // A rob point is named by its area, not by a node id, and the value is passed on as the answer
    // gave it.
    target["AreaId"] = kqRecord::at(kqRecord::at(m_data, "AreaRandRes"), "AreaId");
    target["FormationHeroInfo"] = kqRecord::at(m_data, "FormationHeroInfo");
    kqScreens::show(kqShowEmbattleWorld{EMBATTLE_TYPE_RAND_ROB, std::move(target)});
    hide();
}

void kqWorldRobNodeInfoWnd::onLetgo() {
    if (!m_data.is_object() || !g_MessageBox) return;
    // Read before the question is put, so a yes gives up the point that was asked about even if
    // the window has been refreshed with another one since.
    const int area = static_cast<int>(kqRecord::id(kqRecord::at(m_data, "AreaRandRes"), "AreaId"));
    // The reference in the callback keeps the window alive while the question is open, so hiding
    // it on a yes stays valid. Only the one callback is handed over here, and the request is sent
    // nowhere else in this method.
    engine::RefPtr<kqWorldRobNodeInfoWnd> self(this);
    g_MessageBox->showYesNo(getStringTable(kResStrGiveUpTitle), getStringTable(kResStrGiveUpText), [self, area] {
        self->hide();
        kqNetMsgWorld::GiveupRandResource_Req(area);
    });
}
