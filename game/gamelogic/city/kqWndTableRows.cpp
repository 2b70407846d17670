// Every feature's window rows and screens, gathered once: the one list of the register...Wnds
// and register...Screens functions.
#include "game/gamelogic/wnd/kqWndTable.hpp"

#include "game/gamelogic/arena/kqArenaWnds.hpp"
#include "game/gamelogic/battle/kqBattleWnds.hpp"
#include "game/gamelogic/battle/kqEmbattleWnd.hpp"
#include "game/gamelogic/city/kqBuildingWnds.hpp"
#include "game/gamelogic/city/kqMainWnd.hpp"
#include "game/gamelogic/city/kqNewFuncWnds.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/city/kqRoleWnds.hpp"
#include "game/gamelogic/city/kqTaskWnd.hpp"
#include "game/gamelogic/chat/kqChatWnds.hpp"
#include "game/gamelogic/friend/kqFriendWnds.hpp"
#include "game/gamelogic/guide/kqGuide.hpp"
#include "game/gamelogic/hero/kqHeroWnds.hpp"
#include "game/gamelogic/login/kqRoleCreateWnds.hpp"
#include "game/gamelogic/net/kqNetWindows.hpp"
#include "game/gamelogic/pata/kqPataWnds.hpp"
#include "game/gamelogic/shop/kqShopWnds.hpp"
#include "game/gamelogic/widgets/award/kqAwardWnds.hpp"
#include "game/gamelogic/widgets/effect/kqEffectWnds.hpp"
#include "game/gamelogic/widgets/getway/kqGetWayWnds.hpp"
#include "game/gamelogic/widgets/rule/kqRuleWnds.hpp"
#include "game/gamelogic/widgets/story/kqStoryWnds.hpp"
#include "game/gamelogic/widgets/tip/kqTipWnds.hpp"
#include "game/gamelogic/campaign/kqForceAwardWnd.hpp"
#include "game/gamelogic/campaign/kqHeroTrialDetailWnd.hpp"
#include "game/gamelogic/campaign/kqHeroTrialWnd.hpp"
#include "game/gamelogic/campaign/kqLevelSweepWnd.hpp"
#include "game/gamelogic/campaign/kqLevelWnd.hpp"
#include "game/gamelogic/campaign/kqWarForceWnd.hpp"
#include "game/gamelogic/campaign/kqWarPathWnd.hpp"
#include "game/gamelogic/campaign/kqYanwuchangWnd.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"

// The lambda is called on the spot, so the table can be filled while it is still mutable and is
// const for everyone afterwards. Later calls skip the lambda and return a reference to the same
// object.
const kqWndTable& kqWndTable::get() {
    // The one place every feature's rows are registered, once, on the first read of the table
    // (the main scene's first opening or frame update, in the game and in the tests alike).
    static const kqWndTable table = [] {
        kqWndTable t;
        // Each function adds its rows to the t it is given. None of them may call
        // kqWndTable::get(), because entering the initialisation of a function-local static again
        // while it is running is undefined behaviour. A new feature needs its header above and a
        // call in this list.
        kqWnd::registerCityWnds(t);
        kqWnd::registerRoleCreateWnds(t);
        kqWnd::registerRoleWnds(t);
        kqWnd::registerBuildingWnds(t);
        kqWnd::registerNewFuncWnds(t);
        kqWnd::registerTaskWnds(t);
        kqWnd::registerNetWnds(t);
        kqWnd::registerBattleWnds(t);
        kqWnd::registerStoryWnds(t);
        kqWnd::registerGetWayWnds(t);
        kqWnd::registerRuleWnds(t);
        kqWnd::registerAwardWnds(t);
        kqWnd::registerTipWnds(t);
        kqWnd::registerEffectWnds(t);
        kqWnd::registerShopWnds(t);
        kqWnd::registerArenaWnds(t);
        kqWnd::registerFriendWnds(t);
        kqWnd::registerChatWnds(t);
        kqWnd::registerWarPathWnds(t);
        kqWnd::registerWarForceWnds(t);
        kqWnd::registerForceAwardWnds(t);
        kqWnd::registerLevelWnds(t);
        kqWnd::registerLevelSweepWnds(t);
        kqWnd::registerYanwuchangWnds(t);
        kqWnd::registerHeroTrialWnds(t);
        kqWnd::registerHeroTrialDetailWnds(t);
        kqWnd::registerHeroWnds(t);
        kqWnd::registerPataWnds(t);
        // Placeholders come last, so the rows of the features are already in the table when these
        // are added.
        kqWnd::registerPlaceholderWnds(t);
        // The filled table becomes the value of the static. No row can be added through get()
        // after this, as it hands out a const reference.
        return t;
    }();
    return table;
}

// Unlike the rows, the screens are not collected in a local table, and nothing here remembers an
// earlier call: calling this twice runs every function in the list twice. A feature with screens
// needs its own line here, besides its line for rows in get().
void kqWnd::registerScreens() {
    registerCityScreens();
    registerTaskScreens();
    registerBattleScreens();
    registerGuideScreens();
    registerAwardScreens();
    registerEffectScreens();
    registerBubbleScreens();
    registerShopScreens();
    registerArenaScreens();
    registerFriendScreens();
    registerChatScreens();
    registerPataScreens();
    registerCampaignScreens();
    // Last again, after the screens of the features.
    registerPlaceholderScreens();
}
