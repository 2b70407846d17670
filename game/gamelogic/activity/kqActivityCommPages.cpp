/*
 * Draws the limited-hero, fund and award-list pages of the activities window and turns their taps
 * into server requests. A page's refresh() first runs confirmCreateView(), which fills the head
 * and sizes the list of lines, then refreshItems(), which hands each line its entry; the second
 * step walks lines the first must have built. Pages and lines read the same shared activity
 * records by key, while each line also keeps a copy of its own entry for the later tap. Tap
 * handlers check the record again and then either show a refusal or send a request. Each page
 * registers for one ack event, whose arrival runs refresh() again.
 */
#include "game/gamelogic/activity/kqActivityCommPages.hpp"

#include <algorithm>

#include "engine/LayoutReader.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqTextUtil.hpp"
#include "game/gamebase/kqTimeUtil.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/activity/kqActivityTables.hpp"
#include "game/gamecore/activity/kqNetMsgActivity.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/activity/kqActivityCommWnd.hpp"
#include "game/gamelogic/widgets/cell/kqRankDigits.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"

using kqActivityComm::Json;
using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setGray;
using kqNodeKit::setShown;
using kqNodeKit::setText;

namespace {

namespace T = EActivityCommonType;

// Gives 0 before the player's role exists, so a fund return with a positive Level then counts as
// not reached.
int playerLevel() { return g_Self ? g_Self->getLevel() : 0; }

// Kept as a double because it is compared directly with needVipLevel, which is read from JSON as a
// double; only the digits on the fund page cast it to a whole number.
double vipLevel() {
    return g_GameData ? kqRecord::number(kqRecord::at(*g_GameData, {"VipInfo", "VipBaseInfo"}), "VipLevel") : 0;
}

// Falls back to the shared empty record instead of a null pointer, so callers can look up
// "fundCfg" or "fundAwardCfg" straight away and need only test the result with isTable().
const Json& fundTable() {
    const Json* t = kqTables::json<kqOpenServiceFundCfg>();
    return t ? *t : kqRecord::none();
}

}  // namespace

// ---- kqActivityCommHeroLine ------------------------------------------------------------------

engine::RefPtr<kqActivityCommHeroLine> kqActivityCommHeroLine::create(engine::Node* layoutNode, std::optional<int> priority) {
    // A missing layout node gives no line at all. Past this check root is used for every tag
    // lookup, while the label and button found under it may still be null.
    if (!layoutNode) return nullptr;
    auto line = engine::make<kqActivityCommHeroLine>();
    engine::Node* root = kqActivityComm::adopt(*line, layoutNode);
    line->m_lbTitle = child<engine::Label>(root, kTagTitle);
    line->m_btnGet = child<engine::ControlButton>(root, kTagGet);
    line->m_awards.build(root, {kTagAward}, priority);
    kqActivityComm::wireListButton(line.get(), line->m_btnGet, std::nullopt, &kqActivityCommHeroLine::onGet);
    return line;
}

// Copies the entry, so a later tap claims the award that was drawn even if the record's list has
// been replaced since. Hiding the line leaves the previous copy in m_award.
void kqActivityCommHeroLine::refresh(const Json* award) {
    if (!award) {
        setVisible(false);
        return;
    }
    setVisible(true);
    m_award = *award;
    setText(m_lbTitle, kqActivityComm::wholeOf(m_award, "NeedScore") + getStringTable(kStrScore));
    m_awards.show(kqRecord::at(m_award, "AwardItemList"));
    setShown(m_btnGet, true);
    // Drawn grey while the score held falls short (a tap still says so): at 0 nothing is due.
    const Json& hero = kqActivityComm::record("LimitTimeHeroInfo");
    const double left = kqRecord::number(kqRecord::at(hero, "LimitTimeHeroScore"), "LeftScore");
    // The line goes grey only when NeedScore is strictly greater than LeftScore: with 250 points
    // left an award of 300 is grey, with exactly 300 left it is not. onGet() compares the same
    // way, so the colour and the tap agree.
    kqNodeKit::setGray(m_btnGet, kqRecord::number(m_award, "NeedScore") > left);
}

