#include "game/gamelogic/city/kqRoleHeadIconWnd.hpp"

#include <algorithm>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqNetMsgPlayer.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamelogic/city/kqRoleWnds.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"

using kqNodeKit::child;
using kqNodeKit::onClick;
using Json = nlohmann::ordered_json;

namespace {

constexpr int kStrTooFewStars = 500207;

int currentHeadIcon() {
    return g_GameData ? static_cast<int>(kqRecord::number(kqRecord::at(*g_GameData, "BaseInfo"), "HeadIconId")) : 0;
}

LayoutLoadResult loadCell(const char* name) {
    return LayoutLoader(name, engine::LayoutReader::create().get(), false, "", true);
}

}  // namespace

// ---- a cell ------------------------------------------------------------------------------------

engine::RefPtr<kqRoleHeadIconItem> kqRoleHeadIconItem::create() {
    auto item = engine::make<kqRoleHeadIconItem>();
    LayoutLoadResult layout = loadCell(kLayout);
    if (!layout) return item;
    item->m_reader = layout.reader;
    item->addChild(layout.root.get());
    item->setContentSize(layout.root->getContentSize());
    item->content = layout.root->getChildByTag(kTagContent);
    item->button = child<engine::ControlButton>(item->content, kTagButton);
    item->spriteFrame = child<engine::Sprite>(item->content, kTagFrame);
    item->spriteHead = child<engine::Sprite>(item->content, kTagHead);
    item->selectMark = child<engine::Node>(item->content, kTagMark);
    item->stars = child<engine::Node>(item->content, kTagStars);
    kqRoleHeadIconItem* raw = item.get();
    onClick(item->button, [raw] { raw->onTouch(); });
    return item;
}

void kqRoleHeadIconItem::refresh(int lordAvatarId) {
    hero.reset();
    HeadIconId = lordAvatarId;
    show(0);
}

void kqRoleHeadIconItem::refresh(const Json& heroEntry) {
    const int templateId = static_cast<int>(kqRecord::number(heroEntry, "TemplateId"));
    const rvHeroRecord* record =
        kqTables::find<kqHeroTable>() ? kqTables::get<kqHeroTable>().getRecord(templateId) : nullptr;
    if (!record) {
        echo("error hero template id: " + std::to_string(templateId));
        return;
    }
    hero = heroEntry;
    HeadIconId = static_cast<int>(record->avatarId.value_or(0));
    show(static_cast<int>(kqRecord::number(heroEntry, "Star")));
}

void kqRoleHeadIconItem::show(int starCount) {
    const bool known = kqTables::find<kqAvatarTable>() && kqTables::get<kqAvatarTable>().isValidAvatar(HeadIconId);
    if (content) content->setVisible(known);
    if (!known) return;
    kqUIEffect::refreshHeadFrameIcon(HeadIconId, spriteFrame, spriteHead);
    const bool current = HeadIconId == currentHeadIcon();
    if (selectMark) selectMark->setVisible(current);
    if (button) button->setEnabled(!current);
    if (!stars) return;
    RefreshHeroStar(stars, starCount);
    std::vector<engine::Node*> shown;
    for (int tag = 1; tag <= 5; ++tag)
        if (engine::Node* star = stars->getChildByTag(tag); star && star->isVisible()) shown.push_back(star);
    kqUIEffect::centerStar(shown, 0);
}

void kqRoleHeadIconItem::onTouch() {
    if (hero && kqRecord::number(*hero, "Star") < kMinStars) {
        if (g_Bubble) g_Bubble->bubbleInfo(getStringTable(kStrTooFewStars));
        return;
    }
    kqNetMsgPlayer::PlayerHeadIconChange_Req(HeadIconId);
    if (kqBaseWnd* chooser = kqWndStack::runningWnd(kqWnd::RoleHeadIcon)) {
        engine::RefPtr<kqBaseWnd> hold(chooser);
        chooser->hide();
    }
}

