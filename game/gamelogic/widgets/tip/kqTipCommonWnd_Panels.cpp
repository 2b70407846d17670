// The six panels of the common tip, each filled from the data tables and the player's state.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Scale9Sprite.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/kqTextUtil.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/data/kqEquipForgeTables.hpp"
#include "game/gamecore/data/kqFateTable.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqItemPropStr.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/data/kqTypedTable.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/item/kqItemData.hpp"
#include "game/gamecore/kqAwardHelper.hpp"
#include "game/gamecore/bag/kqBagHandler.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/hero/kqFragHandler.hpp"
#include "game/gamecore/kqModelTables.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/kqWealthHandler.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/skill/kqSkillData.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/widgets/kqRounding.hpp"
#include "game/gamelogic/widgets/tip/kqEquipForgeDetail_Gem_Item.hpp"
#include "game/gamelogic/widgets/tip/kqItemAttrTexts.hpp"
#include "game/gamelogic/widgets/tip/kqTipCommonWnd.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "native/kqTableViewHelper.hpp"

using Json = nlohmann::ordered_json;

namespace {

// ---- Small readers ----------------------------------------------------------------------------

using kqRounding::roundHalfUp;
using kqItemAttrTexts::gemRowText;
using kqItemAttrTexts::isRelativeMain;
using kqItemAttrTexts::mainAttrLine;
using kqItemAttrTexts::ownedMainValue;
using kqItemAttrTexts::percentText;
using kqItemAttrTexts::setEffectLine;
using kqItemAttrTexts::subAttrLine;
using kqItemAttrTexts::templateMainValue;

// Every field of an owned record is read through here, so a null record, a record that is not an
// object, a missing key or a value that is not a number gives the fallback instead of throwing.
double numberAt(const Json* record, const char* key, double fallback = 0) {
    if (!record || !record->is_object()) return fallback;
    auto it = record->find(key);
    return it != record->end() && it->is_number() ? it->get<double>() : fallback;
}

// An absent table value counts as 0, and a fraction is cut off rather than rounded.
int intOf(std::optional<double> v) { return static_cast<int>(v.value_or(0)); }

// The dynamic_cast gives null both for a missing tag and for a child of another type, and a null
// parent is accepted too. So a panel's pointers may be null after init, and the fill code has to
// test them or go through helpers.
template <class T>
T* childOf(engine::Node* node, int tag) {
    return node ? dynamic_cast<T*>(node->getChildByTag(tag)) : nullptr;
}

using kqNodeKit::setShown;
using kqNodeKit::setText;

// The panel's size: its node's content size times the node's scale times the root's scale.
// What a line keeps clear of the panel's right edge, and the smallest a long name or line shrinks to.
constexpr float kEdgeMargin = 10, kSmallestName = 16, kSmallestLine = 14;

void measure(engine::Node* node, engine::Node* root, float& width, float& height, bool scaled = true) {
    const engine::Size s = node->getContentSize();
    if (!scaled) {
        width = s.width;
        height = s.height;
        return;
    }
    width = s.width * node->getScaleX() * root->getScaleX();
    height = s.height * node->getScaleY() * root->getScaleY();
}

// Tags 1 to 4 mean the same in each panel's node, which is why one function can read them; the
// panels' own children start at tag 5.
void takeHeader(kqTipHeader& h, engine::Node* layer) {
    h.spriteBg = childOf<engine::Scale9Sprite>(layer, 1);
    h.btnFrame = childOf<engine::ControlButton>(layer, 2);
    h.spriteIcon = childOf<engine::Sprite>(layer, 3);
    h.lbName = childOf<engine::Label>(layer, 4);
}

// The icon cell through the award helper, with a count of 1 so that the name carries none.
void fillHeader(const kqTipHeader& h, int awardType, int id, engine::Node* heroFragMark = nullptr,
                engine::Node* equipFragMark = nullptr) {
    kqAwardHelper::refreshAwardIcon(awardType, id, h.btnFrame, h.spriteIcon, h.lbName, nullptr, nullptr, 1.0,
                                    heroFragMark, equipFragMark);
}

// An empty path sets the mask but leaves the texture of the previous fill in place.
void setIcon(engine::Sprite* icon, const std::string& path) {
    if (!icon) return;
    icon->setMaskTexture(MASK_NOMRML_TEX);
    if (!path.empty()) icon->setTexture(path);
}

// Null when the skill table is not there. Otherwise the pointer leads to the record that getRecord
// refers to, so the caller must not delete it.
const kqSkillRecord* skillRecord(int skillId) {
    return kqTables::find<kqSkillTable>() ? &kqTables::get<kqSkillTable>().getRecord(skillId) : nullptr;
}

// Without the fate table the line falls back to string 400065 instead of staying blank.
std::string fateNames(int templateId) {
    return kqTables::find<kqFateTable>() ? kqTables::get<kqFateTable>().getFateName(templateId)
                                                      : getStringTable(400065);
}

// Counts as 0 while there is no player or no bag handler yet, so a tip can be filled before both
// exist.
double bagCount(int templateId) {
    return g_Self && g_Self->kBagHandler ? g_Self->kBagHandler->getItemCountByTemplateId(templateId) : 0;
}

// ---- What the player model answers about skills and treasures ----------------------------
// The hero and god-equipment handlers do not answer these yet; the tip works them out the same
// way here until they do, and then should ask them instead.

// A skill's text at a level (level 0 and levels outside 1..10 give level 1's) and its level
// caption (string 400113 with the level; 400112 at level 0; none at level 10).
std::pair<std::string, std::string> skillLevelDesc(const kqSkillRecord& record, int level) {
    // Keeps the index below within 0 to 9. Level 11, for example, reads entry 0, yet its caption
    // is still formatted with 11, because the caption follows the level passed in and not this
    // one.
    const int at = level >= 1 && level <= 10 ? level : 1;
    std::string caption;
    if (level == 0)
        caption = getStringTable(400112);
    else if (level != 10)
        caption = kqUtil::formatString(getStringTable(400113), {level});
    return {record.descriptionLevel[at - 1], caption};
}

// The value a treasure skill's text stands for: a power of the treasure's force F,
// intelligence I and stamina T by skill, times the skill's coefficient.
std::optional<double> godEquipSkillValue(const Json& godEquip, int skillId) {
    // One row holds the skills that share the same raised stat; c[i] is the coefficient of
    // skills[i], so both arrays must stay in step.
    struct Row {
        int kind;       // which of F, I, T is raised to 1.6: 1 F, 2 I, 3 T
        int skills[4];  // in skill order
        double c[4];
    };
    // Rows with fewer than four skills are padded with 0. The search skips those zeros, so a skill
    // id of 0 never matches the padding.
    static const Row rows[] = {
        {2, {111, 121, 131, 141}, {0.1, 0.01, 0.005, 0.0038}},
        {1, {211, 221, 231, 241}, {0.1, 0.01, 0.005, 0.0038}},
        {3, {311, 321, 331, 341}, {0.12, 0.05, 0.005, 0.0038}},
        {1, {411, 0, 0, 0}, {0.1, 0, 0, 0}},
        {3, {421, 431, 441, 0}, {0.05, 0.0002, 0.0038, 0}},
        {2, {511, 521, 531, 541}, {0.15, 0.01, 0.005, 0.0007}},
        {1, {611, 621, 631, 641}, {0.15, 0.01, 0.005, 0.0007}},
    };
    // A stat missing from the record counts as 0 and simply adds nothing to the sum.
    const double F = numberAt(&godEquip, "Force"), I = numberAt(&godEquip, "Intelligence"),
                 T = numberAt(&godEquip, "Tili");
    for (const Row& r : rows)
        for (int i = 0; i < 4; ++i)
            if (r.skills[i] == skillId && r.skills[i] != 0) {
                // Only the stat named by `kind` is raised to 1.6; the other two are added as they
                // are. Skill 121 has kind 2 and coefficient 0.01: with F 100, I 32 and T 50 the
                // sum is 100 + 256 + 50 = 406, and the value is 4.06.
                const double sum = (r.kind == 1 ? std::pow(F, 1.6) : F) + (r.kind == 2 ? std::pow(I, 1.6) : I) +
                                   (r.kind == 3 ? std::pow(T, 1.6) : T);
                return r.c[i] * sum;
            }
    // No value is not the same as a value of 0: the caller then shows the base text with its
    // asterisks untouched.
    return std::nullopt;
}

// The skill's base text with every "*" standing for its value, written " %.1f "; "" without a
// treasure or a base text.
std::string godEquipSkillDesc(const Json* godEquip, int skillId, const kqSkillRecord& record) {
    // Tested first because godEquip is dereferenced just below.
    if (!godEquip || record.descBase.empty()) return "";
    const std::optional<double> value = godEquipSkillValue(*godEquip, skillId);
    if (!value) return record.descBase;
    char buf[48];
    // The spaces around the number belong to the replacement, so the table text needs none at the
    // asterisk: "adds*damage" with 4.06 becomes "adds 4.1 damage". snprintf cuts a number too long
    // for the buffer instead of running past its end.
    std::snprintf(buf, sizeof buf, " %.1f ", *value);
    std::string out;
    // Copied character by character so that each asterisk is replaced, however many there are; all
    // of them get the same value.
    for (char ch : record.descBase) {
        if (ch == '*')
            out += buf;
        else
            out += ch;
    }
    return out;
}

}  // namespace

