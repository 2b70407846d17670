/*
 * Each activity page reads its named JSON record whenever refresh runs, lays the values out on
 * labels, award cells and rows, and turns a click into a server request once local checks pass.
 * The answer returns as a game event, registered in create and dropped in free; free has to run
 * before the page is released, because the callbacks hold a bare pointer. The list pages give each
 * row its own copy of its entry, so a later click needs nothing from the page. The lucky cat page
 * instead plays the answer as a reel spin, stepped by onFrameUpdate, and hands over the gain when
 * it ends.
 */
#include "game/gamelogic/activity/kqActivityCommShops.hpp"

#include <algorithm>
#include <string>

#include "engine/Action.hpp"
#include "engine/LayoutReader.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/activity/kqNetMsgActivity.hpp"
#include "game/gamecore/bag/kqBagHandler.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqAwardGet.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/shop/kqNetMsgGift.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"

using kqActivityComm::Json;
using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setGray;
using kqNodeKit::setShown;
using kqNodeKit::setText;

namespace {

// The exchange item as an item the item table knows, and how many the bag holds; none for a
// currency or an unknown item.
std::optional<double> heldExchangeItems(const Json& item) {
    // Empty and zero mean different things to onExchange. Empty skips the shortage test and lets
    // the request go out; zero, which a known item gets when there is no role or bag, blocks any
    // offer that needs one or more.
    if (kqRecord::intNumber(item, "AwardType") != EAwardType_Item) return std::nullopt;
    const kqItemTable* items = kqTables::find<kqItemTable>();
    if (!items || !items->getRecord(kqRecord::intNumber(item, "AwardId"))) return std::nullopt;
    return g_Self && g_Self->kBagHandler ? g_Self->kBagHandler->getItemCountByTemplateId(kqRecord::intNumber(item, "AwardId"))
                                         : 0;
}

}  // namespace

// ---- kqActivityCommConsumeLine ---------------------------------------------------------------

engine::RefPtr<kqActivityCommConsumeLine> kqActivityCommConsumeLine::create(engine::Node* layoutNode,
                                                                            std::optional<int> priority) {
    if (!layoutNode) return nullptr;
    auto line = engine::make<kqActivityCommConsumeLine>();
    engine::Node* root = kqActivityComm::adopt(*line, layoutNode);
    // Tags are looked up per parent: 2 is the amount label inside the title but the stamp under
    // the root, so each search has to start from the right node.
    engine::Node* title = root->getChildByTag(kTagTitle);
    line->m_lbAmount = child<engine::Label>(title, kTagTitleAmount);
    kqActivityComm::strokeAll({child<engine::Label>(title, kTagTitleCaption), line->m_lbAmount});
    line->m_stamp = root->getChildByTag(kTagStamp);
    line->m_btnGet = child<engine::ControlButton>(root, kTagGet);
    kqActivityComm::wireListButton(line.get(), line->m_btnGet, priority, &kqActivityCommConsumeLine::onGet);
    line->m_awards.build(root, {kTagAward1, kTagAward2, kTagAward3}, priority);
    return line;
}

void kqActivityCommConsumeLine::refresh(const Json* tier) {
    // A null tier hides the row and leaves m_award with its last value, which is harmless while
    // the row can't be seen.
    if (!tier) {
        setVisible(false);
        return;
    }
    setVisible(true);
    // The pointer leads into the activity record, so the tier is copied for onGet, which runs on a
    // later click.
    m_award = *tier;
    setText(m_lbAmount, kqActivityComm::wholeOf(m_award, "Consume"));
    // State picks the look: 1 shows the stamp in place of the button, -1 keeps the button but
    // grays it, and 0 leaves it in normal colour. onGet branches on the same three values, so the
    // two methods must change together.
    const double state = kqRecord::number(m_award, "State");
    setShown(m_stamp, state == 1);
    setShown(m_btnGet, state != 1);
    setGray(m_btnGet, state == -1);
    m_awards.show(kqRecord::at(m_award, "AwardItemList"));
}

