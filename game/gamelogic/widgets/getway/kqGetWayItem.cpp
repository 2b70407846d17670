/*
 * Fills one source line from a kqItemWay record and turns a tap on it into a jump to the window
 * behind that source. refresh stores the record, works out whether a campaign level counts as
 * reached and paints the line; onTouch later reads the same record and flag, so a line has to be
 * refreshed before its tap leads anywhere. A tap passes the tutorial check, then the gate that may
 * answer with a bubble, then the switch that picks a hiding or a closing jump. The opening itself
 * goes through one replaceable kqGetWaySources object that the lines share.
 */
#include "game/gamelogic/widgets/getway/kqGetWayItem.hpp"
#include "game/gamecore/data/kqTableRows.hpp"
#include "game/gamecore/campaign/kqCampaignTables.hpp"

#include <functional>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Scale9Sprite.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/data/kqTypedTable.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/campaign/kqFubenHandler.hpp"
#include "game/gamecore/campaign/kqHeroTrialHandler.hpp"
#include "game/gamecore/campaign/kqLevelMode.hpp"
#include "game/gamecore/bag/kqGetWayHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/campaign/kqWarPathHandler.hpp"
#include "game/gamecore/world/kqWorldHandler.hpp"
#include "game/gamecore/world/kqYuanZhengHandler.hpp"
#include "game/gamelogic/wnd/kqShopOpeners.hpp"
#include "game/gamelogic/wnd/kqCampaignOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamelogic/wnd/kqCampaignOpeners.hpp"
#include "game/gamelogic/wnd/kqEquipOpeners.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/wnd/kqTutorial.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamelogic/widgets/getway/kqGetWay_Sub.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqPubOpeners.hpp"
#include "game/gamebase/GlobalVars.hpp"