// Must run once before any fill. The name's font size and room are taken from the untouched layout
// here, since fitting a long name changes the label afterwards.
void kqTipPanel::initPanel(engine::Node* node, engine::Node* root, bool scaled) {
    layer = node;
    rootScaleY = root->getScaleY();
    measure(node, root, contentSizeWidth, contentSizeHeight, scaled);
    takeHeader(header, node);
    if (header.lbName && header.spriteBg) {
        nameSize = header.lbName->getFontSize();
        // Both children belong to the same node, so the background's right edge and the name's x
        // share one coordinate space. An edge at 350 and a name at 120 leave 350 - 120 - 10 = 220.
        // If either child is missing, nameRoom stays 0 and fitName does nothing.
        nameRoom = header.spriteBg->getBoundingBox().maxX() - header.lbName->getPositionX() - kEdgeMargin;
    }
}

// To be called after the name has been set, as copySize does for the window. It passes the
// designed size and not the label's present one, so a name shrunk in one fill does not become the
// starting size of the next.
void kqTipPanel::fitName() const {
    if (header.lbName && nameRoom > 0) ui::fitLabelWidthOrWrap(header.lbName, nameRoom, nameSize, kSmallestName);
}

// ---- Currency ---------------------------------------------------------------------------------

void kqTipCommonWnd_Money::init(engine::Node* node, engine::Node* root) {
    initPanel(node, root);
    m_lbOwn = childOf<engine::Label>(node, 5);
    m_lbDesc = childOf<engine::Label>(node, 6);
}

