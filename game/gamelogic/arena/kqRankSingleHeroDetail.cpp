/*
 * Fills a window with one ranked hero from server data and, while a button is held, with the fates
 * tied to its equipment. showRankSingleHeroTips opens the window and hands the answer to refresh,
 * which keeps its own copy of the hero's JSON and draws the cards, attributes and stat lines from
 * it and from the local tables. A press later reads that copy again in freshFate, so refresh must
 * have accepted a hero before the fate layer can show. init runs once and gathers the layout
 * nodes; coloured lines are drawn by rich labels standing where hidden layout labels mark the
 * place.
 */
#include "game/gamelogic/arena/kqRankSingleHeroDetail.hpp"

#include <cmath>
#include <cstdio>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Scale9Sprite.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqPalette.hpp"
#include "game/gamebase/kqTextUtil.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/data/kqFateTable.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/hero/kqHeroHelper.hpp"
#include "game/gamelogic/ui/RichLabelTTF.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/widgets/cell/kqRankDigits.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqRankOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "native/kqTableViewHelper.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::setShown;
using kqNodeKit::setText;

namespace {

// The attribute table's keys of value rows 2 to 15.
constexpr const char* kHeroDetailRows[14] = {"PhysicDefend", "MagicDefend",   "HP",    "PierceDamage", "Block",
                                             "MagicResistPercent", "ResistPercent", "Violent", "Tough", "Hit",
                                             "Dodge",        "MagicResist",   "Resist", "ViolentPercent"};

// Whole values lose their decimal point and others keep at most 14 significant digits: 300.0 gives
// "300" and 12.5 gives "12.5".
std::string heroDetailNumber(double v) {
    if (v == std::floor(v)) return std::to_string(static_cast<long long>(v));
    char text[32];
    std::snprintf(text, sizeof text, "%.14g", v);
    return text;
}

}  // namespace

// The bonus is taken from parts rounded separately, not from the rounded total, so it can differ
// by one from a direct difference. With base 100.4, total 150.6 and extra 20.3, the line shows 100
// and 130 + 20 - 100 = " +50", where rounding 150.6 directly would give 51. The total must already
// include the extra, as it is subtracted here first. A bonus of zero or less is left out.
std::string kqRankSingleHeroDetail::statText(const std::string& title, double base, double total, double extra) {
    const double shown = std::round(base);
    const double bonus = std::round(total - extra) + std::round(extra) - shown;
    std::string text = kqUtil::getRichColorString(title, HEX_FONT_COLOR_ORANGE) + heroDetailNumber(shown);
    if (bonus > 0) text += kqUtil::getRichColorString(" +" + heroDetailNumber(bonus), HEX_FONT_COLOR_GREEN);
    return text;
}

// Fourteen digits hide the binary noise of the multiplication: 0.07 * 100 is slightly above 7 as a
// double but still prints as "+7%".
std::string kqRankSingleHeroDetail::percentText(double growth) {
    char text[40];
    std::snprintf(text, sizeof text, "%.14g", growth * 100);
    return std::string("+") + text + "%";
}