namespace {

// Tags need to differ only among siblings: the content node and the name label both carry 1
// because they are looked up under different parents.
constexpr int kWayItemContentTag = 1, kWayItemNameTag = 1, kLevelNameTag = 2, kTagTag = 3, kWayItemTouchTag = 4;

// ---- the sources -------------------------------------------------------------------------

std::unique_ptr<kqGetWaySources>& currentSources() {
    // Built on first use and returned as the owning pointer itself, so that setCurrent can swap
    // the object through the same function.
    static std::unique_ptr<kqGetWaySources> sources = std::make_unique<kqGetWaySources>();
    return sources;
}

// Takes a plain function pointer, which suits openers that need nothing but the stack; openers
// with arguments capture them in a lambda of their own.
void openWith(void (*open)(kqWndStack&)) {
    onWndStack([open](kqWndStack& stack) { open(stack); });
}

// ---- names and gates ---------------------------------------------------------------------

std::string forceName(int forceId) {
    // The config is tested first, so no table is looked up before it exists; the name is then
    // empty.
    return g_DataConfig ? kqTableRows::rowName(kqTables::rows<kqForceRows>(), "config.force/force", forceId, kqTables::get<kqTranslationTable>()) : "";
}

std::string levelName(int levelId) {
    return g_DataConfig ? kqTableRows::rowName(kqTables::rows<kqForceLevelDataRows>(), "config.force/force_set", levelId, kqTables::get<kqTranslationTable>()) : "";
}

// Text ids of the fixed titles, which do not follow the order of the cases. A campaign line ends
// in the default because refresh gives it the name of its force instead, and 0 tells the caller
// that there is no title to look up.
int wayTitle(int wayType) {
    using namespace EItemGetWayType;
    switch (wayType) {
    case GetWay_ShopNormal: return 400322;
    case GetWay_ShopArena: return 400323;
    case GetWay_ShopYuanzheng: return 400325;
    case GetWay_ShopShenMi: return 400324;
    case GetWay_Pub: return 400326;
    case GetWay_Yuanzheng: return 400327;
    case GetWay_YuanzhengJiFen: return 400328;
    case GetWay_Trial: return 400329;
    case GetWay_Pata: return 400330;
    case GetWay_PataJiFen: return 400331;
    case GetWay_WorldTask: return 400332;
    case GetWay_VipGift: return 400333;
    case GetWay_WorldNode: return 400334;
    default: return 0;
    }
}

// The shop a shop line opens; 0 for another kind.
int shopOf(int wayType) {
    using namespace EItemGetWayType;
    // Both the level gate and the opening use this mapping, so the shop that is checked is the
    // shop that opens.
    switch (wayType) {
    case GetWay_ShopNormal: return EShopType::EShopType_Normal;
    case GetWay_ShopArena: return EShopType::EShopType_Battle;
    case GetWay_ShopYuanzheng: return EShopType::EShopType_YuanZheng;
    case GetWay_ShopShenMi: return EShopType::EShopType_Mystery;
    default: return 0;
    }
}

// An empty result means the gate is open. With a need of 30, level 29 gets the first text, "30"
// and the second text, while level 30 gets "".
std::string levelGate(int need, int level, int before, int after) {
    if (level >= need) return "";
    return getStringTable(before) + std::to_string(need) + getStringTable(after);
}

// The bubble that refuses the tap, or "" when the player may go.
std::string gateBubble(const kqItemWay& way, bool passed, int level) {
    using namespace EItemGetWayType;
    // Only the campaign case looks at passed; the others compare the player's level. The pub and
    // the VIP gifts have no case here, so they are never refused.
    switch (way.wayType) {
    case GetWay_WarPath: return passed ? "" : getStringTable(500105);
    case GetWay_ShopNormal:
    case GetWay_ShopArena:
    case GetWay_ShopYuanzheng:
    case GetWay_ShopShenMi: {
        const int shop = shopOf(way.wayType);
        // A shop without an opening level counts as needing 0, which no level from 0 up can fail.
        const int need = E_ShopLevelOpen(shop).value_or(0);
        if (level >= need) return "";
        return E_ShopName(shop) + getStringTable(400336) + std::to_string(need) + getStringTable(400337);
    }
    case GetWay_Yuanzheng:
    case GetWay_YuanzhengJiFen: return levelGate(OPEN_BGZ_LEVEL, level, 500106, 500107);
    case GetWay_Trial: return levelGate(OPEN_HEROTRIAL_LEVEL, level, 500106, 500108);
    case GetWay_Pata:
    case GetWay_PataJiFen: return levelGate(OPEN_PATA_LEVEL, level, 500106, 500109);
    case GetWay_WorldTask:
    case GetWay_WorldNode: return levelGate(OPEN_WORLD_LEVEL, level, 400193, 500088);
    default: return "";
    }
}

// Really hides the equip window, where the other windows of a hiding jump are only made invisible.
// The campaign and shop jumps call it just before their source opens.
void hideEquipShow() {
    kqBaseWnd* equipShow = kqWndStack::runningWnd(kqWnd::EquipShow);
    if (equipShow && equipShow->isShow()) equipShow->hide();
}

// Makes the open windows invisible, opens the source, and brings them back when the source
// window closes, or at once when the source did not come on screen (refused or deferred).
void hidingJump(kqWndId sourceField, const std::function<void()>& open) {
    // This has to come before open(): done afterwards, it would also take a freshly opened source
    // off the screen.
    kqWndStack::setWndListVisible(false);
    open();
    kqBaseWnd* source = kqWndStack::runningWnd(sourceField);
    if (!source || !source->isShow()) {
        kqWndStack::setWndListVisible(true);
        return;
    }
    // Once, after the source's own hide callback; the source keeps its callback afterwards.
    engine::RefPtr<kqBaseWnd> hold(source);
    kqBaseWnd::Callback own = source->hideCallback();
    source->setHideCallback([source, own] {
        source->setHideCallback(own);
        if (own) own();
        kqWndStack::setWndListVisible(true);
    });
}

// Installs no hide callback and looks at no source window, so nothing here brings the hidden
// windows back, whether or not the source appears.
void closingJump(const std::function<void()>& open) {
    onWndStack([](kqWndStack& stack) { stack.setWndListHide(); });
    open();
}

}  // namespace

// ---- kqGetWaySources ----------------------------------------------------------------------

void kqGetWaySources::openWarForce(int levelMode, int forceId) {
    onWndStack([&](kqWndStack& stack) { kqWnd::showWarForce(stack, levelMode, forceId, EForceEnterWay::FragWay); });
}
void kqGetWaySources::openShop(int shopType) {
    onWndStack([shopType](kqWndStack& stack) { kqWnd::showShop(stack, shopType); });
}
void kqGetWaySources::openPub() { openWith(kqWnd::showPub); }
// These four go through their handlers, which refuse in closed hours and ask the server again
// for data grown stale before the window shows.
void kqGetWaySources::openYuanzheng() {
    // Without a role or a handler the call does nothing. Unless its window was already on screen,
    // hidingJump then finds no source and makes the other windows visible again.
    if (g_Self && g_Self->kYuanZhengHandler) g_Self->kYuanZhengHandler->openYuanzhengWnd();
}
void kqGetWaySources::openHeroTrial() {
    if (g_Self && g_Self->kHerotrialHandler) g_Self->kHerotrialHandler->openHeroTrial();
}
void kqGetWaySources::openPata() {
    if (g_Self && g_Self->kFubenHandler) g_Self->kFubenHandler->openPata();
}
void kqGetWaySources::openWorld() {
    if (g_Self && g_Self->kWorldHandler) g_Self->kWorldHandler->openWorld();
}
void kqGetWaySources::openVipSpecial() { openWith(kqWnd::showVipSpecial); }

