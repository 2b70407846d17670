// A window the player opens shows one close button: where its layout carries a close of its own
// beside the money bar's, the two stand on one place, so a single circle is seen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ControlButton.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"
#include "tests/game/e2e/ClientServerTestSupport.hpp"

namespace {

bool drawn(const engine::Node* node, const engine::Node* top) {
    for (const engine::Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
        if (n == top) return true;
    }
    return true;
}

// The centres, on the screen, of the close buttons drawn in the window's tree.
void closeCentres(engine::Node* node, const engine::Node* wnd, std::vector<engine::Vec2>& out) {
    if (!node->isVisible()) return;
    if (auto* button = dynamic_cast<engine::ControlButton*>(node)) {
        if (kqBaseWnd::isCloseButton(*button) && drawn(button, wnd)) {
            const engine::Size size = button->getContentSize();
            out.push_back(button->convertToWorldSpace({size.width / 2, size.height / 2}));
        }
    }
    for (const auto& child : node->getChildren()) closeCentres(child.get(), wnd, out);
}

class CloseButtonsTest : public e2etest::ClientServerTest {};

// Every window the city opens, the arena, the shops, the VIP window, the bounties and the
// activeness among them.
TEST_F(CloseButtonsTest, EveryWindowShowsItsCloseButtonsOnOnePlace) {
    ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay());
    h.stepFrames(30);
    for (const kqWndRow& row : kqWndTable::get().rows()) {
        if (!row.builtYet() || row.id == kqWnd::Main) continue;
        kqBaseWnd* wnd = g_MainScene->openWnd(row.id);
        h.stepFrames(40);
        pumpUntil([] { return !g_NetMsgHandler || !g_NetMsgHandler->awaitsAnswers(); });
        if (!wnd || !wnd->isShow()) continue;
        std::vector<engine::Vec2> centres;
        closeCentres(wnd, wnd, centres);
        for (const engine::Vec2& c : centres)
            if (std::fabs(c.x - centres.front().x) > 2 || std::fabs(c.y - centres.front().y) > 2)
                ADD_FAILURE() << row.className << ": a close button at " << centres.front().x << ", "
                              << centres.front().y << " and another at " << c.x << ", " << c.y;
        wnd->hide();
        h.stepFrames(5);
    }
}

}  // namespace