// Finds the award type in a small table of description strings, then writes the description and
// the owned amount. Only types listed in the table get these two texts written.
void kqTipCommonWnd_Money::refresh(int awardType) {
    struct Line {
        int type;
        int desc;
    };
    static const Line lines[] = {
        {EAwardType_Gold, 400044},           {EAwardType_Diamond, 400202},   {EAwardType_Food, 400203},
        {EAwardType_Soal, 400204},           {EAwardType_YuanZhengMoney, 400205}, {EAwardType_Rank, 400206},
        {EAwardType_Junling, 400207},        {EAwardType_Skillpoint, 400208}, {EAwardType_Nightmare, 400056},
        {EAwardType_Legion, 400060},
    };
    setShown(layer, true);
    // A currency is identified by its type alone, so -1 stands in for the id.
    fillHeader(header, awardType, -1);
    // Switched on in each fill because the skill point case below hides it and the panel is
    // reused.
    setShown(m_lbOwn, true);
    for (const Line& l : lines) {
        if (l.type != awardType) continue;
        setText(m_lbDesc, getStringTable(l.desc));
        // Skill points have no owned line; stamina is owned in whole points.
        if (awardType == EAwardType_Skillpoint) {
            setShown(m_lbOwn, false);
            return;
        }
        // Stamina is asked from the player object, which may not exist yet and then counts as 0.
        // The other currencies come from the wealth handler, whose answer is a pair with the
        // amount first.
        const double amount = awardType == EAwardType_Junling ? (g_Self ? g_Self->getCurJunling() : 0)
                                                              : kqWealthHandler::getWealthMoneyByType(awardType).first;
        setText(m_lbOwn, getStringTable(400197) + kqNumberText(amount));
        return;
    }
}

// ---- Item or hero -----------------------------------------------------------------------------

void kqTipCommonWnd_Item::init(engine::Node* node, engine::Node* root) {
    initPanel(node, root);
    m_lbOwn = childOf<engine::Label>(node, 5);
    m_lbDesc = childOf<engine::Label>(node, 6);
    m_spriteCoin = childOf<engine::Sprite>(node, 7);
    m_lbPrice = childOf<engine::Label>(node, 8);
    m_lbLevel = childOf<engine::Label>(node, 9);
    m_nodeStars = childOf<engine::Node>(node, 10);
    m_nodeTags = childOf<engine::Node>(node, 11);
    // Read once: lining the stars up moves the fifth one too.
    if (engine::Node* fifth = m_nodeStars ? m_nodeStars->getChildByTag(5) : nullptr) m_starRightX = fifth->getPositionX();
}

// The item and hero forms share these nodes, so each form has to set the visibility of what the
// other one uses. Here the stars and tags go, and the owned count, coin and price come back after
// a hero.
void kqTipCommonWnd_Item::refresh(int awardType, int templateId) {
    setShown(layer, true);
    setShown(m_nodeStars, false);
    setShown(m_nodeTags, false);
    setShown(m_lbOwn, true);
    setShown(m_spriteCoin, true);
    setShown(m_lbPrice, true);
    fillHeader(header, awardType, templateId);
    const rvItemRecord* item = kqModelTables::item(templateId);
    if (!item) return;
    setText(m_lbOwn, getStringTable(400197) + kqNumberText(bagCount(templateId)));
    setText(m_lbDesc, item->description);
    // An item without a sell price shows 0.
    setText(m_lbPrice, kqNumberText(item->sellPrice.value_or(0)));
    setShown(m_lbLevel, false);
}

