/*
 * Shows a score ranking as a scrolling list of lines, together with the player's own place or a
 * note that there is none. init looks up the controls and prepares a factory for line layouts;
 * refreshRank then takes a JSON answer and may be called again with each new one. The cells are
 * kept and refilled from call to call, while the list helper and its view are built anew every
 * time. A cell rewrites all its contents in refresh, so it can serve a different entry each time.
 */
#include "game/gamelogic/widgets/rank/kqScoreRankWnd.hpp"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/widgets/cell/kqRankDigits.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "native/kqTableViewHelper.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;
using kqNodeKit::setText;

namespace {

constexpr int kRcTagBackground = 1, kRcTagMedal = 2, kRcTagRank = 3, kRcTagRankMark = 4, kRcTagHeadFrame = 5,
              kRcTagHead = 6, kRcTagName = 7, kRcTagLevel = 8, kRcTagVip = 9, kRcTagScore = 10, kRcTagFloor = 11;
// kRwTagSelfLabel may share the value 1 with kRwTagPanel because each is looked up under a
// different parent: the label in the own-rank node, the panel in the root.
constexpr int kRwTagPanel = 1, kRwTagList = 2, kRwTagSelf = 3, kRwTagSelfLabel = 1, kRwTagNotRanked = 4, kRwTagClose = 5;
constexpr float kRcDigitScale = 0.5f;

long long rcNumber(const Json& record, const char* key) { return kqRecord::id(record, key); }

}  // namespace

// ---- kqScoreRankCell -------------------------------------------------------------------------

const char* kqScoreRankCell::medalPicture(int rank) {
    // Only ranks 1 to 3 have a picture; for any other number refresh shows the rank in digits.
    switch (rank) {
        case 1: return "image/rank/top_first.png";
        case 2: return "image/rank/top_second.png";
        case 3: return "image/rank/top_third.png";
        default: return "";
    }
}

// Only a missing layout node gives null. The controls are not checked here, so refresh tests the
// medal and the background before it sets their pictures. Without withHead the head icon is left
// as the layout has it.
engine::RefPtr<kqScoreRankCell> kqScoreRankCell::create(engine::Node* layoutNode, float rankScale, bool withHead) {
    if (!layoutNode) return nullptr;
    auto cell = engine::make<kqScoreRankCell>();
    cell->m_node = layoutNode;
    cell->m_withHead = withHead;
    cell->m_background = child<engine::Sprite>(layoutNode, kRcTagBackground);
    cell->m_medal = child<engine::Sprite>(layoutNode, kRcTagMedal);
    cell->m_lbRank = kqRankDigits::replace(layoutNode->getChildByTag(kRcTagRank), rankScale);
    cell->m_rankMark = layoutNode->getChildByTag(kRcTagRankMark);
    cell->m_headFrame = child<engine::Sprite>(layoutNode, kRcTagHeadFrame);
    cell->m_head = child<engine::Sprite>(layoutNode, kRcTagHead);
    cell->m_lbName = child<engine::Label>(layoutNode, kRcTagName);
    cell->m_lbLevel = child<engine::Label>(layoutNode, kRcTagLevel);
    cell->m_lbVip = kqRankDigits::replace(layoutNode->getChildByTag(kRcTagVip), kRcDigitScale);
    cell->m_lbScore = kqRankDigits::replace(layoutNode->getChildByTag(kRcTagScore), kRcDigitScale);
    cell->m_lbFloor = kqRankDigits::replace(layoutNode->getChildByTag(kRcTagFloor), kRcDigitScale);
    return cell;
}

void kqScoreRankCell::refresh(const Json& entry) {
    const Json& player = kqRecord::at(entry, "PlayerInfo");
    if (m_withHead) kqUIEffect::refreshHeadFrameIcon(kqRecord::intNumber(player, "HeadIconId"), m_headFrame, m_head);
    const Json& name = kqRecord::at(player, "RoleName");
    // Reading a string from another JSON type would throw. The empty text also removes the name of
    // the entry the cell showed before.
    setText(m_lbName, name.is_string() ? name.get<std::string>() : std::string());
    setText(m_lbLevel, std::to_string(rcNumber(player, "Level")));
    kqRankDigits::show(m_lbVip, rcNumber(player, "VipLevel"));
    kqRankDigits::show(m_lbScore, rcNumber(entry, "RankValue"));
    // The entry has a Level of its own, shown as the floor; the Level inside PlayerInfo is the
    // player's and went to m_lbLevel above.
    kqRankDigits::show(m_lbFloor, rcNumber(entry, "Level"));
    const int rank = static_cast<int>(rcNumber(entry, "Rank"));
    const std::string medal = medalPicture(rank);
    // Rank 2 shows the medal and hides the digits and their mark, rank 4 does the reverse. All
    // three are set each time because the cell may have held the other case.
    setShown(m_medal, !medal.empty());
    setShown(m_lbRank, medal.empty());
    setShown(m_rankMark, medal.empty());
    if (m_medal && !medal.empty()) m_medal->setTexture(medal);
    kqRankDigits::show(m_lbRank, rank);
    // Without game data no line is marked as the player's own. The background is set in both
    // cases, so a reused cell loses the mark again.
    const bool own = g_GameData && rcNumber(player, "PlayerId") == kqRecord::id(kqRecord::at(*g_GameData, "BaseInfo"), "PlayerId");
    if (m_background) m_background->setTexture(own ? kOwnBackground : kBackground);
}

