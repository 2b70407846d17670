#include "game/gamelogic/arena/kqArenaRuleWnd.hpp"

#include <cmath>
#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/ScrollView.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/arena/kqArenaHandler.hpp"
#include "game/gamecore/data/kqArenaLegionAwardTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"

using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setText;

namespace {
constexpr int kStrRankBefore = 400694, kStrRankAfter = 400695;

std::string amount(const std::optional<double>& value) { return std::to_string(std::llround(value.value_or(0))); }

const kqarenaDailyAwardRecord* dailyAward(double rank) {
    const kqarenaDailyAwardTable* table = kqTables::find<kqarenaDailyAwardTable>();
    return table ? table->getRecord(rank) : nullptr;
}
}  // namespace

engine::RefPtr<kqArenaRuleWnd> kqArenaRuleWnd::create() {
    auto wnd = engine::make<kqArenaRuleWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqArenaRuleWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    engine::Node* panel = root->getChildByTag(kTagPanel);
    if (!panel) return false;
    page = child<engine::ScrollView>(panel, kTagPage);
    if (!page || !page->getContainer()) return false;
    page->setBounceable(false);
    engine::Node* content = page->getContainer();
    lbRankLine = child<engine::Label>(content, kTagRankLine);
    lbDiamond = child<engine::Label>(content, kTagDiamond);
    lbArena = child<engine::Label>(content, kTagArena);
    if (engine::Node* place = content->getChildByTag(kTagBestRank)) {
        lbBestRank = engine::LabelAtlas::create("0", "font/rank_num.png", 31, 47, '+');
        if (lbBestRank) {
            lbBestRank->setScale(0.5f);
            ui::replaceCtrl(place, lbBestRank.get());
        }
    }
    for (int i = 0; i < kTopPlaces; ++i) {
        topDiamond[static_cast<size_t>(i)] = child<engine::Label>(content, kTagTopDiamondFirst + i);
        topArena[static_cast<size_t>(i)] = child<engine::Label>(content, kTagTopArenaFirst + i);
    }
    btnClose = child<engine::ControlButton>(panel, kTagClose);
    onClick(btnClose, [this] { hide(); });
    return true;
}

void kqArenaRuleWnd::refresh() {
    const kqArenaHandler* h = g_Self ? g_Self->kArenaHandler.get() : nullptr;
    if (!h || !h->arenaBaseInfo()) return;
    const double rank = kqRecord::number(*h->arenaBaseInfo(), "Rank");
    const kqarenaDailyAwardRecord* own = dailyAward(rank);
    setText(lbDiamond, own ? amount(own->money_diamond) : "0");
    setText(lbArena, own ? amount(own->money_Arena) : "0");
    if (lbBestRank)
        lbBestRank->setString(std::to_string(std::llround(kqRecord::number(*h->arenaBaseInfo(), "BestRank"))));
    setText(lbRankLine, getStringTable(kStrRankBefore) + std::to_string(std::llround(rank)) + getStringTable(kStrRankAfter));
    for (int i = 0; i < kTopPlaces; ++i) {
        const kqarenaDailyAwardRecord* top = dailyAward(i + 1);
        setText(topDiamond[static_cast<size_t>(i)], top ? amount(top->money_diamond) : "0");
        setText(topArena[static_cast<size_t>(i)], top ? amount(top->money_Arena) : "0");
    }
    if (page && page->getContainer())
        page->setContentOffset({0, kTopOffset - page->getContainer()->getContentSize().height});
}