void kqActivityCommHeroLine::onGet() {
    // The event may have ended since the line was drawn: its score is then nobody's.
    const Json& hero = kqActivityComm::record("LimitTimeHeroInfo");
    // m_award is null until the first refresh() with an entry, so a tap before that does nothing.
    if (!kqRecord::isTable(hero) || m_award.is_null()) return;
    const double need = kqRecord::number(m_award, "NeedScore");
    if (need > kqRecord::number(kqRecord::at(hero, "LimitTimeHeroScore"), "LeftScore")) {
        kqActivityComm::bubble(getStringTable(kStrScoreShort));
        return;
    }
    // The request names the award by its NeedScore, not by its place in the list.
    kqNetMsgActivity::LimitTimeHeroScoreAward_Req(static_cast<int>(need));
}

// ---- kqActivityCommWnd_Hero ------------------------------------------------------------------

engine::RefPtr<kqActivityCommWnd_Hero> kqActivityCommWnd_Hero::create(engine::Node* layer,
                                                                      engine::ControlButton* priorityControl) {
    auto page = engine::make<kqActivityCommWnd_Hero>();
    page->m_layer = layer;
    page->m_priority = kqActivityComm::priorityOf(priorityControl);
    page->m_lbTime = child<engine::Label>(layer, kTagTime);
    page->m_lbDesc = child<engine::Label>(layer, kTagDesc);
    page->m_lbPrice = child<engine::Label>(layer, kTagPrice);
    page->m_lbNextFree = child<engine::Label>(layer, kTagNextFree);
    page->m_lbTotal = child<engine::Label>(layer, kTagTotal);
    page->m_lbLeft = child<engine::Label>(layer, kTagLeft);
    page->m_btnDraw = child<engine::ControlButton>(layer, kTagDraw);
    page->m_content = layer ? layer->getChildByTag(kTagContent) : nullptr;
    kqActivityComm::strokeAll({page->m_lbTime, page->m_lbDesc, page->m_lbPrice, page->m_lbNextFree, page->m_lbTotal, page->m_lbLeft});
    // The pedestal, shadow and hero are made only when the layout has a stand node. Without one
    // m_hero stays null, and confirmCreateView() tests for that before setting the hero's
    // template.
    if (engine::Node* stand = layer ? layer->getChildByTag(kTagStand) : nullptr) {
        page->m_pedestal = createUIAnimation2();
        page->m_pedestal->refresh(std::string(kPedestal) + ".json", std::string(kPedestal) + ".atlas");
        page->m_pedestal->setAnimation("animation", true);
        page->m_pedestal->setScale(0.8f);
        stand->addChild(page->m_pedestal.get());
        if (engine::RefPtr<engine::Sprite> shadow = engine::Sprite::create(kShadow)) {
            shadow->setScale(0.7f);
            stand->addChild(shadow.get(), 1);
        }
        page->m_hero = createUIAnimation2();
        // Mirrored: the hero faces the list.
        page->m_hero->setScaleX(-1.4f);
        page->m_hero->setScaleY(1.4f);
        stand->addChild(page->m_hero.get(), 2);
    }
    kqActivityCommWnd_Hero* self = page.get();
    // The click handler captures a plain pointer, so it does not keep the page alive by itself.
    // The local RefPtr holds the page for the length of the call, in case something onBuy() sets
    // off releases it.
    onClick(page->m_btnDraw, [self] {
        engine::RefPtr<kqActivityCommWnd_Hero> hold(self);
        self->onBuy();
    });
    // This handler also captures a plain pointer and takes no hold on the page, so free() has to
    // unregister it before the page is destroyed. A successful draw changes score and timer, and
    // the ack is what brings them to the labels.
    if (g_GameEventMgr) g_GameEventMgr->registerEvent(self, [self] { self->refresh(); }, kqGameEvent::Event_LimitTimeHeroRand_Ack);
    return page;
}

// Undoes the registration made in create(); the event named here must stay the same as the one
// registered there.
void kqActivityCommWnd_Hero::free() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_LimitTimeHeroRand_Ack);
}

void kqActivityCommWnd_Hero::refresh() {
    confirmCreateView();
    refreshItems();
}

