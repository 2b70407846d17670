/*
 * Draws the technology icons and the detail beside them, and sends the upgrade request. Both views
 * take the learnt level, price and food from the kqTechRules helpers, so they judge a science by
 * the same data. A touch on an item goes to its panel's select. The detail's refresh remembers the
 * science, its level and whether it may rise; freshColor and onLevelUp work from those values, so
 * refresh must have run for the science on show.
 */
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
// Indexed by the science id minus kParterTechAttack, so the three support ids must lie 0 to 2
// above that one.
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
    // Whole values go through the game's own number format. Others are printed with six decimals
    // and trimmed, so 0.5 becomes "0.500000" and then "0.5".
    if (std::floor(value) == value) return kqGameCore::formatNumber(static_cast<long long>(value));
    std::string text = std::to_string(value);
    while (!text.empty() && text.back() == '0') text.pop_back();
    // A tiny fraction such as 0.0000001 prints as "0.000000" and trims to "0.", so the point has
    // to go as well.
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

// Greys or un-greys every state picture of a button.
void greyButton(engine::ControlButton* button, bool grey) {
    if (!button) return;
    // A state whose background is missing or is no nine-slice picture fails the cast and is
    // skipped.
    for (auto state : {engine::ControlState::Normal, engine::ControlState::Highlighted, engine::ControlState::Disabled,
                       engine::ControlState::Selected})
        if (auto* slice = dynamic_cast<engine::Scale9Sprite*>(button->getBackgroundForState(state))) slice->setGray(grey);
}

// The frame picture is the same for every science. Without a record or an icon path the icon keeps
// the picture it had.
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
    // Linear in the level: with growth 5 and base 10, level 3 gives 3 * 5 + 10 = 25. Missing
    // columns count as 0.
    return attr == 1 ? level * r.attrGrowth1.value_or(0) + r.attrBase1.value_or(0)
                     : level * r.attrGrowth2.value_or(0) + r.attrBase2.value_or(0);
}

// Every attribute type other than gold is worded as food.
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

// An empty result means the science is not learnt, or that there is no player yet. That differs
// from a learnt science at level 0, and callers branch on it.
std::optional<double> learntLevel(int scienceId) {
    const Json* learnt = g_Self && g_Self->kTechHandler ? g_Self->kTechHandler->getStudyedTech(scienceId) : nullptr;
    if (!learnt) return std::nullopt;
    return kqRecord::number(*learnt, "Level");
}

bool isSupport(int scienceId) {
    return scienceId == kParterTechAttack || scienceId == kParterTechDefend || scienceId == kParterTechHp;
}

// The cost is looked up by the level held now, not the one aimed for. A support science not yet
// learnt costs its level 1 entry; any other unlearnt science gives 0, and the detail keeps its
// button disabled.
double price(int scienceId) {
    if (const std::optional<double> level = learntLevel(scienceId))
        return getTechUpgradeCost(scienceId, static_cast<int>(*level));
    return isSupport(scienceId) ? getTechUpgradeCost(scienceId, 1) : 0;
}

const kqTechRecord* record(int scienceId) {
    return kqTables::find<kqTechTable>() ? kqTables::get<kqTechTable>().getRecord(scienceId) : nullptr;
}

int playerLevel() { return g_Self ? g_Self->getLevel() : 0; }

// Without game data this is 0, so any real price then counts as too high.
double food() {
    return g_GameData ? kqRecord::number(kqRecord::at(*g_GameData, {"BaseInfo", "Wealth"}), "Food") : 0;
}

}  // namespace kqTechRules

// ---- the item ------------------------------------------------------------------------------

