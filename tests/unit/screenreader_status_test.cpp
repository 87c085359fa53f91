// Whether a screen reader runs, as the accessibility bus's status says, on a D-Bus session of the
// test's own (dbus-run-session) where the test itself stands for the bus launcher: nothing while
// org.a11y.Bus is not there, its ScreenReaderEnabled read once it comes, followed as it changes,
// false again when it goes.
#include "window/screenreaderstatus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>

using namespace velnor;

namespace {

// The launcher's status object, as at-spi2-core's serves it.
class A11yStatus final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.a11y.Status")
    Q_PROPERTY(bool ScreenReaderEnabled READ screenReaderEnabled)

public:
    explicit A11yStatus(bool enabled) : m_enabled(enabled) {}
    bool screenReaderEnabled() const { return m_enabled; }

private:
    bool m_enabled;
};

// Runs the event loop until the status has changed `count` times since spy was made.
bool waitForChanges(const ScreenReaderStatus& status, QSignalSpy& spy, int count) {
    QEventLoop loop;
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&status, &ScreenReaderStatus::changed, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    bound.start(10000);
    while (spy.count() < count && bound.isActive()) {
        loop.exec();
    }
    return spy.count() >= count;
}

const QString Service = QStringLiteral("org.a11y.Bus");
const QString Path = QStringLiteral("/org/a11y/bus");

} // namespace

TEST(ScreenReaderStatus, followsTheAccessibilityBusStatus) {
    int argc = 1;
    char name[] = "screenreader_status_test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.isConnected()) << "no D-Bus session: run under dbus-run-session";

    ScreenReaderStatus status(nullptr);
    QSignalSpy changes(&status, &ScreenReaderStatus::changed);
    EXPECT_FALSE(status.enabled()) << "no bus launcher, no screen reader";

    // The launcher comes, a screen reader running: read at once.
    A11yStatus running(true);
    ASSERT_TRUE(bus.registerObject(Path, &running, QDBusConnection::ExportAllProperties));
    ASSERT_TRUE(bus.registerService(Service));
    ASSERT_TRUE(waitForChanges(status, changes, 1));
    EXPECT_TRUE(status.enabled());

    // The screen reader stops: told by the property's change.
    QDBusMessage stopped = QDBusMessage::createSignal(Path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("PropertiesChanged"));
    stopped << QStringLiteral("org.a11y.Status") << QVariantMap{{QStringLiteral("ScreenReaderEnabled"), false}}
            << QStringList();
    ASSERT_TRUE(bus.send(stopped));
    ASSERT_TRUE(waitForChanges(status, changes, 2));
    EXPECT_FALSE(status.enabled());

    // It starts again; then the launcher goes, and the screen reader with it.
    QDBusMessage started = QDBusMessage::createSignal(Path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("PropertiesChanged"));
    started << QStringLiteral("org.a11y.Status") << QVariantMap{{QStringLiteral("ScreenReaderEnabled"), true}}
            << QStringList();
    ASSERT_TRUE(bus.send(started));
    ASSERT_TRUE(waitForChanges(status, changes, 3));
    EXPECT_TRUE(status.enabled());
    ASSERT_TRUE(bus.unregisterService(Service));
    ASSERT_TRUE(waitForChanges(status, changes, 4));
    EXPECT_FALSE(status.enabled());
}

#include "screenreader_status_test.moc"