void kqActivityCommConsumeLine::onGet() {
    // m_award is null until refresh has been given a tier.
    if (m_award.is_null()) return;
    const double state = kqRecord::number(m_award, "State");
    // A request goes out for State 0 alone, and it names the tier by its Consume amount rather
    // than by its place in the list. A State outside -1, 0 and 1 does nothing.
    if (state == -1) kqActivityComm::bubble(getStringTable(kStrNotReached));
    else if (state == 1) kqActivityComm::bubble(getStringTable(kStrTaken));
    else if (state == 0) kqNetMsgActivity::ConsumeDiamondAward_Req(kqRecord::intNumber(m_award, "Consume"));
}

// ---- kqActivityCommWnd_Consume ---------------------------------------------------------------

engine::RefPtr<kqActivityCommWnd_Consume> kqActivityCommWnd_Consume::create(engine::Node* layer,
                                                                            engine::ControlButton* priorityControl) {
    auto page = engine::make<kqActivityCommWnd_Consume>();
    page->m_priority = kqActivityComm::priorityOf(priorityControl);
    page->m_common.bind(layer);
    // The consumption block belongs to the common layer, which the limited-time page binds as
    // well; that page hides it, so this one has to show it explicitly.
    setShown(page->m_common.consume, true);
    kqActivityCommWnd_Consume* self = page.get();
    // Without an event manager the page still works, but an answer to a claim does not redraw it.
    if (g_GameEventMgr)
        g_GameEventMgr->registerEvent(self, [self] { self->refresh(); }, kqGameEvent::Event_ConsumeDiamondAward_Ack);
    return page;
}

void kqActivityCommWnd_Consume::free() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_ConsumeDiamondAward_Ack);
}

void kqActivityCommWnd_Consume::refresh() {
    // This runs ahead of the record test, so the common layer is set up even when there is no data
    // and the rest of refresh is skipped.
    m_common.take(true, false, true, false, true);
    const Json& r = kqActivityComm::record("ConsumeDiamondInfo");
    if (!kqRecord::isTable(r)) return;
    setText(m_common.time, kqActivityComm::periodText(r));
    setText(m_common.desc, kqActivityComm::textOf(r, "Desc"));
    setShown(m_common.desc, true);
    setText(m_common.consumeAmount, kqActivityComm::wholeOf(r, "ConsumeCount"));
    const Json& list = kqRecord::at(r, "ConsumeList");
    const std::optional<int> priority = m_priority;
    // Anything but an array counts as zero rows. The factory captures the priority by value and so
    // does not depend on the page.
    m_lines.rebuild(m_common.content, list.is_array() ? list.size() : 0, kqActivityCommConsumeLine::kLayout,
                    [priority](engine::Node* node) { return kqActivityCommConsumeLine::create(node, priority); }, m_priority);
    // Rows and entries are paired by index. The bound is checked again for each row, so one
    // without an entry gets null and hides itself instead of reading past the array.
    for (size_t n = 0; n < m_lines.lines().size(); ++n)
        m_lines.lines()[n]->refresh(list.is_array() && n < list.size() ? &list[n] : nullptr);
}

// ---- kqActivityCommLimitTimeLine -------------------------------------------------------------

engine::RefPtr<kqActivityCommLimitTimeLine> kqActivityCommLimitTimeLine::create(engine::Node* layoutNode,
                                                                                std::optional<int> priority) {
    if (!layoutNode) return nullptr;
    auto line = engine::make<kqActivityCommLimitTimeLine>();
    engine::Node* root = kqActivityComm::adopt(*line, layoutNode);
    line->m_lbPrice = child<engine::Label>(root->getChildByTag(kTagPrice), kTagValue);
    line->m_lbSalePrice = child<engine::Label>(root->getChildByTag(kTagSalePrice), kTagValue);
    line->m_lbCount = child<engine::Label>(root, kTagCount);
    kqActivityComm::strokeAll({line->m_lbPrice, line->m_lbSalePrice, line->m_lbCount});
    // The mark is hidden once here and refresh never touches it; a pack that has run out is shown
    // by the gray button and the count.
    setShown(root->getChildByTag(kTagTaken), false);
    line->m_btnBuy = child<engine::ControlButton>(root, kTagBuy);
    kqActivityComm::wireListButton(line.get(), line->m_btnBuy, priority, &kqActivityCommLimitTimeLine::onGet);
    line->m_awards.build(root, {kTagAward1, kTagAward2, kTagAward3}, priority);
    return line;
}