// Returns early without the event's record, leaving labels and lines as they were last drawn.
void kqActivityCommWnd_Hero::confirmCreateView() {
    const Json& r = kqActivityComm::record("LimitTimeHeroInfo");
    if (!kqRecord::isTable(r)) return;
    setText(m_lbTime, kqActivityComm::periodText(r));
    const Json& desc = kqRecord::at(r, "Desc");
    // get<std::string>() throws on a JSON value that is not a string, so the type is tested first
    // and anything else shows as an empty text.
    setText(m_lbDesc, desc.is_string() ? desc.get<std::string>() : "");
    setText(m_lbPrice, kqActivityComm::wholeOf(r, "NeedDiamond"));
    const Json& score = kqRecord::at(r, "LimitTimeHeroScore");
    setText(m_lbTotal, kqActivityComm::wholeOf(score, "TotalScore"));
    setText(m_lbLeft, kqActivityComm::wholeOf(score, "LeftScore"));
    // The template is set before the idle animation is asked for, so the animation is started on
    // the hero named by the current record.
    if (m_hero) {
        m_hero->refreshHeroTemplateId(kqRecord::intNumber(r, "TemplateId"));
        m_hero->setAnimation(ANIMATION_SEQUENCE_IDLE, true);
    }
    const Json& list = kqRecord::at(r, "ScoreAwardList");
    const size_t count = list.is_array() ? list.size() : 0;
    // The priority is copied into a local so that the line factory captures the value and not the
    // page.
    const std::optional<int> priority = m_priority;
    m_lines.rebuild(m_content, count, kqActivityCommHeroLine::kLayout,
                    [priority](engine::Node* node) { return kqActivityCommHeroLine::create(node, priority); }, m_priority);
}

void kqActivityCommWnd_Hero::refreshItems() {
    const Json& r = kqActivityComm::record("LimitTimeHeroInfo");
    if (!kqRecord::isTable(r)) return;
    const Json& list = kqRecord::at(r, "ScoreAwardList");
    // The line count and the list length are compared each time, since the record can change
    // between rebuilds. With five lines and three entries, the lines at index 3 and 4 get a null
    // entry and hide themselves.
    for (size_t n = 0; n < m_lines.lines().size(); ++n)
        m_lines.lines()[n]->refresh(list.is_array() && n < list.size() ? &list[n] : nullptr);
}

// The remaining time lives in the record, not in the page, so onBuy() sees the same countdown the
// label shows. The value is held at 0 or above: 0.3 left with a step of 0.5 becomes 0, not -0.2.
// At 0 the label drops the clock and shows the suffix alone.
void kqActivityCommWnd_Hero::onFrameUpdate(double dt) {
    Json* r = kqActivityComm::recordToChange("LimitTimeHeroInfo");
    if (!r) return;
    const double left = std::max(kqRecord::number(*r, "FreeLeftTm") - dt, 0.0);
    kqRecord::setNumber(*r, "FreeLeftTm", left);
    const std::string suffix = getStringTable(kStrFree);
    setText(m_lbNextFree, left > 0 ? kqUtil::SprintfHHMMSSNo24(left) + suffix : suffix);
}

void kqActivityCommWnd_Hero::onBuy() {
    const Json& r = kqActivityComm::record("LimitTimeHeroInfo");
    // Reads a text field of the record, giving an empty string when the field is missing or not a
    // string, because get<std::string>() would throw on it.
    auto text = [&](const char* key) {
        const Json& v = kqRecord::at(r, key);
        return v.is_string() ? v.get<std::string>() : std::string();
    };
    // The period is checked before the cost, so a draw outside it shows the period message and
    // never opens the diamond popup. A missing record is refused with the same message.
    if (!kqRecord::isTable(r) || !kqActivityCommWnd::getTime(text("StartTime"), text("EndTime"))) {
        kqActivityComm::bubble(getStringTable(kStrOutOfPeriod));
        return;
    }
    // A free draw asks no diamonds.
    if (kqRecord::number(r, "FreeLeftTm") > 0 && kqRecord::number(r, "NeedDiamond") > kqActivityComm::diamonds()) {
        kqActivityComm::popupBuyDiamond();
        return;
    }
    kqNetMsgActivity::LimitTimeHeroRand_Req();
}

// ---- kqActivityCommJiJinLine -----------------------------------------------------------------

engine::RefPtr<kqActivityCommJiJinLine> kqActivityCommJiJinLine::create(engine::Node* layoutNode, std::optional<int> priority) {
    if (!layoutNode) return nullptr;
    auto line = engine::make<kqActivityCommJiJinLine>();
    engine::Node* root = kqActivityComm::adopt(*line, layoutNode);
    line->m_lbTitle = child<engine::Label>(root, kTagTitle);
    line->m_icon = child<engine::Sprite>(root, kTagIcon);
    // The digits are handed out by kqRankDigits::replace() in place of the layout's amount node,
    // so refresh() must go through m_amount and not look the tag up again.
    line->m_amount = kqRankDigits::replace(root->getChildByTag(kTagAmount), 0.5f);
    line->m_taken = root->getChildByTag(kTagTaken);
    line->m_btnGet = child<engine::ControlButton>(root, kTagGet);
    if (line->m_lbTitle) ui::setTTFStroke(line->m_lbTitle);
    kqActivityComm::wireListButton(line.get(), line->m_btnGet, priority, &kqActivityCommJiJinLine::onGet);
    return line;
}

