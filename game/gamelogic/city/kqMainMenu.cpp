/*
 * Builds the city's folding menu, keeps its buttons and red dots up to date, and turns presses
 * into opened features. init makes the buttons, hands them to the base menu, hangs a dot on each
 * feature button and copies the legion limits; setDummy then supplies the anchor and backgrounds
 * and unfolds the menu. After that onFrameUpdate drives what changes with time: the double-drop
 * look, the dots and the campaign button's shake. The dots are worked out afresh from the player's
 * handlers and the notice flags at each update.
 */
#include "game/gamelogic/city/kqMainMenu.hpp"
#include "game/gamecore/legion/kqLegionTables.hpp"

#include <nlohmann/json.hpp>

#include "engine/Action.hpp"
#include "engine/Director.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqLayout.hpp"
#include "game/gamebase/net/ENoticeEvent.hpp"
#include "game/gamecore/EBuildingType.hpp"
#include "game/gamecore/campaign/kqHeroTrialHandler.hpp"
#include "game/gamecore/city/kqBuildingHandler.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/legion/kqLegionHandler.hpp"
#include "game/gamecore/world/kqWorldHandler.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqNotifyHandler.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/social/kqMailHandler.hpp"
#include "game/gamecore/social/kqFriendHandler.hpp"
#include "game/gamecore/activity/kqTaskHandler.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/city/kqCityGates.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/campaign/kqWarPathWnd.hpp"
#include "game/gamelogic/hero/kqHeroWnds.hpp"
#include "game/gamelogic/wnd/kqCampaignOpeners.hpp"
#include "game/gamelogic/wnd/kqEquipOpeners.hpp"
#include "game/gamelogic/wnd/kqLegionOpeners.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamecore/bag/kqBagScreens.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"

namespace {

// The features named by the opening bubbles.
constexpr int kStrFriend = 500010, kStrMenuWorld = 500088, kStrMenuLegion = 500208, kStrTask = 500211,
              kStrTrial = 600189;
// Play modes of the double-drop offers: the tower's is not the nightmare campaign's.
constexpr int kFubenNormal = EFuBenType::EForceNormal, kFubenElite = EFuBenType::EForceElite,
              kMenuFubenPata = EFuBenType::EPata, kMenuFubenHeroTrial = EFuBenType::EHeroTrial,
              kMenuFubenBgz = EFuBenType::EBgz;
constexpr engine::Vec2 kMenuNotifyPos{90, 70};
// The campaign button takes touches this far above its picture: the lesson that leads to the
// campaign puts its fingertip near the top of the button, where a tap must still reach it.
constexpr float kWarpathReachAbove = 15;

using kqCityGates::noticeFlag;
using kqCityGates::opensAt;
using kqCityGates::playerLevel;

// True as soon as one of the modes has a drop activity. Without a player or a season handler it is
// false, so the buttons take their plain form.
bool doubleDrop(std::initializer_list<int> modes) {
    const kqSeasonHandler* season = g_Self ? g_Self->kSeasonHandler.get() : nullptr;
    if (!season) return false;
    for (int m : modes)
        if (season->doActivityDrop(m)) return true;
    return false;
}

using kqNodeKit::setShown;

}  // namespace

engine::RefPtr<kqMainMenu> kqMainMenu::create() {
    auto menu = engine::make<kqMainMenu>();
    menu->init();
    return menu;
}

// The press handler keeps a plain this and the method pointer, not a reference to the menu, so the
// menu must outlive any press on the button.
engine::RefPtr<engine::ControlButton> kqMainMenu::item(const std::string& sequence, void (kqMainMenu::*action)()) {
    return createSpineMenuItem(sequence, [this, action] { (this->*action)(); });
}

engine::RefPtr<engine::Sprite> kqMainMenu::notifyOn(engine::ControlButton* button) {
    return kqCityGates::addNotifyDot(button, kMenuNotifyPos);
}

