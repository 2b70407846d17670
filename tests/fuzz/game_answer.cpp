// An answer of the game server as the running client receives it in the lord's city: read by
// the message core and dispatched to the handler every feature of the game registered for it,
// which changes the player's state, opens and refreshes windows and sends its own requests;
// then a few frames run, in which the stand-in answers those requests and the windows draw.
//
// Unlike the other targets, the game is not made anew for each input: it is made once a
// process and walked into the city (again only when an answer took it out), so an input meets
// the city as the answers before it left it, as a player's client meets each answer. The seeds
// are the stand-in's own answers on the way in and to each request of the catalogue
// (KQ_FUZZ_SEEDS, tests/fuzz/support/FuzzGame.hpp).
//
// After each answer the windows that read what it brings are opened from the city's shortcuts,
// as a player opens them, and frames run, so that a window's reads of the answer's records are
// reached too; then they are closed. A fault that reaches the error trap (a read that throws on
// a member of the wrong type, an index out of range) is the target's crash: a player's client
// only reports it, but it is a fault all the same.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ErrorHook.hpp"
#include "game/gamelogic/wnd/kqQuickLink.hpp"
#include "protocol/kqJsonLimit.hpp"
#include "tests/fuzz/support/FuzzGame.hpp"

namespace {
// Enough for a window the answer opened to lay itself out and for the stand-in's answers to
// the requests it sent to come back and be read.
constexpr int kFramesAfter = 4;

// The city's shortcuts to the windows that read an answer's records, by a word of its
// message's name; the entry answer brings every record.
struct Readers {
    std::string_view word;
    std::vector<const char*> links;
};
const std::vector<Readers>& readers() {
    static const std::vector<Readers> table = {
        {"Enter_Game", {"HeroList", "Formation", "Bag", "GodEquip", "Mail", "Friend", "MainTask", "Welfare", "Arena",
                        "Shop", "HeroBack", "EquipIntensify"}},
        {"Hero", {"HeroList", "Formation", "HeroBack", "HeroTrain"}},
        {"Formation", {"Formation"}},
        {"Skill", {"HeroList"}},
        {"Exp", {"HeroList"}},
        {"Bag", {"Bag", "EquipIntensify", "EquipDecompose"}},
        {"Equip", {"Bag", "EquipIntensify", "EquipDecompose"}},
        {"Gem", {"EquipIntensify"}},
        {"Item", {"Bag"}},
        {"GodEquip", {"GodEquip"}},
        {"Mail", {"Mail"}},
        {"Friend", {"Friend"}},
        {"Arena", {"Arena", "Rank"}},
        {"Top", {"Rank"}},
        {"Task", {"MainTask", "Activeness"}},
        {"Shop", {"Shop"}},
        {"Vip", {"Recharge", "MonthCardBuy"}},
        {"Activ", {"Welfare", "Activeness"}},
        {"Sign", {"Welfare"}},
        {"OpenServ", {"Welfare"}},
        {"Daily", {"DailyReward"}},
        {"Pata", {"PataFuben"}},
        {"Trial", {"HeroTrial"}},
        {"Legion", {"Legion"}},
        {"YuanZheng", {"BaGuaZhen"}},
        {"Bgz", {"BaGuaZhen"}},
        {"World", {"WorldTask"}},
        {"GoldTouch", {"GoldExchange"}},
    };
    return table;
}

// The message the input names, 0 for none.
int messageOf(const uint8_t* data, size_t size) {
    const std::optional<nlohmann::ordered_json> value = kqParseJson(kqfuzz::textOf(data, size));
    if (!value || !value->is_object()) return 0;
    const auto header = value->find("Header");
    if (header == value->end() || !header->is_object()) return 0;
    const auto id = header->find("MsgID");
    return id != header->end() && id->is_number_integer() ? id->get<int>() : 0;
}

void openReadersOf(int msgId, kqfuzz::Game& game) {
    const std::string_view name = messageName(msgId);
    if (name.empty()) return;
    std::vector<std::string_view> opened;
    for (const Readers& r : readers()) {
        if (name.find(r.word) == std::string_view::npos) continue;
        for (const char* link : r.links) {
            if (std::find(opened.begin(), opened.end(), link) != opened.end()) continue;
            opened.emplace_back(link);
            if (!game.city() || !g_QuickLink) return;
            engine::guarded(link, [&] { g_QuickLink->execLink(link); });
            game.frames(kFramesAfter);
            if (g_MainScene) g_MainScene->hideAll();
            game.frames(1);
        }
    }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!kqfuzz::Game::instance().city()) {
        std::fprintf(stderr, "fuzz_game_answer: the client did not reach the city\n");
        std::abort();
    }
    engine::setErrorTrap([](const std::string& where, std::exception_ptr error) {
        std::string what = "an exception of no standard kind";
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        std::fprintf(stderr, "fuzz_game_answer: a fault reached the error trap from %s: %s\n", where.c_str(), what.c_str());
        std::abort();
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kqfuzz::Game& game = kqfuzz::Game::instance();
    if (!game.city()) return 0;
    g_NetMsgHandler->HandlerMsg(kqfuzz::textOf(data, size));
    game.frames(kFramesAfter);
    openReadersOf(messageOf(data, size), game);
    return 0;
}
