/*
 * Follows over the session D-Bus whether a screen reader is reported as enabled. The value is
 * asked for at the start and whenever the service registers, and change signals keep it current in
 * between. Every path ends in set(), which emits only on a real change. Without a session bus the
 * initial value stays.
 */
#include "window/screenreaderstatus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

namespace velnor {

namespace {

const QString Service = QStringLiteral("org.a11y.Bus");
const QString Path = QStringLiteral("/org/a11y/bus");
const QString Properties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString Status = QStringLiteral("org.a11y.Status");
const QString Property = QStringLiteral("ScreenReaderEnabled");

} // namespace

ScreenReaderStatus::ScreenReaderStatus(QObject* parent) : QObject(parent) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return;
    }
    // Subscribed before the first question, so a change made while the answer is on its way is not
    // missed.
    bus.connect(Service, Path, Properties, QStringLiteral("PropertiesChanged"), this,
                SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
    // The bus launcher may come (or go) after the program has started.
    auto* watcher = new QDBusServiceWatcher(Service, bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceRegistered, this, &ScreenReaderStatus::ask);
    // With the service gone nobody reports the state, so it counts as off.
    connect(watcher, &QDBusServiceWatcher::serviceUnregistered, this, [this] { set(false); });
    ask();
}

void ScreenReaderStatus::ask() {
    QDBusMessage get = QDBusMessage::createMethodCall(Service, Path, Properties, QStringLiteral("Get"));
    get << Status << Property;
    // The question alone must not make the bus start the service.
    get.setAutoStartService(false);
    auto* reply = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(get), this);
    connect(reply, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        const QDBusPendingReply<QDBusVariant> answer = *call;
        // An error reply leaves the last known state as it was.
        if (answer.isValid()) {
            set(answer.value().variant().toBool());
        }
        call->deleteLater();
    });
}

void ScreenReaderStatus::propertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList&) {
    // The signal serves all interfaces of the object, so others are passed over.
    if (interface == Status && changed.contains(Property)) {
        set(changed.value(Property).toBool());
    }
}

void ScreenReaderStatus::set(bool enabled) {
    if (enabled != m_enabled) {
        m_enabled = enabled;
        emit changed(enabled);
    }
}

} // namespace velnor