void kqMainMenu::init() {
    createMenu();
    m_menuSize = kMenuSize;
    m_lastShakeTime = 0;
    m_warpathSequence = doubleDrop({kFubenNormal, kFubenElite}) ? "mm_fuben_double" : "mm_fuben";
    m_trialSequence = doubleDrop({kMenuFubenPata, kMenuFubenHeroTrial, kMenuFubenBgz}) ? "mm_trial_double" : "mm_trial";
    m_menuWarpath = item(m_warpathSequence, &kqMainMenu::onWarPath);
    if (m_menuWarpath) {
        // Grown at the top only and still turned and zoomed about its picture's middle, so it
        // looks as the others do.
        const engine::Size size = m_menuWarpath->getContentSize();
        m_menuWarpath->setPreferredSize({size.width, size.height + kWarpathReachAbove});
        // For a picture 105 high the button becomes 120 high. The anchor is a fraction of the new
        // height, 52.5 / 120 = 0.4375, which is again 52.5 above the bottom: the middle of the
        // picture and not of the taller button.
        m_menuWarpath->setAnchorPoint({0.5f, size.height / 2 / (size.height + kWarpathReachAbove)});
    }
    m_menuTrial = item(m_trialSequence, &kqMainMenu::onTrial);
    m_menuWorld = item("mm_world", &kqMainMenu::onWorld);
    m_menuPop = item("externbg", &kqMainMenu::onPopupMenu);
    m_menuHero = item("mm_hero", &kqMainMenu::onHero);
    m_menuBag = item("mm_bag", &kqMainMenu::onBag);
    m_menuEquip = item("mm_equip", &kqMainMenu::onEquip);
    m_menuFriend = item("mm_friend", &kqMainMenu::onFriend);
    m_menuLegion = item("mm_legion", &kqMainMenu::onLegion);
    m_menuMail = item("mm_mail", &kqMainMenu::onMail);
    m_menuTask = item("mm_task", &kqMainMenu::onTask);

    setMenuExtern(m_menuPop.get());
    for (engine::ControlButton* row : {m_menuTask.get(), m_menuMail.get(), m_menuLegion.get(), m_menuFriend.get(),
                                       m_menuEquip.get(), m_menuBag.get(), m_menuHero.get()})
        addMenuItem(row);
    for (engine::ControlButton* column : {m_menuWorld.get(), m_menuTrial.get(), m_menuWarpath.get()})
        addMenuItem(column, std::nullopt, true);
    if (m_menuPop) m_menuPop->setLocalZOrder(ZORDER_TOP);

    m_notifyWarpath = notifyOn(m_menuWarpath.get());
    m_notifyHero = notifyOn(m_menuHero.get());
    m_notifyBag = notifyOn(m_menuBag.get());
    m_notifyEquip = notifyOn(m_menuEquip.get());
    m_notifyMail = notifyOn(m_menuMail.get());
    m_notifyTask = notifyOn(m_menuTask.get());
    m_notifyFriend = notifyOn(m_menuFriend.get());
    m_notifyTrial = notifyOn(m_menuTrial.get());
    m_notifyWorld = notifyOn(m_menuWorld.get());
    m_notifyLegion = notifyOn(m_menuLegion.get());
    if (m_menuPop) {
        m_addTag = engine::Sprite::create(kAddTag);
        if (m_addTag) {
            const engine::Size size = m_menuPop->getContentSize();
            m_addTag->setPosition({size.width / 2, size.height / 2});
            m_menuPop->addChild(m_addTag.get(), 1);
        }
    }
    // A limit whose table is absent stays at 0. A count of 0 is not below 0, so
    // legionHasSomethingToDo then finds no donation or opening left and the dot does not light for
    // them.
    if (g_DataConfig) {
        if (const auto& cfg = kqTables::json<kqLegionContributionCfg>())
            m_maxLegionConCount = kqRecord::number(*cfg, "dayCount");
        if (const auto& cfg = kqTables::json<kqLegionGameCfg>()) {
            m_maxTreasureOpenTimes = kqRecord::number(*cfg, "treasureOpenTimes");
            m_maxTreasureMinLevel = kqRecord::number(*cfg, "treasureMinLevel");
        }
    }
    m_lastDoubleRefreshAccumTime = 0;
    refreshDoubleTitle();
}

