#include "system/connectionprobe.h"

#include <QFile>
#include <ifaddrs.h>
#include <net/if.h>

namespace velnor {

namespace {

// Route flags of the kernel (linux/route.h).
constexpr uint RouteUp = 0x0001;
constexpr uint RouteReject = 0x0200;

bool usableRoute(const QByteArray& flagsHex, const QByteArray& interface, const QStringList& interfaces) {
    bool ok = false;
    const uint flags = flagsHex.toUInt(&ok, 16);
    return ok && (flags & RouteUp) != 0 && (flags & RouteReject) == 0 &&
           interfaces.contains(QString::fromLocal8Bit(interface));
}

QList<QList<QByteArray>> rows(const QByteArray& table) {
    QList<QList<QByteArray>> result;
    for (const QByteArray& line : table.split('\n')) {
        const QByteArray fields = line.simplified();
        if (!fields.isEmpty()) {
            result.append(fields.split(' '));
        }
    }
    return result;
}

bool readFile(const QString& path, QByteArray& text) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    text = file.readAll();
    return true;
}

} // namespace

QStringList activeInterfaces() {
    QStringList names;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return names;
    }
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        const uint flags = entry->ifa_flags;
        if ((flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0 && (flags & IFF_LOOPBACK) == 0) {
            const QString name = QString::fromLocal8Bit(entry->ifa_name);
            if (!names.contains(name)) {
                names.append(name);
            }
        }
    }
    freeifaddrs(list);
    return names;
}

bool hasIpv4DefaultRoute(const QByteArray& routeTable, const QStringList& interfaces) {
    // Iface Destination Gateway Flags RefCnt Use Metric Mask MTU Window IRTT; the first
    // line is this header, which no interface is named after.
    for (const QList<QByteArray>& row : rows(routeTable)) {
        if (row.size() >= 8 && row[1] == "00000000" && row[7] == "00000000" &&
            usableRoute(row[3], row[0], interfaces)) {
            return true;
        }
    }
    return false;
}

bool hasIpv6DefaultRoute(const QByteArray& routeTable, const QStringList& interfaces) {
    // Destination, prefix length, source, source prefix length, next hop, metric,
    // reference count, use, flags, interface.
    static const QByteArray anyAddress(32, '0');
    for (const QList<QByteArray>& row : rows(routeTable)) {
        if (row.size() >= 10 && row[0] == anyAddress && row[1] == "00" && usableRoute(row[8], row[9], interfaces)) {
            return true;
        }
    }
    return false;
}

bool internetReachable() {
    const QStringList interfaces = activeInterfaces();
    if (interfaces.isEmpty()) {
        return false;
    }
    QByteArray ipv4;
    QByteArray ipv6;
    const bool haveIpv4 = readFile(QStringLiteral("/proc/net/route"), ipv4);
    const bool haveIpv6 = readFile(QStringLiteral("/proc/net/ipv6_route"), ipv6);
    if (!haveIpv4 && !haveIpv6) {
        // A system without the kernel's route tables in /proc: an active interface
        // is the best sign there is.
        return true;
    }
    return hasIpv4DefaultRoute(ipv4, interfaces) || hasIpv6DefaultRoute(ipv6, interfaces);
}

} // namespace velnor
