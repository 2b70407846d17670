/*
 * Draws the rows and podium places of the arena, fight-power and single-hero rankings and opens a
 * player's details on a tap. A refresh call writes the controls and also stores the ranking kind,
 * the player id and whatever else the tap will need. openDetails works from that stored state
 * alone, so a cell has to be filled before a tap can open anything. Arena and hero details come
 * from kqRankCache when it holds them and are requested otherwise, while the fight tips are built
 * from the cell itself. Rows are handed their entry; podium places look theirs up by rank in the
 * player's rank handler.
 */
#include "game/gamelogic/arena/kqRankItems.hpp"

#include <deque>
#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/kqUIAnimation2.hpp"
#include "game/gamecore/social/kqNetMsgRank.hpp"
#include "game/gamelogic/arena/kqArenaWnds.hpp"
#include "game/gamelogic/arena/kqPlayerTipsWnd.hpp"
#include "game/gamelogic/wnd/kqRankOpeners.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/widgets/cell/kqRankDigits.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;
using kqNodeKit::setText;
using Entry = kqRankHandler::Entry;
using List = kqRankHandler::List;

// ---- the caches ------------------------------------------------------------------------------------

namespace kqRankCache {

namespace {

// The oldest answer is at the front and the newest at the back, which is the order rankKeepLast
// relies on.
std::deque<Json>& rankArenaPlayers() {
    static std::deque<Json> rankKept;
    return rankKept;
}

std::deque<kqRankHandler::RankedHero>& rankSingleHeroes() {
    static std::deque<kqRankHandler::RankedHero> rankKept;
    return rankKept;
}

// Keeps at most kKept answers by dropping the oldest before it adds one: with a limit of 3, A B C
// followed by D leaves B C D. Answers are not compared, so one that arrives twice takes two
// places.
template <class T>
void rankKeepLast(std::deque<T>& rankKept, const T& answer) {
    if (rankKept.size() >= kKept) rankKept.pop_front();
    rankKept.push_back(answer);
}

}  // namespace

// The pointer leads into the cache. It ends when that answer is pushed out or the cache is
// cleared, so a caller that goes on to open windows should copy the answer first.
const Json* arenaPlayer(long long playerId) {
    for (const Json& answer : rankArenaPlayers())
        if (kqRecord::id(kqRecord::at(answer, "ArenaBaseInfo"), "PlayerId") == playerId) return &answer;
    return nullptr;
}

const kqRankHandler::RankedHero* singleHero(long long roleId, int templateId) {
    // Both ids have to match, since one player can have several heroes in the rankings. The
    // pointer lives no longer than the one from arenaPlayer.
    for (const auto& answer : rankSingleHeroes())
        if (answer.roleId == roleId && answer.templateId == templateId) return &answer;
    return nullptr;
}

void keepArenaPlayer(const Json& answer) { rankKeepLast(rankArenaPlayers(), answer); }
void keepSingleHero(const kqRankHandler::RankedHero& answer) { rankKeepLast(rankSingleHeroes(), answer); }

void clear() {
    rankArenaPlayers().clear();
    rankSingleHeroes().clear();
}

}  // namespace kqRankCache

namespace {

// 0 means there is no player yet. The tests for an own entry therefore also ask for an id other
// than 0, or an entry with id 0 would pass as the player's own.
long long rankOwnId() { return g_Self ? g_Self->getPlayerId() : 0; }

// Read from the game data, not from a ranking answer; 0 until that data is there.
int rankOwnHeadIconId() {
    return g_GameData ? kqRecord::intNumber(kqRecord::at(*g_GameData, "BaseInfo"), "HeadIconId") : 0;
}

std::string rankLevelText(int level) { return "Lv." + std::to_string(level); }

std::string rankLegionOr(const std::string& name, const std::string& none) { return name.empty() ? none : name; }

// The avatar of a hero template's record, none without the record.
std::optional<int> rankHeroAvatar(int templateId) {
    const kqHeroTable* heroes = kqTables::find<kqHeroTable>();
    const rvHeroRecord* record = heroes ? heroes->getRecord(templateId) : nullptr;
    // A record may lack an avatar, which counts the same as a missing record. Callers then leave
    // the head or figure untouched.
    if (!record || !record->avatarId) return std::nullopt;
    return static_cast<int>(*record->avatarId);
}

void rankBubble(int text) {
    if (g_Bubble) g_Bubble->bubbleInfo(getStringTable(text));
}

}  // namespace