engine::RefPtr<kqTechItem> kqTechItem::create(engine::Node* content, int scienceId, kqTechPanel* panel,
                                              engine::Node* parentNode, engine::Vec2 point) {
    if (!content) return nullptr;
    auto item = engine::make<kqTechItem>();
    item->m_id = scienceId;
    item->m_point = point;
    item->m_parentNode = parentNode;
    item->m_panel = panel;
    item->m_ccNode = content;
    item->addChild(content);
    item->setPosition(point);
    item->m_btnFrame = child<engine::ControlButton>(content, kTagFrame);
    item->m_spriteIcon = child<engine::Sprite>(content, kTagIcon);
    item->m_spriteUpHint = child<engine::Sprite>(content, kTagUpHint);
    setFrame(item->m_btnFrame, item->m_spriteIcon, kqTechRules::record(scienceId));
    // The layout's label only marks the place. Its anchor, position and depth are copied to a
    // picture-digit label before it is removed, because removal may destroy it. The digit cells
    // are 31 by 47 starting at '+', drawn at 0.4 of that size.
    if (auto* levelText = child<engine::Label>(content, kTagLevel)) {
        item->m_lbLevel = engine::LabelAtlas::create("0", kDigits, 31, 47, '+');
        if (item->m_lbLevel) {
            item->m_lbLevel->setScale(0.4f);
            item->m_lbLevel->setAnchorPoint(levelText->getAnchorPoint());
            item->m_lbLevel->setPosition(levelText->getPosition());
            content->addChild(item->m_lbLevel.get(), levelText->getLocalZOrder());
        }
        levelText->removeFromParent();
    }
    if (item->m_spriteUpHint) {
        const engine::Vec2 at = item->m_spriteUpHint->getPosition();
        // Starting 3 points low makes the swing even about the layout position: from y 100 the
        // arrow starts at 97, rises to 103 and returns. The two moves cancel out, so repeating
        // them does not drift.
        item->m_spriteUpHint->setPosition({at.x, at.y - kHintSwing});
        item->m_spriteUpHint->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::MoveBy::create(kHintSeconds, {0, 2 * kHintSwing}),
             engine::MoveBy::create(kHintSeconds, {0, -2 * kHintSwing})})).get());
    }
    if (item->m_btnFrame) {
        item->m_btnFrame->setMoveThreshold(static_cast<float>(MOVE_TEST_DELTA));
        // The panel below takes the same touch.
        item->m_btnFrame->setSwallowsTouches(false);
        // A bare pointer, because the item owns the button that stores this handler. The panel is
        // read from the item at the time of the touch.
        kqTechItem* self = item.get();
        kqNodeKit::onClick(item->m_btnFrame, [self] {
            engine::RefPtr<kqTechItem> hold(self);
            self->onTouch(self->m_panel);
        });
    }
    return item;
}

// A learnt science is never grey, and its arrow follows canRise. An unlearnt support science shows
// level 0 and is lit with its arrow once the player reaches comeOutLevel. Any other unlearnt
// science is grey with no level. Food plays no part, so the arrow can show while the price is out
// of reach.
bool kqTechItem::refresh() {
    const kqTechRecord* r = kqTechRules::record(m_id);
    const std::optional<double> level = kqTechRules::learntLevel(m_id);
    const int player = kqTechRules::playerLevel();
    bool raisable = false;
    bool grey = true;
    if (level) {
        raisable = r && r->canRise(*level, player);
        if (m_lbLevel) m_lbLevel->setString(number(*level));
        setShown(m_lbLevel.get(), true);
        grey = false;
    } else if (kqTechRules::isSupport(m_id)) {
        if (m_lbLevel) m_lbLevel->setString("0");
        setShown(m_lbLevel.get(), true);
        const bool out = r && player >= r->comeOutLevel.value_or(0);
        grey = !out;
        raisable = out;
    } else {
        setShown(m_lbLevel.get(), false);
    }
    if (m_spriteIcon) m_spriteIcon->setGray(grey);
    setShown(m_spriteUpHint, raisable);
    return raisable;
}

void kqTechItem::onTouch(kqTechPanel* panel) {
    if (!panel) return;
    panel->select(this);
}

// ---- the detail ----------------------------------------------------------------------------

engine::RefPtr<kqTechItemDetail> createTechItemDetail(engine::Node* layer) {
    // The detail is only a handle on nodes that belong to the layer; it keeps bare pointers and
    // adds nothing to the scene.
    auto detail = engine::make<kqTechItemDetail>();
    detail->m_layer = layer;
    detail->m_btnFrame = child<engine::ControlButton>(layer, kqTechItemDetail::kTagFrame);
    detail->m_spriteIcon = child<engine::Sprite>(layer, kqTechItemDetail::kTagIcon);
    detail->m_lbName = child<engine::Label>(layer, kqTechItemDetail::kTagName);
    detail->m_lbLevel = child<engine::Label>(layer, kqTechItemDetail::kTagLevel);
    detail->m_lbTotalGain = child<engine::Label>(layer, kqTechItemDetail::kTagTotalGain);
    detail->m_lbInfoDes = child<engine::Label>(layer, kqTechItemDetail::kTagInfoDes);
    detail->m_lbOneLevelGain = child<engine::Label>(layer, kqTechItemDetail::kTagOneLevelGain);
    detail->m_lbPrice = child<engine::Label>(layer, kqTechItemDetail::kTagPrice);
    detail->m_lbLevelLimit = child<engine::Label>(layer, kqTechItemDetail::kTagLevelLimit);
    detail->m_btnUp = child<engine::ControlButton>(layer, kqTechItemDetail::kTagUp);
    detail->m_spritePriceIcon = layer ? layer->getChildByTag(kqTechItemDetail::kTagPriceIcon) : nullptr;
    kqTechItemDetail* self = detail.get();
    kqNodeKit::onClick(detail->btnUp(), [self] {
        engine::RefPtr<kqTechItemDetail> hold(self);
        self->onLevelUp();
    });
    return detail;
}