// The backgrounds are looked up before the menu unfolds, because beginShrink and endExtern reach
// them through these pointers. They are plain pointers, so the nodes must live as long as the menu
// uses them. An unfolded menu is left alone, since shrinkAndextern is a toggle and would fold it.
void kqMainMenu::setDummy(engine::Node* layer, engine::Node* anchor) {
    m_uiLayer = layer;
    m_parent = anchor;
    if (anchor) {
        m_menuBg1 = anchor->getChildByName("mainMenyBg_1");
        m_menuBg2 = anchor->getChildByName("mainMenyBg_2");
    }
    if (!m_menuPopuped) shrinkAndextern();
}

// The backgrounds go at the start of folding and come back in endExtern. Either is null when
// setDummy found no such child.
void kqMainMenu::beginShrink() {
    if (m_menuBg1) m_menuBg1->setVisible(false);
    if (m_menuBg2) m_menuBg2->setVisible(false);
}

void kqMainMenu::endExtern() {
    if (m_menuBg1) m_menuBg1->setVisible(true);
    if (m_menuBg2) m_menuBg2->setVisible(true);
}

// Uses the same mode lists as init, so the two must be changed together. Both animations start
// again even when the sequence stays the same, each for one unlooped run, and the stored names are
// then brought into line with them.
void kqMainMenu::refreshDoubleTitle() {
    const std::string warpath = doubleDrop({kFubenNormal, kFubenElite}) ? "mm_fuben_double" : "mm_fuben";
    const std::string trial =
        doubleDrop({kMenuFubenPata, kMenuFubenHeroTrial, kMenuFubenBgz}) ? "mm_trial_double" : "mm_trial";
    if (engine::SkeletonAnimation* a = anim(m_menuWarpath.get())) a->setAnimation(0, warpath, false);
    if (engine::SkeletonAnimation* a = anim(m_menuTrial.get())) a->setAnimation(0, trial, false);
    m_warpathSequence = warpath;
    m_trialSequence = trial;
}

// Takes seconds. The timers must pass their limits, not just reach them, and start again from 0:
// with frames of 0.5 s the 3.5 s shake comes on the eighth frame, at 4.0 s.
void kqMainMenu::onFrameUpdate(double dt) {
    m_lastDoubleRefreshAccumTime += dt;
    if (m_lastDoubleRefreshAccumTime > kDoubleRefreshSeconds) {
        m_lastDoubleRefreshAccumTime = 0;
        refreshDoubleTitle();
    }
    onUpdateNotify();
    m_lastShakeTime += dt;
    // A shake waits until the button has no action running. The timer goes on counting meanwhile,
    // so an overdue shake starts on the first free frame.
    if (m_lastShakeTime > kShakeEverySeconds && m_menuWarpath && m_menuWarpath->getNumberOfRunningActions() == 0) {
        m_lastShakeTime = 0;
        m_menuWarpath->stopAllActions();
        engine::RefPtr<engine::ControlButton> button = m_menuWarpath;
        // The turns add up to 10 - 19 + 17 - 13 + 10 = 5 degrees, so the last call is needed to
        // set the button straight; without it each shake would leave it 5 degrees further round.
        // The captured reference keeps the button alive until that call.
        m_menuWarpath->runAction(engine::Sequence::create({
            engine::DelayTime::create(0.1f),
            engine::RotateBy::create(0.1f, 10),
            engine::RotateBy::create(0.1f, -19),
            engine::RotateBy::create(0.1f, 17),
            engine::RotateBy::create(0.1f, -13),
            engine::RotateBy::create(0.1f, 10),
            engine::CallFunc::create([button] { button->setRotation(0); }),
        }).get());
    }
}

