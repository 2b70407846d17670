#include "game/gamelogic/city/kqTechItem.hpp"
#include "game/gamecore/city/kqCityTables.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/Action.hpp"
#include "engine/Scale9Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/data/kqItemPropStr.hpp"
#include "game/gamecore/data/kqTechTables.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/city/kqNetMsgScience.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/city/kqTechHandler.hpp"
#include "game/gamelogic/city/kqTechWnd_New.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "native/kqGameCore.hpp"

using kqNodeKit::child;
using Json = nlohmann::ordered_json;

namespace {

constexpr int kStrNeedLevel = 400703, kStrToRise = 400405, kStrFoodShort = 400715, kStrNoScience = 500246,
              kStrNotAllowed = 500247;
constexpr int kStrSupportGain[] = {600313, 600314, 600315};
constexpr int kStrGoldGain = 600316, kStrFoodGain = 600317, kStrPerMinute = 600318;
constexpr const char* kDigits = "font/rank_num.png";
constexpr engine::Color3B kRed{255, 0, 0};
// The up arrow bobs 3 points either side of its place, 1.1 s each way.
constexpr float kHintSwing = 3, kHintSeconds = 1.1f;

using kqNodeKit::setShown;
using kqNodeKit::setText;

// A number as the windows print it: whole numbers without a fraction, others with what they
// hold ("0.5").
std::string number(double value) {
    if (std::floor(value) == value) return kqGameCore::formatNumber(static_cast<long long>(value));
    std::string text = std::to_string(value);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

// Greys or un-greys every state picture of a button.
void greyButton(engine::ControlButton* button, bool grey) {
    if (!button) return;
    for (auto state : {engine::ControlState::Normal, engine::ControlState::Highlighted, engine::ControlState::Disabled,
                       engine::ControlState::Selected})
        if (auto* slice = dynamic_cast<engine::Scale9Sprite*>(button->getBackgroundForState(state))) slice->setGray(grey);
}

void setFrame(engine::ControlButton* frame, engine::Sprite* icon, const kqTechRecord* record) {
    if (frame) {
        const std::string tex = kqColor::getEquipFrameTex(EEquipQuality::EEquipQuality_Write);
        ui::setButtonPic(frame, tex, tex, tex);
    }
    if (icon && record && !record->iconPath.empty()) {
        icon->setTexture(record->iconPath);
        if (MASK_NOMRML_TEX) icon->setMaskTexture(MASK_NOMRML_TEX);
    }
}

// The gain of attribute 1 or 2 at a level.
double gain(const kqTechRecord& r, int attr, double level) {
    return attr == 1 ? level * r.attrGrowth1.value_or(0) + r.attrBase1.value_or(0)
                     : level * r.attrGrowth2.value_or(0) + r.attrBase2.value_or(0);
}

std::string funcGain(double attrType, double value) {
    return getStringTable(attrType == static_cast<double>(EAwardType_Gold) ? kStrGoldGain : kStrFoodGain) + number(value) +
           getStringTable(kStrPerMinute);
}

std::string needLevelText(double level) {
    return getStringTable(kStrNeedLevel) + number(level) + getStringTable(kStrToRise);
}

}  // namespace

// ---- rules ---------------------------------------------------------------------------------

namespace kqTechRules {

std::optional<double> learntLevel(int scienceId) {
    const Json* learnt = g_Self && g_Self->kTechHandler ? g_Self->kTechHandler->getStudyedTech(scienceId) : nullptr;
    if (!learnt) return std::nullopt;
    return kqRecord::number(*learnt, "Level");
}

bool isSupport(int scienceId) {
    return scienceId == kParterTechAttack || scienceId == kParterTechDefend || scienceId == kParterTechHp;
}

double price(int scienceId) {
    if (const std::optional<double> level = learntLevel(scienceId))
        return getTechUpgradeCost(scienceId, static_cast<int>(*level));
    return isSupport(scienceId) ? getTechUpgradeCost(scienceId, 1) : 0;
}

const kqTechRecord* record(int scienceId) {
    return kqTables::find<kqTechTable>() ? kqTables::get<kqTechTable>().getRecord(scienceId) : nullptr;
}

int playerLevel() { return g_Self ? g_Self->getLevel() : 0; }

double food() {
    return g_GameData ? kqRecord::number(kqRecord::at(*g_GameData, {"BaseInfo", "Wealth"}), "Food") : 0;
}

}  // namespace kqTechRules

// ---- the item ------------------------------------------------------------------------------

engine::RefPtr<kqTechItem> kqTechItem::create(engine::Node* content, int scienceId, kqTechPanel* panel,
                                              engine::Node* parentNode, engine::Vec2 point) {
    if (!content) return nullptr;
    auto item = engine::make<kqTechItem>();
    item->id = scienceId;
    item->point = point;
    item->parentNode = parentNode;
    item->m_panel = panel;
    item->ccNode = content;
    item->addChild(content);
    item->setPosition(point);
    item->btnFrame = child<engine::ControlButton>(content, kTagFrame);
    item->spriteIcon = child<engine::Sprite>(content, kTagIcon);
    item->spriteUpHint = child<engine::Sprite>(content, kTagUpHint);
    setFrame(item->btnFrame, item->spriteIcon, kqTechRules::record(scienceId));
    if (auto* levelText = child<engine::Label>(content, kTagLevel)) {
        item->lbLevel = engine::LabelAtlas::create("0", kDigits, 31, 47, '+');
        if (item->lbLevel) {
            item->lbLevel->setScale(0.4f);
            item->lbLevel->setAnchorPoint(levelText->getAnchorPoint());
            item->lbLevel->setPosition(levelText->getPosition());
            content->addChild(item->lbLevel.get(), levelText->getLocalZOrder());
        }
        levelText->removeFromParent();
    }
    if (item->spriteUpHint) {
        const engine::Vec2 at = item->spriteUpHint->getPosition();
        item->spriteUpHint->setPosition({at.x, at.y - kHintSwing});
        item->spriteUpHint->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::MoveBy::create(kHintSeconds, {0, 2 * kHintSwing}),
             engine::MoveBy::create(kHintSeconds, {0, -2 * kHintSwing})})).get());
    }
    if (item->btnFrame) {
        item->btnFrame->setMoveThreshold(static_cast<float>(MOVE_TEST_DELTA));
        // The panel below takes the same touch.
        item->btnFrame->setSwallowsTouches(false);
        kqTechItem* self = item.get();
        kqNodeKit::onClick(item->btnFrame, [self] {
            engine::RefPtr<kqTechItem> hold(self);
            self->onTouch(self->m_panel);
        });
    }
    return item;
}

