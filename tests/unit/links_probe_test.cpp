#include "system/connectionprobe.h"

#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <unistd.h>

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

TEST(ConnectionProbe, onThisMachine_givesTheSameDefiniteAnswerTwice) {
    const bool first = internetReachable();
    EXPECT_EQ(internetReachable(), first);
    EXPECT_FALSE(activeInterfaces().contains(QStringLiteral("lo")));
    if (activeInterfaces().isEmpty()) {
        EXPECT_FALSE(first);
    }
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