// The base part is set up before init loads the layout. When init fails, the half-built window is
// released with the local reference and the caller gets null.
engine::RefPtr<kqRankSingleHeroDetail> kqRankSingleHeroDetail::create() {
    auto wnd = engine::make<kqRankSingleHeroDetail>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

// Fails only when the layout or its panel is missing. The nodes found here are kept as plain
// pointers, so they stay valid only while the layout tree holds them.
bool kqRankSingleHeroDetail::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    m_panel = root->getChildByTag(kTagPanel);
    if (!m_panel) return false;
    bindTouchTest(child<engine::ControlButton>(root, kTagTouch), m_panel, nullptr);
    m_frame = child<engine::Sprite>(m_panel, kTagFrame);
    m_head = child<engine::Sprite>(m_panel, kTagHead);
    m_name = child<engine::Label>(m_panel, kTagName);
    m_level = child<engine::Label>(m_panel, kTagLevel);
    for (engine::Label* label : {m_name, m_level})
        if (label) ui::setTTFStroke(label);
    engine::Node* group = m_panel->getChildByTag(kTagPowerGroup);
    m_power = kqRankDigits::replace(group ? group->getChildByTag(kTagPower) : nullptr, kPowerScale);
    m_stars = m_panel->getChildByTag(kTagStars);
    // The middle star's x is read once, as laid out. refresh passes this value to centerStar each
    // time, so the centre does not depend on where an earlier refresh left the stars.
    if (engine::Node* middle = m_stars ? m_stars->getChildByTag(3) : nullptr) m_starCentre = middle->getPositionX();

    // The cards, each where its placeholder stands.
    auto cards = kqTableViewHelper::create();
    // One loaded layout serves both kinds of card, with a node read anew for each. If it does not
    // load, the card slots stay null, the placeholders stay visible and refresh skips the cards.
    if (cards->loadLayoutFile(kqHeroLevelCard::kLayout)) {
        // The card joins the placeholder's own parent at the same position and z-order, so both
        // share one coordinate space. The placeholder is hidden rather than removed.
        auto place = [](engine::Node* card, engine::Node* holder, float scale) {
            card->setScale(scale);
            card->setAnchorPoint({0.5f, 0.5f});
            card->setPosition(holder->getPosition());
            holder->getParent()->addChild(card, holder->getLocalZOrder());
            holder->setVisible(false);
        };
        engine::Node* skills = m_panel->getChildByTag(kTagSkills);
        engine::Node* equips = m_panel->getChildByTag(kTagEquips);
        // Slots count from 1 in the layout tags and in the card's create, but from 0 in the array.
        for (int k = 1; k <= 5; ++k)
            if (engine::Node* holder = skills ? skills->getChildByTag(k) : nullptr) {
                m_skills[k - 1] = kqHeroSkillLevelCard::create(cards->readLayoutNode().get(), k);
                if (m_skills[k - 1]) place(m_skills[k - 1].get(), holder, kSkillScale);
            }
        for (int k = 1; k <= 6; ++k)
            if (engine::Node* holder = equips ? equips->getChildByTag(k) : nullptr) {
                m_equips[k - 1] = kqHeroEquipLevelCard::create(cards->readLayoutNode().get(), k);
                if (m_equips[k - 1]) place(m_equips[k - 1].get(), holder, kEquipScale);
            }
    }

    engine::Node* attributes = m_panel->getChildByTag(kTagAttributes);
    m_attackTitle = child<engine::Label>(attributes, kTagAttackTitle);
    // Tag k + 1 goes to index k: index 0 is the attack value, and indices 1 to 14 follow the order
    // of kHeroDetailRows.
    for (int k = 0; k < kValues; ++k) {
        m_values[k] = child<engine::Label>(attributes, k + 1);
        if (m_values[k]) m_values[k]->setColor(engine::Color3B::white());
    }
    engine::Node* stats = m_panel->getChildByTag(kTagStats);
    for (int k = 0; k < 3; ++k) {
        // These labels are never shown themselves; they lend position, size and font to the rich
        // labels that refresh makes.
        m_statPlaces[k] = child<engine::Label>(stats, k + 1);
        setShown(m_statPlaces[k], false);
    }

    // The fate layer hangs from the root, not from the panel, which is why its tag can equal that
    // of the panel's head frame.
    m_fateLayer = root->getChildByTag(kTagFateLayer);
    m_fateHint = m_fateLayer ? m_fateLayer->getChildByTag(kTagHint) : nullptr;
    m_fateBack = child<engine::Scale9Sprite>(m_fateLayer, kTagFateBack);
    for (int k = 0; k < kFateRows; ++k) {
        FateRow& row = m_fateRows[k];
        row.node = m_fateLayer ? m_fateLayer->getChildByTag(kTagFirstFateRow + k) : nullptr;
        row.title = child<engine::Label>(row.node, kTagFateTitle);
        row.textPlace = child<engine::Label>(row.node, kTagFateText);
        if (row.title) ui::setTTFStroke(row.title);
        setShown(row.textPlace, false);
    }
    setShown(m_fateHint, false);
    setShown(m_fateLayer, false);
    m_btnFate = child<engine::ControlButton>(m_panel, kTagFate);
    if (m_btnFate) {
        m_btnFate->addHandler(engine::eventMask(engine::ControlEvent::TouchDown),
                              [this](engine::Control*, engine::ControlEvent) { onTouchDown(); });
        // All three ways a touch can end hide the layer, so sliding off the button or a cancelled
        // touch does not leave it open.
        m_btnFate->addHandler(engine::ControlEvent::TouchUpInside | engine::ControlEvent::TouchUpOutside |
                                  engine::ControlEvent::TouchCancel,
                              [this](engine::Control*, engine::ControlEvent) { onTouchEnd(); });
    }
    return true;
}