void kqActivityCommLimitTimeLine::refresh(const Json* pack) {
    if (!pack) {
        setVisible(false);
        return;
    }
    setVisible(true);
    m_award = *pack;
    // The label reads remaining over maximum: LimitCount 3 and MaxCount 10 give "3/10".
    setText(m_lbCount, kqActivityComm::wholeOf(m_award, "LimitCount") + "/" + kqActivityComm::wholeOf(m_award, "MaxCount"));
    setText(m_lbPrice, kqActivityComm::wholeOf(m_award, "Price"));
    setText(m_lbSalePrice, kqActivityComm::wholeOf(m_award, "SalePrice"));
    setGray(m_btnBuy, kqRecord::number(m_award, "LimitCount") <= 0);
    m_awards.show(kqRecord::at(m_award, "AwardItemList"));
}

void kqActivityCommLimitTimeLine::onGet() {
    if (m_award.is_null()) return;
    // The stock test comes before the price test, so a player short of diamonds isn't sent to buy
    // some for a pack that is already sold out.
    if (kqRecord::number(m_award, "LimitCount") <= 0) {
        kqActivityComm::bubble(getStringTable(kStrSoldOut));
        return;
    }
    // SalePrice is what counts here, not Price, and an exact match is enough: with a SalePrice of
    // 300, 300 diamonds pass and 299 open the purchase popup.
    if (kqRecord::number(m_award, "SalePrice") > kqActivityComm::diamonds()) {
        kqActivityComm::popupBuyDiamond();
        return;
    }
    kqNetMsgActivity::LimitTimePacksBuy_Req(kqRecord::intNumber(m_award, "GoodsId"));
}

// ---- kqActivityCommWnd_LimitTime -------------------------------------------------------------

engine::RefPtr<kqActivityCommWnd_LimitTime> kqActivityCommWnd_LimitTime::create(engine::Node* layer,
                                                                                engine::ControlButton* priorityControl) {
    auto page = engine::make<kqActivityCommWnd_LimitTime>();
    page->m_priority = kqActivityComm::priorityOf(priorityControl);
    page->m_common.bind(layer);
    setShown(page->m_common.consume, false);
    kqActivityCommWnd_LimitTime* self = page.get();
    if (g_GameEventMgr) g_GameEventMgr->registerEvent(self, [self] { self->refresh(); }, kqGameEvent::Event_LimitTimePacksBuy_Ack);
    return page;
}

void kqActivityCommWnd_LimitTime::free() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_LimitTimePacksBuy_Ack);
}

void kqActivityCommWnd_LimitTime::refresh() {
    const Json& r = kqActivityComm::record("LimitTimePacksInfo");
    // Without a table the page keeps whatever it showed before, rows included.
    if (!kqRecord::isTable(r)) return;
    const Json& list = kqRecord::at(r, "LimitTimeGoodsList");
    const std::optional<int> priority = m_priority;
    m_lines.rebuild(m_common.content, list.is_array() ? list.size() : 0, kqActivityCommLimitTimeLine::kLayout,
                    [priority](engine::Node* node) { return kqActivityCommLimitTimeLine::create(node, priority); },
                    m_priority);
    m_common.take(true, false, true, false, false);
    setText(m_common.time, kqActivityComm::periodText(r));
    setText(m_common.desc, kqActivityComm::textOf(r, "Desc"));
    setShown(m_common.desc, true);
    for (size_t n = 0; n < m_lines.lines().size(); ++n)
        m_lines.lines()[n]->refresh(list.is_array() && n < list.size() ? &list[n] : nullptr);
}

// ---- kqActivityCommExchangeItem --------------------------------------------------------------

