#pragma once
// A named player in the city with the shipped data and texts, for the guides that lead through
// the city's windows: a guide made as the manager makes it and driven tick by tick, what the
// overlay shows, and taps on its target or beside it.
#include <memory>
#include <string>
#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/guide/kqGuideBase.hpp"
#include "game/gamelogic/guide/kqGuideSteps.hpp"
#include "game/gamelogic/guide/kqGuideWnd.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "native/kqGameCore.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace guidetest {

using roletest::Json;

class GuideCityTest : public roletest::RoleTest {
protected:
    explicit GuideCityTest(engine::Size frame = {1136, 640}) : RoleTest(frame) {}
    void setLevel(int level) { (*g_GameData)["BaseInfo"]["Level"] = level; }
    // The city entered: the handlers take the game data, the city window shows.
    void enterCity() {
        g_Self->onAfterEnterGame();
        scene->showMain();
        answerNoticePoll();
        h.stepFrames(1);
    }
    template <class T>
    T& make() {
        made = kqGuideBase::create<T>();
        return static_cast<T&>(*made);
    }
    // The manager's next tick for the guide: frames of the scene, then its update.
    void tick() {
        for (int i = 0; i < 7; ++i) {
            h.stepFrames(1);
            scene->updateWnds(1.0 / 30);
        }
        if (made) made->update(1.0 / 30);
    }
    kqGuideWnd* overlay() const { return kqGuideSteps::overlay(); }
    bool overlayShows() const { return overlay() && overlay()->isShow(); }
    engine::Vec2 finger() const { return overlay()->layerFinger()->getPosition(); }
    bool fingerShows() const { return overlay()->layerFinger()->isVisible() && overlay()->spriteFinger()->isVisible(); }
    std::string said() const {
        const engine::Label* label = overlay()->lbDlgContent(overlay()->leftShow());
        return label && overlay()->layerDlg(overlay()->leftShow())->isVisible() ? label->getString() : "";
    }
    void tapTarget() {
        h.tapNode(overlay()->btnTouchFunc());
        h.stepFrames(1);
    }
    // A tap on the overlay away from the target.
    void tapAside() {
        h.tap({1100, 620});
        h.stepFrames(1);
    }
    bool shows(kqWndId id) const {
        const kqBaseWnd* wnd = scene->getWnd(id);
        return wnd && wnd->isShow();
    }
    // A plain answer with Ret 0 to what the guide sent, so the spinner lets taps through again.
    void answerOk(int ackId, Json retData = Json::object()) { answer(ackId, nettest::retMsg(0, std::move(retData))); }
    // The message ids sent since the last clear.
    std::vector<int> sent() const { return sentIds(); }
    void clearSent() { transport->sent.clear(); }
    std::string stored(const std::string& section) const {
        return kqGameCore::Instance().getConfigValue(kqGuideBase::getPrefixSectionKey() + section).value_or("");
    }
    static bool near(engine::Vec2 a, engine::Vec2 b) { return std::abs(a.x - b.x) < 0.5f && std::abs(a.y - b.y) < 0.5f; }

    std::unique_ptr<kqGuideBase> made;
};

}  // namespace guidetest
