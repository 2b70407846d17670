/*
 * Shows another player's arena record with name, level, rank, power and hero cards, and leads into
 * the challenge. setPlayerInfo stores the record and redraws; onChallenge later passes that same
 * record to the embattle screen. The window leaves on two paths, by onChallenge or by the arena
 * fight event, and both also hide the arena window if it is showing.
 */
#include "game/gamelogic/arena/kqArenaFightWnd.hpp"

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/arena/kqArenaScreens.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamelogic/widgets/cell/kqArenaHeroItem.hpp"
#include "game/gamelogic/arena/kqArenaWnds.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;
using kqNodeKit::setText;

namespace {
// A whole number of a record as text.
std::string wholeText(const nlohmann::ordered_json& record, const char* key) {
    // Goes through a whole type because std::to_string on a double would print 1234 as
    // "1234.000000".
    return std::to_string(kqUtil::wholeNumber<long long>(kqRecord::number(record, key)));
}
}  // namespace

engine::RefPtr<kqArenaFightWnd> kqArenaFightWnd::create() {
    auto wnd = engine::make<kqArenaFightWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqArenaFightWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    m_panel = root->getChildByTag(kTagPanel);
    if (!m_panel) return false;
    m_frame = child<engine::Sprite>(m_panel, kTagFrame);
    m_head = child<engine::Sprite>(m_panel, kTagHead);
    m_lbName = child<engine::Label>(m_panel, kTagName);
    m_lbLevel = child<engine::Label>(m_panel, kTagLevel);
    m_lbRank = child<engine::Label>(m_panel, kTagRank);
    if (engine::Node* place = m_panel->getChildByTag(kTagPower)) {
        // The glyph strip begins at '+', so '0' is its sixth cell (+ , - . / 0), each 31 by 47.
        // The label takes the place of the layout's node; without that node m_lbPower stays null.
        m_lbPower = engine::LabelAtlas::create("0", "font/rank_num.png", 31, 47, '+');
        if (m_lbPower) {
            m_lbPower->setScale(kPowerScale);
            ui::replaceCtrl(place, m_lbPower.get());
        }
    }
    m_btnClose = child<engine::ControlButton>(m_panel, kTagClose);
    // Card places carry consecutive tags from kTagCardFirst. A place that yields no card is
    // skipped, so m_heroCards may hold fewer than kCards.
    for (int i = 0; i < kCards; ++i)
        if (engine::RefPtr<kqArenaHeroItem> card = kqArenaHeroItem::createInPlace(m_panel->getChildByTag(kTagCardFirst + i), 1))
            m_heroCards.push_back(card);
    for (engine::Label* label : {m_lbName, m_lbLevel, m_lbRank}) ui::setTTFStroke(label);
    onClick(m_btnClose, [this] { hide(); });
    bindTouchTest(child<engine::ControlButton>(root, kTagTouch), m_panel, m_btnClose);
    useBackground(true, true);
    if (g_GameEventMgr)
        g_GameEventMgr->registerEvent(this, [this] { onArenaBattleReadyAck(); }, kqGameEvent::Event_ArenaFight_Ack);
    return true;
}

void kqArenaFightWnd::doDestroy() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_ArenaFight_Ack);
}

// Anything but an object is replaced by an empty one, so the fields of the player shown before do
// not linger in the window.
void kqArenaFightWnd::setPlayerInfo(const Json& record, int type) {
    m_playerInfo = record.is_object() ? record : Json::object();
    refresh(type);
}

void kqArenaFightWnd::refresh(int type) {
    const Json& base = kqRecord::at(m_playerInfo, "ArenaBaseInfo");
    const Json& name = kqRecord::at(base, "RoleName");
    setText(m_lbName, name.is_string() ? name.get<std::string>() : "");
    setText(m_lbLevel, wholeText(base, "Level"));
    setText(m_lbRank, wholeText(base, "Rank"));
    if (m_lbPower) m_lbPower->setString(wholeText(base, "FightValue"));
    kqUIEffect::refreshHeadFrameIcon(kqRecord::intNumber(base, "HeadIconId"), m_frame, m_head);
    kqArenaHeroItem::showBattleHeroes(m_heroCards, kqRecord::at(m_playerInfo, {"FormationHeroInfo", "HeroList"}), 1);
    // Opened from the rank list, the window has no close button and is left by a tap outside the
    // panel.
    setShown(m_btnClose, type != EPlayerInfoType::RankList);
}

// The event can arrive while this window is already hidden, so each window is tested before it is
// hidden.
void kqArenaFightWnd::onArenaBattleReadyAck() {
    engine::RefPtr<kqArenaFightWnd> keep(this);
    if (isShow()) hide();
    if (kqBaseWnd* arena = kqWndStack::runningWnd(kqWnd::Arena); arena && arena->isShow()) arena->hide();
}

void kqArenaFightWnd::onChallenge() {
    // Holds a reference until the method ends, so the window survives even if showing the next
    // screen or hiding this one drops the last other reference.
    engine::RefPtr<kqArenaFightWnd> keep(this);
    // The record is passed on before anything is hidden, while the window still stands.
    kqScreens::show(kqShowEmbattleArena{m_playerInfo});
    hide();
    if (kqBaseWnd* arena = kqWndStack::runningWnd(kqWnd::Arena); arena && arena->isShow()) arena->hide();
}
