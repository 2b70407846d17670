/*
 * Holds the presenter in use; g_presenter is never null, because setting null selects the silent
 * one.
 */
#include "game/gamecore/kqUiPresenter.hpp"

namespace {
kqUiPresenter g_silentPresenter;
kqUiPresenter* g_presenter = &g_silentPresenter;
}  // namespace

kqUiPresenter& kqUi() { return *g_presenter; }

void kqSetUiPresenter(kqUiPresenter* presenter) { g_presenter = presenter ? presenter : &g_silentPresenter; }