// The first test that holds decides. With 3 donations a day, DonationTimes 2 gives true at once,
// while 3 goes on to the treasure.
bool kqMainMenu::legionHasSomethingToDo() const {
    const kqLegionHandler* legion = g_Self ? g_Self->kLegionHandler.get() : nullptr;
    if (!legion || !legion->legionData().is_object()) return false;
    if (legion->hasHeroTrainState()) return true;
    if (kqRecord::number(kqRecord::at(legion->legionData(), "MyMemberInfo"), "DonationTimes") < m_maxLegionConCount)
        return true;
    const auto& treasure = legion->legionJumpTreasureState();
    if (!treasure.is_object()) return false;
    const double legionLevel = kqRecord::number(kqRecord::at(legion->legionData(), "LegionInfo"), "LegionLvl");
    // With a least level of 5 and 2 openings a day, a level 5 legion with 1 opening used gives
    // true; with 2 used, or at level 4, it gives false.
    return m_maxTreasureMinLevel <= legionLevel && kqRecord::number(treasure, "OpenCount") < m_maxTreasureOpenTimes;
}

// Sets each dot both ways on every call, so a dot goes out by itself once its reason is gone. A
// dot's level need not be its button's: the trial button is checked against OPEN_PATA_LEVEL but
// its dot against OPEN_HEROTRIAL_LEVEL, and the mail dot waits for OPEN_MAINTASK_LEVEL though the
// mailbox opens at any level.
void kqMainMenu::onUpdateNotify() {
    const int level = playerLevel();
    using namespace ENoticeEvent;
    setShown(m_notifyWarpath.get(), noticeFlag(ForceAward));
    const kqHeroTrialHandler* trial = g_Self ? g_Self->kHerotrialHandler.get() : nullptr;
    setShown(m_notifyTrial.get(), level >= OPEN_HEROTRIAL_LEVEL && trial && trial->hasHeroTrialRedNotify());
    const kqWorldHandler* world = g_Self ? g_Self->kWorldHandler.get() : nullptr;
    setShown(m_notifyWorld.get(), level >= OPEN_WORLD_LEVEL && world && world->needShowRedNotify());
    setShown(m_notifyHero.get(), noticeFlag(HeroFragCompose));
    setShown(m_notifyBag.get(), noticeFlag(BagData) || noticeFlag(GodEquipFragData));
    setShown(m_notifyEquip.get(), noticeFlag(ItemFragCompose));
    setShown(m_notifyFriend.get(), level >= OPEN_FRIENDS_LEVEL && (noticeFlag(FriendsApply) ||
                                                                 noticeFlag(FriendsAction) || noticeFlag(FriendsData)));
    setShown(m_notifyLegion.get(), level >= OPEN_LEGION_LEVEL && (legionHasSomethingToDo() || noticeFlag(LegionJoin) ||
                                                                 noticeFlag(LegionBaseinfo)));
    setShown(m_notifyMail.get(), level >= OPEN_MAINTASK_LEVEL && noticeFlag(MailNew));
    setShown(m_notifyTask.get(), level >= OPEN_MAINTASK_LEVEL && noticeFlag(TaskHasAward));
}

// ---- The buttons -----------------------------------------------------------------------------

void kqMainMenu::onWarPath() {
    onWndStack([](kqWndStack& s) { kqWnd::showWarPath(s); });
}

void kqMainMenu::onTrial() {
    if (!opensAt(OPEN_PATA_LEVEL, kStrTrial)) return;
    // The city turns to the building before the window opens; without a building handler only the
    // turn is skipped.
    if (g_Self && g_Self->kBuildingHandler) g_Self->kBuildingHandler->rotateToBuilding(EBuildingType_BattleDrill, true);
    onWndStack([](kqWndStack& s) { kqWnd::showYanwuchang(s); });
}

