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
constexpr int kScienceGold = 3003, kScienceFood = 3002;
constexpr const char* kBuildingEvents[] = {kqGameEvent::Event_UpgradeBuildingAck, kqGameEvent::Event_BuildingLevelUp,
                                           kqGameEvent::Event_BuildingUpdate, kqGameEvent::Event_Update_Wealth,
                                           kqGameEvent::Event_WealthIncome_Ack};
constexpr const char* kDiamondIcon = "image/common/diamond.png";
constexpr const char* kGoldIcon = "image/common/money_gold.png";

bool levels(int type) { return type == EBuildingType_MainCity || type == EBuildingType_Farm; }

using kqNodeKit::setText;

std::string roundedGrouped(double value) {
    return kqGameCore::formatNumber(static_cast<long long>(std::llround(value)));
}

const Json& wealth() {
    static const Json none;
    return g_GameData ? kqRecord::at(*g_GameData, {"BaseInfo", "Wealth"}) : none;
}

std::pair<double, double> income(int type, int level) {
    if (!kqTables::find<kqBuildingIncomeTable>()) return {0, 1};
    return kqTables::get<kqBuildingIncomeTable>().getIncome(type, level);
}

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
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

kqBuildingWnd::~kqBuildingWnd() { kqGameEventMgr::unregisterAllEvents(this); }

bool kqBuildingWnd::init() {
    buildingType = -1;
    LayoutLoadResult loaded = LayoutLoader(kLayout, engine::LayoutReader::create().get(), false, "");
    if (!loaded) return false;
    m_reader = loaded.reader;
    m_root = loaded.root;
    addChild(m_root.get());
    engine::Node* panel = m_root->getChildByTag(kTagPanel);
    btnClose = child<engine::ControlButton>(panel, kTagClose);
    spriteTitleName = child<engine::Sprite>(panel, kTagTitle);
    spriteDesc = child<engine::Node>(panel, kTagDesc);
    lbDesc1 = child<engine::Label>(spriteDesc, kTagDesc1);
    lbDesc2 = child<engine::Label>(spriteDesc, kTagDesc2);
    spriteCutDown = child<engine::Node>(panel, kTagCutDown);
    nn_lbCountdown = child<engine::Label>(spriteCutDown, kTagLine);
    setText(child<engine::Label>(spriteCutDown, kTagCutDownTitle), getStringTable(kStrCountDown));
    spriteOutputIcon = child<engine::Sprite>(panel, kTagOutput);
    nl_lbOutputPerHour = child<engine::Label>(spriteOutputIcon, kTagLine);
    nl_lbOutputAdd = child<engine::Label>(spriteOutputIcon, kTagAdd);
    spriteCapacityIcon = child<engine::Sprite>(panel, kTagCapacity);
    nn_lbCapacity = child<engine::Label>(spriteCapacityIcon, kTagLine);
    nl_lbCapacityAdd = child<engine::Label>(spriteCapacityIcon, kTagAdd);
    miLevelUp = child<engine::ControlButton>(panel, kTagLevelUp);
    miSpeed = child<engine::ControlButton>(panel, kTagSpeed);
    miLevySilver = child<engine::ControlButton>(panel, kTagLevy);
    spriteMoney = child<engine::Sprite>(panel, kTagMoneyIcon);
    lbMoney = child<engine::Label>(panel, kTagMoney);

    // The bitmap level takes the place of the layout's level text.
    if (auto* levelText = child<engine::Label>(spriteDesc, kTagLine)) {
        lbLevel = engine::LabelAtlas::create("0", "font/rank_num.png", 31, 47, '+');
        if (lbLevel) {
            lbLevel->setScale(0.5);
            lbLevel->setAnchorPoint({0, 0.5});
            lbLevel->setPosition(levelText->getPosition());
            spriteDesc->addChild(lbLevel.get());
        }
        levelText->removeFromParent();
    }

    if (miLevelUp) ui::setButtonStroke(miLevelUp, engine::Color3B::white(), std::nullopt, BTN_YELLOW_STOKE_COLOR);
    if (miSpeed) ui::setButtonStroke(miSpeed, engine::Color3B::white(), std::nullopt, BTN_YELLOW_STOKE_COLOR);
    if (miLevySilver) ui::setButtonStroke(miLevySilver, engine::Color3B::white(), std::nullopt, BTN_GREEN_STOKE_COLOR);
    onClick(miLevelUp, [this] { onLevelUp(); });
    onClick(miSpeed, [this] { onMenuSpeed(); });
    onClick(miLevySilver, [this] { onMenuLevySilver(); });
    onClick(btnClose, [this] {
        engine::RefPtr<kqBuildingWnd> hold(this);
        hide();
    });
    bindTouchTest(child<engine::ControlButton>(m_root.get(), kTagTouchTest), panel, btnClose);

    moneyPanel = createMoneyPanel({EResIconType::Food, EResIconType::Gold, EResIconType::Diamond});
    if (moneyPanel && moneyPanel->node) addChild(moneyPanel->node.get());
    useBackground(false, false);
    setHideCallback([this] {
        if (moneyPanel) moneyPanel->stopAllEmitter();
    });
    if (g_GameEventMgr)
        for (const char* name : kBuildingEvents)
            g_GameEventMgr->registerEvent(this, [this] { onLevelUpAck(); }, name);
    return true;
}

