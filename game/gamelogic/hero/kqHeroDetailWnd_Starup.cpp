/*
 * Shows what one more star would give a hero, asks before spending, and plays the gain afterwards.
 * refresh() copies the hero into the tab and fills every label from that copy; onStarUpgrade()
 * checks the same copy, stores the values before the step and sends the request. Once the answer
 * is in the hero data, refresh() has to run first and refreshStarUp() second, because the latter
 * reads the values after the step from the copy. The finished record then travels by value to the
 * result window, which plays it as timed actions on its own nodes.
 */
#include "game/gamelogic/hero/kqHeroDetailWnd_Starup.hpp"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqPalette.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/data/kqTypedTable.hpp"
#include "game/gamecore/hero/kqFragHandler.hpp"
#include "game/gamecore/hero/kqNetMsgHero.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/hero/kqHeroKit.hpp"
#include "game/gamelogic/hero/kqHeroWnds.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/widgets/cell/kqHeroTrial_RewItem.hpp"
#include "game/gamelogic/widgets/getway/kqGetWayWnds.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqMessageBox.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamecore/kqRecord.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::setShown;

namespace {

constexpr const char* kStarDigits = "font/rank_num.png";
constexpr int kStarDigitWidth = 31, kStarDigitHeight = 47;
constexpr float kStarNumberScale = 0.5f;
// The cells stand at their places moved by this much.
constexpr float kStarCellShiftX = -32, kStarCellShiftY = -27;

// Puts a digit label at the position of a layout node, as its sibling, so both use the same
// coordinates. The caller gets a counted reference besides the parent's own. A missing place or a
// label that can't be made gives null, so users of the result test it.
engine::RefPtr<engine::LabelAtlas> starDigits(engine::Node* place, float scale) {
    if (!place || !place->getParent()) return nullptr;
    auto label = engine::LabelAtlas::create("0", kStarDigits, kStarDigitWidth, kStarDigitHeight, '+');
    if (!label) return nullptr;
    label->setAnchorPoint({0.5f, 0.5f});
    label->setScale(scale);
    label->setPosition(place->getPosition());
    place->getParent()->addChild(label.get());
    return label;
}

void starText(engine::Label* label, const std::string& text) {
    if (label) label->setString(text);
}

std::string roundedText(double v) { return std::to_string(std::llround(v)); }

// A missing key, a hero that is no object and a value that is no number all read as 0. The
// contains() test has to come first, since reading an absent key of a const object is undefined.
// The conditional yields a temporary copy, which the reference keeps alive to the end of the
// function.
double heroField(const Json& hero, const char* key) {
    const Json& v = hero.is_object() && hero.contains(key) ? hero[key] : Json();
    return v.is_number() ? v.get<double>() : 0;
}

}  // namespace

// ---- the tab -------------------------------------------------------------------------------

