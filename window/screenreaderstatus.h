#pragma once

#include <QObject>
#include <QVariantMap>

namespace velnor {

// Whether a screen reader runs: the accessibility bus's status (org.a11y.Status's
// ScreenReaderEnabled on the session bus's org.a11y.Bus), read at start and followed as it
// changes. Qt's accessibility being active says nothing of it (tests and other tools turn it on).
// The bus is never started for the question: while org.a11y.Bus is not there, no screen reader is.
class ScreenReaderStatus final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ScreenReaderStatus)

public:
    explicit ScreenReaderStatus(QObject* parent);

    bool enabled() const { return m_enabled; }

signals:
    void changed(bool enabled);

private slots:
    void propertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated);

private:
    void ask();
    void set(bool enabled);

    bool m_enabled = false;
};

} // namespace velnor