void kqBuildingWnd::doDestroy() {
    if (moneyPanel) {
        moneyPanel->free();
        if (moneyPanel->node) moneyPanel->node->removeFromParent();
        moneyPanel = nullptr;
    }
    if (g_GameEventMgr)
        for (const char* name : kBuildingEvents) g_GameEventMgr->unregisterEvent(this, name);
}

const char* kqBuildingWnd::getJsonAtlasPath(int type) {
    return type == EBuildingType_Farm ? "image/main/building/title02.png" : "image/main/building/title01.png";
}
const char* kqBuildingWnd::getProductIconPath(int type) {
    return type == EBuildingType_Farm ? "image/common/money_food.png" : kGoldIcon;
}
const char* kqBuildingWnd::getProductBagIconPath(int type) {
    return type == EBuildingType_Farm ? "image/common/money_bag_food.png" : "image/common/money_bag_gold.png";
}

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
    return (kqRecord::number(*learnt, "Level") * record->attrGrowth1.value_or(0) + record->attrBase1.value_or(0)) * 60;
}

int kqBuildingWnd::finishPrice(double secondsLeft) {
    const int price = kqBuildingHandler::getGoldForFinishUpgrade(secondsLeft);
    return price < kMinFinishPrice ? kMinFinishPrice : price;
}

double kqBuildingWnd::leftTime() const {
    const Json* info = g_Self && g_Self->kBuildingHandler ? g_Self->kBuildingHandler->getBuildingInfo(buildingType) : nullptr;
    return info ? kqRecord::number(*info, "LeftTime") : 0;
}