engine::RefPtr<kqActivityCommExchangeItem> kqActivityCommExchangeItem::create(engine::Node* layoutNode, const Json& offer,
                                                                              std::optional<int> priority) {
    if (!layoutNode) return nullptr;
    auto line = engine::make<kqActivityCommExchangeItem>();
    engine::Node* root = kqActivityComm::adopt(*line, layoutNode);
    // The offer is fixed at creation. refresh takes no argument and only redraws this copy, so a
    // changed offer needs a new row.
    line->m_offer = offer;
    line->m_lbPrice = child<engine::Label>(root, kTagPrice);
    kqActivityComm::strokeAll({child<engine::Label>(root, kTagCaption), line->m_lbPrice});
    line->m_btnExchange = child<engine::ControlButton>(root, kTagExchange);
    kqActivityComm::wireListButton(line.get(), line->m_btnExchange, priority, &kqActivityCommExchangeItem::onExchange);
    line->m_awards.build(root, {kTagAward1, kTagAward2, kTagAward3}, priority);
    line->m_source.build(root, {kTagSource}, priority);
    // cell(0) can be null, hence the test. The number label is hidden because this cell only
    // pictures the item to be paid; the amount is in m_lbPrice.
    if (kqTbItem* source = line->m_source.cell(0)) setShown(source->lbNum(), false);
    return line;
}

void kqActivityCommExchangeItem::refresh() {
    if (m_offer.is_null()) {
        setVisible(false);
        return;
    }
    setVisible(true);
    setText(m_lbPrice, kqActivityComm::wholeOf(m_offer, "Num"));
    m_awards.show(kqRecord::at(m_offer, "AwardItemList"));
    // The item to be paid is shared by all offers and stored once in the record, so it is read
    // from there and not from m_offer.
    const Json& item = kqRecord::at(kqActivityComm::record("ExchangeItemInfo"), "ExchangeItem");
    // AwardCells takes a list of awards, so the item is wrapped as a list of one. The count of 0
    // is a filler, and the label is hidden after show so that it isn't displayed.
    m_source.show(Json::array({{{"AwardType", kqRecord::at(item, "AwardType")},
                                {"AwardId", kqRecord::at(item, "AwardId")},
                                {"AwardCount", 0}}}));
    if (kqTbItem* source = m_source.cell(0)) setShown(source->lbNum(), false);
}

void kqActivityCommExchangeItem::onExchange() {
    if (m_offer.is_null()) return;
    const Json& item = kqRecord::at(kqActivityComm::record("ExchangeItemInfo"), "ExchangeItem");
    const double need = kqRecord::number(m_offer, "Num");
    // The test is strict: for an offer of 10, holding 9 gives the bubble and holding 10 sends the
    // request. A currency or an item missing from the table has no count here, so the decision is
    // left to the server.
    if (std::optional<double> held = heldExchangeItems(item); held && *held < need) {
        const kqItemTable* items = kqTables::find<kqItemTable>();
        const rvItemRecord* record = items ? items->getRecord(kqRecord::intNumber(item, "AwardId")) : nullptr;
        kqActivityComm::bubble((record ? record->name : std::string()) + getStringTable(kStrShort));
        return;
    }
    // The server is told the offer's Num and nothing else, so Num is what identifies the offer.
    kqNetMsgActivity::ExchangeItem_Req(static_cast<int>(need));
}

// ---- kqActivityCommWnd_ExchangeItem ----------------------------------------------------------

engine::RefPtr<kqActivityCommWnd_ExchangeItem> kqActivityCommWnd_ExchangeItem::create(
    engine::Node* layer, engine::ControlButton* priorityControl) {
    auto page = engine::make<kqActivityCommWnd_ExchangeItem>();
    page->m_priority = kqActivityComm::priorityOf(priorityControl);
    page->m_lbTime = child<engine::Label>(layer, kTagTime);
    page->m_lbDesc = child<engine::Label>(layer, kTagDesc);
    page->m_lbOwned = child<engine::Label>(layer, kTagOwned);
    page->m_content = layer ? layer->getChildByTag(kTagContent) : nullptr;
    kqActivityComm::strokeAll({page->m_lbTime, page->m_lbDesc, page->m_lbOwned});
    page->m_source.build(layer, {kTagSource}, page->m_priority);
    if (kqTbItem* source = page->m_source.cell(0)) setShown(source->lbNum(), false);
    kqActivityCommWnd_ExchangeItem* self = page.get();
    if (g_GameEventMgr) g_GameEventMgr->registerEvent(self, [self] { self->refresh(); }, kqGameEvent::Event_ExchangeItem_Ack);
    return page;
}