// The old label is removed before anything can fail, so a null result means that nothing is drawn
// at this place. The parent node owns the new label and the caller gets a plain pointer, which it
// must store over `previous`, since that one may be gone after the call.
RichLabelTTF* kqRankSingleHeroDetail::refreshRichText(engine::Label* place, RichLabelTTF* previous, const std::string& text) {
    if (previous) previous->removeFromParent();
    if (!place || !place->getParent()) return nullptr;
    const engine::Size size = place->getContentSize();
    // The rich label is 50 wider than its placeholder; height, font and font size are taken over
    // unchanged.
    auto rich = RichLabelTTF::create(size.width + 50, size.height, place->getFontSize(), place->getFontName(),
                                     engine::Color3B::white(), false);
    if (!rich) return nullptr;
    rich->setAnchorPoint(place->getAnchorPoint());
    rich->setPosition(place->getPosition());
    rich->setRichString(text);
    place->getParent()->addChild(rich.get(), place->getLocalZOrder());
    return rich.get();
}

// Both checks come before m_hero is assigned, so a rejected answer leaves the kept hero and the
// drawn one in step.
void kqRankSingleHeroDetail::refresh(const kqRankHandler::RankedHero& answer) {
    if (!answer.hero.is_object()) return;
    const int templateId = kqRecord::intNumber(answer.hero, "TemplateId");
    const kqHeroTable* heroes = kqTables::find<kqHeroTable>();
    const rvHeroRecord* record = heroes ? heroes->getRecord(templateId) : nullptr;
    if (!record) {
        echo("error hero template id: " + std::to_string(templateId));
        return;
    }
    m_hero = answer.hero;
    setText(m_name, record->name);
    setText(m_level, std::to_string(kqRecord::intNumber(m_hero, "Level")));
    kqRankDigits::show(m_power, kqUtil::wholeNumber<long long>(kqRecord::number(m_hero, "FightValue")));
    // A record without a quality gets the frame of quality 1.
    if (m_frame) m_frame->setTexture(kqColor::getHeroFrameTex(record->quality ? static_cast<int>(*record->quality) : 1));
    // The mask is applied only after the icon texture was set successfully and if the mask texture
    // exists.
    if (m_head && !record->getIconPath().empty() && m_head->setTexture(record->getIconPath()) && MASK_NOMRML_TEX)
        m_head->setMaskTexture(MASK_NOMRML_TEX);
    for (const auto& card : m_skills)
        if (card) card->refresh(m_hero);
    for (const auto& card : m_equips)
        if (card) card->refresh(m_hero);
    if (m_stars) {
        // The star level has to be applied first, because the loop below picks the stars to centre
        // by their visibility.
        RefreshHeroStarLevel(m_stars, &m_hero);
        std::vector<engine::Node*> shown;
        for (int k = 1; k <= 5; ++k)
            if (engine::Node* star = m_stars->getChildByTag(k); star && star->isVisible()) shown.push_back(star);
        kqUIEffect::centerStar(shown, m_starCentre);
    }

    const kqHeroHelper::AttributeTable values = kqHeroHelper::getHeroAttributeTable(m_hero);
    // An attribute missing from the table reads as 0, so its row shows "0" instead of keeping the
    // previous hero's number.
    auto valueOf = [&](const char* key) {
        const auto it = values.find(key);
        return it == values.end() ? 0.0 : it->second;
    };
    // Only one attack value is shown, chosen by the template's attack type; a record without a
    // type counts as physical. Title and value follow the same flag.
    const bool magic = record->attackType && static_cast<int>(*record->attackType) == E_AttackType::E_MagicAttack;
    setText(m_attackTitle, getStringTable(magic ? kStrMagicAttack : kStrPhysicAttack));
    setText(m_values[0], heroDetailNumber(valueOf(magic ? "MagicAttack" : "PhysicAttack")));
    for (int k = 0; k < 14; ++k) setText(m_values[k + 1], heroDetailNumber(valueOf(kHeroDetailRows[k])));

    // Each row lists base, total and extra in the order of statText's parameters, and the rows run
    // parallel to `titles`.
    const std::array<std::array<const char*, 3>, 3> fields = {{{"HeroForce", "Force", "ForceEx"},
                                                                {"HeroIntelligence", "Intelligence", "IntelligenceEx"},
                                                                {"HeroTili", "Tili", "TiliEx"}}};
    const int titles[3] = {kStrForce, kStrIntelligence, kStrTili};
    for (int k = 0; k < 3; ++k) {
        m_statStrings[k] = statText(getStringTable(titles[k]), kqRecord::number(m_hero, fields[k][0]),
                                    kqRecord::number(m_hero, fields[k][1]), kqRecord::number(m_hero, fields[k][2]));
        m_statRich[k] = refreshRichText(m_statPlaces[k], m_statRich[k], m_statStrings[k]);
    }
}

