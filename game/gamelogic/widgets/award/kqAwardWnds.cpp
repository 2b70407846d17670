#include "game/gamelogic/widgets/award/kqAwardWnds.hpp"

#include <nlohmann/json.hpp>

#include "game/gamecore/bag/kqBagScreens.hpp"
#include "game/gamecore/kqCommonScreens.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/widgets/award/kqAwardWnd.hpp"
#include "game/gamelogic/widgets/award/kqAwardboxViewWnd.hpp"
#include "game/gamelogic/widgets/award/kqCommonAwardShowWnd.hpp"
#include "game/gamelogic/widgets/award/kqItemAwardCommonWnd.hpp"
#include "game/gamelogic/widgets/award/kqShowAwardWnd.hpp"
#include "game/gamelogic/widgets/award/kqUpgradeAwardShowWnd.hpp"
#include "game/gamelogic/widgets/award/kqUseItemResult.hpp"

namespace kqWnd {

namespace {
constexpr int kUpgradeAwardText = 600394;
constexpr int kPataSweepTitle = 600395;
}  // namespace

void registerAwardWnds(kqWndTable& table) {
    table.add({
        {ShowAward, "kqShowAwardWnd", kqMadeBy<kqShowAwardWnd>, {}},
        {CommonAward, "kqItemAwardCommonWnd", kqMadeBy<kqItemAwardCommonWnd>, {}},
        {PataSweepAward, "kqPataSweepAwardWnd", kqMadeBy<kqPataSweepAwardWnd>, {}},
        {AwardboxView, "kqAwardboxViewWnd", kqMadeBy<kqAwardboxViewWnd>, {.update = 7, .heavy = 14}},
        {CommonAwardShow, "kqCommonAwardShowWnd", kqMadeBy<kqCommonAwardShowWnd>, {.modal = false}},
        {UpgradeAwardShow, "kqUpgradeAwardShowWnd", kqMadeBy<kqUpgradeAwardShowWnd>, {.modal = false}},
        {UsetItemResult, "kqUseItemResult", kqMadeBy<kqUseItemResult>, {.modal = false}},
    });
}

void showShowAward(kqMainScene& scene, const kqAwardGetList& list) {
    engine::RefPtr<kqMainScene> hold(&scene);
    if (auto* wnd = scene.openWnd<kqShowAwardWnd>(ShowAward)) wnd->refresh(list);
}

void showCommonItemAward(kqMainScene& scene, int kind, const nlohmann::ordered_json& list,
                         const nlohmann::ordered_json& info) {
    engine::RefPtr<kqMainScene> hold(&scene);
    if (auto* wnd = scene.openWnd<kqItemAwardCommonWnd>(CommonAward)) wnd->refresh(kind, list, info);
}

void showPataSweepAward(kqMainScene& scene, const nlohmann::ordered_json& list) {
    engine::RefPtr<kqMainScene> hold(&scene);
    if (auto* wnd = scene.openWnd<kqPataSweepAwardWnd>(PataSweepAward))
        wnd->refresh(list, getStringTable(kPataSweepTitle));
}

void showAwardboxView(kqMainScene& scene, int nodeId) {
    engine::RefPtr<kqMainScene> hold(&scene);
    if (auto* wnd = scene.openWnd<kqAwardboxViewWnd>(AwardboxView)) {
        engine::RefPtr<kqAwardboxViewWnd> keep(wnd);
        keep->refresh(nodeId);
    }
}

void showCommonAwardShow(kqMainScene& scene, const kqAwardGetList& list, double extra) {
    engine::RefPtr<kqMainScene> hold(&scene);
    if (auto* wnd = scene.openWnd<kqCommonAwardShowWnd>(CommonAwardShow)) {
        engine::RefPtr<kqCommonAwardShowWnd> keep(wnd);
        wnd->refresh(list, extra);
    }
}

void showUpgradeAwardShow(kqMainScene& scene, const kqAwardGetList& list, const std::string& text) {
    engine::RefPtr<kqMainScene> hold(&scene);
    if (auto* wnd = scene.openWnd<kqUpgradeAwardShowWnd>(UpgradeAwardShow)) {
        engine::RefPtr<kqUpgradeAwardShowWnd> keep(wnd);
        wnd->refresh(list, text);
    }
}

void showUpgradeAwardShow(kqMainScene& scene, const kqAwardGetList& list, double extra) {
    (void)extra;
    showUpgradeAwardShow(scene, list, getStringTable(kUpgradeAwardText));
}

void showUseItemResult(kqMainScene& scene, int kind, int itemId, double count, double delay) {
    engine::RefPtr<kqMainScene> hold(&scene);
    if (auto* wnd = scene.openWnd<kqUseItemResult>(UsetItemResult)) {
        engine::RefPtr<kqUseItemResult> keep(wnd);
        wnd->refresh(kind, itemId, count, delay);
    }
}

void registerAwardScreens() {
    openOnMainScene<kqShowCommonAwardShow>([](kqMainScene& scene, const kqShowCommonAwardShow& request) {
        showCommonAwardShow(scene, request.list, request.extra);
    });
    openOnMainScene<kqShowUpgradeAwardShow>([](kqMainScene& scene, const kqShowUpgradeAwardShow& request) {
        showUpgradeAwardShow(scene, request.list, request.extra);
    });
    openOnMainScene<kqShowUseItemResult>([](kqMainScene& scene, const kqShowUseItemResult& request) {
        showUseItemResult(scene, request.kind, request.templateId, request.count, request.delay);
    });
}

}  // namespace kqWnd
