/*
 * Rerolls a hero's extra force, stamina and intelligence, and lets the player choose between the
 * old and the rolled values. The tab's refresh() stores the hero, its level and its refresh count,
 * and onRefreshAttr() works from that stored state, so nothing can be sent before a hero was
 * given. The level sets a stage, from which both the price and the upper limit of the extras
 * follow. The result window compares the present extras with the rolled ones and sends the choice;
 * it hides when the result event arrives, not at the press.
 */
#include "game/gamelogic/hero/kqHeroDetailWnd_Xiliang.hpp"

#include <cmath>
#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/ProgressTimer.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqPalette.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/hero/kqHeroScreens.hpp"
#include "game/gamecore/hero/kqNetMsgHero.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/hero/kqHeroWnds.hpp"
#include "game/gamelogic/shop/kqShopWnds.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqMessageBox.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqScreenOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::setShown;
using kqNodeKit::setText;

namespace {

// The three main values in row order: the total's key (the extra's is the key and "Ex").
constexpr const char* kXiliangKeys[3] = {"Force", "Tili", "Intelligence"};
// The stage shown and read from the configuration stops at 9; the cost does not.
constexpr int kXiliangTopStage = 9;
// The hint's lower bound, as a share of the stage's most.
constexpr double kXiliangLowShare = 0.21;
// Price of one refinement per stage. A hero of level 35 is at stage 4 and pays 4000 gold or 40
// diamonds.
constexpr int kXiliangGoldPerStage = 1000, kXiliangDiamondsPerStage = 10;

// Tests with find() that the table is there before get() is used. Callers treat null as an unknown
// hero.
const rvHeroRecord* xiliangHeroRecord(int templateId) {
    return kqTables::find<kqHeroTable>() ? kqTables::get<kqHeroTable>().getRecord(templateId) : nullptr;
}
// Reads as 0 while there is no game data, which makes any positive price count as unaffordable.
double xiliangWealth(const char* key) {
    return g_GameData ? kqRecord::number(kqRecord::at(*g_GameData, {"BaseInfo", "Wealth"}), key) : 0;
}
// Rounds halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
long long xiliangRound(double v) { return std::llround(v); }
std::string xiliangNumber(double v) { return std::to_string(xiliangRound(v)); }
void xiliangBubble(const std::string& text) {
    if (g_Bubble) g_Bubble->bubbleInfo(text);
}

}  // namespace

// A stage begins at each multiple of ten: level 9 gives 1, levels 10 to 19 give 2. The divisor has
// to be a floating-point number, since an integer division would cut the fraction before ceil()
// sees it. There is no upper cap, so level 99 gives 10.
int xiliangStage(int heroLevel) { return static_cast<int>(std::ceil((heroLevel + 1) / 10.0)); }

// The highest extra value for a quality and stage. The tab uses this one figure for all three
// rows. An empty result means the configuration has no such quality or level, which callers must
// tell apart from a limit of 0.
std::optional<double> xiliangMax(int quality, int stage) {
    const kqHeroAttrRefreshCfg* cfg = kqTables::find<kqHeroAttrRefreshCfg>();
    if (!cfg || !cfg->json || quality < 1 || quality > 6) return std::nullopt;
    const Json& qualities = kqRecord::at(*cfg->json, "heroQualitys");
    if (!qualities.is_array()) return std::nullopt;
    for (const Json& entry : qualities) {
        if (kqRecord::intNumber(entry, "heroQuality") != quality) continue;
        const Json& levels = kqRecord::at(entry, "levels");
        // The stage is brought into 1 to 9 and turned into an index from 0: stage 12 reads entry 8
        // and stage 0 reads entry 0. The size test below still guards against a shorter list.
        const int index = std::max(1, std::min(stage, kXiliangTopStage)) - 1;
        if (!levels.is_array() || index >= static_cast<int>(levels.size())) return std::nullopt;
        return kqRecord::number(levels[index], "tiliMax");
    }
    return std::nullopt;
}

// ---- the tab -------------------------------------------------------------------------------

