#pragma once
// A player in the game with the shipped data and texts: the network object recording what it
// sends, the name utility, the yes/no box, the tutorial switched off and the main scene on the
// running scene. Role creation and the role's windows are tested over it.
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.hpp"
#include "game/gamebase/kqRandomUtil.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqRoleWnds.hpp"
#include "game/gamelogic/guide/kqGuide.hpp"
#include "game/gamelogic/login/kqNameUtil.hpp"
#include "game/gamelogic/wnd/kqMessageBox.hpp"
#include "tests/game/gamebase/net/NetTestSupport.hpp"

namespace roletest {

using nettest::Json;

class RoleTest : public nettest::NetTest {
protected:
    explicit RoleTest(engine::Size frame = {1136, 640}) : NetTest(frame) {
        loadStringTable();
        config.reset(createDataConfig());
        g_DataConfig = config.get();
        kqUtil::randomSeed(7);
        g_NameUtil = kqNameUtil::create();
        g_NameUtil->init();
        g_MessageBox = &kqMessageBox::instance();
        g_Guide = kqGuide::create();
        g_Guide->holdPower();
        // The scene alone: what it opens by itself for a new or a named role is not wanted.
        scene = engine::make<kqMainScene>();
        g_MainScene = scene;
        director()->replaceScene(scene.get());
        h.stepFrames(1);
    }
    ~RoleTest() override {
        scene->free();
        g_MainScene = nullptr;
        kqMessageBox::instance().free();
        g_MessageBox = nullptr;
        delete g_Guide;
        g_Guide = nullptr;
        delete g_NameUtil;
        g_NameUtil = nullptr;
        g_DataConfig = nullptr;
    }

    // Presses yes in the yes/no box on screen.
    void answerYes() {
        ASSERT_TRUE(g_MessageBox->m_yesnoMsgBox);
        engine::Node* frame = g_MessageBox->m_yesnoMsgBox->_baseBoxInfo._frame.get();
        ASSERT_TRUE(frame && frame->getChildByTag(2));
        h.tapNode(frame->getChildByTag(2));
        h.stepFrames(1);
    }
    bool boxShown() const {
        return g_MessageBox->m_yesnoMsgBox && g_MessageBox->m_yesnoMsgBox->_baseBoxInfo._wnd &&
               g_MessageBox->m_yesnoMsgBox->_baseBoxInfo._wnd->getParent();
    }
    // The messages sent so far, by id.
    std::vector<int> sentIds() const {
        std::vector<int> ids;
        for (size_t i = 0; i < transport->sent.size(); ++i) ids.push_back(transport->msgIdOf(i));
        return ids;
    }
    Json lastSentMsg() const { return transport->envelope(transport->sent.size() - 1)["Msg"]; }
    // Shown on the running scene: it and every parent visible.
    static bool onScreen(const engine::Node* node) {
        if (!node) return false;
        for (; node; node = node->getParent())
            if (!node->isVisible()) return false;
        return true;
    }
    void answer(int msgId, const Json& msg) { net().HandlerMsg(nettest::answerText(msgId, msg)); }

    std::unique_ptr<kqDataConfig> config;
    engine::RefPtr<kqMainScene> scene;
};

}  // namespace roletest