// Fills texts, icon, frame, stars and tags but does not decide whether the panel, the star row or
// the tag row is visible; the callers do that first. Frame quality and star count are passed in
// because a template and an owned hero take them from different places.
void kqTipCommonWnd_Item::fillHero(int heroTemplateId, int frameQuality, int stars) {
    const rvHeroRecord* hero = kqModelTables::hero(heroTemplateId);
    if (!hero) return;
    setText(header.lbName, hero->name);
    setText(m_lbDesc, hero->description + "  " + hero->description2);
    setIcon(header.spriteIcon, hero->getIconPath());
    const std::string frame = kqColor::getHeroFrameTex(frameQuality);
    // The same picture serves all three button states, so the frame does not change when it is
    // pressed.
    ui::setButtonPic(header.btnFrame, frame, frame, frame);
    if (m_nodeStars) {
        RefreshHeroStar(m_nodeStars, stars);
        std::vector<engine::Node*> list;
        for (int tag = 1; tag <= 5; ++tag) list.push_back(m_nodeStars->getChildByTag(tag));
        // Gets the x stored by init and not the fifth star's current one, which an earlier fill
        // may have moved.
        kqUIEffect::rightStar(list, m_starRightX);
    }
    if (m_nodeTags) {
        // All five slots are hidden before any is filled. Otherwise a hero with two tags shown
        // after one with four would keep the third and fourth icons.
        for (int tag = 1; tag <= 5; ++tag) setShown(m_nodeTags->getChildByTag(tag), false);
        const std::vector<std::string> icons =
            kqTables::find<kqHeroTable>() ? kqTables::get<kqHeroTable>().getHeroTagIconList(heroTemplateId, true)
                                                      : std::vector<std::string>{};
        // Icon k goes to the slot with tag k + 1, and icons beyond the fifth are dropped because
        // there are no more slots. A missing slot loses its own icon without shifting the later
        // ones.
        for (size_t k = 0; k < icons.size() && k < 5; ++k) {
            auto* slot = childOf<engine::Sprite>(m_nodeTags, static_cast<int>(k) + 1);
            if (!slot) continue;
            slot->setTexture(icons[k]);
            slot->setVisible(true);
        }
    }
}

// Shows a hero nobody owns yet, so there is no level line, and quality and stars are the
// template's own starting values.
void kqTipCommonWnd_Item::refreshHeroTemplate(int awardType, int heroTemplateId) {
    (void)awardType;
    setShown(layer, true);
    setShown(m_nodeStars, true);
    setShown(m_nodeTags, true);
    setShown(m_lbOwn, false);
    setShown(m_spriteCoin, false);
    setShown(m_lbPrice, false);
    setShown(m_lbLevel, false);
    const rvHeroRecord* hero = kqModelTables::hero(heroTemplateId);
    if (!hero) {
        setShown(layer, false);
        return;
    }
    fillHero(heroTemplateId, intOf(hero->quality), intOf(hero->startNum));
}

// Shows an owned hero: name, texts and icon come from the template, while quality, stars and level
// come from the record and so reflect its growth.
void kqTipCommonWnd_Item::refreshHero(const Json* hero) {
    if (!hero || !hero->is_object()) {
        setShown(layer, false);
        return;
    }
    setShown(layer, true);
    setShown(m_nodeStars, true);
    setShown(m_nodeTags, true);
    setShown(m_lbOwn, false);
    setShown(m_spriteCoin, false);
    setShown(m_lbPrice, false);
    setShown(m_lbLevel, false);
    const int templateId = static_cast<int>(numberAt(hero, "TemplateId"));
    if (!kqModelTables::hero(templateId)) return;
    fillHero(templateId, static_cast<int>(numberAt(hero, "Quality")), static_cast<int>(numberAt(hero, "Star")));
    // The level line is turned on only here, after the template was found; the other hero form
    // keeps it hidden.
    setShown(m_lbLevel, true);
    setText(m_lbLevel, "Lv." + kqNumberText(numberAt(hero, "Level")));
}

// ---- Equipment --------------------------------------------------------------------------------

void kqTipCommonWnd_Equip::init(engine::Node* node, engine::Node* root) {
    initPanel(node, root);
    m_lbOwn = childOf<engine::Label>(node, 5);
    m_lbDesc = childOf<engine::Label>(node, 6);
    m_lbMainAttr = childOf<engine::Label>(node, 7);
    m_lbSubAttr = childOf<engine::Label>(node, 8);
    // Remembered because fitting the bonus line shrinks the label; each fill starts again from
    // this size.
    if (m_lbSubAttr) m_subAttrSize = m_lbSubAttr->getFontSize();
    m_lbFate = childOf<engine::Label>(node, 11);
    m_lbLevel = childOf<engine::Label>(node, 13);
    m_nodeGems = childOf<engine::Node>(node, 9);
    m_nodeSet = childOf<engine::Node>(node, 12);
    // arrange moves both blocks, so their layout positions are saved while they are still
    // untouched.
    if (m_nodeGems) m_gemBlockPos = m_nodeGems->getPosition();
    if (m_nodeSet) m_setBlockPos = m_nodeSet->getPosition();
    m_backgroundHeight = header.spriteBg ? header.spriteBg->getContentSize().height : 0;

    // Every label of the panel but the gem rows gets the standard outline.
    for (const auto& child : node->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child.get())) ui::setTTFStroke(label);
    // The set labels sit one level deeper, inside the set node, and the loop above sees direct
    // children only.
    for (int k = 1; k <= 3; ++k) {
        m_setLabels[k - 1] = childOf<engine::Label>(m_nodeSet, k);
        if (m_setLabels[k - 1]) ui::setTTFStroke(m_setLabels[k - 1]);
    }

    // Without the gem block the row, label and cell arrays stay null, which the fill code tests
    // entry by entry.
    if (!m_nodeGems) return;
    m_nodeGemLine = m_nodeGems->getChildByTag(6);
    // The cell layout is loaded once, and a node is read from it for each of the five rows. If it
    // cannot be loaded, the rows still get their labels but no icon cells.
    auto cells = kqTableViewHelper::create();
    const bool haveCellLayout = cells->loadLayoutFile("tb_equip_forge_gem");
    for (int k = 1; k <= kGemRows; ++k) {
        engine::Node* row = m_nodeGems->getChildByTag(k);
        m_gemRows[k - 1] = row;
        m_gemLabels[k - 1] = childOf<engine::Label>(row, 1);
        engine::Node* placeholder = row ? row->getChildByTag(2) : nullptr;
        if (!placeholder || !haveCellLayout) continue;
        auto cell = kqEquipForgeDetail_Gem_Item::create(cells->readLayoutNode().get(), k);
        if (!cell) continue;
        // The layout holds only a placeholder where the gem icon belongs; the cell takes its place
        // in the row.
        ui::replaceCtrl(placeholder, cell.get());
        cell->setScale(0.3f);
        // Holds a reference of its own, so the cell stays valid for later fills independently of
        // the node tree.
        m_gemCells[k - 1] = cell;
    }
}