kqHeroDetailWnd_Xiliang::kqHeroDetailWnd_Xiliang(engine::Node* layer) : m_layer(layer) {
    if (!layer) return;
    if (engine::Node* place = layer->getChildByTag(kTagStage)) {
        if (auto number = engine::LabelAtlas::create("1", "font/rank_num.png", 31, 47, '+')) {
            // The number takes over anchor, position and drawing order of the layout node, which
            // is then hidden. The layer owns the label, and m_stage is only a plain pointer to it.
            number->setAnchorPoint(place->getAnchorPoint());
            number->setPosition(place->getPosition());
            number->setScale(0.5f);
            layer->addChild(number.get(), place->getLocalZOrder());
            m_stage = number.get();
        }
        place->setVisible(false);
    }
    m_hint = child<engine::Label>(layer, kTagHint);
    for (int r = 0; r < 3; ++r) {
        engine::Node* row = layer->getChildByTag(kTagRow + r);
        if (!row) continue;
        setText(child<engine::Label>(row, kTagTitle1), getStringTable(kStrRowTitles[r][0]));
        setText(child<engine::Label>(row, kTagTitle2), getStringTable(kStrRowTitles[r][1]));
        m_rows[r].base = child<engine::Label>(row, kTagBase);
        m_rows[r].extra = child<engine::Label>(row, kTagExtra);
        if (engine::Node* background = row->getChildByTag(kTagBarBg)) {
            if (auto picture = engine::Sprite::create("image/herodetail/xilian_progress_pre.png")) {
                if (auto bar = engine::ProgressTimer::create(picture.get())) {
                    bar->setMidpoint({0, 0.5f});
                    bar->setBarChangeRate({1, 0});
                    const engine::Size size = background->getContentSize();
                    // The bar is a child of its background, so its coordinates start at the
                    // background's corner. Half the size centres it: a background of 200 by 20
                    // puts it at (100, 10).
                    bar->setPosition({size.width / 2, size.height / 2});
                    background->addChild(bar.get());
                    m_rows[r].bar = bar.get();
                }
            }
        }
    }
    // Index t stands for kind t + 1, here and in onSelectRefreshType(); index 0 is paid in gold
    // and index 1 in diamonds.
    for (int t = 0; t < 2; ++t) {
        engine::Node* node = layer->getChildByTag(t == 0 ? kTagPutong : kTagJiaqiang);
        if (!node) continue;
        Type& type = m_types[t];
        type.button = child<engine::ControlButton>(node, kTagTypeButton);
        type.highlight = node->getChildByTag(kTagHighlight);
        type.cost = child<engine::Label>(node, kTagCost);
        type.desc = child<engine::Label>(node, kTagDesc);
        type.check = child<engine::Sprite>(node, kTagCheck);
        kqNodeKit::onClick(type.button, [this, t] { onSelectRefreshType(t + 1); });
    }
    m_refine = child<engine::ControlButton>(layer, kTagRefine);
    if (m_refine) {
        m_refine->setTitleColorForState(FONT_COLOR_WHITE, engine::ControlState::Normal);
        ui::setButtonStroke(m_refine, BTN_YELLOW_STOKE_COLOR);
    }
    kqNodeKit::onClick(m_refine, [this] { onRefreshAttr(); });
    // The first choice has to come after the loop above. Before it the buttons and check marks
    // would still be null, and nothing would be shown as chosen.
    onSelectRefreshType(kTypePutong);
}

// Keeps the two kinds exclusive by redrawing both on each call. The kind is only remembered here;
// onRefreshAttr() reads it at the next press. An unknown kind changes nothing.
void kqHeroDetailWnd_Xiliang::onSelectRefreshType(int type) {
    if (type != kTypePutong && type != kTypeJiaqiang) return;
    m_opType = type;
    for (int t = 0; t < 2; ++t) {
        const bool chosen = t + 1 == type;
        if (m_types[t].check)
            m_types[t].check->setTexture(chosen ? "image/common/checkbox_ok.png" : "image/common/checkbox_bg.png");
        setShown(m_types[t].highlight, chosen);
        // The kind chosen is chosen already: only the other one takes a tap.
        if (m_types[t].button) m_types[t].button->setEnabled(!chosen);
    }
}