kqHeroDetailWnd_Starup::kqHeroDetailWnd_Starup(engine::Node* layer) : m_layer(layer) {
    // Without a layer every widget pointer stays null; the other methods test these pointers
    // before use.
    if (!layer) return;
    m_starNow = starDigits(layer->getChildByTag(kTagStarNow), kStarNumberScale);
    m_starNext = starDigits(layer->getChildByTag(kTagStarNext), kStarNumberScale);
    // Row 0 is the fight power and rows 1 to 3 the growths, the order in which refresh() writes
    // them. A row absent from the layout leaves null labels, which starText() skips.
    for (size_t k = 0; k < kTagRows.size(); ++k) {
        engine::Node* row = layer->getChildByTag(kTagRows[k]);
        if (!row) continue;
        m_rowNow[k] = child<engine::Label>(row, kTagRowNow);
        m_rowNext[k] = child<engine::Label>(row, kTagRowNext);
        ui::setTTFStroke(child<engine::Label>(row, kTagRowCaption));
    }
    // Index 0 is the fragment cost and index 1 the gold cost, here and in m_cells. Only the
    // fragments have a held number beside the needed one.
    for (int k = 0; k < 2; ++k) {
        engine::Node* cost = layer->getChildByTag(k == 0 ? kTagCostFrag : kTagCostGold);
        if (!cost) continue;
        if (k == 0) {
            m_fragHeld = child<engine::Label>(cost, kTagCostNumber);
            m_fragNeed = child<engine::Label>(cost, kTagCostNeed);
        } else {
            m_gold = child<engine::Label>(cost, kTagCostNumber);
        }
        engine::Node* place = cost->getChildByTag(kTagCostCell);
        auto layout = engine::LayoutReader::create()->readNodeGraphFromFile(kqHeroTrial_RewItem::kLayout);
        m_cells[k] = kqHeroTrial_RewItem::create(layout ? layout.get() : nullptr);
        // A cell made without a place node stays in m_cells but is never attached; refresh() may
        // still fill it.
        if (!m_cells[k] || !place) continue;
        const engine::Vec2 at = place->getPosition();
        // The place node is a child of the same cost node, so its position can be used directly: a
        // place at (100, 80) puts the cell at (68, 53). The place itself is then hidden, as it
        // only marks the spot.
        m_cells[k]->setPosition({at.x + kStarCellShiftX, at.y + kStarCellShiftY});
        place->setVisible(false);
        cost->addChild(m_cells[k].get());
    }
    m_button = child<engine::ControlButton>(layer, kTagButton);
    ui::setButtonStroke(m_button, BTN_YELLOW_STOKE_COLOR);
    // The handler keeps a bare pointer to the tab and no reference, so the tab must still exist
    // whenever the button can be clicked.
    kqNodeKit::onClick(m_button, [this] { onStarUpgrade(); });
}

// Reads the template from m_hero, so it answers for the hero of the last refresh(). Both the
// labels and the press use it, which keeps the need shown and the need tested the same. Without a
// fragment handler it gives 0 and 0.
std::pair<double, double> kqHeroDetailWnd_Starup::needs() const {
    const kqFragHandler* frags = g_Self ? g_Self->kFragHandler.get() : nullptr;
    if (!frags) return {0, 0};
    const kqFragHandler::HeroComposeNeeds n = frags->getHeroComposeNeeds(kqRecord::intNumber(m_hero, "TemplateId", 0));
    return {n.needFrag, n.needGold};
}

