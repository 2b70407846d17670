// The mail box made over a list of 1,000, 10,000 and 100,000 mails, headless: the time per
// mail must stay the same as the list grows (a hostile or a long-lived account's list once
// froze the window for minutes, its rows' touch and pause book-keeping growing with the square
// of their number).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Director.hpp"
#include "engine/Log.hpp"
#include "engine/Scene.hpp"
#include "engine/testing/Harness.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/social/kqMailHandler.hpp"
#include "game/gamelogic/mail/kqMailWnd.hpp"

namespace {

using Json = nlohmann::ordered_json;

Json mails(int count) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back({{"MailID", std::to_string(i)},
                        {"MailType", 1},
                        {"Title", "Thư " + std::to_string(i)},
                        {"MsgInfo", "Nội dung"},
                        {"SenderName", "Hệ thống"},
                        {"SendTime", 1767441600 + i},
                        {"ExtraAwardListLen", 0},
                        {"ExtraAwardList", Json::array()}});
    return list;
}

void BM_MailBox(benchmark::State& state) {
    engine::setLogOutput(false);
    engine::testing::Harness h;
    engine::Director::getInstance()->runWithScene(engine::Scene::create().get());
    loadStringTable();
    std::unique_ptr<kqDataConfig> config(createDataConfig());
    g_DataConfig = config.get();
    g_GameData = std::make_shared<Json>(Json::parse(R"({"BaseInfo": {"PlayerId": 1, "Level": 20}})"));
    g_Self = createSelfRole();
    g_Self->kMailHandler->addMailList(mails(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        engine::RefPtr<kqMailWnd> box = kqMailWnd::create();
        engine::Director::getInstance()->getRunningScene()->addChild(box.get());
        box->removeFromParentAndCleanup(true);
        box->doDestroy();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    delete g_Self;
    g_Self = nullptr;
    g_GameData = nullptr;
    g_DataConfig = nullptr;
}
BENCHMARK(BM_MailBox)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