void kqActivityCommJiJinLine::refresh(const Json* entry) {
    if (!entry) {
        setVisible(false);
        return;
    }
    setVisible(true);
    m_award = *entry;
    // The title is set before the positions below are worked out, because they depend on the width
    // of the new text.
    setText(m_lbTitle, getStringTable(kStrReach) + kqActivityComm::wholeOf(m_award, "Level") + getStringTable(kStrLevel));
    kqRankDigits::show(m_amount, kqUtil::wholeNumber<long long>(kqRecord::number(m_award, "Diamond")));
    // Title, icon and amount read as one phrase whatever the title's length.
    if (m_lbTitle && m_icon) {
        // The icon's drawn width is its content width times its scale. The sums take the title's x
        // as its left edge and the icon's x as its middle. For a title at x 20 that is 100 wide
        // and an icon drawn 20 wide, the icon goes to 20 + 100 + 5 + 10 = 135 and the amount to
        // 135 + 10 + 5 = 150.
        const float iconWidth = m_icon->getContentSize().width * m_icon->getScaleX();
        const float iconX = m_lbTitle->getPositionX() + m_lbTitle->getContentSize().width + kGap + iconWidth / 2;
        m_icon->setPositionX(iconX);
        if (m_amount) m_amount->setPositionX(iconX + iconWidth / 2 + kGap);
    }
    setShown(m_btnGet, true);
    setShown(m_taken, false);
    // State 1 means this return was already taken: the mark replaces the button, and the grey test
    // below no longer matters. Both were reset just above because the same line may be refreshed
    // with another entry or a new state.
    if (kqRecord::number(m_award, "State") == 1) {
        setShown(m_taken, true);
        setShown(m_btnGet, false);
        return;
    }
    const bool bought = kqRecord::number(kqActivityComm::record("OSFundInfo"), "BuyState") == 1;
    // Coloured only when the level is reached and the fund is bought. At level 30, a return for
    // Level 30 is coloured if BuyState is 1 and grey if it is 0; one for Level 31 is grey either
    // way.
    setGray(m_btnGet, !(playerLevel() >= kqRecord::number(m_award, "Level") && bought));
}

// Reads BuyState and the player's level afresh at the tap, so a purchase or level gained since the
// line was drawn counts. The request names the return by its Level.
void kqActivityCommJiJinLine::onGet() {
    const Json& fund = kqActivityComm::record("OSFundInfo");
    if (!kqRecord::isTable(fund) || m_award.is_null()) return;
    const double buyState = kqRecord::number(fund, "BuyState");
    const double level = kqRecord::number(m_award, "Level");
    if (playerLevel() >= level && buyState == 1) {
        kqNetMsgActivity::OpenServFundAward_Req(static_cast<int>(level));
        return;
    }
    // Only an unbought fund gets a message. When the fund is bought but the level is short, the
    // tap ends here with no message and no request.
    if (buyState == 0) kqActivityComm::bubble(getStringTable(kStrNotBought));
}

// ---- kqActivityCommWnd_JiJin -----------------------------------------------------------------