void kqActivityCommWnd_ExchangeItem::free() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_ExchangeItem_Ack);
}

void kqActivityCommWnd_ExchangeItem::refresh() {
    const Json& r = kqActivityComm::record("ExchangeItemInfo");
    if (!kqRecord::isTable(r)) return;
    const Json& list = kqRecord::at(r, "ExchangeList");
    const std::optional<int> priority = m_priority;
    // Rows receive their offers in the order the factory is called. next advances even when a node
    // is null and no row results, so later rows keep their own offers. The lambda holds locals by
    // reference and reads the list without a bounds test; it must be called only during rebuild,
    // and at most once per counted entry.
    size_t next = 0;
    m_lines.rebuild(m_content, list.is_array() ? list.size() : 0, kqActivityCommExchangeItem::kLayout,
                    [&list, &next, priority](engine::Node* node) {
                        return kqActivityCommExchangeItem::create(node, list[next++], priority);
                    },
                    m_priority);
    setText(m_lbTime, kqActivityComm::periodText(r));
    setText(m_lbDesc, kqActivityComm::textOf(r, "Desc"));
    const Json& item = kqRecord::at(r, "ExchangeItem");
    m_source.show(Json::array({{{"AwardType", kqRecord::at(item, "AwardType")},
                                {"AwardId", kqRecord::at(item, "AwardId")},
                                {"AwardCount", 0}}}));
    if (kqTbItem* source = m_source.cell(0)) setShown(source->lbNum(), false);
    // Unlike heldExchangeItems, this count does not ask whether the item table knows the item. A
    // currency gets an empty label, while an item without a role or bag reads as zero.
    const bool isItem = kqRecord::intNumber(item, "AwardType") == EAwardType_Item;
    const double held = isItem && g_Self && g_Self->kBagHandler
                            ? g_Self->kBagHandler->getItemCountByTemplateId(kqRecord::intNumber(item, "AwardId"))
                            : 0;
    setText(m_lbOwned, isItem ? kqActivityComm::whole(held) : "");
    // The rows go last and are redrawn from their own offers; each reads the shared item from the
    // record again.
    for (const auto& line : m_lines.lines()) line->refresh();
}

// ---- kqActivityCommWnd_LuckyCat --------------------------------------------------------------

float kqActivityCommWnd_LuckyCat::offsetOf(int position) {
    // Digit 0 sits at the end of the strip, so it is placed as the tenth step.
    if (position == 0) position = 10;
    // Position 1 gives 54, position 8 gives 54 + 79 * 7 = 607, and position 10 gives 765. Only a
    // position above 10 reaches the wrap and returns 0; 11 would give 844.
    const float offset = kFirstDigit + kDigitStep * static_cast<float>(position - 1);
    return offset >= kWrap ? 0 : offset;
}

