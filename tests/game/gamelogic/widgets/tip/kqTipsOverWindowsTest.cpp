// A tip a held finger shows stands over the window it is held in: a dialog takes every place
// below its modal layer, so a tip drawn under it is a tip the player never sees.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Renderer.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamelogic/battle/kqFormationTips.hpp"
#include "game/gamelogic/battle/kqFormationWnd.hpp"
#include "game/gamelogic/city/kqRoleWnds.hpp"
#include "game/gamelogic/widgets/tip/kqTipCommonWnd.hpp"
#include "game/gamelogic/widgets/tip/kqTipHeroTagWnd.hpp"
#include "game/gamelogic/widgets/tip/kqTipWnds.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// Walks up from the node itself to the top of its tree, so a label deep inside a window still
// counts as that window's drawing. A draw command without a node belongs to no window, since null
// gives false.
bool within(const engine::Node* node, const engine::Node* root) {
    for (; node; node = node->getParent())
        if (node == root) return true;
    return false;
}

class TipsOverWindowsTest : public roletest::RoleTest {};

TEST_F(TipsOverWindowsTest, EachTipAHeldFingerShowsIsDrawnOverTheDialogItIsHeldIn) {
    constexpr int kHero = 1001, kFormation = 2001;
    ASSERT_TRUE(kqTables::get<kqHeroTable>().getRecord(kHero));
    (*g_GameData)["ScienceInfo"]["ScienceInfoList"] = Json::array({{{"ScienceId", kFormation}, {"Level", 1}}});
    struct Case {
        const char* tip;
        std::function<kqBaseWnd*()> show;
    } cases[] = {
        {"the shared tip",
         [&]() -> kqBaseWnd* {
             kqWnd::showAwardTypeCommonTip(*scene, EAwardType_Hero, kHero);
             return scene->getWnd<kqTipCommonWnd>(kqWnd::CommomTip);
         }},
        {"the hero-tag tip",
         [&]() -> kqBaseWnd* {
             kqWnd::showHeroTagTip(*scene, kqTables::get<kqHeroTable>().getHeroTagIconDescList(kHero, true));
             return scene->getWnd<kqTipHeroTagWnd>(kqWnd::HeroTagTip);
         }},
        {"the formation's tip",
         [&]() -> kqBaseWnd* {
             kqWnd::showFormationTip(*scene, kFormation);
             return scene->getWnd<kqFormationTipWnd>(kqWnd::FormationTip);
         }},
    };
    // Each tip gets a dialog shown afresh, and the hide calls at the end of the pass take both
    // away before the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip);
        kqWnd::showRoleDetail(*scene);
        h.stepFrames(1);
        kqBaseWnd* dialog = nullptr;
        // There is no early exit: with several shown modal windows the last one in the list is
        // taken.
        for (kqBaseWnd* w : scene->watchWndList())
            if (w->isShow() && w->modelLayer()) dialog = w;
        ASSERT_TRUE(dialog) << "a dialog with its modal layer";
        kqBaseWnd* tip = c.show();
        ASSERT_TRUE(tip && tip->isShow());
        h.stepFrames(1);
        // Positions in the draw list stand for paint order, later over earlier, and -1 means
        // nothing found yet. With the dialog's last command at 40, a tip whose first is at 41
        // passes, while one starting at 20 fails even if its other commands come after 40.
        int lastOfDialog = -1, firstOfTip = -1, i = 0;
        for (const engine::DrawCommand& d : h.draw()) {
            // The modal layer is searched too, so the tip must also come after whatever that layer
            // paints itself.
            if (within(d.node, dialog) || within(d.node, dialog->modelLayer())) lastOfDialog = i;
            if (firstOfTip < 0 && within(d.node, tip)) firstOfTip = i;
            ++i;
        }
        // Without this stop a tip that draws nothing would be reported below as drawn under the
        // dialog.
        ASSERT_GE(firstOfTip, 0) << "the tip draws something";
        EXPECT_GT(firstOfTip, lastOfDialog) << "the tip is drawn under the dialog";
        tip->hide();
        scene->hideAll();
        h.stepFrames(1);
    }
}

}  // namespace
