/*
 * Shows which daily award each legion office earns and lets the player claim the one for the
 * office held. It is drawn from the legion handler's data: refresh looks up the award record by
 * legion level, fills the cells, then sets the buttons and marks from the player's own member
 * record. onGet only sends the request; the answer's event calls refresh again, and that is what
 * swaps the button for the mark. The arrays are indexed from 0, while rows and the accessors count
 * from 1.
 */
#include "game/gamelogic/legion/kqLegionWelfareWnd.hpp"

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/data/kqArenaLegionAwardTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/legion/kqLegionHandler.hpp"
#include "game/gamelogic/legion/kqLegionBattleLooks.hpp"
#include "game/gamelogic/legion/kqNetMsgLegionActivity.hpp"
#include "game/gamelogic/widgets/cell/kqTbItem.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;

namespace {

// Gives a null value when the player or the handler is absent, so callers test is_object() before
// reading.
const Json& welfareLegionData() {
    static const Json none;
    return g_Self && g_Self->kLegionHandler ? g_Self->kLegionHandler->legionData() : none;
}

// DailyAwardState is the office the award was taken under; any other value: not taken.
int welfareTakenUnder(const Json& mine) {
    const Json& state = kqRecord::at(mine, "DailyAwardState");
    return kqRecord::whole(state, -1);
}

}  // namespace

engine::RefPtr<kqLegionWelfareWnd> kqLegionWelfareWnd::create() {
    auto wnd = engine::make<kqLegionWelfareWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

kqLegionWelfareWnd::~kqLegionWelfareWnd() { kqGameEventMgr::unregisterAllEvents(this); }

int kqLegionWelfareWnd::rowOfOffice(int office) {
    using namespace ELegionOffice;
    // Row 0 stands for a value not listed here; callers treat only results above 0 as a row.
    switch (office) {
        case ELegionOffice_Leader: return 1;
        case ELegionOffice_Strategist: return 2;
        case ELegionOffice_None: return 3;
        default: return 0;
    }
}

kqTbItem* kqLegionWelfareWnd::awardItem(int row, int k) const {
    if (row < 1 || row > kRows || k < 1 || k > kAwardsPerRow) return nullptr;
    // Rows lie one after another: row 2, cell 3 is (2 - 1) * 3 + (3 - 1) = index 5.
    return m_awardItems[(row - 1) * kAwardsPerRow + (k - 1)].get();
}

bool kqLegionWelfareWnd::init() {
    engine::Node* panel = kqLegionBattleLooks::loadPopup(*this, kLayout, m_reader, m_btnClose);
    if (!panel) return false;
    if (auto* hint = child<engine::Label>(panel, kTagHint)) ui::setTTFStroke(hint);
    for (int r = 0; r < kRows; ++r) {
        engine::Node* row = panel->getChildByTag(kTagRow + r + 1);
        // A skipped row leaves its button and mark null, as the arrays start out, and the later
        // loops still visit them.
        if (!row) continue;
        m_spriteOffice[r] = child<engine::Sprite>(row, kTagOffice);
        m_btnGet[r] = child<engine::ControlButton>(row, kTagGet);
        m_spriteGet[r] = row->getChildByTag(kTagGot);
        ui::setButtonStroke(m_btnGet[r]);
        // The three buttons share one handler, since the request names no office.
        onClick(m_btnGet[r], [this] { onGet(); });
        // The award cells stand where the row's places are.
        for (int k = 0; k < kAwardsPerRow; ++k)
            m_awardItems[r * kAwardsPerRow + k] = kqLegionBattleLooks::awardCellInPlace(row, kTagAward + k, kAwardScale);
    }
    if (g_GameEventMgr) g_GameEventMgr->registerEvent(this, [this] { refresh(); }, kqGameEvent::Event_LegionDailyAwardAck);
    return true;
}

void kqLegionWelfareWnd::refresh() {
    const Json& data = welfareLegionData();
    if (!data.is_object()) return;
    const int level = kqRecord::intNumber(kqRecord::at(data, "LegionInfo"), "LegionLvl");
    const rvLegionDailyAwardRecord* record =
        kqTables::find<kqLegionDailyAwardTable>() ? kqTables::get<kqLegionDailyAwardTable>().getRecord(level) : nullptr;
    // A level without a row leaves the window as it was.
    if (!record) return;
    // Cells are hidden first because an award list may be shorter than the row: with two entries,
    // cells 1 and 2 are shown again and cell 3 stays hidden.
    for (auto& cell : m_awardItems) setShown(cell.get(), false);
    const kqAwardList* lists[kRows] = {&record->dailyAward1, &record->dailyAward2, &record->dailyAward3};
    for (int r = 0; r < kRows; ++r)
        for (int k = 0; k < kAwardsPerRow && k < static_cast<int>(lists[r]->size()); ++k) {
            kqTbItem* cell = m_awardItems[r * kAwardsPerRow + k].get();
            if (!cell) continue;
            const kqAwardEntry& a = (*lists[r])[k];
            cell->refresh(a.type ? std::optional<int>(static_cast<int>(*a.type)) : std::nullopt,
                          static_cast<int>(a.value.value_or(0)), a.number);
            cell->setVisible(true);
        }

    const Json& mine = kqRecord::at(data, "MyMemberInfo");
    const int own = rowOfOffice(kqRecord::intNumber(mine, "LegionOffice"));
    for (int r = 1; r <= kRows; ++r) {
        setShown(m_btnGet[r - 1], r == own);
        setShown(m_spriteGet[r - 1], false);
    }
    // Example: taken as a member (row 3) and strategist now (row 2): the button of row 2 is hidden
    // and the mark stands on row 3.
    if (const int taken = rowOfOffice(welfareTakenUnder(mine)); taken > 0) {
        if (own > 0) setShown(m_btnGet[own - 1], false);
        setShown(m_spriteGet[taken - 1], true);
    }
}

void kqLegionWelfareWnd::onGet() {
    const Json& data = welfareLegionData();
    if (!data.is_object()) return;
    // Repeats refresh's test on the present data, so a tap on an outdated button sends nothing
    // once the award is recorded as taken.
    if (rowOfOffice(welfareTakenUnder(kqRecord::at(data, "MyMemberInfo"))) > 0) return;
    kqNetMsgLegionActivity::LegionDailyAward_Req();
}

void kqLegionWelfareWnd::doDestroy() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_LegionDailyAwardAck);
}

namespace kqWnd {

void registerLegionWelfareWnds(kqWndTable& table) {
    table.add({{LegionWelfare, "kqLegionWelfareWnd", kqMadeBy<kqLegionWelfareWnd>, {}}});
}

void showLegionWelfareWnd(kqWndStack& stack) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqLegionWelfareWnd>(LegionWelfare)) {
        engine::RefPtr<kqLegionWelfareWnd> keep(wnd);
        keep->refresh();
    }
}

}  // namespace kqWnd