engine::RefPtr<kqActivityCommWnd_JiJin> kqActivityCommWnd_JiJin::create(engine::Node* layer,
                                                                        engine::ControlButton* priorityControl) {
    auto page = engine::make<kqActivityCommWnd_JiJin>();
    page->m_layer = layer;
    page->m_priority = kqActivityComm::priorityOf(priorityControl);
    page->m_lbTime = child<engine::Label>(layer, kTagTime);
    page->m_lbDesc = child<engine::Label>(layer, kTagDesc);
    page->m_lbVipNeed = child<engine::Label>(layer, kTagVipNeed);
    page->m_btnBuy = child<engine::ControlButton>(layer, kTagBuy);
    page->m_content = layer ? layer->getChildByTag(kTagContent) : nullptr;
    // These digit labels need the layer itself to find the nodes they replace, so the whole group
    // is skipped when there is no layer and the three pointers stay null.
    if (layer) {
        page->m_lbPrice = kqRankDigits::replace(layer->getChildByTag(kTagPrice), 0.6f);
        page->m_lbIncome = kqRankDigits::replace(layer->getChildByTag(kTagIncome), 0.6f);
        page->m_lbVip = kqRankDigits::replace(layer->getChildByTag(kTagVip), 0.5f);
    }
    kqActivityComm::strokeAll({page->m_lbTime, page->m_lbDesc, page->m_lbVipNeed});
    if (page->m_btnBuy) {
        // The pressed and disabled states both get the normal buy picture, so neither state swaps
        // in a different image.
        kqUtil::setHighlightSprite(page->m_btnBuy, kBuyPicture);
        kqUtil::setDisableSprite(page->m_btnBuy, kBuyPicture);
    }
    kqActivityCommWnd_JiJin* self = page.get();
    onClick(page->m_btnBuy, [self] {
        engine::RefPtr<kqActivityCommWnd_JiJin> hold(self);
        self->onBuy();
    });
    // The plain pointer captured here is valid only until the page is destroyed; free() must
    // unregister it first.
    if (g_GameEventMgr) g_GameEventMgr->registerEvent(self, [self] { self->refresh(); }, kqGameEvent::Event_OpenServFundBuy_Ack);
    return page;
}

void kqActivityCommWnd_JiJin::free() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_OpenServFundBuy_Ack);
}

void kqActivityCommWnd_JiJin::refresh() {
    confirmCreateView();
    refreshItems();
}

// Combines two sources: the local config table gives the price, income, description and VIP need,
// and the server's record gives BuyState and the list of returns. The first part is drawn even
// when the record is absent.
void kqActivityCommWnd_JiJin::confirmCreateView() {
    const Json& cfg = kqRecord::at(fundTable(), "fundCfg");
    const double needVip = kqRecord::number(cfg, "needVipLevel");
    if (kqRecord::isTable(cfg)) {
        // The hasNumber() test separates a start time given as 0 from one that is not given. Only
        // the explicit 0 writes the no-period text; in other cases the time label is left
        // untouched.
        if (kqRecord::hasNumber(cfg, "showStartTime") && kqRecord::number(cfg, "showStartTime") == 0)
            setText(m_lbTime, getStringTable(kStrNoPeriod));
        const Json& desc = kqRecord::at(cfg, "desc");
        setText(m_lbDesc, desc.is_string() ? desc.get<std::string>() : "");
        kqRankDigits::show(m_lbPrice, kqUtil::wholeNumber<long long>(kqRecord::number(cfg, "needDiamond")));
        kqRankDigits::show(m_lbIncome, kqUtil::wholeNumber<long long>(kqRecord::number(cfg, "incomeDiamond")));
        kqRankDigits::show(m_lbVip, static_cast<long long>(vipLevel()));
        setText(m_lbVipNeed, "VIP" + kqActivityComm::whole(needVip) + getStringTable(kStrVipUp));
    }
    // Without the fund's record the page shows the table's terms and nothing of the server's.
    const Json& fund = kqActivityComm::record("OSFundInfo");
    if (!kqRecord::isTable(fund)) return;
    // The buy button is coloured while the fund is not bought and the VIP level is high enough:
    // with needVipLevel 3, VIP 2 sees it grey and VIP 3 coloured. Diamonds play no part in the
    // colour; a shortage shows up only in onBuy().
    setGray(m_btnBuy, !(kqRecord::number(fund, "BuyState") != 1 && vipLevel() >= needVip));
    const Json& list = kqRecord::at(fund, "OSFundAwardList");
    const std::optional<int> priority = m_priority;
    m_lines.rebuild(m_content, list.is_array() ? list.size() : 0, kqActivityCommJiJinLine::kLayout,
                    [priority](engine::Node* node) { return kqActivityCommJiJinLine::create(node, priority); }, m_priority);
}

void kqActivityCommWnd_JiJin::refreshItems() {
    const Json& list = kqRecord::at(kqActivityComm::record("OSFundInfo"), "OSFundAwardList");
    // A list that is missing or not an array passes null to each line, so lines left from an
    // earlier record are hidden.
    for (size_t n = 0; n < m_lines.lines().size(); ++n)
        m_lines.lines()[n]->refresh(list.is_array() && n < list.size() ? &list[n] : nullptr);
}