bool kqTechItem::refresh() {
    const kqTechRecord* r = kqTechRules::record(id);
    const std::optional<double> level = kqTechRules::learntLevel(id);
    const int player = kqTechRules::playerLevel();
    bool raisable = false;
    bool grey = true;
    if (level) {
        raisable = r && r->canRise(*level, player);
        if (lbLevel) lbLevel->setString(number(*level));
        setShown(lbLevel.get(), true);
        grey = false;
    } else if (kqTechRules::isSupport(id)) {
        if (lbLevel) lbLevel->setString("0");
        setShown(lbLevel.get(), true);
        const bool out = r && player >= r->comeOutLevel.value_or(0);
        grey = !out;
        raisable = out;
    } else {
        setShown(lbLevel.get(), false);
    }
    if (spriteIcon) spriteIcon->setGray(grey);
    setShown(spriteUpHint, raisable);
    return raisable;
}

void kqTechItem::onTouch(kqTechPanel* panel) {
    if (!panel) return;
    panel->select(this);
}

// ---- the detail ----------------------------------------------------------------------------

engine::RefPtr<kqTechItemDetail> createTechItemDetail(engine::Node* layer) {
    auto detail = engine::make<kqTechItemDetail>();
    detail->layer = layer;
    detail->btnFrame = child<engine::ControlButton>(layer, kqTechItemDetail::kTagFrame);
    detail->spriteIcon = child<engine::Sprite>(layer, kqTechItemDetail::kTagIcon);
    detail->lbName = child<engine::Label>(layer, kqTechItemDetail::kTagName);
    detail->lbLevel = child<engine::Label>(layer, kqTechItemDetail::kTagLevel);
    detail->lbTotalGain = child<engine::Label>(layer, kqTechItemDetail::kTagTotalGain);
    detail->lbInfoDes = child<engine::Label>(layer, kqTechItemDetail::kTagInfoDes);
    detail->lbOneLevelGain = child<engine::Label>(layer, kqTechItemDetail::kTagOneLevelGain);
    detail->lbPrice = child<engine::Label>(layer, kqTechItemDetail::kTagPrice);
    detail->lbLevelLimit = child<engine::Label>(layer, kqTechItemDetail::kTagLevelLimit);
    detail->btnUp = child<engine::ControlButton>(layer, kqTechItemDetail::kTagUp);
    detail->spritePriceIcon = layer ? layer->getChildByTag(kqTechItemDetail::kTagPriceIcon) : nullptr;
    kqTechItemDetail* self = detail.get();
    kqNodeKit::onClick(detail->btnUp, [self] {
        engine::RefPtr<kqTechItemDetail> hold(self);
        self->onLevelUp();
    });
    return detail;
}

