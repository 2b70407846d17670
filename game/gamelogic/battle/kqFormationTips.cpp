/*
 * Fills the pop-up tips around the formation editor: the lineup's completed fates, the partner
 * bonuses, the running blessings, one hero's details, and the level and bonuses of a tech record.
 * Each of the first four wraps a node handed to it, looks its labels up by tag, hides it on
 * construction and rewrites it from current game data in show(); the last is a window that loads
 * its own layout and is filled by refresh(). Coloured lines go through kqTipRichRow, which uses a
 * hidden plain label to measure them. Texts are computed when a tip is shown, so a changed lineup
 * appears only after the next show().
 */
#include "game/gamelogic/battle/kqFormationTips.hpp"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Scale9Sprite.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqPalette.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/data/kqFateTable.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqItemPropStr.hpp"
#include "game/gamecore/data/kqTechTables.hpp"
#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/city/kqTechHandler.hpp"
#include "game/gamecore/legion/kqLegionTables.hpp"
#include "game/gamelogic/battle/kqFormationKit.hpp"
#include "game/gamelogic/battle/kqFormationSlotPanel.hpp"
#include "game/gamelogic/battle/kqFormationWnd.hpp"
#include "game/gamelogic/ui/RichLabelTTF.hpp"
#include "game/gamelogic/ui/kqTimeLabel.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamecore/kqRecord.hpp"

using kqFormationKit::heroRecord;
using kqNodeKit::child;
using kqNodeKit::setShown;
using Json = nlohmann::ordered_json;