// ---- what rows and places share --------------------------------------------------------------------

void kqRankCell::bindCommon(engine::Node* node, int tagTouch, int tagName, int tagLevel, int tagGroup, int tagPower,
                            int tagLegion) {
    // The node must not be null; both create methods test it before they call this. The tags
    // differ between rows and podium places, so they come in as arguments.
    m_btnTouch = child<engine::ControlButton>(node, tagTouch);
    m_name = child<engine::Label>(node, tagName);
    m_level = child<engine::Label>(node, tagLevel);
    m_legion = child<engine::Label>(node, tagLegion);
    for (engine::Label* label : {m_name, m_level, m_legion})
        if (label) ui::setTTFStroke(label);
    m_powerGroup = node->getChildByTag(tagGroup);
    // The placeholder in the layout gives way to a digit picture at half size. It is looked up
    // inside the power group, so hiding the group hides the number with it.
    m_power = kqRankDigits::replace(m_powerGroup ? m_powerGroup->getChildByTag(tagPower) : nullptr, 0.5f);
    if (m_btnTouch) {
        // The touch goes on to the list, so a drag over a cell scrolls it.
        m_btnTouch->setSwallowsTouches(false);
        m_btnTouch->setMoveThreshold(static_cast<float>(MOVE_TEST_DELTA));
    }
}

// Shows the group as well, because the arena ranking and an empty podium place hide it. The
// fraction is cut off, not rounded: 1234.9 shows as 1234.
void kqRankCell::showPower(double value) {
    setShown(m_powerGroup, true);
    kqRankDigits::show(m_power, static_cast<long long>(value));
}

// Works from what the last refresh stored. For the arena the cache is asked first, so a kept
// answer opens even on an own line without a place; only then does such a line get the bubble, and
// the remaining cells send a request.
void kqRankCell::openDetails(bool ownLineWithoutPlace, engine::Vec2 anchor, bool right) {
    switch (m_rankType) {
        case ERankInfoType::Arena:
            if (const Json* known = kqRankCache::arenaPlayer(m_playerId)) {
                // Copied because the cached answer could be dropped while the window opens. The
                // lambda captures locals by reference, so it relies on onWndStack running it
                // before this method returns.
                const Json answer = *known;
                onWndStack([&](kqWndStack& stack) { kqWnd::showArenaPlayerTips(stack, answer); });
            } else if (ownLineWithoutPlace) {
                rankBubble(kqRankItem::kStrNoPlace);
            } else {
                // Nothing opens on this tap; the details have to come with the server's answer.
                kqNetMsgRank::PlayerArenaInfo_Req(m_playerId);
            }
            break;
        case ERankInfoType::FightValue: {
            const Tip tip = m_tip;
            // Taken before the window opens, together with a copy of the tip, so neither depends
            // on what opening does to the cell.
            const engine::Vec2 touch = m_btnTouch ? m_btnTouch->getTouchLocation() : engine::Vec2{};
            onWndStack([&](kqWndStack& stack) {
                kqWnd::showFightPlayerTips(stack, tip.headIconId, tip.name, tip.level, tip.vip,
                                           static_cast<long long>(tip.power));
                // The opener returns nothing, so the window is fetched by its id. It has to be
                // placed after the opening, and if it did not come up there is nothing to place.
                if (auto* tips = stack.getWnd<kqPlayerFightTipsWnd>(kqWnd::FightPlayerTips)) tips->refreshPos(touch, anchor, right);
            });
            break;
        }
        case ERankInfoType::SingleHero:
            if (const kqRankHandler::RankedHero* known = kqRankCache::singleHero(m_playerId, m_heroTemplateId)) {
                const kqRankHandler::RankedHero answer = *known;
                onWndStack([&](kqWndStack& stack) { kqWnd::showRankSingleHeroTips(stack, answer); });
            } else {
                // Asks with both ids, the same pair the cache is searched by.
                kqNetMsgRank::HeroRankData_Req(m_playerId, m_heroTemplateId);
            }
            break;
        // A podium place without an entry is set to Unknow and ends here, so tapping it does
        // nothing.
        default:
            break;
    }
}