std::string kqTechItemDetail::totalGainText(const kqTechRecord& r, double level) {
    // No first attribute means no text at all, even if a second one is set; refresh hides the
    // label for an empty string.
    if (r.attrType1.value_or(0) == 0) return "";
    const int id = static_cast<int>(r.templateId.value_or(0));
    const bool func = r.type.value_or(0) == 2;
    const double gain1 = gain(r, 1, level);
    std::string text;
    if (func) {
        text = funcGain(r.attrType1.value_or(0), gain1);
    } else if (kqTechRules::isSupport(id)) {
        // Support gains are stored as fractions: growth 0.25 and base 0 at level 2 give 0.5, shown
        // as "+50%".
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
    m_id = scienceId;
    const kqTechRecord* r = kqTechRules::record(scienceId);
    const int player = kqTechRules::playerLevel();
    // The science shown before may have been at its top level, which hides these four nodes, so
    // each refresh starts by showing them again.
    setShown(m_lbLevelLimit, true);
    setShown(m_lbPrice, true);
    setShown(m_spritePriceIcon, true);
    setShown(m_btnUp, true);
    setText(m_lbName, r ? r->name : "");
    setText(m_lbOneLevelGain, r ? r->description : "");
    setText(m_lbInfoDes, r ? r->history : "");
    setText(m_lbLevel, "0");
    setFrame(m_btnFrame, m_spriteIcon, r);

    m_techLevel = kqTechRules::learntLevel(scienceId);
    const bool support = kqTechRules::isSupport(scienceId);
    if (m_techLevel && r) {
        const double required = r->requiredLevel(*m_techLevel, player);
        setText(m_lbLevelLimit, needLevelText(required));
        setText(m_lbLevel, number(*m_techLevel));
        // The needed level is shown in red only while the player is below it; once it is reached
        // the line disappears.
        if (player < required) {
            if (m_lbLevelLimit) m_lbLevelLimit->setColor(kRed);
            m_canUp = false;
        } else {
            setShown(m_lbLevelLimit, false);
            m_canUp = true;
        }
        // Comes after the player-level check because it overrides it: at the top level nothing can
        // be raised, whatever the player's level, and the price, limit and button all go.
        if (*m_techLevel >= r->maxLevel.value_or(0)) {
            setShown(m_lbLevelLimit, false);
            setShown(m_lbPrice, false);
            setShown(m_spritePriceIcon, false);
            setShown(m_btnUp, false);
            m_canUp = false;
        }
        const std::string total = totalGainText(*r, *m_techLevel);
        setShown(m_lbTotalGain, !total.empty());
        setText(m_lbTotalGain, total);
    } else {
        // Covers an unlearnt science and one without a record. The limit line then names the level
        // at which the science appears, or 0 without a record.
        setShown(m_lbTotalGain, false);
        setText(m_lbLevelLimit, needLevelText(r ? r->comeOutLevel.value_or(0) : 0));
        if (m_lbLevelLimit) m_lbLevelLimit->setColor(kRed);
        m_canUp = false;
    }
    const double cost = kqTechRules::price(scienceId);
    setText(m_lbPrice, number(cost));
    // A price equal to the food held is affordable and stays white, matching the test in
    // onLevelUp.
    if (m_lbPrice) m_lbPrice->setColor(cost <= kqTechRules::food() ? engine::Color3B::white() : kRed);

    // Has to follow the branch above, which has already set m_canUp to false for every unlearnt
    // science.
    if (!m_techLevel && support && r) {
        // A support science is bought before the list holds it.
        m_canUp = player >= r->comeOutLevel.value_or(0);
        setShown(m_lbLevelLimit, !m_canUp);
    }
    // Being short of food does not disable the button; the press is answered with a message
    // instead.
    if (m_btnUp) m_btnUp->setEnabled(m_canUp);
    greyButton(m_btnUp, !m_canUp);
    if (m_spriteIcon) m_spriteIcon->setGray(!m_techLevel && !m_canUp);
    // True only for a learnt science that may rise. An unlearnt support science returns false even
    // when its button is enabled for the purchase.
    return m_canUp && m_techLevel.has_value();
}

// Recolours the price after the food has changed, without rebuilding the rest. It uses the level
// seen by the last refresh and does nothing for an unlearnt science.
void kqTechItemDetail::freshColor() {
    if (!m_techLevel || !m_lbPrice) return;
    const double cost = getTechUpgradeCost(m_id, static_cast<int>(*m_techLevel));
    m_lbPrice->setColor(cost <= kqTechRules::food() ? engine::Color3B::white() : kRed);
}

void kqTechItemDetail::onLevelUp() {
    // The checks run from the most basic to the most changeable, and the first that fails gives
    // the message. m_canUp dates from the last refresh, whereas price and food are read afresh, so
    // food spent since then is noticed.
    if (!kqTechRules::record(m_id)) return showToast(kStrNoScience);
    if (!m_canUp) return showToast(kStrNotAllowed);
    // The price of the level held now (or of level 1 for a support science not yet bought).
    if (kqTechRules::price(m_id) > kqTechRules::food()) return showToast(kStrFoodShort);
    // Neither the level nor the food is changed here; the method ends with the request.
    kqNetMsgScience::UpgradeScience_Req(m_id);
}