void kqHeroDetailWnd_Starup::refresh(const Json* hero) {
    if (!hero || !hero->is_object()) return;
    // The copy must precede the call of needs() below, which takes the template id from m_hero. It
    // also serves the later press, when the caller's pointer may be gone.
    m_hero = *hero;
    const int id = kqRecord::intNumber(m_hero, "TemplateId", 0);
    const rvHeroRecord* record = kqHeroKit::record(id);
    if (!record) {
        echo("error hero template id: " + std::to_string(id));
        return;
    }
    const kqHeroTable& table = kqTables::get<kqHeroTable>();
    const int star = static_cast<int>(heroField(m_hero, "Star"));
    // At the maximum star the next star is the same one, so both columns show equal values. With a
    // maximum of 5, star 4 gives 5 and star 5 stays 5.
    const int next = star >= kqHeroKit::number(record->startMax) ? star : star + 1;
    if (m_starNow) m_starNow->setString(std::to_string(star));
    if (m_starNext) m_starNext->setString(std::to_string(next));
    const double r0 = table.getHeroStarRate(id, star), r1 = table.getHeroStarRate(id, next);
    const int quality = static_cast<int>(heroField(m_hero, "Quality"));
    const double gF = table.getWuliGrowthByQuality(id, quality).value_or(0);
    const double gI = table.getZhiliGrowthByQuality(id, quality).value_or(0);
    const double gT = table.getTiliGrowthByQuality(id, quality).value_or(0);
    const kqHeroFightvalueTable* fights = kqTables::find<kqHeroFightvalueTable>();
    // The base depends on level and quality only. With no table or no entry it is 0, and the next
    // fight power then equals the present one.
    const double base =
        fights ? fights->getFightValue(static_cast<int>(heroField(m_hero, "Level")), quality).value_or(0) : 0;
    const double fight = heroField(m_hero, "FightValue");
    starText(m_rowNow[0], roundedText(fight));
    // Only the star's share of the fight power is exchanged; whatever else is in the hero's figure
    // is carried over. With base 1000, rates 1.2 and 1.5 and a present power of 1700, the result
    // is 1500 - 1200 + 1700 = 2000.
    starText(m_rowNext[0], roundedText(base * r1 - base * r0 + fight));
    // The order must match label rows 1 to 3, since the loop writes growth k to row k + 1. A
    // growth of 2.5 at a rate of 1.2 shows as 3.
    const std::array<double, 3> growths{gF, gI, gT};
    for (size_t k = 0; k < growths.size(); ++k) {
        starText(m_rowNow[k + 1], kqNumberText(growths[k] * r0));
        starText(m_rowNext[k + 1], kqNumberText(growths[k] * r1));
    }
    const auto [needFrag, needGold] = needs();
    const kqFragHandler* frags = g_Self ? g_Self->kFragHandler.get() : nullptr;
    const double held = frags ? frags->getHeroFragCount(id) : 0;
    if (m_fragHeld) {
        m_fragHeld->setString(kqNumberText(held));
        // Holding exactly the need is enough and shows green. onStarUpgrade() draws the line at
        // the same point, so a red number means the press leads to the window for obtaining
        // fragments.
        m_fragHeld->setColor(held >= needFrag ? FONT_COLOR_GREEN : FONT_COLOR_RED);
    }
    starText(m_fragNeed, "/" + kqNumberText(needFrag));
    starText(m_gold, kqNumberText(needGold));
    if (m_cells[0]) m_cells[0]->refresh(Json{{"awardType", EAwardType_HeroFrag}, {"awardId", id}});
    if (m_cells[1]) m_cells[1]->refresh(Json{{"awardType", EAwardType_Gold}, {"awardId", -1}});
}

// The tests run from the most final to the least: an unknown hero, the maximum star, missing
// fragments, and only then the question. A hero at the maximum therefore gets the toast even when
// it also lacks fragments.
void kqHeroDetailWnd_Starup::onStarUpgrade() {
    if (!m_hero.is_object()) return;
    const int id = kqRecord::intNumber(m_hero, "TemplateId", 0);
    const rvHeroRecord* record = kqHeroKit::record(id);
    if (!record) {
        echo("error hero template id: " + std::to_string(id));
        return;
    }
    if (heroField(m_hero, "Star") >= kqHeroKit::number(record->startMax)) {
        showToast(kStrAtMax);
        return;
    }
    const auto [needFrag, needGold] = needs();
    const kqFragHandler* frags = g_Self ? g_Self->kFragHandler.get() : nullptr;
    // The count is read anew at the press, as it may have changed since the labels were filled. A
    // missing handler is treated like a shortage.
    if (!frags || frags->getHeroFragCount(id) < needFrag) {
        // Captures the id by value, so opening that window doesn't depend on the tab.
        onWndStack([id](kqWndStack& stack) { kqWnd::showHeroGetWay(stack, id); });
        return;
    }
    if (!g_MessageBox) return;
    // The gold is the server's to test.
    g_MessageBox->showYesNo(getStringTable(kStrAskTitle),
                            getStringTable(kStrAskText) + kqNumberText(needGold) + getStringTable(kStrGold), [this, id] {
                                // The first half of the record is taken on confirmation, before
                                // the request goes out. It can't be taken later, because the
                                // refresh() that follows the answer overwrites m_hero with the new
                                // values.
                                m_record.star1 = heroField(m_hero, "Star");
                                m_record.wuli1 = heroField(m_hero, "ForceGrowth");
                                m_record.zhili1 = heroField(m_hero, "IntelligenceGrowth");
                                m_record.tili1 = heroField(m_hero, "TiliGrowth");
                                m_record.fight1 = heroField(m_hero, "FightValue");
                                // The answer then counts as a star-up, not as a new hero.
                                if (kqHeroHandler* heroes = kqHeroKit::heroes()) heroes->setNewHeroTemplateId(0);
                                kqNetMsgHero::UpgradeHeroStar_Req(id);
                            });
}