// Fills what does not depend on the form. The main attribute's value comes in as text, because the
// template form and the owned form compute it differently. On false the caller must stop, since
// there is no item to lay out.
bool kqTipCommonWnd_Equip::fillCommon(int awardType, int templateId, const std::string& mainValue) {
    fillHeader(header, awardType, templateId);
    setShown(m_lbLevel, false);
    const rvItemRecord* item = kqModelTables::item(templateId);
    if (!item) return false;
    setText(m_lbOwn, getStringTable(400197) + kqNumberText(bagCount(templateId)));
    setText(m_lbDesc, item->description);
    setText(m_lbMainAttr, mainAttrLine(*item, mainValue));
    setText(m_lbSubAttr, subAttrLine(*item));
    // Every bonus on its one line: a piece with three of them takes a smaller type.
    if (m_lbSubAttr && header.spriteBg)
        ui::fitLabelWidth(m_lbSubAttr, header.spriteBg->getBoundingBox().maxX() - m_lbSubAttr->getPositionX() - kEdgeMargin,
                          m_subAttrSize, kSmallestLine);
    setText(m_lbFate, fateNames(templateId));
    const int setId = intOf(item->emboitement);
    // arrange reads this visibility to decide whether to reserve height for the set block, so it
    // has to be set before arrange runs. An absent or zero set id means no set.
    setShown(m_nodeSet, setId > 0);
    if (setId > 0 && kqTables::find<kqEmboitementTable>()) {
        // A set without a record keeps the lines of the last fill.
        if (const rvEmboitementRecord* set = kqTables::get<kqEmboitementTable>().getRecord(setId)) {
            setText(m_setLabels[0], setEffectLine(set->abilityTwo));
            setText(m_setLabels[1], setEffectLine(set->abilityThr));
            setText(m_setLabels[2], setEffectLine(set->abilityFour));
        }
    }
    return true;
}

// Sizes the background for n gem rows and moves the blocks to match. It must come last in a fill,
// when the row count and the set block's visibility are settled.
void kqTipCommonWnd_Equip::arrange(int n, bool owned) {
    const bool withSet = m_nodeSet && m_nodeSet->isVisible();
    // Each gem row adds 25 and a set block adds 110. Three gems with a set give 350 + 75 + 110 =
    // 535; no gems and no set give 350.
    const float H = 350.0f + 25.0f * n + (withSet ? 110.0f : 0.0f);
    m_backgroundHeight = H;
    if (header.spriteBg) header.spriteBg->setContentSize({365, H});
    if (m_nodeGems) {
        m_nodeGems->setVisible(n >= 1);
        if (n >= 1) {
            // Every row short of five lifts the block by 25, so it closes up to the content above
            // it: five rows put it at 45, three at 95.
            m_nodeGems->setPosition(m_gemBlockPos.x, 45.0f + 25.0f * (kGemRows - n));
            if (m_nodeGemLine) m_nodeGemLine->setPosition(0, 25.0f * n - 10.0f);
        } else if (m_gemCells[0]) {
            m_gemCells[0]->setVisible(false);
        }
    }
    if (m_nodeSet) {
        // In the owned form the set block follows the gem block: -115 with five gems, -65 with
        // three. The template form has to restore the layout position, as an earlier owned fill
        // may have moved the node.
        if (owned)
            m_nodeSet->setPositionY(25.0f * (kGemRows - n) - 115.0f);
        else
            m_nodeSet->setPosition(m_setBlockPos);
    }
    // The layer rises by exactly what the background gains in height, so the lower edge stays on
    // the window's origin. A height of 350 gives -150, and 535 gives 35.
    layer->setPosition(-175.0f, H - 500.0f);
    const float bgScale = header.spriteBg ? header.spriteBg->getScaleY() : 1.0f;
    // Replaces the height measured at init, which no longer fits the resized background; the width
    // keeps its measured value. With H 350, background scale 1 and root scale 0.8 the tip counts
    // as 280 high.
    contentSizeHeight = H * bgScale * rootScaleY;
}