namespace {

// Stands both for a hero with no completed fate and for a blessing row without a description.
constexpr int kStrNone = 400065, kStrFormationBonus = 600427;
// The attack, defence, HP and treatment names.
constexpr int kStrFateAttrFirst = 600309;

// Returns copies of the hero-type fates only; a record without a fateType is dropped. A missing
// table and a hero without fates both give an empty list, so callers need no separate check.
std::vector<kqFateRecord> heroFates(int templateId) {
    std::vector<kqFateRecord> out;
    if (!g_DataConfig || !g_DataConfig->find<kqFateTable>()) return out;
    std::vector<kqFateRecord>* all = g_DataConfig->edit<kqFateTable>().getRecord(templateId);
    if (!all) return out;
    for (const kqFateRecord& f : *all)
        if (f.fateType && static_cast<int>(*f.fateType) == EFateType::EFateAttr_Hero) out.push_back(f);
    return out;
}

// Searches the whole slots list, not just the cells that get a row in the fate tip. A null lineup
// contains nobody.
bool inLineup(const kqBaseFormation* lineup, int templateId) {
    return lineup && std::find(lineup->slots.begin(), lineup->slots.end(), templateId) != lineup->slots.end();
}

// growthPercent × 100 as a plain number (0.15 gives 15).
std::string percent(const std::optional<double>& growth) {
    // Rounds to two decimals: 0.12344 becomes 1234.4, then 1234, then 12.34. to_string pads to six
    // decimals, so the zeros are trimmed, and for 0.1 the text "10.000000" shrinks to "10." before
    // the point goes. The point stops the trimming, which keeps the zero of 10.
    const double v = std::round(growth.value_or(0) * 10000) / 100;
    std::string text = std::to_string(v);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

// The names lie in a row in the string table and the attribute counts from 1, so 2 gives 600309 +
// 2 - 1 = 600310. The range check keeps other values from picking up an unrelated string.
std::string fateAttrName(int fateAttr) {
    if (fateAttr < EFateAttrType::EFateAttrType_Attack || fateAttr > EFateAttrType::EFateAttrType_Treat) return "";
    return getStringTable(kStrFateAttrFirst + fateAttr - 1);
}

// The result is markup for RichLabelTTF::parseString; a plain label would print the tags, which is
// why fill() strips them before measuring.
std::string colored(const std::string& text, const char* hexColor) {
    return "[color=" + std::string(hexColor) + "]" + text + "[/color]";
}

// Shows markup by building a new rich label where the measuring label stands. The text is stored
// even when there is no label to draw with.
void kqTipRichRow::fill(const std::string& markup) {
    text = markup;
    if (!measure || !measure->getParent()) return;
    // Must come before the size is read: with the tags left in, the measured width would include
    // them.
    measure->setString(stripColorTags(markup));
    measure->setVisible(false);
    // Each fill builds a new label, so the previous one has to leave the parent or both lines
    // would be drawn over each other.
    if (rich) rich->removeFromParent();
    const engine::Size size = measure->getContentSize();
    // The drawing area gets 50 points of spare width and is at least the font size plus 4 high: a
    // measured height of 22 at font size 20 gives 24.
    rich = RichLabelTTF::create(size.width + 50, std::max(size.height, measure->getFontSize() + 4), measure->getFontSize(),
                                measure->getFontName(), engine::Color3B::white(), false);
    // The label is placed by its lower-left corner: the measuring label's box.
    const engine::Vec2 anchor = measure->getAnchorPoint();
    // Turns the anchored position into the corner: a label at x 100, 80 wide, with anchor 0.5
    // starts at 60.
    rich->setPosition({measure->getPosition().x - size.width * anchor.x, measure->getPosition().y - size.height * anchor.y});
    // The runs draw into one picture of the label's, which then shows on it.
    rich->beginTarget();
    for (const RichTextRun& run : RichLabelTTF::parseString(markup)) {
        if (run.type != RichTextRun::Type::String || run.string.empty()) continue;
        // The colour "default" and one that cannot be decoded both end up white.
        const std::optional<engine::Color3B> color =
            run.color == "default" ? std::nullopt : RichLabelTTF::decodeColor(run.color);
        rich->_addString(run.string, measure->getFontName(), color.value_or(engine::Color3B::white()));
    }
    rich->finishTarget();
    // A sibling of the measuring label with the same z order, so hiding their common parent hides
    // the rich text too.
    measure->getParent()->addChild(rich.get(), measure->getLocalZOrder());
}

// ---- fate tip ----------------------------------------------------------------------------------

kqFormationFateTip::kqFormationFateTip(engine::Node* n) : node(n) {
    background = child<engine::Scale9Sprite>(node, kTagBg);
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i].measure = child<engine::Label>(node, kTagFirstRow + static_cast<int>(i));
        setShown(rows[i].measure, false);
    }
    hide();
}

// Gives a row to each hero in the cells, in cell order, until the rows run out. Heroes without a
// record or without hero fates take no row.
void kqFormationFateTip::show(const kqBaseFormation* lineup) {
    fateNum = 0;
    maxWidth = 0;
    for (kqTipRichRow& row : rows) {
        // Rows that this call does not reach would otherwise keep showing the lines of an earlier
        // lineup.
        row.text.clear();
        if (row.rich) row.rich->setVisible(false);
    }
    for (int cell = 1; lineup && cell <= kqBaseFormation::kCellCount && fateNum < static_cast<int>(rows.size()); ++cell) {
        const int hero = lineup->slots[cell - 1];
        const rvHeroRecord* record = heroRecord(hero);
        std::vector<kqFateRecord> fates = heroFates(hero);
        if (!record || fates.empty()) continue;
        std::string active;
        for (const kqFateRecord& fate : fates) {
            // Starts true and drops to false at the first hero missing from the lineup, so a fate
            // with no conditions counts as complete. A needed hero without a record still has to
            // be placed; only the name is left out.
            bool complete = true;
            std::vector<std::string> names;
            for (double need : fate.fateCondition) {
                complete = complete && inLineup(lineup, static_cast<int>(need));
                if (const rvHeroRecord* r = heroRecord(static_cast<int>(need))) names.push_back(r->name);
            }
            if (!complete) continue;
            std::string joined;
            for (size_t i = 0; i < names.size(); ++i) joined += (i ? "+" : "") + names[i];
            // One fate adds its attribute, growth and partners: a growth of 0.15 needing heroes A
            // and B reads as the attribute name followed by "+15%(A+B)".
            active += " " + fateAttrName(static_cast<int>(fate.fateAttr.value_or(0))) + "+" + percent(fate.growthPercent) +
                      "%" + colored("(" + joined + ")", HEX_FONT_COLOR_PURPLE);
        }
        const std::string line = active.empty() ? colored(record->name, HEX_FONT_COLOR_GREEN) + ": " + getStringTable(kStrNone)
                                                : colored(record->name, HEX_FONT_COLOR_GREEN) + ":" + active;
        kqTipRichRow& row = rows[fateNum++];
        row.fill(line);
        // fill() has just put the stripped text into the measuring label, so its width is that of
        // the visible line.
        if (row.measure) maxWidth = std::max(maxWidth, row.measure->getContentSize().width);
    }
    setShown(node, true);
    // Fits the box to the widest line and the row count: three rows give 70 + 90 = 160 points of
    // height.
    if (background) background->setPreferredSize({maxWidth + 50, 70.0f + 30.0f * fateNum});
}