// Needs a refresh() with the upgraded hero beforehand; otherwise both halves of the record are
// alike. For a step from star 2 to 3, star1 was stored as 2 at the press and star2 is read here as
// 3.
void kqHeroDetailWnd_Starup::refreshStarUp() {
    if (!m_hero.is_object()) return;
    m_record.star2 = heroField(m_hero, "Star");
    m_record.wuli2 = heroField(m_hero, "ForceGrowth");
    m_record.zhili2 = heroField(m_hero, "IntelligenceGrowth");
    m_record.tili2 = heroField(m_hero, "TiliGrowth");
    m_record.fight2 = heroField(m_hero, "FightValue");
    // A local copy lets the callback carry the record itself instead of a pointer to the tab.
    const kqHeroStarUpRecord record = m_record;
    onWndStack([record](kqWndStack& stack) { kqWnd::showHeroStarUp(stack, record); });
}

// ---- the result window ---------------------------------------------------------------------

engine::RefPtr<kqHeroDetailWnd_HeroStarUp> kqHeroDetailWnd_HeroStarUp::create() {
    // The window is handed out only when its layout was loaded. On failure the local reference is
    // dropped and the caller gets null.
    auto wnd = engine::make<kqHeroDetailWnd_HeroStarUp>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqHeroDetailWnd_HeroStarUp::init() {
    m_root = LoadWndLayout(*this, kLayout, m_reader);
    if (!m_root) return false;
    m_effect = m_root->getChildByTag(kTagEffect);
    if (engine::Node* stars = m_root->getChildByTag(kTagStars))
        for (int k = 0; k < 5; ++k) m_stars[k] = child<engine::Sprite>(stars, k + 1);
    // The middle star's x is the centre of the row. It is read here, before any centerStar() call,
    // and later passed to each of them.
    if (m_stars[2]) m_starCentre = m_stars[2]->getPosition().x;
    for (int k = 0; k < 4; ++k) {
        Row& row = m_rows[k];
        row.node = m_root->getChildByTag(kTagRow1 + k);
        if (!row.node) continue;
        row.title = row.node->getChildByTag(kTagRowTitle);
        row.arrow = row.node->getChildByTag(kTagRowArrow);
        // The fight power row keeps full-size digits; the three growth rows use 0.6.
        const float scale = k == 0 ? 1.0f : 0.6f;
        row.oldValue = starDigits(row.node->getChildByTag(kTagRowOld), scale);
        row.newValue = starDigits(row.node->getChildByTag(kTagRowNew), scale);
    }
    m_btnClose = child<engine::ControlButton>(m_root, kTagClose);
    kqNodeKit::onClick(m_btnClose, [this] {
        // Hiding may release the last reference to the window, and with it the button that owns
        // this running handler. The extra reference keeps both alive until the handler returns.
        engine::RefPtr<kqHeroDetailWnd_HeroStarUp> hold(this);
        hide();
    });
    return true;
}

void kqHeroDetailWnd_HeroStarUp::refresh(const kqHeroStarUpRecord* record) {
    if (!record || !m_root) return;
    // Pending actions are stopped before anything is hidden. Otherwise the steps of an earlier run
    // could still fire and reveal rows with the old numbers in the middle of the new one.
    m_root->stopAllActions();
    for (Row& row : m_rows) {
        if (row.node) row.node->stopAllActions();
        setShown(row.title, false);
        setShown(row.arrow, false);
        setShown(row.oldValue.get(), false);
        setShown(row.newValue.get(), false);
    }
    if (g_Audio) g_Audio->playSound(kSound);
    const int star2 = static_cast<int>(record->star2);
    RefreshHeroStarLevel(static_cast<int>(record->star1), star2);
    if (m_effect) {
        m_effect->stopAllActions();
        // Turns 90 degrees a second, a full circle in four seconds, without end. The stop above
        // keeps a second refresh() from adding another rotation to the first.
        m_effect->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 90)).get());
    }
    // The actions fire long after this call has returned, when the caller's record may be gone, so
    // they carry a copy.
    const kqHeroStarUpRecord r = *record;
    // The rows run on the window's own layer, so they never outlive it.
    auto rowCall = [this, r](int row) {
        return engine::CallFunc::create([this, r, row] {
            const std::array<std::pair<double, double>, 4> values{
                {{r.fight1, r.fight2}, {r.wuli1, r.wuli2}, {r.zhili1, r.zhili2}, {r.tili1, r.tili2}}};
            RefreshHeroAttrValue(values[row - 1].first, values[row - 1].second, row);
        });
    };
    // The wait grows with the star count so that the rows follow the stars. For 3 stars it is 0.9
    // s, just when the third star has finished: it starts at 0.6 s and takes 0.3 s. The next rows
    // start 0.2 s apart, at 1.1, 1.3 and 1.5 s.
    m_root->runAction(engine::Sequence::create({engine::DelayTime::create(0.3f * star2), rowCall(1),
                                                engine::DelayTime::create(0.2f), rowCall(2),
                                                engine::DelayTime::create(0.2f), rowCall(3),
                                                engine::DelayTime::create(0.2f), rowCall(4),
                                                engine::DelayTime::create(0.1f)})
                          .get());
}

