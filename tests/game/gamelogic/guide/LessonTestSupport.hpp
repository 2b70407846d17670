#pragma once
// A player in the city, with the shipped data, layouts and texts, for the lesson guides: the
// guide is made as the manager makes it and driven as the manager drives it (start, then an
// update at each tick), the player's taps landing on the overlay.
#include <memory>
#include <string>
#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "game/gamebase/kqLayout.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/guide/kqGuideBase.hpp"
#include "game/gamelogic/guide/kqGuideWnd.hpp"
#include "game/gamelogic/guide/kqGuideWnds.hpp"
#include "game/gamelogic/login/kqLogin.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "native/kqGameCore.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/RecordingBubble.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace lessontest {

using roletest::Json;

class LessonTest : public roletest::RoleTest {
protected:
    LessonTest() {
        // The frame's layout, through which the fingers on the city's controls are placed.
        layout.reset(createLayout());
        g_Layout = layout.get();
        bubble = gametest::RecordingBubble::install();
        scene->showMain();
        // The city asks for the notices; the spinner takes the touches until the answer.
        answer(MSG_ID::GetNotice_Ack, nettest::retMsg(0));
        h.stepFrames(1);
        transport->sent.clear();
    }
    // The layout goes with the test: nothing may find it after.
    ~LessonTest() override { g_Layout = nullptr; }

    void setLevel(int level) { (*g_GameData)["BaseInfo"]["Level"] = level; }
    void setHero(int id, int level, Json more = Json::object()) {
        Json hero = {{"TemplateId", id}, {"Level", level}, {"Star", 1}, {"Quality", 2},
                     {"EquipData", {{"EquipCount", 0}, {"EquipDatas", Json::array()}}}};
        hero.update(more);
        g_Self->kHeroHandler->setHeroData(hero);
    }
    // A guide as the manager makes it.
    template <class T>
    T& make() {
        made = kqGuideBase::create<T>();
        return static_cast<T&>(*made);
    }
    // The manager's next tick: the frames of 0.2 s, then the running guide's update.
    void tick() {
        h.stepFrames(7);
        if (made) made->update(1.0 / 30);
        answerHeroData();
    }
    // The hero detail window asks for a hero's whole record once; the spinner takes the
    // touches until its answer, which the server gives at once here.
    void answerHeroData() {
        for (; heroDataAnswered < transport->sent.size(); ++heroDataAnswered) {
            if (transport->msgIdOf(heroDataAnswered) != MSG_ID::GetHeroData_Req) continue;
            const int id = transport->envelope(heroDataAnswered)["Msg"].value("TemplateId", 0);
            if (const Json* hero = g_Self->kHeroHandler->getHeroByTemplateId(id)) answer(MSG_ID::GetHeroData_Ack, {{"RetData", *hero}});
        }
    }
    // A game event as the answers send it: the windows hear it, then the guide.
    void event(const std::string& name) {
        g_GameEventMgr->sendEvent(name);
        if (made) made->performEventNotify(name);
    }

    kqGuideWnd* overlay() const { return kqWndStack::runningWnd<kqGuideWnd>(kqWnd::Guide); }
    bool overlayShown() const { return overlay() && overlay()->isShow(); }
    engine::Vec2 finger() const { return overlay()->layerFinger()->getPosition(); }
    std::string said() const { return overlay()->lbDlgContent(overlay()->leftShow())->getString(); }
    bool adviserShown() const { return roletest::RoleTest::onScreen(overlay()->lbDlgContent(overlay()->leftShow())); }
    void tapTarget() {
        h.tapNode(overlay()->btnTouchFunc());
        h.stepFrames(1);
        answerHeroData();
    }
    void tapAside() {
        h.tap({1120, 630});
        h.stepFrames(1);
    }
    bool shows(kqWndId id) const {
        const kqBaseWnd* wnd = kqWndStack::runningWnd(id);
        return wnd && wnd->isShow();
    }
    // The bodies of the messages of one id sent so far, in order.
    std::vector<Json> sentOf(int msgId) const {
        std::vector<Json> bodies;
        for (size_t i = 0; i < transport->sent.size(); ++i)
            if (transport->msgIdOf(i) == msgId) bodies.push_back(transport->envelope(i)["Msg"]);
        return bodies;
    }

    // The progress stored for the account under a section.
    std::optional<std::string> stored(const std::string& section) const {
        return kqGameCore::Instance().getConfigValue(kqGuideBase::getPrefixSectionKey() + section);
    }
    void store(const std::string& section, int value) {
        kqGameCore::Instance().setConfigValue(kqGuideBase::getPrefixSectionKey() + section, value);
    }

    std::unique_ptr<kqLayout> layout;
    gametest::RecordingBubble* bubble = nullptr;
    std::unique_ptr<kqGuideBase> made;
    size_t heroDataAnswered = 0;
};

}  // namespace lessontest