// The rows are rebuilt on each press and before the layer is shown, so old rows never appear.
// Without an accepted hero m_hero is no object and the press does nothing.
void kqRankSingleHeroDetail::onTouchDown() {
    if (!m_hero.is_object()) return;
    freshFate(kqRecord::intNumber(m_hero, "TemplateId"));
    setShown(m_fateLayer, true);
}

void kqRankSingleHeroDetail::onTouchEnd() { setShown(m_fateLayer, false); }

// Fills the rows from the top with the template's fates that are not of the hero type, judging
// worn pieces by the kept hero. Rows left over are only hidden and keep their earlier text and
// label.
void kqRankSingleHeroDetail::freshFate(int heroTemplateId) {
    for (FateRow& row : m_fateRows) setShown(row.node, false);
    setShown(m_fateHint, false);
    // find comes first, so edit is called only for a table that is present.
    kqFateTable* fates = g_DataConfig && g_DataConfig->find<kqFateTable>() ? &g_DataConfig->edit<kqFateTable>() : nullptr;
    std::vector<kqFateRecord>* list = fates ? fates->getRecord(heroTemplateId) : nullptr;
    const kqItemTable* items = kqTables::find<kqItemTable>();
    int filled = 0;
    if (list) {
        for (const kqFateRecord& fate : *list) {
            if (filled >= kFateRows) break;
            // Skipped before a row is taken, so hero fates leave no gaps and do not count towards
            // the nine rows.
            if (static_cast<int>(fate.fateType.value_or(0)) == EFateType::EFateAttr_Hero) continue;
            FateRow& row = m_fateRows[filled++];
            setText(row.title, EFateAttrTypeName(static_cast<int>(fate.fateAttr.value_or(0))) +
                                   percentText(fate.growthPercent.value_or(0)));
            std::string text;
            for (double id : fate.fateCondition) {
                const rvItemRecord* item = items ? items->getRecord(static_cast<int>(id)) : nullptr;
                // A piece without an item record is left out of the line; the row itself still
                // appears.
                if (!item) continue;
                bool worn = false;
                // A piece counts as worn when any equipment entry of the hero has the same
                // template id.
                kqRecord::forEach(kqRecord::at(m_hero, {"EquipData", "EquipDatas"}), [&](const Json& e) {
                    worn = worn || kqRecord::number(e, "TemplateId") == id;
                });
                // Testing the text rather than the loop position avoids a leading comma when the
                // first piece was skipped.
                if (!text.empty()) text += ",";
                text += kqUtil::getRichColorString(item->name + getStringTable(worn ? kStrWorn : kStrMissing),
                                                   worn ? HEX_FONT_COLOR_GREEN : HEX_FONT_COLOR_RED);
            }
            row.text = text;
            row.rich = refreshRichText(row.textPlace, row.rich, text);
            setShown(row.node, true);
        }
    }
    if (filled == 0) {
        setShown(m_fateHint, true);
        if (m_fateBack) m_fateBack->setPreferredSize({kFateWidth, kFateEmptyHeight});
        return;
    }
    // The first row takes 70 and each further one 35: three rows give 70 + 35 * 2 = 140, and the
    // full nine give 350.
    if (m_fateBack)
        m_fateBack->setPreferredSize({kFateWidth, kFateFirstHeight + kFateRowHeight * static_cast<float>(filled - 1)});
}

namespace kqWnd {

void registerRankSingleHeroWnds(kqWndTable& table) {
    table.add({{RankSingleHeroTips, "kqRankSingleHeroDetail", kqMadeBy<kqRankSingleHeroDetail>, {}}});
}

// The window is opened before it is filled, and nothing happens if opening yields none. The two
// references keep the stack's holder and the window alive until refresh has returned, even if
// something released them meanwhile.
void showRankSingleHeroTips(kqWndStack& stack, const kqRankHandler::RankedHero& answer) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqRankSingleHeroDetail>(RankSingleHeroTips)) {
        engine::RefPtr<kqRankSingleHeroDetail> keep(wnd);
        keep->refresh(answer);
    }
}

}  // namespace kqWnd
