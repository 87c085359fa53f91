#include "system/connectionprobe.h"

#include <QFileInfo>
#include <QProcess>
#include <cstring>
#include <gtest/gtest.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

using namespace velnor;

namespace {

const QByteArray Ipv4Header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

QByteArray ipv4Row(const char* iface, const char* destination, const char* flags, const char* mask) {
    return QByteArray(iface) + '\t' + destination + "\t010200C0\t" + flags + "\t0\t0\t0\t" + mask + "\t0\t0\t0\n";
}

QByteArray ipv6Row(const char* destination, const char* prefix, const char* flags, const char* iface) {
    return QByteArray(destination) + ' ' + prefix +
           " 00000000000000000000000000000000 00 fd000000000000000000000000000001 00000400 00000002 00000000 " + flags +
           "     " + iface + '\n';
}

const char* const AnyV6 = "00000000000000000000000000000000";

// The interfaces up and running, loopback excluded, asked one by one with SIOCGIFFLAGS; sorted.
QStringList activeInterfacesByIoctl() {
    QStringList names;
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        ADD_FAILURE() << "no socket for SIOCGIFFLAGS";
        return names;
    }
    if (struct if_nameindex* list = if_nameindex()) {
        for (const struct if_nameindex* i = list; i->if_index != 0; ++i) {
            ifreq request{};
            std::strncpy(request.ifr_name, i->if_name, IFNAMSIZ - 1);
            if (::ioctl(fd, SIOCGIFFLAGS, &request) != 0) {
                continue;
            }
            const int flags = request.ifr_flags;
            if ((flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0 && (flags & IFF_LOOPBACK) == 0) {
                names.append(QString::fromLocal8Bit(i->if_name));
            }
        }
        if_freenameindex(list);
    }
    ::close(fd);
    names.sort();
    return names;
}

// The interface a route leaves by: its output interface, or its first next hop's.
unsigned routeInterface(const rtmsg* route, int length) {
    for (const rtattr* a = RTM_RTA(route); RTA_OK(a, length); a = RTA_NEXT(a, length)) {
        if (a->rta_type == RTA_OIF) {
            return *static_cast<const unsigned*>(RTA_DATA(a));
        }
        if (a->rta_type == RTA_MULTIPATH && RTA_PAYLOAD(a) >= sizeof(rtnexthop)) {
            return static_cast<const rtnexthop*>(RTA_DATA(a))->rtnh_ifindex;
        }
    }
    return 0;
}

unsigned routeTable(const rtmsg* route, int length) {
    for (const rtattr* a = RTM_RTA(route); RTA_OK(a, length); a = RTA_NEXT(a, length)) {
        if (a->rta_type == RTA_TABLE) {
            return *static_cast<const unsigned*>(RTA_DATA(a));
        }
    }
    return route->rtm_table;
}

// The interfaces that the kernel's default routes of a family (AF_INET, AF_INET6) leave by, as
// a route dump over netlink gives them: routes that deliver (not unreachable, prohibit or
// blackhole), IPv4's from the main table. ok is false when the dump fails.
QStringList defaultRouteInterfaces(int family, bool& ok) {
    ok = false;
    QStringList names;
    const int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (fd < 0) {
        return names;
    }
    struct {
        nlmsghdr header;
        rtmsg route;
    } request{};
    request.header.nlmsg_len = NLMSG_LENGTH(sizeof(rtmsg));
    request.header.nlmsg_type = RTM_GETROUTE;
    request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    request.header.nlmsg_seq = 1;
    request.route.rtm_family = static_cast<unsigned char>(family);
    if (::send(fd, &request, request.header.nlmsg_len, 0) < 0) {
        ::close(fd);
        return names;
    }
    std::vector<char> buffer(1 << 16);
    for (bool done = false; !done;) {
        ssize_t size = ::recv(fd, buffer.data(), buffer.size(), 0);
        if (size <= 0) {
            break;
        }
        for (const nlmsghdr* h = reinterpret_cast<const nlmsghdr*>(buffer.data());
             NLMSG_OK(h, static_cast<unsigned>(size)); h = NLMSG_NEXT(h, size)) {
            if (h->nlmsg_type == NLMSG_DONE) {
                ok = true;
                done = true;
                break;
            }
            if (h->nlmsg_type == NLMSG_ERROR) {
                done = true;
                break;
            }
            if (h->nlmsg_type != RTM_NEWROUTE) {
                continue;
            }
            const auto* route = static_cast<const rtmsg*>(NLMSG_DATA(h));
            const int length = static_cast<int>(RTM_PAYLOAD(h));
            if (route->rtm_family != family || route->rtm_dst_len != 0 || route->rtm_type != RTN_UNICAST ||
                (family == AF_INET && routeTable(route, length) != RT_TABLE_MAIN)) {
                continue;
            }
            char name[IF_NAMESIZE] = {};
            const unsigned index = routeInterface(route, length);
            if (index != 0 && if_indextoname(index, name) != nullptr) {
                names.append(QString::fromLocal8Bit(name));
            }
        }
    }
    ::close(fd);
    return names;
}

} // namespace