// The reference holds only until the next setCurrent, which destroys the object behind it, so
// fetch it for each use instead of storing it.
kqGetWaySources& kqGetWaySources::current() { return *currentSources(); }

void kqGetWaySources::setCurrent(std::unique_ptr<kqGetWaySources> sources) {
    // Null is replaced by a default object, so the holder is never empty and current() can
    // dereference it without a test.
    currentSources() = sources ? std::move(sources) : std::make_unique<kqGetWaySources>();
}

// ---- kqGetWayItem -------------------------------------------------------------------------

engine::RefPtr<kqGetWayItem> kqGetWayItem::create(engine::Node* layoutNode, kqGetWay_Sub* panel) {
    // Only a missing layout node is fatal. Any label or button that is absent, or of another
    // class, stays null, and the code below tests each one before use.
    if (!layoutNode) return nullptr;
    auto item = engine::make<kqGetWayItem>();
    // A plain pointer: the line does not own its panel or keep it alive.
    item->m_parentWnd = panel;
    item->setContentSize({GetWayItem_Width, GetWayItem_Height});
    item->addChild(layoutNode);
    item->m_layerContent = layoutNode->getChildByTag(kWayItemContentTag);
    if (engine::Node* c = item->m_layerContent) {
        item->m_bmForceName = dynamic_cast<engine::Label*>(c->getChildByTag(kWayItemNameTag));
        item->m_lbLevelName = dynamic_cast<engine::Label*>(c->getChildByTag(kLevelNameTag));
        item->m_lbTagJing = dynamic_cast<engine::Label*>(c->getChildByTag(kTagTag));
        item->m_btnTouch = dynamic_cast<engine::ControlButton*>(c->getChildByTag(kWayItemTouchTag));
    }
    for (engine::Label* label : {item->m_bmForceName, item->m_lbLevelName, item->m_lbTagJing})
        if (label) ui::setTTFStroke(label);
    if (engine::ControlButton* button = item->m_btnTouch) {
        button->setMoveThreshold(static_cast<float>(MOVE_TEST_DELTA));
        // Unswallowed touches can still reach what lies under the button, so a drag that begins on
        // a line is not lost to a list that scrolls.
        button->setSwallowsTouches(false);
        // The button is the item's child, so the item outlives its handler.
        kqGetWayItem* self = item.get();
        // The handler captures a plain pointer on purpose. The item owns the button and the button
        // owns the handler, so a counted reference stored here would form a cycle and the item
        // would never be freed.
        button->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                           [self](engine::Control*, engine::ControlEvent) {
                               // The jump may close the window that holds this line; the local
                               // reference keeps the item alive until onTouch has returned.
                               engine::RefPtr<kqGetWayItem> keep(self);
                               self->onTouch();
                           });
    }
    return item;
}

void kqGetWayItem::refresh(const kqItemWay& w) {
    m_way = w;
    // Cleared on each refresh, because the same item may have shown a reached level before and the
    // branch below returns without setting the flag.
    m_passed = false;
    // A source other than a campaign level is drawn in full colour even when the player's level is
    // too low for it; the refusal comes only with the tap.
    if (m_way.wayType != EItemGetWayType::GetWay_WarPath) {
        if (m_lbTagJing) m_lbTagJing->setVisible(false);
        if (m_lbLevelName) m_lbLevelName->setVisible(false);
        const int title = wayTitle(m_way.wayType);
        if (m_bmForceName) m_bmForceName->setString(title ? getStringTable(title) : "");
        setGrey(false);
        return;
    }

    if (m_bmForceName) m_bmForceName->setString(forceName(m_way.forceId));
    if (g_Self && g_Self->kWarPathHandler) {
        // Both ids must be within the player's progress in this level mode, and the current level
        // itself counts. With force 3 and level 25 current, force 3 level 25 passes, level 26 does
        // not, and force 4 fails whatever its level. Without a role, a handler or a mode the flag
        // stays false, so the line is grey and its tap refused.
        if (const kqLevelMode* mode = g_Self->kWarPathHandler->mode(m_way.levelMode))
            m_passed = m_way.forceId <= mode->curForceId() && m_way.levelId <= mode->curLevelId();
    }
    if (m_lbLevelName) {
        m_lbLevelName->setString(levelName(m_way.levelId));
        // Shown again explicitly, since an earlier refresh with another kind of source may have
        // hidden it.
        m_lbLevelName->setVisible(true);
    }
    // Elite and nightmare have their own text and colour; any other mode falls through to the last
    // text in green.
    if (m_lbTagJing) {
        if (m_way.levelMode == ELevelMode::ELevelMode_Elite) {
            m_lbTagJing->setString(getStringTable(400319));
            m_lbTagJing->setTextColor(FONT_COLOR_PURPLE);
        } else if (m_way.levelMode == ELevelMode::ELevelMode_Nightmare) {
            m_lbTagJing->setString(getStringTable(400320));
            m_lbTagJing->setTextColor(FONT_COLOR_RED);
        } else {
            m_lbTagJing->setString(getStringTable(400321));
            m_lbTagJing->setTextColor(FONT_COLOR_GREEN);
        }
        m_lbTagJing->setVisible(true);
    }
    setGrey(!m_passed);
}

