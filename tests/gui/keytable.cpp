#include "gui/keytable.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

namespace velnor::guitest {

QList<KeyRow> readKeyTable(const QString& readmePath) {
    QFile readme(readmePath);
    QList<KeyRow> rows;
    if (!readme.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return rows;
    }
    bool inKeys = false;
    int tableLine = 0;
    while (!readme.atEnd()) {
        const QString line = QString::fromUtf8(readme.readLine()).trimmed();
        if (line.startsWith(QLatin1String("## "))) {
            inKeys = line == QLatin1String("## Keys");
            continue;
        }
        if (!inKeys || !line.startsWith(QLatin1Char('|'))) {
            continue;
        }
        // The heading and the rule under it come first.
        if (++tableLine <= 2) {
            continue;
        }
        const QStringList cells = line.split(QLatin1Char('|'));
        if (cells.size() >= 4) {
            rows.append({cells[1].trimmed(), cells[2].trimmed()});
        }
    }
    return rows;
}

bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
    if (done()) {
        return true;
    }
    QEventLoop loop;
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
    const QMetaObject::Connection idle =
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop, [&] {
            if (done()) {
                loop.quit();
            }
        });
    bound.start(timeoutMs);
    loop.exec();
    QObject::disconnect(idle);
    return done();
}

} // namespace velnor::guitest
