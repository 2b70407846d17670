#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamecore/world/kqWorldScreens.hpp"

#include <initializer_list>

#include "game/gamecore/activity/kqActivityScreens.hpp"
#include "game/gamecore/campaign/kqCampaignScreens.hpp"
#include "game/gamecore/hero/kqHeroScreens.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/legion/kqLegionScreens.hpp"
#include "game/gamecore/social/kqSocialScreens.hpp"
#include "game/gamelogic/wnd/kqCampaignOpeners.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnd.hpp"
#include "game/gamelogic/wnd/kqSceneWndIds.hpp"
#include "game/gamelogic/wnd/kqScreenOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

namespace kqWnd {

void registerPlaceholderWnds(kqWndTable& table) {
    table.add({
        // campaign/: the chapters, the expedition, the drill ground, the tower and hero trials
        // hero/: heroes, their training, rebirth and the tavern
        // bag/: the bag, equipment, gems and god equipment
        // legion/: the legion, its battles and its boss
        // world/: the world map
        // activity/: the activities and daily rewards
        // guide/: the tutorial
    });
}


namespace {

// Registers the opener of a request that opens one of these windows and refreshes it.
template <class Request>
void opensAndRefreshes(kqWndId id) {
    kqScreens::handle<Request>([id](const Request&) {
        onWndStack([id](kqWndStack& stack) { openPlaceholder(stack, id, {"refresh"}); });
    });
}

// Registers the answer to whether one of these windows exists and shows.
template <class Request>
void answersShowing(kqWndId id) {
    kqScreens::handle<Request>([id](const Request&) {
        const kqBaseWnd* held = kqWndStack::runningWnd(id);
        return held && held->isShow();
    });
}

}  // namespace

// The windows below open as the real windows will, and take their records when they are built.
void registerPlaceholderScreens() {
    // activity/
    // guide/
}

}  // namespace kqWnd

// The stack's own opener of the chat, which every screen may reach.
void kqWndStack::showChat() { openWnd(kqWnd::Chat); }
