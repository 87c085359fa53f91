#pragma once

#include <QString>

namespace velnor {

// The program's folder under the user's state folder: $XDG_STATE_HOME/velnor, or
// $HOME/.local/state/velnor when XDG_STATE_HOME is unset, empty or relative (the XDG base
// directory rules; Qt 6.4's QStandardPaths has no state location). Empty when neither gives an
// absolute folder (HOME unset): the program then keeps no state.
QString stateFolder();

} // namespace velnor