// ---- a row -------------------------------------------------------------------------------------

engine::RefPtr<kqRoleHeadIconList> kqRoleHeadIconList::create() {
    auto row = engine::make<kqRoleHeadIconList>();
    LayoutLoadResult layout = loadCell(kLayout);
    if (!layout) return row;
    row->m_reader = layout.reader;
    row->addChild(layout.root.get());
    row->setContentSize(layout.root->getContentSize());
    for (int i = 0; i < 4; ++i) {
        row->items[i] = kqRoleHeadIconItem::create();
        if (engine::Node* slot = layout.root->getChildByTag(i + 1)) slot->addChild(row->items[i].get());
    }
    return row;
}

void kqRoleHeadIconList::refresh(int rowNumber, const std::vector<Json>& heros) {
    index = rowNumber;
    for (int cell = 0; cell < 4; ++cell) {
        kqRoleHeadIconItem* item = items[cell].get();
        if (!item) continue;
        if (rowNumber == 1 && cell < 2) {
            item->setVisible(true);
            item->refresh(kLordIcons[cell]);
            continue;
        }
        // Heroes from 1: cells 3 and 4 of row 1 hold heroes 1 and 2, row i heroes 4i - 5 on.
        const size_t heroNumber = rowNumber == 1 ? static_cast<size_t>(cell - 1) : static_cast<size_t>(4 * rowNumber - 5 + cell);
        const bool has = heroNumber >= 1 && heroNumber <= heros.size();
        item->setVisible(has);
        if (has) item->refresh(heros[heroNumber - 1]);
    }
}

// ---- the chooser -------------------------------------------------------------------------------

engine::RefPtr<kqRoleHeadIconWnd> kqRoleHeadIconWnd::create() {
    auto wnd = engine::make<kqRoleHeadIconWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqRoleHeadIconWnd::init() {
    kqWnd::RoleDialog dialog = kqWnd::loadRoleDialog(*this, kLayout);
    if (!dialog.root) return false;
    m_reader = dialog.reader;
    panel = dialog.panel;
    btnClose = dialog.close;
    listArea = child<engine::Node>(panel, kTagListArea);
    return true;
}

std::vector<Json> kqRoleHeadIconWnd::getSortedHerosByType() {
    if (!g_Self || !g_Self->kHeroHandler) return {};
    std::vector<Json> all = g_Self->kHeroHandler->getSortedHerosByType(EHeroType::EHeroType_All);
    std::stable_sort(all.begin(), all.end(), [](const Json& a, const Json& b) {
        const double starA = kqRecord::number(a, "Star"), starB = kqRecord::number(b, "Star");
        if (starA != starB) return starA > starB;
        return kqRecord::number(a, "Quality") > kqRecord::number(b, "Quality");
    });
    return all;
}

void kqRoleHeadIconWnd::refresh() {
    for (auto& row : items)
        if (row) row->removeFromParentAndCleanup(false);
    if (listView) {
        listView->removeFromParentAndCleanup(true);
        listView.reset();
    }
    if (!listArea) return;
    heros = getSortedHerosByType();
    const int rows = rowCount(heros.size());
    const engine::Size area = listArea->getContentSize();
    listView = engine::ScrollView::create(area);
    listView->setDirection(engine::ScrollDirection::Vertical);
    listView->setAnchorPoint({0, 0});
    listView->setPosition(0, 0);
    const float height = kRowHeight * static_cast<float>(rows);
    listView->setContentSize({area.width, height});
    while (items.size() < static_cast<size_t>(rows)) items.push_back(kqRoleHeadIconList::create());
    for (int i = 1; i <= rows; ++i) {
        kqRoleHeadIconList* row = items[static_cast<size_t>(i - 1)].get();
        row->refresh(i, heros);
        row->setPosition(0, height - kRowHeight * static_cast<float>(i));
        listView->getContainer()->addChild(row);
    }
    listView->setContentOffset({0, area.height - height});
    listArea->addChild(listView.get());
}