void kqHeroDetailWnd_HeroStarUp::RefreshHeroStarLevel(int oldStar, int newStar) {
    (void)oldStar;
    // Puts each star back to its starting state. The scale needs it too, because an action stopped
    // halfway leaves the sprite somewhere between 1 and 1.5.
    for (engine::Sprite* s : m_stars)
        if (s) {
            s->stopAllActions();
            s->setVisible(false);
            s->setScale(1);
        }
    std::vector<engine::Node*> stars(m_stars.begin(), m_stars.end());
    const float centre = m_starCentre;
    // Each star runs on its own sprite, so the animations overlap: star 1 starts at 0.2 s and star
    // 2 at 0.4 s, while star 1 needs until 0.5 s. A count above 5 shows five stars.
    for (int i = 1; i <= newStar && i <= 5; ++i) {
        engine::Sprite* s = m_stars[i - 1];
        if (!s) continue;
        s->runAction(engine::Sequence::create({engine::DelayTime::create(0.2f * i), engine::Show::create(),
                                               engine::ScaleTo::create(0.15f, 1.5f),
                                               engine::CallFunc::create([stars, centre] {
                                                   // Runs at the peak of the growth and after Show, so
                                                   // the new star is already visible when the row is
                                                   // centred. The list may hold null for stars absent
                                                   // from the layout.
                                                   kqUIEffect::centerStar(stars, centre);
                                               }),
                                               engine::ScaleTo::create(0.15f, 1.0f)})
                         .get());
    }
}

void kqHeroDetailWnd_HeroStarUp::RefreshHeroAttrValue(double oldValue, double newValue, int row) {
    if (row < 1 || row > 4) return;
    Row& r = m_rows[row - 1];
    if (!r.node) return;
    const std::string oldText = kqNumberText(oldValue), newText = kqNumberText(newValue);
    engine::Node* title = r.title;
    engine::Node* arrow = r.arrow;
    // The callbacks run later and capture by value, so everything they need is copied into locals
    // first. The counted references keep the digit labels alive until the sequence ends.
    engine::RefPtr<engine::LabelAtlas> oldLabel = r.oldValue, newLabel = r.newValue;
    r.node->runAction(engine::Sequence::create({engine::DelayTime::create(0.15f), engine::CallFunc::create([=] {
                                                    setShown(title, true);
                                                    if (oldLabel) {
                                                        oldLabel->setString(oldText);
                                                        oldLabel->setVisible(true);
                                                    }
                                                }),
                                                engine::DelayTime::create(0.15f), engine::CallFunc::create([=] {
                                                    setShown(arrow, true);
                                                    if (newLabel) {
                                                        newLabel->setString(newText);
                                                        newLabel->setVisible(true);
                                                    }
                                                })})
                          .get());
}