void kqFormationFateTip::hide() { setShown(node, false); }

// ---- support tip -------------------------------------------------------------------------------

kqFormationSupportTip::kqFormationSupportTip(engine::Node* n) : node(n) {
    // The three rows carry the tags 1 to 3, the same numbers show() passes to
    // getPartPropertyAdd(). The two extra labels of each row stay hidden.
    for (int i = 0; i < 3; ++i) {
        engine::Node* row = node ? node->getChildByTag(i + 1) : nullptr;
        titles[i] = child<engine::Label>(row, kTagTitle);
        for (int tag : {kTagHidden1, kTagHidden2}) {
            engine::Label* extra = child<engine::Label>(row, tag);
            ui::setTTFStroke(extra);
            setShown(extra, false);
        }
    }
    hide();
}

void kqFormationSupportTip::show(const kqBaseFormation* lineup) {
    setShown(node, true);
    for (int i = 0; i < 3; ++i)
        if (titles[i]) titles[i]->setString(lineup ? lineup->getPartPropertyAdd(i + 1) : "");
}

void kqFormationSupportTip::hide() { setShown(node, false); }

// ---- bless tip ---------------------------------------------------------------------------------

namespace {

// The blessing's growth in percent at a level: the bless configuration's growth list entry of
// that level, 0 without one.
double blessGrowth(int level) {
    // The first entry with this level and a numeric growth wins, unlike blessDesc(), where a later
    // match replaces an earlier one.
    const Json* cfg = kqTables::json<kqLegionBlessCfg>();
    if (!cfg || !cfg->is_object()) return 0;
    const Json& list = kqRecord::probe(*cfg, "growthList");
    if (!list.is_array()) return 0;
    for (const Json& e : list)
        if (e.is_object() && kqRecord::intNumber(e, "level", -1) == level && e.contains("growth") && e["growth"].is_number())
            return e["growth"].get<double>();
    return 0;
}

// Returns an empty string without a usable match, which show() takes as the sign to leave the
// row's default text in place.
std::string blessDesc(int attrType) {
    const Json* cfg = kqTables::json<kqLegionBlessCfg>();
    std::string desc;
    if (!cfg || !cfg->is_object()) return desc;
    const Json& list = kqRecord::probe(*cfg, "attrList");
    if (!list.is_array()) return desc;
    for (const Json& e : list)
        if (e.is_object() && kqRecord::intNumber(e, "attrType", -1) == attrType && e.contains("desc") && e["desc"].is_string())
            desc = e["desc"].get<std::string>();  // the last entry that matches wins
    return desc;
}

// Whole values print without decimals, 12 as "12"; others lose their padding zeros, so 12.5 goes
// from "12.500000" to "12.5".
std::string plainNumber(double v) {
    if (v == std::floor(v)) return std::to_string(static_cast<long long>(v));
    std::string text = std::to_string(v);
    text.erase(text.find_last_not_of('0') + 1);
    return text;
}

}  // namespace

