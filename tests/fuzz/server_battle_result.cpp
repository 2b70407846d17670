// A battle result's body as the stand-in server reads it, after the battles it may answer were
// started: the campaign level, the tower floor and the expedition base. Its numbers (the
// reported result, the energy, the carried hero states) reach the checks before any ticket.
// fuzz-links: kqserver
#include "protocol/MsgIds.hpp"
#include "protocol/kqJsonLimit.hpp"
#include "server/kqServerAnswers.hpp"
#include "tests/fuzz/support/FuzzInput.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using kqserver::Json;
    const std::optional<Json> body = kqParseJson(kqfuzz::textOf(data, size));
    if (!body) return 0;
    static const Json fixture = kqserver::loadFixture(KQ_SOURCE_ROOT "/server/fixtures/player.json");
    kqserver::PlayerState state(fixture);
    state.answerHttp(MSG_ID::Enter_Game_Req, Json{{"Ticket", "fuzz-login"}}, {});
    state.battles().useSeeds([] { return 4096LL; });
    state.battles().useRunner([](const Json&) {
        kqserver::BattleRun run;
        run.outcome = Json{{"result", 3}};
        return run;
    });
    const Json layOut = Json::array({0, 1001});
    state.answerHttp(MSG_ID::LevelBattleReady_Req,
                     Json{{"LevelMode", 1}, {"ForceMapId", 1}, {"ForceLevelId", 10001}, {"FormationId", 0}, {"LayOut", layOut}},
                     {});
    state.answerHttp(MSG_ID::PataFight_Req, Json{{"CurLevel", 1}, {"LevelIndex", 1}, {"FormationId", 0}, {"LayOut", layOut}}, {});
    state.answerHttp(MSG_ID::YuanZhengLevelRival_Req, Json{{"Level", 1}, {"BaseIndex", 1}}, {});
    state.answerHttp(MSG_ID::YuanZhengLevelFight_Req,
                     Json{{"BaseIndex", 1}, {"FormationId", 0}, {"RivalId", 200001}, {"LayOut", layOut}}, {});
    for (int id : {MSG_ID::LevelBattleResultSyn_Req, MSG_ID::PataFightResult_Req, MSG_ID::YuanZhengFightResultSyn_Req,
                   MSG_ID::HeroTrialFightResult_Req, MSG_ID::ArenaFightResultSyn_Req})
        (void)state.answerHttp(id, *body, {});
    return 0;
}
