/*
 * Fills a small window with the awards of one activeness box and sends the claim for it. create()
 * builds the layout and gives null if a needed part is absent. refresh() then matches a reward row
 * to the box held by the player's handler, fills the cells and shows either the claim button or
 * the hint. It also stores the threshold that onGetAward() tests and sends, so a claim does
 * nothing before a successful refresh.
 */
#include "game/gamelogic/activity/kqActivenessAwardWnd.hpp"

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqDataLoader.hpp"
#include "game/gamecore/activity/kqActivenessHandler.hpp"
#include "game/gamecore/activity/kqNetMsgTask.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/widgets/cell/kqForceAwardItem.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"

using kqNodeKit::onClick;

namespace {
constexpr int kPreviewTouchTag = 0, kPreviewContentTag = 1, kPreviewGetTag = 7, kPreviewHintTag = 5, kPreviewCloseTag = 31;
constexpr engine::Size kPreviewCellSize{140, 110};
}  // namespace

engine::RefPtr<kqActivenessAwardWnd> kqActivenessAwardWnd::create() {
    auto wnd = engine::make<kqActivenessAwardWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqActivenessAwardWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    m_nodeContent = root->getChildByTag(kPreviewContentTag);
    if (!m_nodeContent) return false;
    m_btnGet = kqNodeKit::child<engine::ControlButton>(m_nodeContent, kPreviewGetTag);
    m_btnClose = kqNodeKit::child<engine::ControlButton>(m_nodeContent, kPreviewCloseTag);
    m_lbHint = m_nodeContent->getChildByTag(kPreviewHintTag);
    kqNodeKit::setShown(m_lbHint, false);
    if (!kqForceAwardItem::placeOnPlaceholders(m_nodeContent, kCellCount, kPreviewCellSize, 1, 0, m_cells)) return false;
    // The midpoint of the second and third of the four cells, so cells at x 210 and 350 give 280.
    // It is measured before refresh() hands the cells to centerStar.
    m_rowCentre = (m_cells[1]->getPosition().x + m_cells[2]->getPosition().x) / 2;
    onClick(m_btnGet, [this] {
        engine::RefPtr<kqActivenessAwardWnd> hold(this);
        onGetAward();
    });
    onClick(m_btnClose, [this] {
        engine::RefPtr<kqActivenessAwardWnd> hold(this);
        hide();
    });
    bindTouchTest(kqNodeKit::child<engine::ControlButton>(root, kPreviewTouchTag), m_nodeContent, nullptr);
    return true;
}

void kqActivenessAwardWnd::refresh(const kqCsvRecord* rewardRow) {
    if (!rewardRow) return;
    const int need = static_cast<int>(rewardRow->number("requireActive").value_or(0));
    kqActivenessHandler* a = g_Self ? g_Self->kActivenessHandler.get() : nullptr;
    const nlohmann::ordered_json* box = a ? a->getActivenessAwardInfo(need) : nullptr;
    // Leaves before anything is changed, so the previous content and threshold stay together.
    if (!box) return;
    m_activeCount = kqUtil::wholeNumber<int>(kqRecord::number(*box, "ActiveCount"));
    // The cells are reused, so a row with two awards must not show the third and fourth of an
    // earlier row.
    for (kqForceAwardItem* cell : m_cells) cell->setVisible(false);
    if (const kqAwardList* list = rewardRow->awards("rewardItem"))
        for (size_t i = 0; i < list->size() && i < m_cells.size(); ++i) {
            const kqAwardEntry& e = (*list)[i];
            m_cells[i]->refresh(static_cast<int>(e.type.value_or(0)), static_cast<int>(e.value.value_or(0)), e.number.value_or(0));
            m_cells[i]->setVisible(true);
        }
    kqUIEffect::centerStar(std::vector<engine::Node*>(m_cells.begin(), m_cells.end()), m_rowCentre);
    const double reached =
        g_GameData ? kqRecord::number(kqRecord::at(*g_GameData, {"ActiveTask", "ActiveTaskListInfo"}), "CurActiveCount") : 0;
    // Reaching the threshold exactly is enough: with a need of 60, 59 points show the hint and 60
    // the button.
    kqNodeKit::setShown(m_lbHint, reached < need);
    kqNodeKit::setShown(m_btnGet, reached >= need);
}

void kqActivenessAwardWnd::onGetAward() {
    // Still -1 when no refresh has found a box.
    if (m_activeCount < 0) return;
    const double reached =
        g_GameData ? kqRecord::number(kqRecord::at(*g_GameData, {"ActiveTask", "ActiveTaskListInfo"}), "CurActiveCount") : 0;
    // The points are read again here, as they may have changed since the refresh.
    if (reached < m_activeCount) return;
    kqNetMsgTask::ActiveBoxAward_Req(m_activeCount);
    hide();
}