void kqGetWayItem::setGrey(bool on) {
    m_grey = on;
    // Visits the whole tree under the content node, because a sprite may sit at any depth. The
    // walk is also needed with false, to take the grey off a line that is used again. It is a
    // std::function because a lambda cannot call itself by name.
    std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) sprite->setGray(on);
        if (auto* nine = dynamic_cast<engine::Scale9Sprite*>(node)) nine->setGray(on);
        for (const auto& child : node->getChildren()) walk(child.get());
    };
    if (m_layerContent) walk(m_layerContent);
}

void kqGetWayItem::onTouch() {
    // Comes before the gate, so during a guided step a tap gives only this bubble, even for a
    // source the player could open.
    if (kqTutorial::isGuiding()) {
        if (g_Bubble) g_Bubble->bubbleInfo(getStringTable(500104));
        return;
    }
    // Without a role the level counts as 0, so any gate that needs at least level 1 refuses.
    const int level = g_Self ? g_Self->getLevel() : 0;
    const std::string refused = gateBubble(m_way, m_passed, level);
    if (!refused.empty()) {
        if (g_Bubble) g_Bubble->bubbleInfo(refused);
        return;
    }

    using namespace EItemGetWayType;
    kqGetWaySources& sources = kqGetWaySources::current();
    // A copy, because opening or hiding windows may refresh this very line and overwrite m_way
    // while the jump still reads its target.
    const kqItemWay target = m_way;
    // The lambdas below capture locals by reference. That holds because both jump helpers call
    // open() before they return and do not store it.
    switch (target.wayType) {
    case GetWay_WarPath:
        // The level to follow is handed over before the force window opens, so that it is already
        // known when the window comes up.
        hidingJump(kqWnd::WarForce, [&] {
            // The campaign force window marks the level it was entered for.
            if (g_Self && g_Self->kGetWayHandler)
                g_Self->kGetWayHandler->followCampaignLevel({target.levelMode, target.forceId, target.levelId});
            hideEquipShow();
            sources.openWarForce(target.levelMode, target.forceId);
        });
        break;
    case GetWay_ShopNormal:
    case GetWay_ShopArena:
    case GetWay_ShopYuanzheng:
    case GetWay_ShopShenMi:
        hidingJump(kqWnd::Shop, [&] {
            hideEquipShow();
            sources.openShop(shopOf(target.wayType));
        });
        break;
    // The window id must name the window that the opener really brings up, since hidingJump
    // watches that one to decide when the others return.
    case GetWay_Pub: hidingJump(kqWnd::Pub, [&] { sources.openPub(); }); break;
    case GetWay_Yuanzheng:
    case GetWay_YuanzhengJiFen: hidingJump(kqWnd::YuanZheng, [&] { sources.openYuanzheng(); }); break;
    case GetWay_Trial: hidingJump(kqWnd::HeroTrial, [&] { sources.openHeroTrial(); }); break;
    case GetWay_Pata:
    // The tower and the world map use the closing jump, so the player does not come back to this
    // list when they close.
    case GetWay_PataJiFen: closingJump([&] { sources.openPata(); }); break;
    case GetWay_WorldTask:
    case GetWay_WorldNode: closingJump([&] { sources.openWorld(); }); break;
    case GetWay_VipGift: hidingJump(kqWnd::VipRecharge, [&] { sources.openVipSpecial(); }); break;
    // A kind unknown here also passes the gate, so its tap does nothing and shows no bubble.
    default: break;
    }
}
