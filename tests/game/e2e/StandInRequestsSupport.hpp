#pragma once
// The client's request builders and answer handlers against the stand-in server's answers,
// in one process: what a builder sends goes to the server's player state, its answer comes
// back through the native client's numbering when the test says (flush), so a test can hold
// answers back, send twice before the first answer, or look at the server's state between.
// The screens' requests record what the model shows and every game event in order.
#include <gtest/gtest.h>
#include "game/gamecore/data/kqSharedTables.hpp"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/item/kqItemData.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/bag/kqBagScreens.hpp"
#include "game/gamecore/city/kqCityScreens.hpp"
#include "game/gamecore/hero/kqHeroScreens.hpp"
#include "game/gamecore/kqCommonScreens.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "server/kqServerAnswers.hpp"
#include "tests/game/gamebase/net/NetTestSupport.hpp"

namespace standin {

using nettest::Json;

// The fight requests' lineup: Guan Yu (1001) alone, in the second slot.
inline const Json kGuanYu = Json::array({0, 1001, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});

struct StandInTransport : kqNetMsgHandler::Transport {
    explicit StandInTransport(Json fixture, kqserver::PlayerState::Clock clock = kqserver::PlayerState::clockNow)
        : state(std::move(fixture), std::move(clock)) {}

    kqNetUtil::RequestId send(const std::string& url, kqNetUtil::Carry) override {
        Json envelope = Json::parse(nettest::RecordingTransport::dataOf(url));
        const int id = envelope["Header"]["MsgID"].get<int>();
        const Json msg = envelope.contains("Msg") ? envelope["Msg"] : Json();
        sent.push_back(envelope);
        answers.emplace_back(++last, state.answerHttp(id, msg, {}).dump());
        return last;
    }

    kqserver::PlayerState state;
    std::vector<Json> sent;  // the request envelopes, in order
    std::vector<std::pair<kqNetUtil::RequestId, std::string>> answers;
    kqNetUtil::RequestId last = 0;
};

// What the model showed, as the screens' requests recorded it (Listening, recordShown).
struct RecordedScreens {
    struct UseItem {
        int kind;
        int templateId;
        double count;
    };
    std::vector<kqAwardGetList> popups;
    std::vector<double> crits;
    std::vector<std::pair<int, std::optional<double>>> effects;
    std::vector<std::string> bubbles, tips, events;
    std::vector<UseItem> useItems;
    std::vector<Json> reveals, refinements;
    int fightPowers = 0;
};

// A test's own openers of the screens' requests while it lives, in place of the game's; every
// other request shows nothing. The openers go in the reverse order they came, so one registered
// over another puts that one back.
class Listening {
public:
    Listening() = default;
    Listening(const Listening&) = delete;
    Listening& operator=(const Listening&) = delete;
    ~Listening() {
        while (!m_openers.empty()) m_openers.pop_back();
    }
    template <class Request>
    void on(kqScreens::Opener<Request> open) {
        m_openers.push_back(std::make_shared<kqScreens::Scoped<Request>>(std::move(open)));
    }

private:
    kqScreens::Quiet m_quiet;
    std::vector<std::shared_ptr<void>> m_openers;
};

// Records into `shown` the popups, bubbles, tips, toasts, reveals and game events the model asks
// for; a reveal's close runs at once.
inline void recordShown(Listening& listening, RecordedScreens& shown) {
    listening.on<kqShowCommonAwardShow>([&shown](const kqShowCommonAwardShow& r) {
        shown.popups.push_back(r.list);
        shown.crits.push_back(r.extra);
    });
    listening.on<kqShowEffectUIPlay>(
        [&shown](const kqShowEffectUIPlay& r) { shown.effects.push_back({r.effectId, r.critValue}); });
    listening.on<kqBubbleInfo>([&shown](const kqBubbleInfo& r) { shown.bubbles.push_back(r.text); });
    listening.on<kqPopupEventComplete>([&shown](const kqPopupEventComplete& r) { shown.tips.push_back(r.text); });
    listening.on<kqShowUseItemResult>(
        [&shown](const kqShowUseItemResult& r) { shown.useItems.push_back({r.kind, r.templateId, r.count}); });
    listening.on<kqShowHeroNewShowWnd>([&shown](const kqShowHeroNewShowWnd& r) {
        shown.reveals.push_back(r.heroList);
        if (r.onClose) r.onClose();
    });
    listening.on<kqShowHeroDeatilXilianResult>(
        [&shown](const kqShowHeroDeatilXilianResult& r) { shown.refinements.push_back(r.heroData); });
    listening.on<kqShowFightPower>([&shown](const kqShowFightPower&) { ++shown.fightPowers; });
    listening.on<kqFollowGameEvent>([&shown](const kqFollowGameEvent& r) { shown.events.push_back(r.name); });
}

class StandInTest : public nettest::NetTest {
public:
    // `enterGame`: the player's state, as the server holds it and the client received it;
    // `clock`: the server's, where a test holds time still or moves it.
    void start(const Json& enterGame, kqserver::PlayerState::Clock clock = kqserver::PlayerState::clockNow) {
        Json fixture = Json::object();
        fixture["EnterGame"] = enterGame;
        server = std::make_shared<StandInTransport>(fixture, std::move(clock));
        net().setTransport(server);
        *g_GameData = enterGame;
        listening.emplace();
        recordShown(*listening, shown);
    }

    // A data configuration with the items a test names: {template id, subClass, contains}.
    void items(std::initializer_list<std::tuple<int, int, double>> rows) {
        auto* config = new kqDataConfig();
        config->put<kqItemTable>();
        for (auto [id, subClass, contains] : rows) {
            rvItemRecord& r = config->edit<kqItemTable>().records[id];
            r.templateId = id;
            r.subClass = subClass;
            r.contains = contains;
        }
        config->put(kqCommonCfg{std::make_shared<const Json>(Json::parse(R"({"heroReset": {"needHour": 72}})"))});
        g_DataConfig = config;
    }

    // Delivers the answers held back, oldest first (or in the order given).
    void flush() {
        auto answers = std::move(server->answers);
        server->answers.clear();
        for (auto& [id, text] : answers) net().onAnswer(id, text);
    }
    void flushReversed() {
        auto answers = std::move(server->answers);
        server->answers.clear();
        for (auto it = answers.rbegin(); it != answers.rend(); ++it) net().onAnswer(it->first, it->second);
    }

    const Json& lastSent() const { return server->sent.back(); }
    const Json& lastBody() const { return server->sent.back()["Msg"]; }
    size_t sentCount() const { return server->sent.size(); }
    Json& serverGame() { return const_cast<Json&>(server->state.fixture())["EnterGame"]; }
    const Json& game() const { return *g_GameData; }
    // The events recorded from `first` on, in order.
    std::vector<std::string> eventsSince(size_t first) const {
        return {shown.events.begin() + static_cast<long>(std::min(first, shown.events.size())), shown.events.end()};
    }
    int errorAnswers() const { return countLogs("ErrorCode_Ack"); }

    std::shared_ptr<StandInTransport> server;
    RecordedScreens shown;
    // Last, so its openers go first.
    std::optional<Listening> listening;
};

}  // namespace standin