void kqHeroDetailWnd_Xiliang::refresh(const Json* hero) {
    if (!hero || !hero->is_object()) return;
    const int id = kqRecord::intNumber(*hero, "TemplateId");
    const rvHeroRecord* record = xiliangHeroRecord(id);
    // The hero is looked up before anything is stored, so an unknown template leaves the tab with
    // the hero it had.
    if (!record) {
        echo("error hero template id: " + std::to_string(id));
        return;
    }
    m_hero = *hero;
    m_level = kqRecord::intNumber(*hero, "Level");
    m_refreshCount = kqRecord::intNumber(kqRecord::at(*hero, "ExtraAttrData"), "RefreshCount");
    const int stage = xiliangStage(m_level);
    // A record without a quality counts as 0, for which xiliangMax() has no entry. The limit is
    // then taken as 0 and the bars stay empty.
    const int quality = record->quality ? static_cast<int>(*record->quality) : 0;
    const std::optional<double> top = xiliangMax(quality, stage);
    if (!top) echo("kqHeroDetailWnd_Xiliang: no refinement for hero quality " + std::to_string(quality));
    // Only the displayed stage is capped. A hero of level 99 shows stage 9 but pays for stage 10,
    // which is 10000 gold or 100 diamonds.
    if (m_stage) m_stage->setString(std::to_string(std::min(stage, kXiliangTopStage)));
    const double most = top.value_or(0);
    // The range runs from 21 percent of the limit up to the limit, both rounded: a limit of 200
    // reads 42 - 200.
    setText(m_hint, getStringTable(kStrHint) + xiliangNumber(most * kXiliangLowShare) + " - " + xiliangNumber(most) + ")");
    setText(m_types[0].cost, std::to_string(stage * kXiliangGoldPerStage));
    setText(m_types[1].cost, std::to_string(stage * kXiliangDiamondsPerStage));
    setText(m_types[0].desc, getStringTable(kStrPutongLeft) + std::to_string(kMaxPutong - m_refreshCount) + "/" +
                                 std::to_string(kMaxPutong) + ")");
    for (int r = 0; r < 3; ++r) {
        const std::string key = kXiliangKeys[r];
        const double total = kqRecord::number(*hero, key.c_str());
        const double extra = kqRecord::number(*hero, (key + "Ex").c_str());
        // The total already contains the extra, so the base is their difference. A total of 350
        // with an extra of 50 shows 300 and 50.
        setText(m_rows[r].base, xiliangNumber(total - extra));
        setText(m_rows[r].extra, xiliangNumber(extra));
        // An extra of 50 under a limit of 200 fills 25 percent. The test for a positive limit
        // avoids a division by zero when no limit is known.
        if (m_rows[r].bar) m_rows[r].bar->setPercentage(most > 0 ? static_cast<float>(xiliangRound(extra) / most * 100) : 0);
    }
}

// Decides whether a press is refused, sent at once or confirmed first. The limit on ordinary
// refinements is tested before the question, the purse only after it.
void kqHeroDetailWnd_Xiliang::onRefreshAttr() {
    if (!m_hero.is_object()) return;
    const int id = kqRecord::intNumber(m_hero, "TemplateId");
    const rvHeroRecord* record = xiliangHeroRecord(id);
    // Stage 1 is enough for the test below, which only asks whether the quality is configured at
    // all.
    const int quality = record && record->quality ? static_cast<int>(*record->quality) : 0;
    // A quality the configuration does not know refines nothing.
    if (!xiliangMax(quality, 1)) {
        echo("kqHeroDetailWnd_Xiliang: no refinement for hero quality " + std::to_string(quality));
        return;
    }
    const int stage = xiliangStage(m_level);
    const int gold = stage * kXiliangGoldPerStage, diamonds = stage * kXiliangDiamondsPerStage;
    // Kind and prices are fixed at the press and captured by value. A change of selection or a
    // refresh() while the question is open doesn't alter what the player agreed to.
    const int type = m_opType;
    if (type == kTypePutong && m_refreshCount >= kMaxPutong) {
        xiliangBubble(getStringTable(kStrLimit));
        return;
    }
    // Once a reinforced refinement was confirmed, the next ones go at once: the server refuses
    // one the diamonds do not pay for.
    if (type == kTypeJiaqiang && !m_refreshFirst) {
        send(type);
        return;
    }
    const std::string text = type == kTypePutong
                                 ? getStringTable(kStrAsk) + std::to_string(gold) + getStringTable(kStrAskGold)
                                 : getStringTable(kStrAsk) + std::to_string(diamonds) + getStringTable(kStrAskDiamond);
    if (!g_MessageBox) return;
    // The purse is read when the player confirms, since it may have changed while the question was
    // open. Having exactly the price is enough.
    g_MessageBox->showYesNo(getStringTable(kStrTitle), text, [this, type, gold, diamonds] {
        if (type == kTypePutong) {
            if (xiliangWealth("MoneyGold") < gold) {
                xiliangBubble(getStringTable(kStrGoldShort));
                return;
            }
        } else {
            if (xiliangWealth("MoneyDiamond") < diamonds) {
                onWndStack([](kqWndStack& stack) { kqWnd::popupTipBuyDiamond(stack); });
                return;
            }
            // Cleared only after the diamonds were found sufficient. A confirmation that fell
            // short returns before this line, so the next press asks again.
            m_refreshFirst = false;
        }
        send(type);
    });
}