void kqTipCommonWnd_Equip::refresh(int awardType, int templateId) {
    setShown(layer, true);
    // Looked up here as well as in fillCommon because the main value must be ready before the
    // call. An unknown id passes an empty text, and fillCommon then returns false.
    const rvItemRecord* item = kqModelTables::item(templateId);
    if (!fillCommon(awardType, templateId, item ? templateMainValue(*item) : "")) return;
    setShown(m_nodeGems, false);
    arrange(0, false);
}

// Shows a piece the player owns, with its own main value and its gems. The record carries no award
// type, so the icon cell is filled as a plain item.
void kqTipCommonWnd_Equip::refreshEquip(const Json& equip) {
    setShown(layer, true);
    const int templateId = static_cast<int>(numberAt(&equip, "TemplateId"));
    const rvItemRecord* item = kqModelTables::item(templateId);
    if (!fillCommon(EAwardType_Item, templateId, item ? ownedMainValue(*item, equip) : "")) return;

    // Rows of the previous fill are hidden first; the loop shows again only those it fills.
    for (engine::Node* row : m_gemRows) setShown(row, false);
    int n = 0;
    // Tested with contains first because operator[] on a const object must not be given a missing
    // key.
    const Json* gems = equip.contains("GemList") ? &equip["GemList"] : nullptr;
    // The list may come as an array or as an object with keys; iterating visits the entries either
    // way, and the keys are not used.
    if (gems && (gems->is_array() || gems->is_object())) {
        for (const Json& entry : *gems) {
            if (n >= kGemRows) break;
            // Empty sockets take no row, so n counts the gems shown and not the entries read.
            // Entries with ids 0, 5, 0, 7 fill rows 0 and 1 if both gems are known, and end with n
            // = 2.
            if (numberAt(&entry, "TemplateId") <= 0) continue;
            const rvItemRecord* gem = kqModelTables::item(static_cast<int>(numberAt(&entry, "TemplateId")));
            // A gem the item table does not know has nothing to show.
            if (!gem) continue;
            engine::Node* row = m_gemRows[n];
            if (row) {
                row->setVisible(true);
                const float x = m_gemRows[0] ? m_gemRows[0]->getPositionX() : row->getPositionX();
                // Rows are stacked upwards from the first gem, at y -5, 20, 45, 70 and 95. All
                // share the first row's x, so they line up whatever the layout had.
                row->setPosition(x, 25.0f * n - 5.0f);
            }
            if (engine::Label* label = m_gemLabels[n]) {
                label->setString(gemRowText(*gem));
                label->setTextColor(kqColor::getEquipColor(intOf(gem->quality)).first);
            }
            if (m_gemCells[n]) {
                m_gemCells[n]->setVisible(true);
                // The cell gets the whole entry from the equipment record, not just the template
                // found above.
                m_gemCells[n]->refreshTip(entry);
            }
            ++n;
        }
    }
    arrange(n, true);
}

// ---- Fragment ---------------------------------------------------------------------------------

void kqTipCommonWnd_Frag::init(engine::Node* node, engine::Node* root) {
    initPanel(node, root);
    m_spriteFragMark = childOf<engine::Sprite>(node, 5);
    m_lbOwn = childOf<engine::Label>(node, 6);
    m_lbNeed = childOf<engine::Label>(node, 7);
    m_lbDesc = childOf<engine::Label>(node, 8);
    m_lbMainAttr = childOf<engine::Label>(node, 9);
    m_nodeFate = childOf<engine::Node>(node, 10);
    m_lbFate = childOf<engine::Label>(m_nodeFate, 2);
}

void kqTipCommonWnd_Frag::refresh(int awardType, int templateId) {
    setShown(layer, true);
    // One sprite marks both kinds of fragment, so it is passed for the hero mark and for the
    // equipment mark.
    fillHeader(header, awardType, templateId, m_spriteFragMark, m_spriteFragMark);
    const bool heroFrag = awardType == EAwardType_HeroFrag;
    const rvHeroRecord* hero = heroFrag ? kqModelTables::hero(templateId) : nullptr;
    const rvItemRecord* item = heroFrag ? nullptr : kqModelTables::item(templateId);
    // Past this point exactly one of the two is set, which the choices between hero and item below
    // depend on.
    if (!hero && !item) return;
    // Hero fragments too take the six-step equipment-fragment frame.
    kqColor::refreshEquipFragFrameTex(header.btnFrame, intOf(hero ? hero->quality : item->quality));
    if (header.spriteIcon) header.spriteIcon->setTexture(hero ? hero->getIconPath() : item->getIconPath());
    setText(header.lbName, hero ? hero->name : item->name);
    // Both are hidden first and turned on again only for the kinds of fragment that use them: fate
    // for items, the main attribute for equipment.
    setShown(m_lbMainAttr, false);
    setShown(m_nodeFate, false);

    // Without a player or a fragment handler the owned and needed counts show as 0.
    const kqFragHandler* frags = g_Self ? g_Self->kFragHandler.get() : nullptr;
    double need = 0;
    if (hero) {
        need = frags ? frags->getHeroComposeNeeds(templateId).needFrag : 0;
        setText(m_lbOwn, kqNumberText(frags ? frags->getHeroFragCount(templateId) : 0));
        setText(m_lbDesc, getStringTable(400198) + kqNumberText(need) + getStringTable(400199) + hero->name + ".");
    } else {
        need = frags ? frags->getEquipComposeNeeds(templateId).first : 0;
        setText(m_lbOwn, kqNumberText(frags ? frags->getEquipFragCount(templateId) : 0));
        setShown(m_nodeFate, true);
        setText(m_lbFate, fateNames(templateId));
        setText(m_lbDesc, getStringTable(400198) + kqNumberText(need) + getStringTable(400200) + item->name + ".");
        // An item fragment can belong to something that is not equipment and then has no main
        // attribute. The value shown is the template's, since the composed piece does not exist
        // yet.
        if (intOf(item->itemClass) == EItemType::EItemType_Equip) {
            setShown(m_lbMainAttr, true);
            setText(m_lbMainAttr, mainAttrLine(*item, templateMainValue(*item)));
        }
    }
    // Converted to a whole number first, because std::to_string on a double would print
    // "/30.000000" where "/30" is wanted.
    setText(m_lbNeed, "/" + std::to_string(static_cast<long long>(need)));
}

