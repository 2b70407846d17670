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
#include "game/gamelogic/arena/kqArenaHeroItem.hpp"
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
    return std::to_string(static_cast<long long>(kqRecord::number(record, key)));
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
    panel = root->getChildByTag(kTagPanel);
    if (!panel) return false;
    frame = child<engine::Sprite>(panel, kTagFrame);
    head = child<engine::Sprite>(panel, kTagHead);
    lbName = child<engine::Label>(panel, kTagName);
    lbLevel = child<engine::Label>(panel, kTagLevel);
    lbRank = child<engine::Label>(panel, kTagRank);
    if (engine::Node* place = panel->getChildByTag(kTagPower)) {
        lbPower = engine::LabelAtlas::create("0", "font/rank_num.png", 31, 47, '+');
        if (lbPower) {
            lbPower->setScale(kPowerScale);
            ui::replaceCtrl(place, lbPower.get());
        }
    }
    btnClose = child<engine::ControlButton>(panel, kTagClose);
    for (int i = 0; i < kCards; ++i)
        if (engine::RefPtr<kqArenaHeroItem> card = kqArenaHeroItem::createInPlace(panel->getChildByTag(kTagCardFirst + i), 1))
            heroCards.push_back(card);
    for (engine::Label* label : {lbName, lbLevel, lbRank}) ui::setTTFStroke(label);
    onClick(btnClose, [this] { hide(); });
    bindTouchTest(child<engine::ControlButton>(root, kTagTouch), panel, btnClose);
    useBackground(true, true);
    if (g_GameEventMgr)
        g_GameEventMgr->registerEvent(this, [this] { onArenaBattleReadyAck(); }, kqGameEvent::Event_ArenaFight_Ack);
    return true;
}

void kqArenaFightWnd::doDestroy() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_ArenaFight_Ack);
}

void kqArenaFightWnd::setPlayerInfo(const Json& record, int type) {
    playerInfo = record.is_object() ? record : Json::object();
    refresh(type);
}

void kqArenaFightWnd::refresh(int type) {
    const Json& base = kqRecord::at(playerInfo, "ArenaBaseInfo");
    const Json& name = kqRecord::at(base, "RoleName");
    setText(lbName, name.is_string() ? name.get<std::string>() : "");
    setText(lbLevel, wholeText(base, "Level"));
    setText(lbRank, wholeText(base, "Rank"));
    if (lbPower) lbPower->setString(wholeText(base, "FightValue"));
    kqUIEffect::refreshHeadFrameIcon(kqRecord::intNumber(base, "HeadIconId"), frame, head);
    kqArenaHeroItem::showBattleHeroes(heroCards, kqRecord::at(playerInfo, {"FormationHeroInfo", "HeroList"}), 1);
    setShown(btnClose, type != EPlayerInfoType::RankList);
}

void kqArenaFightWnd::onArenaBattleReadyAck() {
    engine::RefPtr<kqArenaFightWnd> keep(this);
    if (isShow()) hide();
    if (kqBaseWnd* arena = kqWndStack::runningWnd(kqWnd::Arena); arena && arena->isShow()) arena->hide();
}

void kqArenaFightWnd::onChallenge() {
    engine::RefPtr<kqArenaFightWnd> keep(this);
    kqScreens::show(kqShowEmbattleArena{playerInfo});
    hide();
    if (kqBaseWnd* arena = kqWndStack::runningWnd(kqWnd::Arena); arena && arena->isShow()) arena->hide();
}