// ---- the row ---------------------------------------------------------------------------------------

engine::RefPtr<kqRankItem> kqRankItem::create(engine::Node* node, engine::Vec2 listPoint) {
    if (!node) return nullptr;
    auto item = engine::make<kqRankItem>();
    // The row's anchor for the tips is a point given by the list, not its own position, which
    // moves with scrolling.
    item->m_listPoint = listPoint;
    item->setContentSize(node->getContentSize());
    item->addChild(node);
    item->bindCommon(node, kTagTouch, kTagName, kTagLevel, kTagPowerGroup, kTagPower, kTagLegion);
    item->m_bgOther = node->getChildByTag(kTagBgOther);
    item->m_bgSelf = node->getChildByTag(kTagBgSelf);
    item->m_frame = child<engine::Sprite>(node, kTagFrame);
    item->m_head = child<engine::Sprite>(node, kTagHead);
    item->m_notRanked = node->getChildByTag(kTagNotRanked);
    item->m_place = kqRankDigits::replace(node->getChildByTag(kTagPlace), kPlaceScale);
    item->m_change = child<engine::Label>(node, kTagChange);
    // A plain pointer on purpose: the button sits inside the item, so a counted reference in its
    // callback would form a cycle and keep the item alive for good.
    kqRankItem* self = item.get();
    onClick(item->m_btnTouch, [self] { self->onTouch(); });
    return item;
}

// Rank 1 is the best, so a larger number is a fall. From 5 to 8 the difference is 3 and the text
// says down 3; from 6 to 2 it is -4 and the text says up 4. An unchanged rank gives an empty text.
std::string kqRankItem::changeText(int rank, int oldRank) {
    const int d = rank - oldRank;
    if (d == 0) return "";
    return getStringTable(d > 0 ? kStrDown : kStrUp) + std::to_string(d > 0 ? d : -d) + getStringTable(kStrPlaces);
}

// The two backgrounds exclude each other, so both are set on each call.
void kqRankItem::showOwnBackground(bool own) {
    setShown(m_bgSelf, own);
    setShown(m_bgOther, !own);
}

void kqRankItem::refreshOwnHead() { kqUIEffect::refreshHeadFrameIcon(rankOwnHeadIconId(), m_frame, m_head); }

// Writes what the own line shares between rankings. Name and level come from g_Self, not from the
// answer. It touches neither the head nor the power, so callers set those themselves.
void kqRankItem::refreshSelfInfo(int rank, int oldRank) {
    setText(m_name, g_Self ? g_Self->name() : std::string());
    setText(m_level, rankLevelText(g_Self ? g_Self->getLevel() : 0));
    setShown(m_legion, false);
    showOwnBackground(true);
    // Rank 0 stands for no place: the sign for it takes the position of the digits.
    setShown(m_place, rank != 0);
    setShown(m_notRanked, rank == 0);
    if (rank != 0) kqRankDigits::show(m_place, rank);
    // Kept for onTouch, which combines it with m_ownLine to recognise an own line without a place.
    m_rank = rank;
    setText(m_change, changeText(rank, oldRank));
    // An old rank of 0 gives nothing to compare with. For rank 7 and old rank 0 the text above
    // would speak of 7 places, so the label is hidden.
    setShown(m_change, oldRank > 0);
}

// The own line apart from the list entries. m_ownLine is what lets a tap on it end in the no-place
// bubble when the rank is 0.
void kqRankItem::refreshSelfArenaInfo(const List& answer) {
    m_ownLine = true;
    refreshSelfInfo(answer.selfRank, answer.selfOldRank);
    setShown(m_powerGroup, false);
    refreshOwnHead();
    m_rankType = ERankInfoType::Arena;
    m_playerId = rankOwnId();
}