kqFormationBlessTip::kqFormationBlessTip(engine::Node* n) : node(n) {
    background = child<engine::Scale9Sprite>(node, kTagBg);
    for (int i = 0; i < 5; ++i) {
        rows[i] = node ? node->getChildByTag(kTagFirstRow + i) : nullptr;
        attrs[i] = child<engine::Label>(rows[i], kTagAttr);
        times[i] = child<engine::Label>(rows[i], kTagTime);
        ui::setTTFStroke(times[i]);
        // Each countdown is tied to its row's time label; a row without that label has none, hence
        // the null checks in show().
        if (times[i]) m_countdowns[i] = kqTimeLabel::create(times[i], "", std::string(""));
    }
    hide();
}

kqFormationBlessTip::~kqFormationBlessTip() = default;

void kqFormationBlessTip::show() {
    setShown(node, true);
    // Every row goes back to hidden with the "none" text. The fallback row at the end relies on
    // this, since it sets no text itself.
    for (int i = 0; i < 5; ++i) {
        setShown(rows[i], false);
        if (attrs[i]) attrs[i]->setString(getStringTable(kStrNone));
    }
    rowsShown = 0;
    const Json* bless = g_GameData ? kqRecord::find(*g_GameData, "LegionBlessInfo") : nullptr;
    if (!bless || !bless->is_object()) {
        hide();
        return;
    }
    const double now = g_Self && g_Self->kSeasonHandler ? g_Self->kSeasonHandler->getServerTime() : 0;
    const Json& list = kqRecord::probe(*bless, "BlessBuffList");
    for (const Json& b : list.is_array() ? list : Json::array()) {
        if (!b.is_object() || rowsShown >= 5) continue;
        // LeftTm is compared with the server time, so it acts as an end time despite its name:
        // 1000 at server time 940 leaves 60 seconds, plus TIME_DELT. Blessings that have run out
        // are skipped.
        const double left = std::max(kqRecord::number(b, "LeftTm", 0.0) - now + TIME_DELT, 0.0);
        if (left <= 0) continue;
        // The index advances only for running blessings, so the visible rows have no gaps between
        // them.
        const int i = rowsShown++;
        const std::string desc = blessDesc(kqRecord::intNumber(b, "AttrType", -1));
        if (attrs[i] && !desc.empty())
            attrs[i]->setString(desc + " +" + plainNumber(blessGrowth(kqRecord::intNumber(b, "Level", 0))) + "%");
        if (m_countdowns[i]) m_countdowns[i]->start(left);
        setShown(rows[i], true);
    }
    // With no blessing running, one row says so.
    if (rowsShown == 0) {
        rowsShown = 1;
        setShown(rows[0], true);
        // An earlier show() may have started this row's countdown, and the "none" row must not
        // display it.
        if (m_countdowns[0]) m_countdowns[0]->clear();
    }
    // Two rows give a height of 30 + 60 = 90.
    if (background) background->setPreferredSize({320, 30.0f + 30.0f * rowsShown});
}

void kqFormationBlessTip::hide() { setShown(node, false); }

// ---- hero tip ----------------------------------------------------------------------------------