// ---- kqScoreRankWnd --------------------------------------------------------------------------

bool kqScoreRankWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayoutName, m_reader);
    if (!root) return false;
    engine::Node* panel = root->getChildByTag(kRwTagPanel);
    // Root and panel are required. A missing list area does not fail init; refreshRank then
    // updates the own rank and shows no lines.
    if (!panel) return false;
    m_listArea = panel->getChildByTag(kRwTagList);
    m_selfRank = panel->getChildByTag(kRwTagSelf);
    m_lbSelfRank = m_selfRank ? child<engine::Label>(m_selfRank, kRwTagSelfLabel) : nullptr;
    m_lbNotRanked = child<engine::Label>(panel, kRwTagNotRanked);
    // One of the two shows once an answer says which.
    setShown(m_selfRank, false);
    setShown(m_lbNotRanked, false);
    m_btnClose = child<engine::ControlButton>(panel, kRwTagClose);
    onClick(m_btnClose, [this] {
        // Keeps the window alive until the handler returns, should hide() drop the last other
        // reference.
        engine::RefPtr<kqScoreRankWnd> hold(this);
        hide();
    });
    // This helper only reads line layouts; the one that arranges the lines is m_list, made in
    // refreshRank.
    m_factory = kqTableViewHelper::create();
    m_factory->loadLayoutFile(kqScoreRankCell::kLayoutName);
    useBackground(false, false);
    return true;
}

void kqScoreRankWnd::refreshRank(const Json& data) {
    const Json& self = kqRecord::at(data, "SelfRankInfo");
    // An absent RankValue is read as -1 too, so it also counts as not ranked.
    const bool ranked = kqRecord::number(self, "RankValue", -1) != -1;
    setShown(m_selfRank, ranked);
    setShown(m_lbNotRanked, !ranked);
    if (ranked) setText(m_lbSelfRank, std::to_string(kqRecord::id(self, "Rank")));

    const Json& list = kqRecord::at(data, "RankList");
    // Anything but an array counts as an empty ranking.
    const size_t count = list.is_array() ? list.size() : 0;
    // The old list goes before any of the early returns below, so a rebuild that fails leaves an
    // empty area and not the lines of the previous answer.
    if (m_list) m_list->clear();
    if (m_listView) m_listView->removeFromParentAndCleanup(true);
    m_listView = nullptr;
    m_linesShown = 0;
    if (!m_listArea || !m_factory) return;
    // The pool only grows. After 20 lines an answer with 50 makes 30 more cells, and a later one
    // with 10 uses the first 10 and keeps the rest.
    while (m_cells.size() < count) {
        engine::RefPtr<kqScoreRankCell> cell = kqScoreRankCell::create(m_factory->readLayoutNode().get(), m_rankScale, m_withHead);
        if (!cell) return;
        m_cells.push_back(cell);
    }
    const engine::Size area = m_listArea->getContentSize();
    // The first cell's height stands for all lines: 10 lines of 80 make a content height of 800.
    const float lineHeight = m_cells.empty() ? 0 : m_cells.front()->node()->getContentSize().height;
    m_list = kqTableViewHelper::create();
    m_listView = m_list->createTableView({area.width, lineHeight * static_cast<float>(count)}, area, 1, this);
    if (!m_listView) return;
    m_listView->setPosition({0, 0});
    m_listArea->addChild(m_listView);
    for (size_t i = 0; i < count; ++i) {
        m_cells[i]->refresh(list[i]);
        // A reused cell may still hang in the container of the previous list and must leave it
        // before it can be added again; no cleanup, as it goes straight back into use.
        if (m_cells[i]->node()->getParent()) m_cells[i]->node()->removeFromParentAndCleanup(false);
        m_list->addCell(m_cells[i]->node());
        ++m_linesShown;
    }
    m_list->refreshTabelView();
    // Gives the list the same touch priority as the close button.
    if (m_btnClose) m_list->setTouchPriority(m_btnClose->getTouchPriority());
}