// The refusals run in a fixed order, already bought, then VIP level, then diamonds, so a player
// whose VIP level is too low is told that and is not sent to buy diamonds first. A request goes
// out only when both the record and the config are there.
void kqActivityCommWnd_JiJin::onBuy() {
    const Json& fund = kqActivityComm::record("OSFundInfo");
    const Json& cfg = kqRecord::at(fundTable(), "fundCfg");
    if (!kqRecord::isTable(fund) || !kqRecord::isTable(cfg)) return;
    if (kqRecord::number(fund, "BuyState") == 1) {
        kqActivityComm::bubble(getStringTable(kStrBought));
        return;
    }
    const double needVip = kqRecord::number(cfg, "needVipLevel");
    if (vipLevel() < needVip) {
        kqActivityComm::bubble(getStringTable(kStrVipShort) + kqActivityComm::whole(needVip) + getStringTable(kStrVipShortEnd));
        return;
    }
    // Holding exactly the price is enough: with needDiamond 1000, a player with 1000 passes and
    // one with 999 gets the popup.
    if (kqRecord::number(cfg, "needDiamond") > kqActivityComm::diamonds()) {
        kqActivityComm::popupBuyDiamond();
        return;
    }
    kqNetMsgActivity::OpenServFundBuy_Req();
}

// ---- kqActivityCommAllRewardLine -------------------------------------------------------------

engine::RefPtr<kqActivityCommAllRewardLine> kqActivityCommAllRewardLine::create(engine::Node* layoutNode, int mode,
                                                                                std::optional<int> priority) {
    if (!layoutNode) return nullptr;
    auto line = engine::make<kqActivityCommAllRewardLine>();
    engine::Node* root = kqActivityComm::adopt(*line, layoutNode);
    line->m_mode = mode;
    line->m_lbTitle = child<engine::Label>(root, kTagTitle);
    line->m_lbCount = child<engine::Label>(root, kTagCount);
    line->m_btnGet = child<engine::ControlButton>(root, kTagGet);
    line->m_stamp = root->getChildByTag(kTagStamp);
    // Remembers where the layout placed the button and stamp before refresh() moves them, so each
    // move starts from these values. Reading the current position instead would push them up again
    // on every refresh.
    if (line->m_btnGet) line->m_position = line->m_btnGet->getPosition();
    if (line->m_stamp) line->m_stampPosition = line->m_stamp->getPosition();
    kqActivityComm::strokeAll({line->m_lbTitle, line->m_lbCount});
    kqActivityComm::wireListButton(line.get(), line->m_btnGet, priority, &kqActivityCommAllRewardLine::onGet);
    line->m_awards.build(root, {kTagAward1, kTagAward2, kTagAward3}, priority);
    return line;
}

void kqActivityCommAllRewardLine::refresh(const Json* entry, double counter) {
    if (!entry) {
        setVisible(false);
        return;
    }
    setVisible(true);
    m_award = *entry;
    // Shared by the modes whose entries carry a State: -1 is not earned yet (button grey), 0 can
    // be claimed (button coloured), 1 is taken (stamp in place of the button). onGet() branches on
    // the same three values.
    auto byState = [this] {
        const double state = kqRecord::number(m_award, "State");
        setShown(m_stamp, state == 1);
        setShown(m_btnGet, state != 1);
        setGray(m_btnGet, state == -1);
    };
    // Puts both nodes back at their layout places first; the serial-days case then adds its rise.
    // With a layout y of 40 the button stands at 50 after any number of refreshes.
    if (m_btnGet) m_btnGet->setPosition(m_position);
    if (m_stamp) m_stamp->setPosition(m_stampPosition);
    switch (m_mode) {
        // Single-buy entries are judged by Count, the claims still open, and not by State. The
        // button therefore stays visible and coloured even at 0, and it is onGet() that turns such
        // a tap down.
        case T::SingleBuy:
            setText(m_lbTitle, kqUtil::formatString(getStringTable(kStrSingle), {kqUtil::wholeNumber<long long>(kqRecord::number(m_award, "Money"))}));
            setText(m_lbCount, kqActivityComm::wholeOf(m_award, "Count"));
            setShown(m_lbCount, true);
            setShown(m_btnGet, true);
            setGray(m_btnGet, false);
            setShown(m_stamp, false);
            break;
        // The count label is hidden here, since the day and the amount are both in the title. Day
        // is read with numeric() here and in onGet(), so the day shown is the day claimed.
        case T::SerialDays:
            setText(m_lbTitle, kqUtil::formatString(getStringTable(kStrSerial), {static_cast<long long>(kqActivityComm::numeric(m_award, "Day")),
                                                                  static_cast<long long>(kqActivityComm::numeric(m_award, "Money"))}));
            setShown(m_lbCount, false);
            byState();
            if (m_btnGet) m_btnGet->setPosition({m_position.x, m_position.y + kSerialRise});
            if (m_stamp) m_stamp->setPosition({m_stampPosition.x, m_stampPosition.y + kSerialRise});
            break;
        // Every other mode value is drawn as an all-server tier, with progress as purchases over
        // the tier's Count: a counter of 120 against a Count of 500 reads "120/500".
        default:
            setText(m_lbTitle, getStringTable(kStrTierHead) + kqActivityComm::wholeOf(m_award, "Count") +
                                   getStringTable(kStrTierTail));
            setText(m_lbCount, kqActivityComm::whole(counter) + "/" + kqActivityComm::wholeOf(m_award, "Count"));
            setShown(m_lbCount, true);
            byState();
            break;
    }
    m_awards.show(kqRecord::at(m_award, "AwardItemList"));
}