// ---- Skill ------------------------------------------------------------------------------------

void kqTipCommonWnd_Skill::init(engine::Node* node, engine::Node* root) {
    initPanel(node, root);
    m_lbLevel = childOf<engine::Label>(node, 5);
    m_lbCurDesc = childOf<engine::Label>(node, 6);
    m_lbCaption = childOf<engine::Label>(node, 7);
    m_lbNextDesc = childOf<engine::Label>(node, 8);
    // refresh shifts both labels from these layout positions. Starting from their current
    // positions instead would add up the shifts of successive fills.
    if (m_lbCaption) m_captionPos = m_lbCaption->getPosition();
    if (m_lbNextDesc) m_nextDescPos = m_lbNextDesc->getPosition();
    if (header.spriteIcon) header.spriteIcon->setMaskTexture(MASK_NOMRML_TEX);
    m_backgroundHeight = header.spriteBg ? header.spriteBg->getContentSize().height : 0;
}

// Overwrites the caption label's text to measure, so refresh calls it before the real caption is
// set. The width on one line is divided by the room and rounded up: 500 over 220 gives 3 lines.
// Where words break is not considered.
int kqTipCommonWnd_Skill::lineCount(const std::string& text, float width) {
    // The width test also prevents a division by zero when a label is missing or has no set width.
    if (!m_lbCaption || width <= 0) return 0;
    m_lbCaption->setString(text);
    const float single = m_lbCaption->getTxtBound(0).width;
    return static_cast<int>(std::ceil(single / width));
}

// Shows the text of the current level and, below it, that of the next one, and fits the panel to
// their line counts. Both returns come before anything is shown, so a bad id leaves the panel as
// it was.
void kqTipCommonWnd_Skill::refresh(int skillId, int level) {
    if (skillId <= 0) return;
    const kqSkillRecord* record = skillRecord(skillId);
    if (!record) return;
    setShown(layer, true);
    setText(header.lbName, record->name);
    if (header.spriteIcon && !record->icon.empty()) header.spriteIcon->setTexture(record->icon);

    // The widths can be read again on each fill because the calls below pass them back unchanged
    // and alter only the height.
    const float curWidth = m_lbCurDesc ? m_lbCurDesc->getDimensions().width : 0;
    const float nextWidth = m_lbNextDesc ? m_lbNextDesc->getDimensions().width : 0;
    int L1 = 0;
    // An unlearnt skill has no current text, so L1 stays 0 and adds no height.
    if (level >= 1) {
        const std::string current = skillLevelDesc(*record, level).first;
        L1 = lineCount(current, curWidth);
        if (m_lbCurDesc) {
            // One line takes 25 units, the same figure used below for the shifts and the
            // background height.
            m_lbCurDesc->setDimensions(curWidth, 25.0f * L1);
            m_lbCurDesc->setString(current);
        }
    }
    const int N = level + 1;
    // Plain references, not a structured binding: the lambda below captures T, which clang 14
    // refuses for a binding.
    const std::pair<std::string, std::string> nextDesc = skillLevelDesc(*record, N);
    const std::string& T = nextDesc.first;
    const std::string& C = nextDesc.second;
    // Has to be measured before placeNext writes the caption. At the highest level the result is
    // not used.
    const int L2 = lineCount(T, nextWidth);
    const int maxLevel = intOf(record->maxLevel);
    float H = 0;
    // Moves caption and next text together by `rise` from their layout positions, so the distance
    // between them stays as designed.
    auto placeNext = [&](const std::string& caption, float rise) {
        setShown(m_lbCaption, true);
        setShown(m_lbNextDesc, true);
        setText(m_lbCaption, caption);
        if (m_lbCaption) m_lbCaption->setPosition(m_captionPos.x, m_captionPos.y + rise);
        if (m_lbNextDesc) {
            m_lbNextDesc->setString(T);
            m_lbNextDesc->setPosition(m_nextDescPos.x, m_nextDescPos.y + rise);
            m_lbNextDesc->setDimensions(nextWidth, 25.0f * L2);
        }
    };
    if (N == 1) {
        // Not learnt yet: the current text is hidden, and the next block rises by the full 205
        // into the room it leaves.
        setShown(m_lbCurDesc, false);
        placeNext(getStringTable(400112), 205);
        H = 130.0f + 25.0f * L2;
    } else if (N <= maxLevel) {
        setShown(m_lbCurDesc, true);
        // Each line of current text lowers the next block by 25. With two current and three next
        // lines the rise is 205 - 50 = 155 and the height 130 + 50 + 75 = 255.
        placeNext(C, 205.0f - 25.0f * L1);
        H = 130.0f + 25.0f * L1 + 25.0f * L2;
    } else {
        // No further level: only the current text remains, so only its lines count towards the
        // height.
        setShown(m_lbCurDesc, true);
        setShown(m_lbCaption, false);
        setShown(m_lbNextDesc, false);
        H = 130.0f + 25.0f * L1;
    }
    m_backgroundHeight = H;
    if (header.spriteBg) header.spriteBg->setContentSize({345, H});
    // As with the equipment panel, the layer moves by the change in height to keep the lower edge
    // in place: a height of 255 gives -265.
    layer->setPosition(-156.0f, H - 520.0f);
    const float bgScale = header.spriteBg ? header.spriteBg->getScaleY() : 1.0f;
    // The height changes with the text on each fill, so it is recomputed for the window, which
    // copies it for placing the tip.
    contentSizeHeight = H * bgScale * rootScaleY;

    // Three cases: string 400209 when not learnt, "Lv3" and the like below the maximum, and string
    // 400210 from the maximum on. A record without a maximum reads as 0, so any learnt level
    // counts as the highest.
    if (level <= 0)
        setText(m_lbLevel, getStringTable(400209));
    else if (level < maxLevel)
        setText(m_lbLevel, "Lv" + std::to_string(level));
    else
        setText(m_lbLevel, getStringTable(400210));
}