std::string kqTechItemDetail::totalGainText(const kqTechRecord& r, double level) {
    if (r.attrType1.value_or(0) == 0) return "";
    const int id = static_cast<int>(r.templateId.value_or(0));
    const bool func = r.type.value_or(0) == 2;
    const double gain1 = gain(r, 1, level);
    std::string text;
    if (func) {
        text = funcGain(r.attrType1.value_or(0), gain1);
    } else if (kqTechRules::isSupport(id)) {
        text = getStringTable(kStrSupportGain[id - kParterTechAttack]) + " +" + number(gain1 * 100) + "%";
    } else {
        text = getItemPropStr(static_cast<int>(r.attrType1.value_or(0))) + " +" + number(gain1);
    }
    if (r.attrType2.value_or(0) != 0) {
        const double gain2 = gain(r, 2, level);
        if (func)
            text += funcGain(r.attrType2.value_or(0), gain2);
        else
            text += " " + getItemPropStr(static_cast<int>(r.attrType2.value_or(0))) + " +" + number(gain2);
    }
    return text;
}

bool kqTechItemDetail::refresh(int scienceId) {
    id = scienceId;
    const kqTechRecord* r = kqTechRules::record(scienceId);
    const int player = kqTechRules::playerLevel();
    setShown(lbLevelLimit, true);
    setShown(lbPrice, true);
    setShown(spritePriceIcon, true);
    setShown(btnUp, true);
    setText(lbName, r ? r->name : "");
    setText(lbOneLevelGain, r ? r->description : "");
    setText(lbInfoDes, r ? r->history : "");
    setText(lbLevel, "0");
    setFrame(btnFrame, spriteIcon, r);

    techLevel = kqTechRules::learntLevel(scienceId);
    const bool support = kqTechRules::isSupport(scienceId);
    if (techLevel && r) {
        const double required = r->requiredLevel(*techLevel, player);
        setText(lbLevelLimit, needLevelText(required));
        setText(lbLevel, number(*techLevel));
        if (player < required) {
            if (lbLevelLimit) lbLevelLimit->setColor(kRed);
            canUp = false;
        } else {
            setShown(lbLevelLimit, false);
            canUp = true;
        }
        if (*techLevel >= r->maxLevel.value_or(0)) {
            setShown(lbLevelLimit, false);
            setShown(lbPrice, false);
            setShown(spritePriceIcon, false);
            setShown(btnUp, false);
            canUp = false;
        }
        const std::string total = totalGainText(*r, *techLevel);
        setShown(lbTotalGain, !total.empty());
        setText(lbTotalGain, total);
    } else {
        setShown(lbTotalGain, false);
        setText(lbLevelLimit, needLevelText(r ? r->comeOutLevel.value_or(0) : 0));
        if (lbLevelLimit) lbLevelLimit->setColor(kRed);
        canUp = false;
    }
    const double cost = kqTechRules::price(scienceId);
    setText(lbPrice, number(cost));
    if (lbPrice) lbPrice->setColor(cost <= kqTechRules::food() ? engine::Color3B::white() : kRed);

    if (!techLevel && support && r) {
        // A support science is bought before the list holds it.
        canUp = player >= r->comeOutLevel.value_or(0);
        setShown(lbLevelLimit, !canUp);
    }
    if (btnUp) btnUp->setEnabled(canUp);
    greyButton(btnUp, !canUp);
    if (spriteIcon) spriteIcon->setGray(!techLevel && !canUp);
    return canUp && techLevel.has_value();
}

void kqTechItemDetail::freshColor() {
    if (!techLevel || !lbPrice) return;
    const double cost = getTechUpgradeCost(id, static_cast<int>(*techLevel));
    lbPrice->setColor(cost <= kqTechRules::food() ? engine::Color3B::white() : kRed);
}

void kqTechItemDetail::onLevelUp() {
    if (!kqTechRules::record(id)) return showToast(kStrNoScience);
    if (!canUp) return showToast(kStrNotAllowed);
    // The price of the level held now (or of level 1 for a support science not yet bought).
    if (kqTechRules::price(id) > kqTechRules::food()) return showToast(kStrFoodShort);
    kqNetMsgScience::UpgradeScience_Req(id);
}
