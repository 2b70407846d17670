/*
 * Reads the activity data in g_GameData and supplies the pages with their shared layer, award
 * cells and small interface helpers. data and record hand out references into the live JSON, or
 * kqRecord::none() when there is nothing, so readers can chain lookups without null tests;
 * recordToChange is the writable way in and answers null instead. The readers turn a member of the
 * wrong type into 0 or "". A CommonLayer has to be bound before take, and AwardCells built before
 * show, to have any effect.
 */
#include "game/gamelogic/activity/kqActivityCommPage.hpp"

#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqPalette.hpp"
#include "game/gamebase/kqTimeUtil.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqShopOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using kqNodeKit::child;
using kqNodeKit::setShown;

namespace kqActivityComm {

// The reference points into g_GameData, so use it at once or copy the value; it must not be kept
// across a change of the data.
const Json& data() { return g_GameData ? kqRecord::probe(*g_GameData, "CommonActivityInfoAckData") : kqRecord::none(); }

const Json& record(const char* key) { return kqRecord::at(data(), key); }

// Looks up with find, so asking for a missing key adds nothing to the data. The pointer is
// short-lived: ordered_json keeps its members in a vector, and adding or erasing a key beside the
// record can move it.
Json* recordToChange(const char* key) {
    if (!g_GameData || !g_GameData->is_object()) return nullptr;
    auto common = g_GameData->find("CommonActivityInfoAckData");
    if (common == g_GameData->end() || !common->is_object()) return nullptr;
    auto it = common->find(key);
    return it != common->end() && kqRecord::isTable(*it) ? &*it : nullptr;
}

double numeric(const Json& record, const char* key) {
    const Json& v = kqRecord::at(record, key);
    if (v.is_number()) return v.get<double>();
    if (!v.is_string()) return 0;
    try {
        // stod reads a leading number and ignores the rest, so "12.5x" gives 12.5. Text with no
        // number, or one out of range such as "1e999", throws and ends as 0.
        return std::stod(v.get<std::string>());
    } catch (const std::exception&) {
        return 0;
    }
}

std::string textOf(const Json& record, const char* key) {
    const Json& v = kqRecord::at(record, key);
    return v.is_string() ? v.get<std::string>() : std::string();
}

std::optional<int> priorityOf(engine::ControlButton* control) {
    return control ? std::optional<int>(control->getTouchPriority()) : std::nullopt;
}

// layoutNode must not be null: it is used without a test.
engine::Node* adopt(engine::Node& line, engine::Node* layoutNode) {
    line.addChild(layoutNode);
    line.setContentSize(layoutNode->getContentSize());
    return layoutNode;
}

void strokeAll(std::initializer_list<engine::Label*> labels) {
    for (engine::Label* l : labels)
        if (l) ui::setTTFStroke(l);
}

// The cast drops the fraction toward zero, so 35.9 gives "35" and -1.5 gives "-1"; it also avoids
// the "35.000000" that to_string makes of a double. The value must fit a long long, as the cast is
// undefined otherwise.
std::string whole(double n) { return std::to_string(static_cast<long long>(n)); }

std::string wholeOf(const Json& record, const char* key) { return whole(kqRecord::number(record, key)); }

std::string periodText(const Json& record) {
    auto text = [&](const char* key) {
        const Json& v = kqRecord::at(record, key);
        return v.is_string() ? v.get<std::string>() : std::string();
    };
    const std::string start = text("StartTime"), end = text("EndTime");
    // The dash is added even when both dates come out empty.
    return kqUtil::SprintfMMDDCh(start) + kqUtil::SprintfHHCh(start) + " - " + kqUtil::SprintfMMDDCh(end) +
           kqUtil::SprintfHHCh(end);
}

double diamonds() {
    return g_GameData ? kqRecord::number(kqRecord::at(*g_GameData, {"BaseInfo", "Wealth"}), "MoneyDiamond") : 0;
}

void bubble(const std::string& text) {
    // Before the bubble exists the message is simply dropped.
    if (g_Bubble) g_Bubble->bubbleInfo(text);
}

void popupBuyDiamond() {
    onWndStack([](kqWndStack& stack) { kqWnd::popupTipBuyDiamond(stack); });
}

void styleListButton(engine::ControlButton* button, float size) {
    if (!button) return;
    ui::setButtonStroke(button, engine::Color3B::white(), size, BTN_YELLOW_STOKE_COLOR);
    button->setMoveThreshold(static_cast<float>(MOVE_TEST_DELTA));
    button->setSwallowsTouches(false);
}

// ---- CommonLayer -----------------------------------------------------------------------------

void CommonLayer::bind(engine::Node* l) {
    layer = l;
    if (!l) return;
    listFrame = l->getChildByTag(kTagListFrame);
    textFrame = l->getChildByTag(kTagTextFrame);
    content = l->getChildByTag(kTagContent);
    time = child<engine::Label>(l, kTagTime);
    desc = child<engine::Label>(l, kTagDesc);
    detail = child<engine::Label>(l, kTagDetail);
    // The panel's caption and amount have tags 1 and 2, the same numbers as the two frames of the
    // layer, so they must be looked up under the panel and not under the layer.
    consume = l->getChildByTag(kTagConsume);
    consumeCaption = child<engine::Label>(consume, kTagConsumeCaption);
    consumeAmount = child<engine::Label>(consume, kTagConsumeAmount);
    for (engine::Label* label : {time, desc, detail, consumeCaption, consumeAmount})
        if (label) ui::setTTFStroke(label);
}

// Each call sets all five parts, so nothing the previous page showed is left over. The time and
// description labels are not switched here; a page that does not use them has to empty their text.
void CommonLayer::take(bool showContent, bool showDetail, bool showListFrame, bool showTextFrame, bool showConsume) const {
    setShown(content, showContent);
    setShown(detail, showDetail);
    setShown(listFrame, showListFrame);
    setShown(textFrame, showTextFrame);
    setShown(consume, showConsume);
}

// ---- AwardCells ------------------------------------------------------------------------------

namespace {
// The count's height in the cell's layout: below the icon's lower edge.
constexpr float kCountY = 2;
}  // namespace

void AwardCells::build(engine::Node* parent, const std::vector<int>& placeTags, std::optional<int> touchPriority) {
    m_cells.clear();
    if (!parent) return;
    for (int tag : placeTags) {
        engine::Node* place = parent->getChildByTag(tag);
        // Cells are numbered without gaps: for tags 3, 4 and 5 with 4 missing, cell 1 stands in
        // the place of tag 5.
        if (!place) continue;
        // Read again for each cell, since every cell needs a node tree of its own.
        engine::RefPtr<engine::Node> layout = engine::LayoutReader::create()->readNodeGraphFromFile("tb_item");
        engine::RefPtr<kqTbItem> cell = kqTbItem::create(layout ? layout.get() : nullptr, touchPriority);
        if (!cell) continue;
        // Small as the lines draw it, the count would cover the icon's corner: it sits under
        // the icon instead.
        if (engine::Label* count = cell->lbNum()) count->setPositionY(kCountY);
        cell->setPosition(place->getPosition());
        // The placeholder's own scale counts too: one at 0.5 gives a cell at 0.3. Only its
        // horizontal scale is used, for both directions.
        cell->setScale(kAwardScale * place->getScaleX());
        cell->setVisible(false);
        // The placeholder is hidden, not removed, and the cell takes its drawing order under the
        // same parent.
        place->setVisible(false);
        parent->addChild(cell.get(), place->getLocalZOrder());
        m_cells.push_back(cell);
    }
}

void AwardCells::show(const Json& awardList) {
    // Needed when a list gets shorter: going from three awards to one, cells 1 and 2 would
    // otherwise keep their old awards on screen.
    for (auto& cell : m_cells) cell->setVisible(false);
    size_t k = 0;
    kqRecord::forEach(awardList, [&](const Json& award) {
        if (k >= m_cells.size()) return;
        const Json& type = kqRecord::at(award, "AwardType");
        // A type that is missing or not a number is passed as none, which keeps it distinct from a
        // real type 0.
        m_cells[k]->refresh(type.is_number() ? std::optional<int>(kqRecord::whole(type)) : std::nullopt,
                            kqRecord::intNumber(award, "AwardId"), kqRecord::number(award, "AwardCount"));
        ++k;
    });
}

}  // namespace kqActivityComm
