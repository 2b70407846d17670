// The main scene's openers of the story windows and the small tips of the shared widgets.
#include <utility>

#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/widgets/kqAwardboxViewWnd.hpp"
#include "game/gamelogic/widgets/kqSubtitleWnd.hpp"
#include "game/gamelogic/widgets/kqTipEventCompleteWnd.hpp"
#include "game/gamelogic/widgets/kqTipHeroTagWnd.hpp"

void kqMainScene::showSubtitle(int subtitleId, std::function<void()> onEnd) {
    engine::RefPtr<kqMainScene> hold(this);
    kqBaseWnd* opened = openWnd("showSubtitle");
    if (auto* wnd = dynamic_cast<kqSubtitleWnd*>(opened)) {
        engine::RefPtr<kqSubtitleWnd> keep(wnd);
        keep->start(subtitleId, std::move(onEnd));
        return;
    }
    // No story can be shown (its layout is missing): the caller's road goes on at once
    // rather than stopping behind a window that never ends.
    if (opened) opened->hide();
    if (onEnd) onEnd();
}

void kqMainScene::popupEventComplete(const std::string& text) {
    engine::RefPtr<kqMainScene> hold(this);
    if (auto* wnd = dynamic_cast<kqTipEventCompleteWnd*>(openWnd("popupEventComplete"))) {
        engine::RefPtr<kqTipEventCompleteWnd> keep(wnd);
        keep->popup(text);
    }
}

void kqMainScene::showHeroTagTip(const std::vector<kqHeroTable::TagIconDesc>& list) {
    engine::RefPtr<kqMainScene> hold(this);
    if (auto* wnd = dynamic_cast<kqTipHeroTagWnd*>(openWnd("showHeroTagTip"))) {
        engine::RefPtr<kqTipHeroTagWnd> keep(wnd);
        keep->refresh(list);
    }
}

void kqMainScene::showAwardboxView(int nodeId) {
    engine::RefPtr<kqMainScene> hold(this);
    if (auto* wnd = dynamic_cast<kqAwardboxViewWnd*>(openWnd("showAwardboxView"))) {
        engine::RefPtr<kqAwardboxViewWnd> keep(wnd);
        keep->refresh(nodeId);
    }
}
