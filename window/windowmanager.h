#pragma once

namespace velnor {

// Whether a window manager runs on the display the application shows its windows on (on X11, the
// root window names the manager's check window, _NET_SUPPORTING_WM_CHECK). On a display without
// one nothing gives a new window the keyboard focus; other platforms always have one.
bool windowManagerRuns();

} // namespace velnor