TEST(ConnectionProbe, ipv4Table_defaultRouteCountsOnlyWhenUpUsableAndThroughAnActiveInterface) {
    const QStringList eth0{QStringLiteral("eth0")};
    const struct {
        const char* name;
        QByteArray table;
        QStringList interfaces;
        bool expected;
    } cases[] = {
        {"defaultViaGateway", Ipv4Header + ipv4Row("eth0", "00000000", "0003", "00000000"), eth0, true},
        {"defaultOnLink", Ipv4Header + ipv4Row("wlan0", "00000000", "0001", "00000000"), {"wlan0"}, true},
        {"secondOfTwoInterfaces",
         Ipv4Header + ipv4Row("eth0", "00000000", "0003", "00000000"),
         {"wlan0", "eth0"},
         true},
        {"interfaceNotActive", Ipv4Header + ipv4Row("eth0", "00000000", "0003", "00000000"), {"eth1"}, false},
        {"noActiveInterface", Ipv4Header + ipv4Row("eth0", "00000000", "0003", "00000000"), {}, false},
        {"routeNotUp", Ipv4Header + ipv4Row("eth0", "00000000", "0002", "00000000"), eth0, false},
        {"rejectRoute", Ipv4Header + ipv4Row("eth0", "00000000", "0201", "00000000"), eth0, false},
        {"onlyLocalNetwork", Ipv4Header + ipv4Row("eth0", "000200C0", "0001", "00FFFFFF"), eth0, false},
        {"zeroDestinationNarrowMask", Ipv4Header + ipv4Row("eth0", "00000000", "0001", "000000FF"), eth0, false},
        {"headerOnly", Ipv4Header, eth0, false},
        {"empty", QByteArray(), eth0, false},
        {"garbage", "eth0 00000000\n\n   \nxyz", eth0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hasIpv4DefaultRoute(c.table, c.interfaces), c.expected) << c.name;
    }
}

TEST(ConnectionProbe, ipv6Table_defaultRouteCountsOnlyWhenUpUsableAndThroughAnActiveInterface) {
    const QStringList eth0{QStringLiteral("eth0")};
    // The kernel lists an unreachable default route on the loopback interface.
    const QByteArray loopbackReject = ipv6Row(AnyV6, "00", "00200200", "lo");
    const struct {
        const char* name;
        QByteArray table;
        QStringList interfaces;
        bool expected;
    } cases[] = {
        {"defaultViaGateway", loopbackReject + ipv6Row(AnyV6, "00", "00000003", "eth0"), eth0, true},
        {"interfaceNotActive", ipv6Row(AnyV6, "00", "00000003", "eth0"), {"eth1"}, false},
        {"loopbackRejectOnly", loopbackReject, {"eth0", "lo"}, false},
        {"rejectOnActive", ipv6Row(AnyV6, "00", "00000201", "eth0"), eth0, false},
        {"routeNotUp", ipv6Row(AnyV6, "00", "00000000", "eth0"), eth0, false},
        {"prefixOnly", ipv6Row("fd000000000000000000000000000000", "40", "00000001", "eth0"), eth0, false},
        {"zeroAddressLongPrefix", ipv6Row(AnyV6, "80", "00000001", "eth0"), eth0, false},
        {"empty", QByteArray(), eth0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hasIpv6DefaultRoute(c.table, c.interfaces), c.expected) << c.name;
    }
}

// The probe reads /proc's route tables and getifaddrs(). The same facts read another way: each
// interface's flags by ioctl, and the default routes the kernel sends over netlink, in the tables
// /proc lists (the main one for IPv4, every one for IPv6).
TEST(ConnectionProbe, onThisMachine_agreesWithTheKernelsOwnAnswerReadOverNetlink) {
    const QStringList active = activeInterfacesByIoctl();
    QStringList probed = activeInterfaces();
    probed.sort();
    EXPECT_EQ(probed, active);

    QStringList routes; // "interface (family)", for the message
    bool expected = false;
    for (const int family : {AF_INET, AF_INET6}) {
        bool ok = false;
        const QStringList through = defaultRouteInterfaces(family, ok);
        ASSERT_TRUE(ok) << "no route dump over netlink for family " << family;
        for (const QString& interface : through) {
            routes.append(QStringLiteral("%1 (%2)").arg(interface).arg(family == AF_INET ? 4 : 6));
            expected = expected || active.contains(interface);
        }
    }
    EXPECT_EQ(internetReachable(), expected)
        << "active interfaces: " << active.join(QLatin1Char(' ')).toStdString()
        << "; default routes through: " << routes.join(QStringLiteral(", ")).toStdString();
}

// Inside a network namespace of its own the process sees only a loopback interface.
TEST(ConnectionProbe, loopbackOnly_isNotConnected) {
    if (qEnvironmentVariableIsSet("VELNOR_PROBE_LOOPBACK_ONLY")) {
        EXPECT_TRUE(activeInterfaces().isEmpty());
        EXPECT_FALSE(internetReachable());
        return;
    }
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    QStringList arguments{QStringLiteral("--net")};
    if (geteuid() != 0) {
        arguments << QStringLiteral("--map-root-user");
    }
    // The loopback interface comes up where "ip" is installed; down, it counts the same.
    arguments << QStringLiteral("--") << QStringLiteral("/bin/sh") << QStringLiteral("-c")
              << QStringLiteral("ip link set lo up 2>/dev/null; exec \"$0\" \"$@\"") << self
              << QStringLiteral("--gtest_filter=ConnectionProbe.loopbackOnly_isNotConnected");
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VELNOR_PROBE_LOOPBACK_ONLY"), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral("unshare"), arguments);
    if (!child.waitForStarted()) {
        GTEST_SKIP() << "unshare is not installed";
    }
    ASSERT_TRUE(child.waitForFinished(30000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    if (output.startsWith(QStringLiteral("unshare:"))) {
        GTEST_SKIP() << "no network namespace here: " << output.toStdString();
    }
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}
