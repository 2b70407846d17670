#pragma once
// A player object (PlayerTest) with a presenter that records what the model shows or asks:
// bubbles, broadcasts, the system-notice ticker, the feature windows opened, and the windows
// a test says are showing.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/gamecore/kqUiPresenter.hpp"
#include "tests/game/gamecore/PlayerTestSupport.hpp"

namespace socialtest {

using Json = nlohmann::ordered_json;

class RecordingPresenter : public kqUiPresenter {
public:
    void bubbleInfo(const std::string& text) override { bubbles.push_back(text); }
    void bubbleBroadcast(const Json& record) override { broadcasts.push_back(record); }
    void bubbleSystemNotice(std::function<std::optional<Json>()> source) override {
        ++tickerStarts;
        noticeSource = std::move(source);
    }
    void showFeatureWnd(kqFeatureWnd wnd) override { opened.push_back(wnd); }
    bool isFeatureWndShowing(kqFeatureWnd wnd) override { return showing.count(wnd) > 0; }

    std::vector<std::string> bubbles;
    std::vector<Json> broadcasts;
    int tickerStarts = 0;
    std::function<std::optional<Json>()> noticeSource;
    std::vector<kqFeatureWnd> opened;
    std::set<kqFeatureWnd> showing;
};

class SocialTest : public playertest::PlayerTest {
protected:
    SocialTest() { kqSetUiPresenter(&ui); }
    ~SocialTest() override { kqSetUiPresenter(nullptr); }
    RecordingPresenter ui;
};

}  // namespace socialtest
