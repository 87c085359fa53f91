#include "app/xdisplay.h"

#include <xcb/xcb.h>

namespace velnor {

bool xDisplayOpens(const QByteArray& display) {
    // xcb_connect always returns a connection, in an error state when the server cannot be reached.
    xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
    const bool opens = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return opens;
}

} // namespace velnor