kqFormationHeroTip::kqFormationHeroTip(engine::Node* n, kqFormationWnd* window) : node(n), m_wnd(window) {
    // The layout position is remembered because show() moves the node; offsets are taken from this
    // point and do not add up over repeated calls.
    if (node) position = node->getPosition();
    background = child<engine::Scale9Sprite>(node, kTagBg);
    frame = child<engine::Sprite>(node, kTagFrame);
    head = child<engine::Sprite>(node, kTagHead);
    if (head && MASK_NOMRML_TEX) head->setMaskTexture(MASK_NOMRML_TEX);
    level = child<engine::Label>(node, kTagLevel);
    name = child<engine::Label>(node, kTagName);
    stars = node ? node->getChildByTag(kTagStars) : nullptr;
    power = replaceWithDigits(child<engine::Label>(node, kTagPower), 0.5f);
    engine::Node* tagRow = node ? node->getChildByTag(kTagTags) : nullptr;
    for (int i = 0; i < 5; ++i) tags[i] = child<engine::Sprite>(tagRow, i + 1);
    for (int i = 0; i < 4; ++i) {
        fateRowNodes[i] = node ? node->getChildByTag(kTagFirstFate + i) : nullptr;
        titles[i] = child<engine::Label>(fateRowNodes[i], kTagFateTitle);
        ui::setTTFStroke(titles[i]);
        names[i].measure = child<engine::Label>(fateRowNodes[i], kTagFateNames);
        setShown(names[i].measure, false);
    }
    hide();
}

// Needs both the player's own hero data and the table record. If either is missing it returns
// before touching anything, so the tip stays as it was.
void kqFormationHeroTip::show(int templateId) {
    const Json* hero = g_Self && g_Self->kHeroHandler ? g_Self->kHeroHandler->getHeroByTemplateId(templateId) : nullptr;
    const rvHeroRecord* record = heroRecord(templateId);
    if (!hero || !record) return;
    // A record without a quality is shown as quality 1.
    const int quality = record->quality ? static_cast<int>(*record->quality) : 1;
    if (frame) frame->setTexture(kqColor::getHeroFrameTex(quality));
    if (head && !record->getIconPath().empty()) head->setTexture(record->getIconPath());
    if (name) {
        name->setString(record->name);
        name->setTextColor(kqColor::getHeroColor(quality).first);
    }
    if (level) level->setString(std::to_string(kqRecord::intNumber(*hero, "Level", 0)));
    RefreshHeroStarLevel(stars, hero);
    // Runs after RefreshHeroStarLevel(), since it gathers the stars that are visible now and
    // centres them on the x of the third star.
    if (stars) {
        std::vector<engine::Node*> shown;
        for (int i = 1; i <= 5; ++i)
            if (engine::Node* s = stars->getChildByTag(i); s && s->isVisible()) shown.push_back(s);
        if (engine::Node* middle = stars->getChildByTag(3)) kqUIEffect::centerStar(shown, middle->getPosition().x);
    }
    if (power) power->setString(std::to_string(static_cast<long long>(kqRecord::number(*hero, "FightValue", 0.0))));
    setShown(node, true);
    for (engine::Sprite* t : tags) setShown(t, false);
    if (kqTables::find<kqHeroTable>()) {
        const std::vector<std::string> icons = kqTables::get<kqHeroTable>().getHeroTagIconList(templateId, true);
        // A tag sprite appears only if its texture could be set; the rest stay hidden from the
        // reset above, and icons beyond the fifth are ignored.
        for (size_t i = 0; i < icons.size() && i < tags.size(); ++i)
            if (tags[i] && tags[i]->setTexture(icons[i])) tags[i]->setVisible(true);
    }
    for (engine::Node* row : fateRowNodes) setShown(row, false);
    const kqBaseFormation* lineup = m_wnd ? m_wnd->getCurFormation() : nullptr;
    fateRows = 0;
    // Lists the hero's fates whether completed or not, at most four; the name colours tell how far
    // each one is.
    for (const kqFateRecord& fate : heroFates(templateId)) {
        if (fateRows >= 4) break;
        const int i = fateRows++;
        if (titles[i])
            titles[i]->setString(fateAttrName(static_cast<int>(fate.fateAttr.value_or(0))) + "+" + percent(fate.growthPercent) + "%");
        std::string line;
        bool first = true;
        // Green marks a hero in the current lineup, yellow one the player has but has not placed,
        // red one the player lacks. g_Self and its hero handler can be used unchecked here,
        // because the early return above has ruled out null.
        for (double need : fate.fateCondition) {
            const int id = static_cast<int>(need);
            const rvHeroRecord* r = heroRecord(id);
            if (!r) continue;
            const char* color = inLineup(lineup, id) ? HEX_FONT_COLOR_GREEN
                                : (g_Self->kHeroHandler->getHeroByTemplateId(id) ? HEX_FONT_COLOR_YELLOW : HEX_FONT_COLOR_RED);
            line += (first ? "" : "+") + colored(r->name, color);
            // Cleared only once a name is written, so a skipped hero without a record leaves no
            // stray "+" at the start.
            first = false;
        }
        names[i].fill(line);
        setShown(fateRowNodes[i], true);
    }
    // With four fates the node keeps its layout position; with two its y drops by 60, the same
    // amount by which the box shrinks, from 245 to 185.
    if (node) node->setPosition({position.x, position.y - 30.0f * (4 - fateRows)});
    if (background) background->setPreferredSize({470, 125.0f + 30.0f * fateRows});
}