void kqBuildingWnd::refresh(int type) {
    if (!levels(type)) return;
    buildingType = type;
    setImage(spriteTitleName, getJsonAtlasPath(type));
    setImage(spriteOutputIcon, getProductIconPath(type));
    setImage(spriteCapacityIcon, getProductBagIconPath(type));

    level = g_Self && g_Self->kBuildingHandler ? g_Self->kBuildingHandler->getBuildingLevel(type) : 0;
    if (lbLevel) lbLevel->setString(std::to_string(level));
    const kqCsvRecord* record = getBuildingRecord(type);
    setText(lbDesc1, record ? record->text("description").value_or("") : "");
    setText(lbDesc2, record ? record->text("description2").value_or("") : "");

    const double bonus = getOutputPerHour(type == EBuildingType_MainCity ? kScienceGold : kScienceFood);
    const auto [yield, size] = income(type, level);
    const auto [name, gathered, cap] = getLevyValue(type);
    setText(nl_lbOutputPerHour, name + getStringTable(kStrOutput) + roundedGrouped(yield) + " +" +
                                    roundedGrouped(bonus) + getStringTable(kStrPerHour));
    const auto [nextYield, nextSize] = income(type, level + 1);
    setText(nl_lbOutputAdd, getStringTable(kStrNextLevel) + "+" + roundedGrouped(nextYield - yield) + ")");
    setText(nl_lbCapacityAdd, getStringTable(kStrNextLevel) + "+" + roundedGrouped(nextSize - size) + ")");
    setText(nn_lbCapacity,
            getStringTable(kStrStore) + roundedGrouped(size * gathered / cap) + " /" + roundedGrouped(size));

    const double left = leftTime();
    const bool upgrading = left > 0;
    if (miLevelUp) miLevelUp->setVisible(!upgrading);
    if (miSpeed) miSpeed->setVisible(upgrading);
    if (miLevySilver) miLevySilver->setVisible(true);
    if (upgrading) {
        setImage(spriteMoney, kDiamondIcon);
        setText(lbMoney, std::to_string(finishPrice(left)));
        if (lbMoney) lbMoney->setColor(engine::Color3B::white());
    } else {
        const double cost = upgradeCost(type, level);
        setImage(spriteMoney, kGoldIcon);
        setText(lbMoney, roundedGrouped(cost));
        if (lbMoney) lbMoney->setColor(cost <= kqRecord::number(wealth(), "MoneyGold") ? kPriceColor : kShortColor);
    }
    onFrameUpdate(0);
}

void kqBuildingWnd::onFrameUpdate(double dt) {
    (void)dt;
    if (!isShow() || !levels(buildingType)) return;
    const double left = leftTime();
    const bool upgrading = left > 0;
    if (spriteDesc) spriteDesc->setVisible(!upgrading);
    if (spriteCutDown) spriteCutDown->setVisible(upgrading);
    if (upgrading) setText(nn_lbCountdown, kqUtil::SprintfHHMMSSNo24(left));
    if (miLevelUp) miLevelUp->setVisible(!upgrading);
    if (miSpeed) miSpeed->setVisible(upgrading);
}

void kqBuildingWnd::onLevelUp() {
    engine::RefPtr<kqBuildingWnd> hold(this);
    const int held = g_Self && g_Self->kBuildingHandler ? g_Self->kBuildingHandler->getBuildingLevel(buildingType) : 0;
    if (!g_Self || held >= g_Self->getLevel()) {
        showToast(getStringTable(kqNetMsgBuilding::kStrBuildingAtLordLevel));
        return;
    }
    kqNetMsgBuilding::UpgradeBuilding_Req(buildingType);
    hide();
}

void kqBuildingWnd::onMenuSpeed() {
    if (!g_MessageBox) return;
    const int price = finishPrice(leftTime());
    const int type = buildingType;
    g_MessageBox->showYesNo(getStringTable(kStrFinishTitle),
                            getStringTable(kStrFinishText) + std::to_string(price) + getStringTable(kStrFinishTextEnd),
                            [price, type] {
                                if (price > kqRecord::number(wealth(), "MoneyDiamond")) {
                                    if (g_MainScene) kqWnd::popupTipBuyDiamond(*g_MainScene);
                                    return;
                                }
                                kqNetMsgBuilding::UpgradeBuildingComplete_Req(type);
                            });
}

void kqBuildingWnd::onMenuLevySilver() {
    const auto [name, gathered, cap] = getLevyValue(buildingType);
    (void)name;
    (void)cap;
    if (levels(buildingType) && gathered > kMinLevySeconds) {
        kqNetMsgBuilding::WealthIncome_Req(buildingType == EBuildingType_MainCity ? EAwardType_Gold : EAwardType_Food);
        return;
    }
    showToast(getStringTable(kStrNothingToLevy));
}

void kqBuildingWnd::onLevelUpAck() {
    if (isShow()) refresh(buildingType);
}