void kqRankItem::refreshSelfCombatPowerInfo(const List& answer) {
    m_ownLine = true;
    refreshSelfInfo(answer.selfRank, answer.selfOldRank);
    double power = g_Self ? g_Self->getFightValue() : 0;
    // If the answer lists the player, that entry's figure wins over the current one, so the own
    // line and the player's row in the list show the same power.
    for (const Entry& e : answer.entries)
        if (e.player.playerId == rankOwnId()) {
            power = e.fightValue;
            break;
        }
    showPower(power);
    refreshOwnHead();
    m_rankType = ERankInfoType::FightValue;
    m_playerId = rankOwnId();
    // The tip repeats the power just shown, while the other figures are the player's current ones.
    m_tip = {rankOwnHeadIconId(), g_Self ? g_Self->name() : std::string(), g_Self ? g_Self->getLevel() : 0,
             g_Self ? g_Self->getVipLevel() : 0, power};
}

void kqRankItem::refreshArenaPlayerInfo(const Entry& entry, const List& answer) {
    // A list entry has a place by definition, so it does not count as the own line even when it is
    // the player's. What other rankings show on a row is hidden next, which lets the same row be
    // filled again with another kind.
    m_ownLine = false;
    setShown(m_powerGroup, false);
    setShown(m_change, false);
    setShown(m_legion, false);
    setShown(m_notRanked, false);
    setShown(m_place, true);
    setText(m_name, entry.player.roleName);
    setText(m_level, rankLevelText(entry.player.level));
    kqRankDigits::show(m_place, entry.rank);
    kqUIEffect::refreshHeadFrameIcon(entry.player.headIconId, m_frame, m_head);
    const bool own = entry.player.playerId == rankOwnId() && rankOwnId() != 0;
    showOwnBackground(own);
    // Overwrites name, level and place with the player's own values and may bring the change label
    // back. The head stays the one from the entry.
    if (own) refreshSelfInfo(answer.selfRank, answer.selfOldRank);
    // Repeated because refreshSelfInfo shows the sign when the answer's own rank is 0, and a row
    // of the list should not carry it.
    setShown(m_notRanked, false);
    m_rankType = ERankInfoType::Arena;
    m_playerId = entry.player.playerId;
}

void kqRankItem::refreshFightValueRankInfo(const Entry& entry, const List& answer) {
    m_ownLine = false;
    showPower(entry.fightValue);
    setShown(m_change, false);
    setShown(m_notRanked, false);
    setShown(m_place, true);
    setShown(m_legion, true);
    setText(m_name, entry.player.roleName);
    setText(m_level, rankLevelText(entry.player.level));
    kqRankDigits::show(m_place, entry.rank);
    // An empty legion name is replaced by the table's text for no legion; the single-hero row
    // shows the name as it comes.
    setText(m_legion, rankLegionOr(entry.player.legionName, getStringTable(kStrNoLegion)));
    kqUIEffect::refreshHeadFrameIcon(entry.player.headIconId, m_frame, m_head);
    const bool own = entry.player.playerId == rankOwnId() && rankOwnId() != 0;
    showOwnBackground(own);
    // For the player's own row this also hides the legion label set above. Power and head are not
    // touched and stay the entry's.
    if (own) refreshSelfInfo(answer.selfRank, answer.selfOldRank);
    setShown(m_notRanked, false);
    m_rankType = ERankInfoType::FightValue;
    m_playerId = entry.player.playerId;
    // Stored from the entry, so the tips show the figures of the ranking answer even for the
    // player's own row.
    m_tip = {entry.player.headIconId, entry.player.roleName, entry.player.level, entry.player.vipLevel, entry.fightValue};
}

void kqRankItem::refreshSingleHeroInfo(const Entry& entry) {
    m_ownLine = false;
    showPower(entry.fightValue);
    setText(m_name, entry.player.roleName);
    setShown(m_legion, true);
    setText(m_legion, entry.player.legionName);
    // The level is the hero's, not the player's, and the head below is the hero's avatar.
    setText(m_level, rankLevelText(entry.heroLevel));
    setShown(m_place, true);
    kqRankDigits::show(m_place, entry.rank);
    if (const std::optional<int> avatar = rankHeroAvatar(entry.heroTemplateId))
        kqUIEffect::refreshHeadFrameIcon(*avatar, m_frame, m_head);
    // The player's own entry is not marked in this ranking.
    showOwnBackground(false);
    setShown(m_change, false);
    setShown(m_notRanked, false);
    m_rankType = ERankInfoType::SingleHero;
    m_playerId = entry.player.playerId;
    // Needed with the player id to find or request the hero's details on a tap.
    m_heroTemplateId = entry.heroTemplateId;
}

