#pragma once
// The red dots the city window keeps fresh: when the window is made it recomputes the
// tavern, equipment, gift-bag and science dots and polls the server's notices; then the
// equipment and science dots follow every building level-up and hero change, and the
// gift-bag dot every bag change.
class kqBaseWnd;

namespace kqWnd {
// Runs the first refreshes and registers the window for the events.
void watchCityNotices(kqBaseWnd* wnd);
// Unregisters those events.
void unwatchCityNotices(kqBaseWnd* wnd);
}  // namespace kqWnd