void kqFormationHeroTip::hide() { setShown(node, false); }

// ---- formation tip window ----------------------------------------------------------------------

engine::RefPtr<kqFormationTipWnd> kqFormationTipWnd::create() {
    // Returns nullptr when the layout cannot be loaded, so callers must check the result.
    auto wnd = engine::make<kqFormationTipWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqFormationTipWnd::init() {
    LayoutLoadResult loaded = LayoutLoader(kLayout, engine::LayoutReader::create().get(), false, "");
    if (!loaded) return false;
    m_reader = loaded.reader;
    // Held over the lineup editor, a dialog, the tip stands over it.
    setLocalZOrder(ZORDER_TOP);
    addChild(loaded.root.get());
    engine::Node* panel = loaded.root->getChildByTag(kTagPanel);
    engine::Node* iconFrame = panel ? panel->getChildByTag(kTagFrame) : nullptr;
    m_image = child<engine::Sprite>(iconFrame, kTagImage);
    m_name = child<engine::Label>(panel, kTagName);
    m_level = child<engine::Label>(panel, kTagLevel);
    m_desc1 = child<engine::Label>(panel, kTagDesc1);
    m_desc2 = child<engine::Label>(panel, kTagDesc2);
    return true;
}

// Passing no record closes the window if it is open. A given record only fills in the texts; this
// method does not open the window.
void kqFormationTipWnd::refresh(const kqTechRecord* record) {
    if (!record) {
        if (isShow()) hide();
        return;
    }
    const int id = record->templateId ? static_cast<int>(*record->templateId) : 0;
    if (m_image) m_image->setTexture("image/icon/formation/small_formation_" + std::to_string(id) + ".png");
    // A tech that has not been learnt counts as level 0, so its bonus lines show just the base
    // values.
    const Json* learnt = g_Self && g_Self->kTechHandler ? g_Self->kTechHandler->getStudyedTech(id) : nullptr;
    const int lv = learnt ? kqRecord::intNumber(*learnt, "Level", 0) : 0;
    if (m_name) m_name->setString(record->name);
    if (m_level) m_level->setString("Lv." + std::to_string(lv));
    // The bonus grows linearly with the level: base 2 and growth 0.5 at level 10 give 7.
    auto bonus = [lv](double type, double base, double growth) {
        return getStringTable(kStrFormationBonus) + getItemPropStr(static_cast<int>(type)) + "+" +
               plainNumber(lv * growth + base);
    };
    // Type 0, also used when the field is absent, means there is no such attribute: the first line
    // is then emptied, the second hidden.
    const double type1 = record->attrType1.value_or(0), type2 = record->attrType2.value_or(0);
    if (m_desc1) m_desc1->setString(type1 != 0 ? bonus(type1, record->attrBase1.value_or(0), record->attrGrowth1.value_or(0)) : "");
    if (m_desc2) {
        m_desc2->setVisible(type2 != 0);
        if (type2 != 0) m_desc2->setString(bonus(type2, record->attrBase2.value_or(0), record->attrGrowth2.value_or(0)));
    }
}
