/*
 * Runs the window in which the palace or the farm is upgraded, hurried along with diamonds or
 * levied. It is built once from its layout, then refresh(type) picks the building and fills in the
 * texts, pictures and price, while the frame step keeps the count-down and the buttons in line
 * with the time left. The buttons only send requests; the figures change when one of the
 * registered events comes in and refresh runs again for the building last picked. The chosen type
 * therefore has to be set by refresh before the buttons or the events have a building to work on.
 */
#include "game/gamelogic/city/kqBuildingWnd.hpp"
#include "game/gamecore/city/kqCityTables.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqPalette.hpp"
#include "game/gamebase/kqTimeUtil.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/EBuildingType.hpp"
#include "game/gamecore/data/kqBuildingTables.hpp"
#include "game/gamecore/data/kqTechTables.hpp"
#include "game/gamecore/city/kqBuildingHandler.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/city/kqNetMsgBuilding.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/city/kqTechHandler.hpp"
#include "game/gamelogic/shop/kqShopWnds.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqMessageBox.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "native/kqGameCore.hpp"

using kqNodeKit::child;
using kqNodeKit::onClick;
using Json = nlohmann::ordered_json;

namespace {

constexpr int kStrFinishText = 400236, kStrFinishTextEnd = 400603, kStrFinishTitle = 400604;
constexpr int kStrOutput = 400598, kStrPerHour = 400599, kStrNextLevel = 400600, kStrStore = 400601,
              kStrCountDown = 400602, kStrLevyName = 999999, kStrNothingToLevy = 500203;
// Techs whose attribute is shown as the extra hourly output, the first for the palace and the
// second for the farm.
constexpr int kScienceGold = 3003, kScienceFood = 3002;
constexpr const char* kBuildingEvents[] = {kqGameEvent::Event_UpgradeBuildingAck, kqGameEvent::Event_BuildingLevelUp,
                                           kqGameEvent::Event_BuildingUpdate, kqGameEvent::Event_Update_Wealth,
                                           kqGameEvent::Event_WealthIncome_Ack};
constexpr const char* kDiamondIcon = "image/common/diamond.png";
constexpr const char* kGoldIcon = "image/common/money_gold.png";

// The gate for the building types this window handles; refresh, the frame step and the levy code
// all turn other types away through it.
bool levels(int type) { return type == EBuildingType_MainCity || type == EBuildingType_Farm; }

using kqNodeKit::setText;

// Rounds to the nearest whole number, halves away from zero: 12.5 becomes 13.
std::string roundedGrouped(double value) {
    return kqGameCore::formatNumber(static_cast<long long>(std::llround(value)));
}

const Json& wealth() {
    // Gives the returned reference something to bind to while no game data is loaded.
    static const Json none;
    return g_GameData ? kqRecord::at(*g_GameData, {"BaseInfo", "Wealth"}) : none;
}

// The first value is the yield per hour, the second the size of the store. Without the income
// table the pair is 0 and 1.
std::pair<double, double> income(int type, int level) {
    if (!kqTables::find<kqBuildingIncomeTable>()) return {0, 1};
    return kqTables::get<kqBuildingIncomeTable>().getIncome(type, level);
}

// Gives 0 when the table, the entry for this level or the cost in it is missing.
double upgradeCost(int type, int level) {
    if (!kqTables::find<kqBuildingUpgradeTable>()) return 0;
    const std::optional<kqLevelUpInfo> info = kqTables::get<kqBuildingUpgradeTable>().getLevelUpInfo(type, level);
    return info && info->cost ? *info->cost : 0;
}

void setImage(engine::Sprite* sprite, const char* path) {
    if (sprite) sprite->setTexture(path);
}

}  // namespace

