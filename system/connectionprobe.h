#pragma once

#include <QByteArray>
#include <QStringList>

namespace velnor {

// Whether an active network connection can reach the Internet: at least one interface
// that is up and running, loopback excluded, carries a default route. Reads only the
// kernel's own tables; sends nothing over the network.
bool internetReachable();

// The interfaces that are up and running, loopback excluded.
QStringList activeInterfaces();

// Whether the text of /proc/net/route, or of /proc/net/ipv6_route, holds a default
// route that is up, not a reject route, through one of the given interfaces.
bool hasIpv4DefaultRoute(const QByteArray& routeTable, const QStringList& interfaces);
bool hasIpv6DefaultRoute(const QByteArray& routeTable, const QStringList& interfaces);

} // namespace velnor