engine::RefPtr<kqActivityCommWnd_LuckyCat> kqActivityCommWnd_LuckyCat::create(engine::Node* layer,
                                                                              engine::ControlButton*) {
    auto page = engine::make<kqActivityCommWnd_LuckyCat>();
    page->m_layer = layer;
    page->m_lbTime = child<engine::Label>(layer, kTagTime);
    page->m_lbDesc = child<engine::Label>(layer, kTagDesc);
    for (int row = 0; row < 2; ++row) {
        page->m_rows[static_cast<size_t>(row)] = layer ? layer->getChildByTag(kTagRow1 + row) : nullptr;
        page->m_rowName[static_cast<size_t>(row)] = child<engine::Label>(page->m_rows[static_cast<size_t>(row)], kTagRowName);
        page->m_rowDiamond[static_cast<size_t>(row)] =
            child<engine::Label>(page->m_rows[static_cast<size_t>(row)], kTagRowDiamond);
    }
    page->m_stakeIcon = layer ? layer->getChildByTag(kTagStakeIcon) : nullptr;
    page->m_lbStake = child<engine::Label>(layer, kTagStake);
    page->m_maxIcon = layer ? layer->getChildByTag(kTagMaxIcon) : nullptr;
    page->m_lbMax = child<engine::Label>(layer, kTagMax);
    page->m_btnStart = child<engine::ControlButton>(layer, kTagStart);
    page->m_lbCaption = child<engine::Label>(layer, kTagCaption);
    page->m_lbVip = child<engine::Label>(layer, kTagVip);
    kqActivityComm::strokeAll({page->m_lbTime, page->m_lbDesc, page->m_lbStake, page->m_lbMax, page->m_lbCaption, page->m_lbVip,
               page->m_rowName[0], page->m_rowName[1], page->m_rowDiamond[0], page->m_rowDiamond[1]});
    for (int i = 0; i < kReels; ++i) {
        Reel& reel = page->m_reels[static_cast<size_t>(i)];
        // Reels start at rest on position 8, offset 607, until a spin gives them other digits.
        reel.target = offsetOf(reel.position);
        reel.offset = reel.target;
        engine::Node* holder = layer ? layer->getChildByTag(kTagReel1 + i) : nullptr;
        engine::RefPtr<engine::Sprite> sprite =
            holder ? engine::Sprite::create(kStrip, engine::Rect(0, reel.target, kReelWidth, kReelHeight)) : nullptr;
        // A reel without a holder or picture keeps a null sprite. It still takes part in the spin,
        // as show skips the drawing, so the spin can end.
        if (!sprite) continue;
        sprite->setPosition({holder->getContentSize().width / 2, holder->getContentSize().height / 2});
        holder->addChild(sprite.get());
        // The holder owns the sprite through addChild; the reel only borrows the pointer.
        reel.sprite = sprite.get();
    }
    if (page->m_btnStart) kqUtil::setHighlightSprite(page->m_btnStart, kStartPicture);
    kqActivityCommWnd_LuckyCat* self = page.get();
    onClick(page->m_btnStart, [self] {
        // The extra reference keeps the page alive until onInput returns, even if the click leads
        // to its release.
        engine::RefPtr<kqActivityCommWnd_LuckyCat> hold(self);
        self->onInput();
    });
    // The answer starts the spin and does not call refresh; finishSpin does that once the reels
    // have stopped.
    if (g_GameEventMgr) g_GameEventMgr->registerEvent(self, [self] { self->calNum(); }, kqGameEvent::Event_LuckyCatRun_Ack);
    return page;
}

void kqActivityCommWnd_LuckyCat::show(Reel& reel, float offset) const {
    reel.offset = offset;
    if (reel.sprite) reel.sprite->setTextureRect(engine::Rect(0, offset, kReelWidth, kReelHeight));
}

float kqActivityCommWnd_LuckyCat::reelOffset(int reel) const { return m_reels[static_cast<size_t>(reel - 1)].offset; }

void kqActivityCommWnd_LuckyCat::refresh() {
    for (Reel& reel : m_reels) {
        // The reels jump to their digits without motion. After a spin this changes nothing
        // visible, since each reel already rests on its target.
        reel.target = offsetOf(reel.position);
        show(reel, reel.target);
    }
    refreshDetail();
}