engine::RefPtr<kqBuildingWnd> kqBuildingWnd::create() {
    auto wnd = engine::make<kqBuildingWnd>();
    // The base has to be set up before init, which adds children to the window. A layout that
    // fails to load makes the result null.
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

// The event callbacks hold a plain `this`, so none may stay registered once the window is gone,
// even if doDestroy was not run.
kqBuildingWnd::~kqBuildingWnd() { kqGameEventMgr::unregisterAllEvents(this); }

bool kqBuildingWnd::init() {
    // No building is chosen until refresh is given one.
    m_buildingType = -1;
    LayoutLoadResult loaded = LayoutLoader(kLayout, engine::LayoutReader::create().get(), false, "");
    // Leaves before any event is registered, so a failed window has no callbacks to take back.
    if (!loaded) return false;
    m_reader = loaded.reader;
    m_root = loaded.root;
    addChild(m_root.get());
    engine::Node* panel = m_root->getChildByTag(kTagPanel);
    m_btnClose = child<engine::ControlButton>(panel, kTagClose);
    m_spriteTitleName = child<engine::Sprite>(panel, kTagTitle);
    m_spriteDesc = child<engine::Node>(panel, kTagDesc);
    m_lbDesc1 = child<engine::Label>(m_spriteDesc, kTagDesc1);
    m_lbDesc2 = child<engine::Label>(m_spriteDesc, kTagDesc2);
    m_spriteCutDown = child<engine::Node>(panel, kTagCutDown);
    m_nn_lbCountdown = child<engine::Label>(m_spriteCutDown, kTagLine);
    setText(child<engine::Label>(m_spriteCutDown, kTagCutDownTitle), getStringTable(kStrCountDown));
    m_spriteOutputIcon = child<engine::Sprite>(panel, kTagOutput);
    m_nl_lbOutputPerHour = child<engine::Label>(m_spriteOutputIcon, kTagLine);
    m_nl_lbOutputAdd = child<engine::Label>(m_spriteOutputIcon, kTagAdd);
    m_spriteCapacityIcon = child<engine::Sprite>(panel, kTagCapacity);
    m_nn_lbCapacity = child<engine::Label>(m_spriteCapacityIcon, kTagLine);
    m_nl_lbCapacityAdd = child<engine::Label>(m_spriteCapacityIcon, kTagAdd);
    m_miLevelUp = child<engine::ControlButton>(panel, kTagLevelUp);
    m_miSpeed = child<engine::ControlButton>(panel, kTagSpeed);
    m_miLevySilver = child<engine::ControlButton>(panel, kTagLevy);
    m_spriteMoney = child<engine::Sprite>(panel, kTagMoneyIcon);
    m_lbMoney = child<engine::Label>(panel, kTagMoney);

    // The bitmap level takes the place of the layout's level text.
    if (auto* levelText = child<engine::Label>(m_spriteDesc, kTagLine)) {
        // Cells of 31 by 47 that start at '+'; in character order '0' lies five cells further on.
        // At half scale a digit is 15.5 by 23.5.
        m_lbLevel = engine::LabelAtlas::create("0", "font/rank_num.png", 31, 47, '+');
        if (m_lbLevel) {
            m_lbLevel->setScale(0.5);
            // Anchored at its left edge, so a level with more digits grows to the right and its
            // start stays put.
            m_lbLevel->setAnchorPoint({0, 0.5});
            m_lbLevel->setPosition(levelText->getPosition());
            m_spriteDesc->addChild(m_lbLevel.get());
        }
        // Removed last, because its position is read just above.
        levelText->removeFromParent();
    }

    if (m_miLevelUp) ui::setButtonStroke(m_miLevelUp, engine::Color3B::white(), std::nullopt, BTN_YELLOW_STOKE_COLOR);
    if (m_miSpeed) ui::setButtonStroke(m_miSpeed, engine::Color3B::white(), std::nullopt, BTN_YELLOW_STOKE_COLOR);
    if (m_miLevySilver) ui::setButtonStroke(m_miLevySilver, engine::Color3B::white(), std::nullopt, BTN_GREEN_STOKE_COLOR);
    onClick(m_miLevelUp, [this] { onLevelUp(); });
    onClick(m_miSpeed, [this] { onMenuSpeed(); });
    onClick(m_miLevySilver, [this] { onMenuLevySilver(); });
    onClick(m_btnClose, [this] {
        // Keeps the window alive to the end of the handler, even if hide() gives up the last other
        // reference.
        engine::RefPtr<kqBuildingWnd> hold(this);
        hide();
    });
    bindTouchTest(child<engine::ControlButton>(m_root.get(), kTagTouchTest), panel, m_btnClose);

    m_moneyPanel = createMoneyPanel({EResIconType::Food, EResIconType::Gold, EResIconType::Diamond});
    if (m_moneyPanel && m_moneyPanel->node()) addChild(m_moneyPanel->node().get());
    useBackground(false, false);
    setHideCallback([this] {
        // The panel is tested on each call, as doDestroy sets it to null.
        if (m_moneyPanel) m_moneyPanel->stopAllEmitter();
    });
    // The events share one handler that redraws everything, so it needs no details of what
    // changed.
    if (g_GameEventMgr)
        for (const char* name : kBuildingEvents)
            g_GameEventMgr->registerEvent(this, [this] { onLevelUpAck(); }, name);
    return true;
}

void kqBuildingWnd::doDestroy() {
    if (m_moneyPanel) {
        // The panel's node is reached through the panel, so the pointer is dropped last. Once it
        // is null, a second call skips this block.
        m_moneyPanel->free();
        if (m_moneyPanel->node()) m_moneyPanel->node()->removeFromParent();
        m_moneyPanel = nullptr;
    }
    if (g_GameEventMgr)
        for (const char* name : kBuildingEvents) g_GameEventMgr->unregisterEvent(this, name);
}

// Here and in the two icon lookups below, a type other than the farm gets the palace's picture.
const char* kqBuildingWnd::getJsonAtlasPath(int type) {
    return type == EBuildingType_Farm ? "image/main/building/title02.png" : "image/main/building/title01.png";
}
const char* kqBuildingWnd::getProductIconPath(int type) {
    return type == EBuildingType_Farm ? "image/common/money_food.png" : kGoldIcon;
}
const char* kqBuildingWnd::getProductBagIconPath(int type) {
    return type == EBuildingType_Farm ? "image/common/money_bag_food.png" : "image/common/money_bag_gold.png";
}

// Returns the name, the time gathered and the longest time that counts, the last two in the same
// unit so that their ratio is the filled share of the store. The cap is raised to at least 1
// because refresh divides by it.
std::tuple<std::string, double, double> kqBuildingWnd::getLevyValue(int type) {
    if (!levels(type)) return {"", 1, 1};
    const bool palace = type == EBuildingType_MainCity;
    static const Json none;
    const Json& res = g_GameData ? kqRecord::at(*g_GameData, {"BaseInfo", "BaseResInfo"}) : none;
    const double cap = kqRecord::number(res, palace ? "MaxGold" : "MaxFood");
    return {getStringTable(kStrLevyName), kqRecord::number(wealth(), palace ? "GoldTm" : "FoodTm"), cap < 1 ? 1 : cap};
}

double kqBuildingWnd::getOutputPerHour(int scienceId) {
    const Json* learnt = g_Self && g_Self->kTechHandler ? g_Self->kTechHandler->getStudyedTech(scienceId) : nullptr;
    const kqTechRecord* record =
        kqTables::find<kqTechTable>() ? kqTables::get<kqTechTable>().getRecord(scienceId) : nullptr;
    if (!learnt || !record) return 0;
    // Level times growth plus base, times 60 to turn a per-minute figure into an hourly one: level
    // 3, growth 2 and base 5 give 11 * 60 = 660. An unlearnt tech adds nothing.
    return (kqRecord::number(*learnt, "Level") * record->attrGrowth1.value_or(0) + record->attrBase1.value_or(0)) * 60;
}

// Used for the price label and for the confirmation alike, so both apply the same lowest price.
int kqBuildingWnd::finishPrice(double secondsLeft) {
    const int price = kqBuildingHandler::getGoldForFinishUpgrade(secondsLeft);
    return price < kMinFinishPrice ? kMinFinishPrice : price;
}

// A result of 0 stands for no running upgrade and also for a building without a record.
double kqBuildingWnd::leftTime() const {
    const Json* info = g_Self && g_Self->kBuildingHandler ? g_Self->kBuildingHandler->getBuildingInfo(m_buildingType) : nullptr;
    return info ? kqRecord::number(*info, "LeftTime") : 0;
}

void kqBuildingWnd::refresh(int type) {
    // Another type leaves the window and its chosen building as they were.
    if (!levels(type)) return;
    m_buildingType = type;
    setImage(m_spriteTitleName, getJsonAtlasPath(type));
    setImage(m_spriteOutputIcon, getProductIconPath(type));
    setImage(m_spriteCapacityIcon, getProductBagIconPath(type));

    m_level = g_Self && g_Self->kBuildingHandler ? g_Self->kBuildingHandler->getBuildingLevel(type) : 0;
    if (m_lbLevel) m_lbLevel->setString(std::to_string(m_level));
    const kqCsvRecord* record = getBuildingRecord(type);
    setText(m_lbDesc1, record ? record->text("description").value_or("") : "");
    setText(m_lbDesc2, record ? record->text("description2").value_or("") : "");

    const double bonus = getOutputPerHour(type == EBuildingType_MainCity ? kScienceGold : kScienceFood);
    const auto [yield, size] = income(type, m_level);
    const auto [name, gathered, cap] = getLevyValue(type);
    // Yield and tech bonus are written as two separate numbers, not as their sum.
    setText(m_nl_lbOutputPerHour, name + getStringTable(kStrOutput) + roundedGrouped(yield) + " +" +
                                    roundedGrouped(bonus) + getStringTable(kStrPerHour));
    // The gain is the difference between the two levels: a yield of 1200 now and 1500 at the next
    // level shows 300.
    const auto [nextYield, nextSize] = income(type, m_level + 1);
    setText(m_nl_lbOutputAdd, getStringTable(kStrNextLevel) + "+" + roundedGrouped(nextYield - yield) + ")");
    setText(m_nl_lbCapacityAdd, getStringTable(kStrNextLevel) + "+" + roundedGrouped(nextSize - size) + ")");
    // The stored amount is worked out from time: a size of 5000 with 7200 gathered out of 28800
    // gives 1250.
    setText(m_nn_lbCapacity,
            getStringTable(kStrStore) + roundedGrouped(size * gathered / cap) + " /" + roundedGrouped(size));

    const double left = leftTime();
    // Exactly one of the upgrade and speed-up buttons shows, and the price beside them belongs to
    // that one: diamonds while upgrading, gold otherwise.
    const bool upgrading = left > 0;
    if (m_miLevelUp) m_miLevelUp->setVisible(!upgrading);
    if (m_miSpeed) m_miSpeed->setVisible(upgrading);
    if (m_miLevySilver) m_miLevySilver->setVisible(true);
    if (upgrading) {
        setImage(m_spriteMoney, kDiamondIcon);
        setText(m_lbMoney, std::to_string(finishPrice(left)));
        if (m_lbMoney) m_lbMoney->setColor(engine::Color3B::white());
    } else {
        const double cost = upgradeCost(type, m_level);
        setImage(m_spriteMoney, kGoldIcon);
        setText(m_lbMoney, roundedGrouped(cost));
        // Gold that exactly equals the cost still counts as enough.
        if (m_lbMoney) m_lbMoney->setColor(cost <= kqRecord::number(wealth(), "MoneyGold") ? kPriceColor : kShortColor);
    }
    // Switches between description and count-down at once instead of on the next frame; it does
    // nothing while the window is hidden.
    onFrameUpdate(0);
}

void kqBuildingWnd::onFrameUpdate(double dt) {
    (void)dt;
    if (!isShow() || !levels(m_buildingType)) return;
    // The time left is read anew from the building's record each frame, so `dt` is not needed and
    // no timer is kept here.
    const double left = leftTime();
    const bool upgrading = left > 0;
    if (m_spriteDesc) m_spriteDesc->setVisible(!upgrading);
    if (m_spriteCutDown) m_spriteCutDown->setVisible(upgrading);
    if (upgrading) setText(m_nn_lbCountdown, kqUtil::SprintfHHMMSSNo24(left));
    if (m_miLevelUp) m_miLevelUp->setVisible(!upgrading);
    if (m_miSpeed) m_miSpeed->setVisible(upgrading);
}

void kqBuildingWnd::onLevelUp() {
    // Needed because hide() below may release the window while this method is still running.
    engine::RefPtr<kqBuildingWnd> hold(this);
    const int held = g_Self && g_Self->kBuildingHandler ? g_Self->kBuildingHandler->getBuildingLevel(m_buildingType) : 0;
    // A building may not rise past the player's own level: at player level 10 a level 9 building
    // sends the request, while a level 10 one gets the bubble and the window stays open.
    if (!g_Self || held >= g_Self->getLevel()) {
        showToast(getStringTable(kqNetMsgBuilding::kStrBuildingAtLordLevel));
        return;
    }
    kqNetMsgBuilding::UpgradeBuilding_Req(m_buildingType);
    hide();
}

void kqBuildingWnd::onMenuSpeed() {
    if (!g_MessageBox) return;
    // Price and type are copied into the callback, which does not touch the window, so the window
    // may close while the question is open. The player is held to the price that was shown.
    const int price = finishPrice(leftTime());
    const int type = m_buildingType;
    g_MessageBox->showYesNo(getStringTable(kStrFinishTitle),
                            getStringTable(kStrFinishText) + std::to_string(price) + getStringTable(kStrFinishTextEnd),
                            [price, type] {
                                // The diamonds are read at the moment of confirming, not when the
                                // question opened. At a price of 50, 49 diamonds lead to the
                                // buying tip and 50 send the request.
                                if (price > kqRecord::number(wealth(), "MoneyDiamond")) {
                                    if (g_MainScene) kqWnd::popupTipBuyDiamond(*g_MainScene);
                                    return;
                                }
                                kqNetMsgBuilding::UpgradeBuildingComplete_Req(type);
                            });
}

void kqBuildingWnd::onMenuLevySilver() {
    const auto [name, gathered, cap] = getLevyValue(m_buildingType);
    (void)name;
    (void)cap;
    // The time gathered must be above the minimum, not equal to it. The type is tested too, since
    // getLevyValue answers 1 for a building without a levy.
    if (levels(m_buildingType) && gathered > kMinLevySeconds) {
        kqNetMsgBuilding::WealthIncome_Req(m_buildingType == EBuildingType_MainCity ? EAwardType_Gold : EAwardType_Food);
        return;
    }
    showToast(getStringTable(kStrNothingToLevy));
}

void kqBuildingWnd::onLevelUpAck() {
    // A hidden window skips the redraw; whoever shows it again has to call refresh to get current
    // figures.
    if (isShow()) refresh(m_buildingType);
}
