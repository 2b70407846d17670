// The main scene's openers of the award popups.
#include <nlohmann/json.hpp>

#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/widgets/kqAwardWnd.hpp"
#include "game/gamelogic/widgets/kqCommonAwardShowWnd.hpp"
#include "game/gamelogic/widgets/kqItemAwardCommonWnd.hpp"
#include "game/gamelogic/widgets/kqShowAwardWnd.hpp"
#include "game/gamelogic/widgets/kqUpgradeAwardShowWnd.hpp"
#include "game/gamelogic/widgets/kqUseItemResult.hpp"

namespace {
// Both constants are string-table keys. The text is looked up when a popup opens, so nothing here
// holds a translated string.
constexpr int kUpgradeAwardText = 600394;
constexpr int kPataSweepTitle = 600395;
}  // namespace

void kqMainScene::showCommonAwardShow(const kqAwardGetList& list, double extra) {
    // Holds the scene until the call returns, so that it outlives whatever openWnd and refresh set
    // off, even if the last other reference goes meanwhile.
    engine::RefPtr<kqMainScene> hold(this);
    // The cast gives null both when no window came back and when one of another class did. In
    // either case nothing is filled and the caller is not told.
    if (auto* wnd = dynamic_cast<kqCommonAwardShowWnd*>(openWnd("showCommonAwardShow"))) {
        // A second hold, on the window, lets refresh finish even if the window is closed and
        // released during it.
        engine::RefPtr<kqCommonAwardShowWnd> keep(wnd);
        wnd->refresh(list, extra);
    }
}

// Takes the same arguments as showCommonAwardShow, but extra has no effect: 0 and 5 give the same
// popup, with the default text from the string table.
void kqMainScene::showUpgradeAwardShow(const kqAwardGetList& list, double extra) {
    (void)extra;
    showUpgradeAwardShow(list, getStringTable(kUpgradeAwardText));
}

void kqMainScene::showUpgradeAwardShow(const kqAwardGetList& list, const std::string& text) {
    engine::RefPtr<kqMainScene> hold(this);
    if (auto* wnd = dynamic_cast<kqUpgradeAwardShowWnd*>(openWnd("showUpgradeAwardShow"))) {
        engine::RefPtr<kqUpgradeAwardShowWnd> keep(wnd);
        wnd->refresh(list, text);
    }
}

void kqMainScene::showUseItemResult(int kind, int itemId, double count, double delay) {
    engine::RefPtr<kqMainScene> hold(this);
    if (auto* wnd = dynamic_cast<kqUseItemResult*>(openWnd("showUseItemResult"))) {
        engine::RefPtr<kqUseItemResult> keep(wnd);
        wnd->refresh(kind, itemId, count, delay);
    }
}

void kqMainScene::showShowAward(const kqAwardGetList& list) {
    engine::RefPtr<kqMainScene> hold(this);
    if (auto* wnd = dynamic_cast<kqShowAwardWnd*>(openWnd("showShowAward"))) wnd->refresh(list);
}

void kqMainScene::showCommonItemAward(int kind, const nlohmann::ordered_json& list, const nlohmann::ordered_json& info) {
    engine::RefPtr<kqMainScene> hold(this);
    if (auto* wnd = dynamic_cast<kqItemAwardCommonWnd*>(openWnd("showCommonItemAward"))) wnd->refresh(kind, list, info);
}

// The caller gives only the list; the title is added here, so it is the same for each sweep.
void kqMainScene::showPataSweepAward(const nlohmann::ordered_json& list) {
    engine::RefPtr<kqMainScene> hold(this);
    if (auto* wnd = dynamic_cast<kqPataSweepAwardWnd*>(openWnd("showPataSweepAward")))
        wnd->refresh(list, getStringTable(kPataSweepTitle));
}