void kqActivityCommWnd_LuckyCat::refreshDetail() {
    const Json& r = kqActivityComm::record("LuckyCatInfo");
    if (!kqRecord::isTable(r)) return;
    // A stake of zero or less means no spin is on offer; onInput tests the same limit and answers
    // with a bubble.
    if (kqRecord::number(r, "NeedDiamond") <= 0) {
        setGray(m_btnStart, true);
        for (engine::Node* n : std::initializer_list<engine::Node*>{m_stakeIcon, m_lbStake, m_maxIcon, m_lbMax, m_lbCaption, m_lbVip})
            setShown(n, false);
    }
    setText(m_lbTime, kqActivityComm::periodText(r));
    setText(m_lbDesc, kqActivityComm::textOf(r, "Desc"));
    setText(m_lbStake, kqActivityComm::wholeOf(r, "NeedDiamond"));
    setText(m_lbMax, kqActivityComm::wholeOf(r, "MaxDiamond"));
    setText(m_lbVip, getStringTable(kStrVip) + kqActivityComm::wholeOf(r, "NeedVip") + ")");
    freshPlayer(r);
}

void kqActivityCommWnd_LuckyCat::freshPlayer(const Json& info) {
    // Every refresh builds a new ticker, so the old one has to stop first; otherwise both would
    // advance m_playerNum and write the same two rows.
    if (m_ticker && m_layer) m_layer->stopAction(m_ticker.get());
    m_ticker = nullptr;
    const int count = kqUtil::wholeNumber<int>(kqRecord::number(info, "LuckyPlayerListLen"));
    // This is a full copy, because the ticker goes on reading it long after this call and the
    // record may change meanwhile.
    const Json list = kqRecord::at(info, "LuckyPlayerList");
    if (count <= 0 || !m_layer) return;
    kqActivityCommWnd_LuckyCat* self = this;
    auto next = [self, count, list](size_t row) {
        // The index is 1-based and wraps at count. With three winners the first tick shows 1 and
        // 2, the next 3 and 1; with a single winner both rows show the same one. An index beyond
        // the list falls back to an empty entry.
        self->m_playerNum = self->m_playerNum + 1 > count ? 1 : self->m_playerNum + 1;
        const Json& entry = list.is_array() && self->m_playerNum <= static_cast<int>(list.size())
                                ? list[static_cast<size_t>(self->m_playerNum - 1)]
                                : kqRecord::none();
        setText(self->m_rowName[row], kqActivityComm::textOf(entry, "RoleName"));
        setText(self->m_rowDiamond[row], kqActivityComm::wholeOf(entry, "Diamond"));
    };
    // The delay comes first in the sequence, so the rows are filled three seconds after the start
    // and every three seconds from then on.
    m_ticker = engine::RepeatForever::create(engine::Sequence::create({engine::DelayTime::create(3), engine::CallFunc::create([self, next] {
                                                                            setShown(self->m_rows[0], true);
                                                                            setShown(self->m_rows[1], true);
                                                                            next(0);
                                                                            next(1);
                                                                        })}));
    m_layer->runAction(m_ticker.get());
}

void kqActivityCommWnd_LuckyCat::onInput() {
    const Json& r = kqActivityComm::record("LuckyCatInfo");
    if (!kqRecord::isTable(r)) return;
    // The stake is remembered here because calNum takes it off the diamonds when the answer
    // arrives.
    m_needDiamond = kqRecord::number(r, "NeedDiamond");
    if (m_needDiamond <= 0) {
        kqActivityComm::bubble(getStringTable(kStrNoSpin));
        return;
    }
    // Holding exactly the stake is enough to spin.
    if (kqActivityComm::diamonds() < m_needDiamond) {
        kqActivityComm::popupBuyDiamond();
        return;
    }
    kqNetMsgGift::LuckyCatRun_Req();
}