// The tips go to the left of the list's point, whereas a podium place puts them to its right.
void kqRankItem::onTouch() { openDetails(m_ownLine && m_rank == 0, m_listPoint, false); }

// ---- the podium place ------------------------------------------------------------------------------

engine::RefPtr<kqRankTopItem> kqRankTopItem::create(engine::Node* node) {
    if (!node) return nullptr;
    auto item = engine::make<kqRankTopItem>();
    item->setContentSize(node->getContentSize());
    item->addChild(node);
    item->bindCommon(node, kTagTouch, kTagName, kTagLevel, kTagPowerGroup, kTagPower, kTagLegion);
    item->m_pedestalNode = node->getChildByTag(kTagPedestal);
    item->m_figureNode = node->getChildByTag(kTagFigure);
    item->m_badge = child<engine::Sprite>(node, kTagBadge);
    kqRankTopItem* self = item.get();
    onClick(item->m_btnTouch, [self] { self->onTouch(); });
    // Comes after the nodes are bound, since the animations are hung on the pedestal and figure
    // nodes.
    item->doCreate();
    return item;
}

void kqRankTopItem::doCreate() {
    // May run any number of times: what exists is kept. The refresh methods for the top places
    // call it first, so animations dropped by free come back with the next fill.
    if (m_pedestalNode && !m_pedestal) {
        m_pedestal = createUIAnimation2();
        m_pedestal->refresh(kPedestalSkeleton, kPedestalAtlas);
        m_pedestal->setAnimation("animation", true);
        // Centred at the foot of its node: a node 200 wide gives x 100 and y 0.
        m_pedestal->setPosition({m_pedestalNode->getContentSize().width / 2, 0});
        m_pedestalNode->addChild(m_pedestal.get());
    }
    if (m_figureNode && !m_figure) {
        // The figure starts without a skeleton; refreshAvatar loads one once the entry is known.
        m_figure = createUIAnimation2();
        m_figure->setScale(kFigureScale);
        m_figure->setPosition({m_figureNode->getContentSize().width / 2, 0});
        m_figureNode->addChild(m_figure.get());
    }
}

void kqRankTopItem::free() {
    // Walks over pointers to the members, not copies, so that the reset below empties the members
    // themselves and doCreate can build them again.
    for (engine::RefPtr<kqUIAnimation2>* anim : {&m_pedestal, &m_figure}) {
        if (!*anim) continue;
        (*anim)->free();
        (*anim)->removeFromParentAndCleanup(true);
        *anim = nullptr;
    }
}

void kqRankTopItem::setElementVis(bool shown) {
    // The casts give the list a single element type. The pedestal is left out, so it still stands
    // under an empty place. Power and legion are handled by beginFill.
    for (engine::Node* n : {static_cast<engine::Node*>(m_figureNode), static_cast<engine::Node*>(m_name),
                            static_cast<engine::Node*>(m_level), static_cast<engine::Node*>(m_badge)})
        setShown(n, shown);
}

void kqRankTopItem::refreshRankSprite(int place) {
    // Places 1 to 3 map to indices 0 to 2. The check keeps any other rank from reading past the
    // array and leaves the badge as it was.
    if (m_badge && place >= 1 && place <= 3) m_badge->setTexture(kBadges[place - 1]);
}

void kqRankTopItem::refreshAvatar(int avatarId) {
    const kqAvatarTable* avatars = kqTables::find<kqAvatarTable>();
    // An unknown avatar is logged and the figure keeps its present look.
    if (!avatars || !avatars->isValidAvatar(avatarId)) {
        echo("warning: hero avatar not exist: " + std::to_string(avatarId));
        return;
    }
    const kqAvatarRecord* record = avatars->getRecord(avatarId);
    if (!record || !m_figure) return;
    // The skeleton has to be loaded before its idle sequence can be started, so the animation is
    // set again after each change.
    m_figure->refresh(record->skeleton, record->texture);
    m_figure->setAnimation(ANIMATION_SEQUENCE_IDLE, true);
}