// Takes the hero from the last refresh(); callers have already made sure that m_hero is an object.
void kqHeroDetailWnd_Xiliang::send(int type) {
    kqNetMsgHero::RefreshHeroAttr_Req(kqRecord::intNumber(m_hero, "TemplateId"), type);
}

// ---- the result window ---------------------------------------------------------------------

engine::RefPtr<kqHeroDetailWnd_XiliangResult> kqHeroDetailWnd_XiliangResult::create() {
    // initBase() runs before init(), and a window whose layout can't be loaded is dropped and
    // reported as null.
    auto wnd = engine::make<kqHeroDetailWnd_XiliangResult>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

// The event handler holds a bare pointer to the window, so no registration may outlast it. This
// covers a window destroyed while its registration is still in place.
kqHeroDetailWnd_XiliangResult::~kqHeroDetailWnd_XiliangResult() { kqGameEventMgr::unregisterAllEvents(this); }

bool kqHeroDetailWnd_XiliangResult::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    ui::setTTFStroke(child<engine::Label>(root, kTagTitle));
    for (int r = 0; r < 3; ++r) {
        engine::Node* row = root->getChildByTag(kTagRow + r);
        if (!row) continue;
        setText(child<engine::Label>(row, kTagRowTitle), getStringTable(kStrRowTitles[r]));
        m_rows[r].oldValue = child<engine::Label>(row, kTagOld);
        m_rows[r].arrow = child<engine::Sprite>(row, kTagArrow);
        m_rows[r].newValue = child<engine::Label>(row, kTagNew);
    }
    m_useOld = child<engine::ControlButton>(root, kTagUseOld);
    m_useNew = child<engine::ControlButton>(root, kTagUseNew);
    // The layout positions are remembered because refresh() moves a button to the middle when it
    // stands alone, and has to find the way back.
    if (m_useOld) m_useOldPlace = m_useOld->getPosition();
    if (m_useNew) m_useNewPlace = m_useNew->getPosition();
    kqNodeKit::onClick(m_useOld, [this] {
        // Keeps the window, and with it the button that owns this handler, alive until the call
        // has returned.
        engine::RefPtr<kqHeroDetailWnd_XiliangResult> hold(this);
        onUseOld();
    });
    kqNodeKit::onClick(m_useNew, [this] {
        engine::RefPtr<kqHeroDetailWnd_XiliangResult> hold(this);
        onUseNew();
    });
    useBackground(false, false);
    // The two choices only send their request; closing is left to this event. A window that isn't
    // shown ignores it.
    if (g_GameEventMgr)
        g_GameEventMgr->registerEvent(this, [this] {
            engine::RefPtr<kqHeroDetailWnd_XiliangResult> hold(this);
            if (isShow()) hide();
        }, kqGameEvent::Event_HeroXilianResult);
    return true;
}

