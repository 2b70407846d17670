#pragma once
// What the city and the arena open of the rankings (arena/kqRankListWnd.cpp defines them): the
// rank list window on a ranking kind, and the detail of a ranked hero.
#include "game/gamecore/social/kqRankHandler.hpp"

class kqWndStack;

namespace kqWnd {

// The rank list window on a ranking (ERankListType); every caller passes the arena kind.
void showRankList(kqWndStack& stack, int rankKind);
// The ranked hero detail of a hero-rank answer, modal, refilled at every opening.
void showRankSingleHeroTips(kqWndStack& stack, const kqRankHandler::RankedHero& answer);

}  // namespace kqWnd