void kqActivityCommWnd_LuckyCat::calNum() {
    long long win = g_GameData ? kqUtil::wholeNumber<long long>(kqRecord::number(*g_GameData, "LuckyCatDiamond")) : 0;
    // Digits are peeled off from the lowest up, so the first reel gets the units. A win of 1208
    // gives positions 8, 10, 2, 1 and 10, the last being a leading zero. Digits above the fifth
    // are not shown.
    for (Reel& reel : m_reels) {
        reel.position = static_cast<int>(win % 10);
        win /= 10;
        if (reel.position == 0) reel.position = 10;
        // target still holds the previous stop at this point. Copying it before it is overwritten
        // makes the reel set off from the digit on display.
        reel.offset = reel.target;
        reel.target = offsetOf(reel.position);
        reel.laps = 0;
        reel.stopped = false;
    }
    m_spinning = true;
    // The button stays disabled until finishSpin, so a click can't start another spin while this
    // one runs.
    if (m_btnStart) m_btnStart->setEnabled(false);
    // Indexing by key creates missing members but throws on a value of another kind, such as an
    // array, so the root is checked first.
    if (g_GameData && g_GameData->is_object()) {
        Json& wealth = (*g_GameData)["BaseInfo"]["Wealth"];
        // Only the stake is taken off now. With 500 diamonds and a stake of 100 the balance reads
        // 400 during the spin, and the win isn't given away before the reels stop.
        kqRecord::setNumber(wealth, "MoneyDiamond", kqRecord::number(wealth, "MoneyDiamond") - m_needDiamond);
    }
    if (g_GameEventMgr) g_GameEventMgr->sendEvent(kqGameEvent::Event_Update_Wealth);
}

void kqActivityCommWnd_LuckyCat::onFrameUpdate(double dt) {
    if (!m_spinning) return;
    bool all = true;
    for (int i = 1; i <= kReels; ++i) {
        Reel& reel = m_reels[static_cast<size_t>(i - 1)];
        // The first reel runs seven fast laps and the fifth only three.
        const int fastLaps = 8 - i;
        if (!reel.stopped) {
            // The fast step follows the frame time: at dt 1/30 the first reel moves 35 and the
            // fifth 31. The slow step is a fixed 4 to 8 per call, whatever the frame time.
            reel.offset += reel.laps < fastLaps ? static_cast<float>(36 * (dt * 30)) - static_cast<float>(i)
                                                : static_cast<float>(i + 3);
            // The overshoot is dropped, so each lap, and with it the slow phase, begins at exactly
            // 0.
            if (reel.offset >= kWrap) {
                ++reel.laps;
                reel.offset = 0;
            }
        }
        // A slow reel can't skip its stop: the largest target, 765, lies 25 short of the wrap and
        // a slow step is at most 8. For target 54 the first reel creeps by 4 to 56 on its
        // fourteenth slow call, then snaps back to 54.
        if (reel.laps >= fastLaps && reel.offset >= reel.target) {
            reel.stopped = true;
            show(reel, reel.target);
        } else {
            show(reel, reel.offset);
        }
        all = all && reel.stopped;
    }
    if (all) finishSpin();
}

void kqActivityCommWnd_LuckyCat::finishSpin() {
    // Clearing the flag first ends the frame updates and tells free that the wealth needs no
    // settling there.
    m_spinning = false;
    if (m_btnStart) m_btnStart->setEnabled(true);
    // The winners the answer brought show once the reels have told the win, the newest first.
    m_playerNum = 0;
    // This also restarts the ticker, which is why m_playerNum is reset beforehand.
    refresh();
    const Json& wealth = g_GameData ? kqRecord::at(kqRecord::at(*g_GameData, "RetData"), "Wealth") : kqRecord::none();
    // The begin and end calls run even when the answer has no wealth, which keeps them paired.
    kqAwardGet::beginAwardGet();
    if (wealth.is_object()) kqAwardGet::collectWealth(wealth);
    kqAwardGet::endAwardGet();
}

void kqActivityCommWnd_LuckyCat::free() {
    // A spin cut short still ends with the answer's wealth, so the stake taken at its start is
    // not left off the diamonds.
    if (m_spinning && g_GameData) {
        const Json& wealth = kqRecord::at(kqRecord::at(*g_GameData, "RetData"), "Wealth");
        if (wealth.is_object()) kqAwardGet::updateWealthPlain(wealth);
    }
    // The flag may be cleared only after the test above, which depends on it.
    m_spinning = false;
    // The ticker runs on the layer, not on the page, and calls back through a bare page pointer,
    // so it has to be stopped here.
    if (m_ticker && m_layer) m_layer->stopAction(m_ticker.get());
    m_ticker = nullptr;
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_LuckyCatRun_Ack);
}