// ---- God-equipment skill ----------------------------------------------------------------------

void kqTipCommonWnd_godEquipSkill::init(engine::Node* node, engine::Node* root) {
    // This panel alone keeps its node's size unscaled.
    initPanel(node, root, false);
    m_lbType = childOf<engine::Label>(node, 5);
    m_lbDesc = childOf<engine::Label>(node, 6);
}

// The panel has a fixed size, so there is no layout step after the fill. A null godEquip is
// accepted: name, icon and class still show, and the description is empty.
void kqTipCommonWnd_godEquipSkill::refresh(const Json* godEquip, int skillId) {
    if (skillId <= 0) return;
    const kqSkillRecord* record = skillRecord(skillId);
    if (!record) return;
    setShown(layer, true);
    setText(header.lbName, record->name);
    setIcon(header.spriteIcon, record->icon);
    setText(m_lbDesc, godEquipSkillDesc(godEquip, skillId, *record));
    setText(m_lbType, "(" + ESkillClassname(intOf(record->skillClass)) + ")");
}

// ---- Factories --------------------------------------------------------------------------------

namespace {
// Builds and initialises a panel in one step, so no caller gets one without its layout pointers.
// Null for a missing node or root, which init would dereference. The panel keeps plain pointers
// into the layout and does not own it, so the nodes must outlive it.
template <class Panel>
std::unique_ptr<Panel> makePanel(engine::Node* node, engine::Node* root) {
    if (!node || !root) return nullptr;
    auto panel = std::make_unique<Panel>();
    panel->init(node, root);
    return panel;
}
}  // namespace

// The factories are ordinary functions over the template, which lets the header declare them while
// makePanel stays private to these sources.
std::unique_ptr<kqTipCommonWnd_Money> createTipCommonWndMoney(engine::Node* node, engine::Node* root) {
    return makePanel<kqTipCommonWnd_Money>(node, root);
}
std::unique_ptr<kqTipCommonWnd_Item> createTipCommonWndItem(engine::Node* node, engine::Node* root) {
    return makePanel<kqTipCommonWnd_Item>(node, root);
}
std::unique_ptr<kqTipCommonWnd_Equip> createTipCommonWndEquip(engine::Node* node, engine::Node* root) {
    return makePanel<kqTipCommonWnd_Equip>(node, root);
}
std::unique_ptr<kqTipCommonWnd_Frag> createTipCommonWndFrag(engine::Node* node, engine::Node* root) {
    return makePanel<kqTipCommonWnd_Frag>(node, root);
}
std::unique_ptr<kqTipCommonWnd_Skill> createTipCommonWndSkill(engine::Node* node, engine::Node* root) {
    return makePanel<kqTipCommonWnd_Skill>(node, root);
}
std::unique_ptr<kqTipCommonWnd_godEquipSkill> createTipCommonWndgodEquipSkill(engine::Node* node, engine::Node* root) {
    return makePanel<kqTipCommonWnd_godEquipSkill>(node, root);
}