// Compares the extras in use with the rolled ones, which lie in ExtraAttrData under the same key
// with "New" in front: "ForceEx" against "NewForceEx". An unknown hero leaves the window and its
// template id as they were.
void kqHeroDetailWnd_XiliangResult::refresh(const Json* heroData) {
    if (!heroData || !heroData->is_object()) return;
    const int id = kqRecord::intNumber(*heroData, "TemplateId");
    if (!xiliangHeroRecord(id)) {
        echo("error hero template id: " + std::to_string(id));
        return;
    }
    m_templateId = id;
    const Json& roll = kqRecord::at(*heroData, "ExtraAttrData");
    int better = 0, worse = 0;
    for (int r = 0; r < 3; ++r) {
        const std::string key = std::string(kXiliangKeys[r]) + "Ex";
        const long long before = xiliangRound(kqRecord::number(*heroData, key.c_str()));
        const long long after = xiliangRound(kqRecord::number(roll, ("New" + key).c_str()));
        // The comparison uses the rounded numbers, the same ones the player sees. A change from
        // 10.2 to 10.4 counts as neither better nor worse.
        better += after > before;
        worse += after < before;
        setText(m_rows[r].oldValue, std::to_string(before));
        if (engine::Label* label = m_rows[r].newValue) {
            label->setString(std::to_string(after));
            // An unchanged value is green like a better one, but its arrow is hidden below.
            label->setColor(after < before ? FONT_COLOR_RED : FONT_COLOR_GREEN);
        }
        if (engine::Sprite* arrow = m_rows[r].arrow) {
            arrow->setTexture(after < before ? "image/hero/propertyarrow_down.png" : "image/hero/propertyarrow_up.png");
            arrow->setVisible(after != before);
        }
    }
    // Halfway between the two layout places: (100, 40) and (300, 40) give (200, 40).
    const engine::Vec2 middle{(m_useOldPlace.x + m_useNewPlace.x) / 2, (m_useOldPlace.y + m_useNewPlace.y) / 2};
    if (m_useOld) {
        // Both buttons first go back to their places and become visible, because an earlier result
        // may have hidden one and moved the other.
        m_useOld->setPosition(m_useOldPlace);
        m_useOld->setVisible(true);
    }
    if (m_useNew) {
        m_useNew->setPosition(m_useNewPlace);
        m_useNew->setVisible(true);
    }
    // A choice is offered only if there is something to weigh. Three gains leave just the new
    // values and three losses just the old ones, with the remaining button in the middle. Two
    // gains and one unchanged value still show both.
    if (better == 3 && m_useOld && m_useNew) {
        m_useOld->setVisible(false);
        m_useNew->setPosition(middle);
    } else if (worse == 3 && m_useOld && m_useNew) {
        m_useNew->setVisible(false);
        m_useOld->setPosition(middle);
    }
}

// The id is set by a successful refresh(). Without a positive one, neither this nor onUseOld()
// sends anything.
void kqHeroDetailWnd_XiliangResult::onUseNew() {
    if (m_templateId > 0) kqNetMsgHero::ReplaceHeroAttr_Req(m_templateId);
}

void kqHeroDetailWnd_XiliangResult::onUseOld() {
    if (m_templateId > 0) kqNetMsgHero::KeepHeroOldAttr_Req(m_templateId);
}

// Ends the registration made in init(), so a window already taken down no longer reacts to the
// event.
void kqHeroDetailWnd_XiliangResult::doDestroy() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_HeroXilianResult);
}

// ---- registration --------------------------------------------------------------------------

namespace kqWnd {

// Ties the window id to the function that makes the window; showHeroDeatilXilianResult() opens it
// under the same id.
void registerHeroXiliangWnds(kqWndTable& table) {
    table.add({
        {HeroXilianResult, "kqHeroDetailWnd_XiliangResult", kqMadeBy<kqHeroDetailWnd_XiliangResult>, {}},
    });
}

// Turns a request for the result screen into a call on the window stack, passing the hero data it
// carries.
void registerHeroXiliangScreens() {
    openOnWndStack<kqShowHeroDeatilXilianResult>(
        [](kqWndStack& stack, const kqShowHeroDeatilXilianResult& request) { showHeroDeatilXilianResult(stack, request.heroData); });
}

// The stack's holder and the window are both kept referenced while the window is opened and
// filled, so neither can vanish midway. If the window can't be opened, nothing happens.
void showHeroDeatilXilianResult(kqWndStack& stack, const Json& heroData) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqHeroDetailWnd_XiliangResult>(HeroXilianResult)) {
        engine::RefPtr<kqHeroDetailWnd_XiliangResult> keep(wnd);
        keep->refresh(&heroData);
    }
}

}  // namespace kqWnd
