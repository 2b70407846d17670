#pragma once
// The story windows: the opening subtitles and the picture pages shown on entering the city.
// Their ids in the main scene's window table, their rows and their openers.
#include <functional>

#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqWndStack;

namespace kqWnd {

inline constexpr kqWndId Subtitle{"wndSubtitle"};
inline constexpr kqWndId SpecialSubject{"wndSpecialSubject"};

void registerStoryWnds(kqWndTable& table);

// The story subtitles of that id over the scene, modal; onEnd runs once when the story ends (at
// once for a story the table lacks, or when the window cannot be made).
void showSubtitle(kqWndStack& stack, int subtitleId, std::function<void()> onEnd);
// The picture pages, modal.
void showSpecialSubjectWnd(kqWndStack& stack);

}  // namespace kqWnd