// Each mode names its entry to the server by a different field: Money for single buy, Day for
// serial days, Count for the all-server tiers. In the two modes with a State, a value other than
// -1, 0 or 1 does nothing.
void kqActivityCommAllRewardLine::onGet() {
    if (m_award.is_null()) return;
    const double state = kqRecord::number(m_award, "State");
    switch (m_mode) {
        case T::SingleBuy:
            // A Count of 0 or less means there is no claim left for this amount, so the tap only
            // shows a message.
            if (kqRecord::number(m_award, "Count") <= 0) kqActivityComm::bubble(getStringTable(kStrNotEarned));
            else kqNetMsgActivity::SingleBuyAward_Req(kqRecord::intNumber(m_award, "Money"));
            return;
        case T::SerialDays:
            if (state == -1) kqActivityComm::bubble(getStringTable(kStrNotEarned));
            else if (state == 1) kqActivityComm::bubble(getStringTable(kStrTaken));
            else if (state == 0) kqNetMsgActivity::SerialDaysAward_Req(static_cast<int>(kqActivityComm::numeric(m_award, "Day")));
            return;
        default:
            if (state == -1) kqActivityComm::bubble(getStringTable(kStrNotReached));
            else if (state == 1) kqActivityComm::bubble(getStringTable(kStrTaken));
            else if (state == 0) kqNetMsgActivity::GetAllPlayerAward_Req(kqRecord::intNumber(m_award, "Count"));
            return;
    }
}

// ---- kqActivityCommWnd_AllReward (and its serial-days and single-buy modes) -------------------

engine::RefPtr<kqActivityCommWnd_AllReward> kqActivityCommWnd_AllReward::create(engine::Node* layer,
                                                                                engine::ControlButton* priorityControl,
                                                                                int mode) {
    auto page = engine::make<kqActivityCommWnd_AllReward>();
    page->m_mode = mode;
    page->m_priority = kqActivityComm::priorityOf(priorityControl);
    page->m_common.bind(layer);
    setShown(page->m_common.consume, false);
    // On the single-buy page the description is left alone here; confirmCreateView() shows it once
    // the record has supplied its text.
    if (mode != T::SingleBuy) setShown(page->m_common.desc, true);
    kqActivityCommWnd_AllReward* self = page.get();
    // The page listens only for the ack of its own mode, so a claim made on one of these pages
    // does not redraw the others through this handler.
    const std::string_view event = mode == T::SerialDays  ? kqGameEvent::Event_SerialDaysAward_Ack
                                   : mode == T::SingleBuy ? kqGameEvent::Event_SingleBuyAward_Ack
                                                          : kqGameEvent::Event_GetAllPlayerAward_Ack;
    if (g_GameEventMgr) g_GameEventMgr->registerEvent(self, [self] { self->refresh(); }, event);
    return page;
}

engine::RefPtr<kqActivityCommWnd_AllReward> kqActivityCommWnd_SerialDays::create(engine::Node* layer,
                                                                                 engine::ControlButton* priorityControl) {
    return kqActivityCommWnd_AllReward::create(layer, priorityControl, T::SerialDays);
}