void kqMainMenu::onWorld() {
    if (!opensAt(OPEN_WORLD_LEVEL, kStrMenuWorld)) return;
    if (g_Self && g_Self->kWorldHandler) g_Self->kWorldHandler->openWorld();
}

void kqMainMenu::onPopupMenu() {
    shrinkAndextern();
    if (!m_addTag) return;
    // A press during a turn stops it before its closing call, so the next turn starts from where
    // the sign stood: halfway through, it goes from 90 to 270 degrees. The reset to 0 keeps such
    // remainders from adding up, and a plus sign looks the same after a half turn, so the jump is
    // not seen.
    m_addTag->stopAllActions();
    engine::RefPtr<engine::Sprite> tag = m_addTag;
    m_addTag->runAction(engine::Sequence::create(
        {engine::RotateBy::create(0.3f, 180), engine::CallFunc::create([tag] { tag->setRotation(0); })}).get());
}

void kqMainMenu::onHero() {
    onWndStack([](kqWndStack& s) { kqWnd::showHero(s); });
}

void kqMainMenu::onBag() {
    kqScreens::show(kqShowBag{});
}

void kqMainMenu::onEquip() {
    onWndStack([](kqWndStack& s) { kqWnd::showEquipForgeBag(s); });
}

void kqMainMenu::onFriend() {
    if (!opensAt(OPEN_FRIENDS_LEVEL, kStrFriend)) return;
    if (g_Self && g_Self->kFriendHandler) g_Self->kFriendHandler->openFriend();
}

void kqMainMenu::onLegion() {
    if (!opensAt(OPEN_LEGION_LEVEL, kStrMenuLegion)) return;
    // A member's press opens no window here but only asks for the legion's information; a player
    // outside a legion gets a window at once.
    if (kqLegionHandler::inLegion())
        kqLegionHandler::requestLegionInfo();
    else
        onWndStack([](kqWndStack& s) { kqWnd::showLegionNoJoinWnd(s); });
}

void kqMainMenu::onMail() {
    // At any level; the handler asks for the mails on the first opening and after a notice.
    if (g_Self && g_Self->kMailHandler) g_Self->kMailHandler->openMailBox();
}

void kqMainMenu::onTask() {
    if (!opensAt(OPEN_MAINTASK_LEVEL, kStrTask)) return;
    // The handler asks for the tasks when the server said they changed.
    if (g_Self && g_Self->kTaskHandler) g_Self->kTaskHandler->openTaskWnd();
}

// ---- Places for the tutorial -----------------------------------------------------------------

engine::Vec2 kqMainMenu::getMainMenuPos(int index) const {
    engine::Node* target = nullptr;
    // Up to 6 are row items, of which only x is used, since a height common to the row replaces
    // their y below. All indexes from 7 up mean the campaign button, which keeps its own y plus an
    // offset.
    if (index <= 6) {
        if (index == 1) target = m_menuTask.get();
        if (index == 2) target = m_menuMail.get();
        if (index == 5) target = m_menuBag.get();
        if (index == 6) target = m_menuHero.get();
    } else {
        target = m_menuWarpath.get();
    }
    const engine::Vec2 p = target ? target->getPosition() : engine::Vec2{0, 0};
    const engine::Size frame = engine::Director::getInstance()->getWinSize();
    const double w = frame.width, h = frame.height;
    if (g_Layout && g_Layout->isWHRatio4_3()) {
        const double offset = g_Layout->fullScreenWndOffsetY();
        return {p.x, static_cast<float>(index <= 6 ? offset : p.y + offset)};
    }
    // Scales x by the width relative to 1136 over the height relative to 640, then shifts it by
    // how far the window's shape is from 1.777. In a 1280 by 640 window an x of 100 becomes 100 *
    // 1.127 + 240 * 0.223, about 166; at 1136 by 640 it moves by less than half a unit.
    const double x = p.x * (w / 1136) / (h / 640) - 240 * (1.777 - w / h);
    return {static_cast<float>(x), index <= 6 ? 110.f : p.y + 110.f};
}