namespace {

const Entry* rankPlaceOf(const List& answer, int place) {
    // Searches by rank instead of by index, so neither the order of the entries nor a gap matters.
    // A place nobody holds gives null, which the fill methods treat as empty.
    for (const Entry& e : answer.entries)
        if (e.rank == place) return &e;
    return nullptr;
}

// The list is chosen by a member function pointer, for example &kqRankHandler::arenaList. The
// empty list is static so that the returned reference stays valid when there is no player or
// handler.
const List& rankKept(const List& (kqRankHandler::*list)() const) {
    static const List none;
    return g_Self && g_Self->kRankHandler ? (g_Self->kRankHandler.get()->*list)() : none;
}

}  // namespace

void kqRankTopItem::refreshArenaTop(int place) {
    doCreate();
    refreshArenaPlayerInfo(rankPlaceOf(rankKept(&kqRankHandler::arenaList), place));
}

void kqRankTopItem::refreshCombatPowerTop(int place) {
    doCreate();
    refreshFightValueRankInfo(rankPlaceOf(rankKept(&kqRankHandler::fightValueList), place));
}

void kqRankTopItem::refreshSingleHeroTop(int place) {
    doCreate();
    refreshSingleHeroInfo(rankPlaceOf(rankKept(&kqRankHandler::heroList), place));
}

// Common start of the three fill methods. On false the entry is null and the caller has to stop at
// once.
bool kqRankTopItem::beginFill(const Entry* entry) {
    // What only some rankings show goes first, so a place left empty keeps nothing of before.
    setShown(m_powerGroup, false);
    setShown(m_legion, false);
    setElementVis(entry != nullptr);
    if (!entry) {
        // Cancels the kind of the former entry, which stops openDetails from using the player id
        // still stored.
        m_rankType = ERankTopInfoType::Unknow;
        return false;
    }
    refreshRankSprite(entry->rank);
    return true;
}

void kqRankTopItem::refreshArenaPlayerInfo(const Entry* entry) {
    if (!beginFill(entry)) return;
    setText(m_name, entry->player.roleName);
    setText(m_level, rankLevelText(entry->player.level));
    setShown(m_legion, false);
    const bool own = entry->player.playerId == rankOwnId() && rankOwnId() != 0;
    // For the player's own place the figure follows the head set in the game data, which may
    // differ from the one in the ranking answer.
    refreshAvatar(own ? rankOwnHeadIconId() : entry->player.headIconId);
    m_rankType = ERankTopInfoType::Arena;
    m_playerId = entry->player.playerId;
}

void kqRankTopItem::refreshFightValueRankInfo(const Entry* entry) {
    if (!beginFill(entry)) return;
    setText(m_name, entry->player.roleName);
    setText(m_level, rankLevelText(entry->player.level));
    setShown(m_legion, true);
    setText(m_legion, rankLegionOr(entry->player.legionName, getStringTable(kqRankItem::kStrNoLegion)));
    const bool own = entry->player.playerId == rankOwnId() && rankOwnId() != 0;
    // Worked out once, so the figure and the head in the tips are the same.
    const int head = own ? rankOwnHeadIconId() : entry->player.headIconId;
    refreshAvatar(head);
    showPower(entry->fightValue);
    m_rankType = ERankTopInfoType::FightValue;
    m_playerId = entry->player.playerId;
    m_tip = {head, entry->player.roleName, entry->player.level, entry->player.vipLevel, entry->fightValue};
}

void kqRankTopItem::refreshSingleHeroInfo(const Entry* entry) {
    if (!beginFill(entry)) return;
    setText(m_name, entry->player.roleName);
    setText(m_level, rankLevelText(entry->heroLevel));
    setShown(m_legion, true);
    setText(m_legion, entry->player.legionName);
    if (const std::optional<int> avatar = rankHeroAvatar(entry->heroTemplateId)) {
        refreshAvatar(*avatar);
        m_tip.headIconId = *avatar;
    }
    showPower(entry->fightValue);
    m_rankType = ERankTopInfoType::SingleHero;
    m_playerId = entry->player.playerId;
    m_heroTemplateId = entry->heroTemplateId;
}

// A podium place always has a place, so the arena kind always asks or opens; its fight tips go
// to its right.
void kqRankTopItem::onTouch() { openDetails(false, getPosition(), true); }