engine::RefPtr<kqActivityCommWnd_AllReward> kqActivityCommWnd_SingleBuy::create(engine::Node* layer,
                                                                                engine::ControlButton* priorityControl) {
    return kqActivityCommWnd_AllReward::create(layer, priorityControl, T::SingleBuy);
}

// Unregisters all three events whatever the mode is, so it need not repeat the choice made in
// create(). For two of them this page has no registration.
void kqActivityCommWnd_AllReward::free() {
    if (!g_GameEventMgr) return;
    for (std::string_view e : {kqGameEvent::Event_SerialDaysAward_Ack, kqGameEvent::Event_SingleBuyAward_Ack,
                               kqGameEvent::Event_GetAllPlayerAward_Ack})
        g_GameEventMgr->unregisterEvent(this, e);
}

// Must branch on the mode in the same way as listKey(): the two keys are used together, and a
// mismatch would look for a list in the wrong record. Modes other than serial days and single buy
// fall through to the all-server record.
const char* kqActivityCommWnd_AllReward::recordKey() const {
    return m_mode == T::SerialDays ? "SerialDaysAwardInfo" : m_mode == T::SingleBuy ? "SingleBuyAwardInfo" : "AllPlayerAwardInfo";
}

const char* kqActivityCommWnd_AllReward::listKey() const {
    return m_mode == T::SerialDays ? "SerialDaysList" : m_mode == T::SingleBuy ? "SingleBuyList" : "AllPlayerAwardList";
}

void kqActivityCommWnd_AllReward::refresh() {
    confirmCreateView();
    refreshItems();
}

void kqActivityCommWnd_AllReward::fundAwardHead() const {
    const Json& cfg = kqRecord::at(fundTable(), "fundAwardCfg");
    if (!kqRecord::isTable(cfg)) return;
    if (kqRecord::hasNumber(cfg, "showStartTime") && kqRecord::number(cfg, "showStartTime") == 0)
        setText(m_common.time, getStringTable(kStrNoPeriod));
    const Json& desc = kqRecord::at(cfg, "desc");
    setText(m_common.desc, desc.is_string() ? desc.get<std::string>() : "");
}

// Single buy takes its period and description from the server's record and stops without it. The
// other two modes take theirs from the fund table, so their head is filled even before a record
// has arrived, and only the list waits for it.
void kqActivityCommWnd_AllReward::confirmCreateView() {
    m_common.take(true, false, true, false, false);
    const Json& r = kqActivityComm::record(recordKey());
    if (m_mode == T::SingleBuy) {
        if (!kqRecord::isTable(r)) return;
        setText(m_common.time, kqActivityComm::periodText(r));
        const Json& desc = kqRecord::at(r, "Desc");
        setText(m_common.desc, desc.is_string() ? desc.get<std::string>() : "");
    } else {
        fundAwardHead();
    }
    setShown(m_common.desc, true);
    if (!kqRecord::isTable(r)) return;
    const Json& list = kqRecord::at(r, listKey());
    const int mode = m_mode;
    const std::optional<int> priority = m_priority;
    m_lines.rebuild(m_common.content, list.is_array() ? list.size() : 0, kqActivityCommAllRewardLine::kLayout,
                    [mode, priority](engine::Node* node) { return kqActivityCommAllRewardLine::create(node, mode, priority); },
                    m_priority);
}

void kqActivityCommWnd_AllReward::refreshItems() {
    // Asks for the record in its writable form because the loop below may correct Count in place,
    // which the const record() would not allow.
    Json* r = kqActivityComm::recordToChange(recordKey());
    if (!r) return;
    Json& list = kqRecord::listIn(*r, listKey());
    // Only the all-server tiers count purchases; the serial-day and single-purchase records
    // tell none.
    const bool counted = m_mode != T::SerialDays && m_mode != T::SingleBuy;
    const double counter = counted ? kqRecord::number(*r, "BuyCount") : 0;
    // The correction to Count is made before refresh(), because the line copies the entry there. A
    // Count of -2 is stored as 0, the line shows 0, and a tap on it is refused. Lines beyond the
    // end of the list get null and hide.
    for (size_t n = 0; n < m_lines.lines().size(); ++n) {
        Json* entry = n < list.size() ? &list[n] : nullptr;
        // A negative count of claims is none: the record keeps 0.
        if (entry && m_mode == T::SingleBuy && kqRecord::number(*entry, "Count") < 0) kqRecord::setNumber(*entry, "Count", 0);
        m_lines.lines()[n]->refresh(entry, counter);
    }
}
