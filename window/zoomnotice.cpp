/*
 * Shows a zoom level as a label over the zoomed widget and hides it when a single-shot timer runs
 * out. Each showLevel call sets the text, size and place anew and restarts the timer.
 */
#include "window/zoomnotice.h"

#include "window/formaccessible.h"

#include <QAccessible>
#include <cmath>

namespace velnor {

ZoomNotice::ZoomNotice(QWidget* window) : QLabel(window) {
    setObjectName(QStringLiteral("zoomNotice"));
    // White on dark grey: 12.6:1.
    setStyleSheet(QStringLiteral("#zoomNotice { color: #ffffff; background: #333333; border-radius: 6px;"
                                 " padding: 8px 16px; }"));
    QFont bigger = font();
    bigger.setPixelSize(20);
    bigger.setBold(true);
    setFont(bigger);
    setAlignment(Qt::AlignCenter);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    FormAccessible::setRole(this, QAccessible::Notification);
    m_timer.setSingleShot(true);
    m_timer.setInterval(kShownMs);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        hide();
        emit gone();
    });
    // Without an explicit hide, a child widget would appear together with its parent.
    hide();
}

QString ZoomNotice::levelText(double factor) {
    // Rounded, not cut: 1.15 * 100 gives 114.99999999999999 in a double, which must read 115%.
    return QStringLiteral("%1%").arg(std::lround(factor * 100));
}

void ZoomNotice::showLevel(double factor, QWidget* over) {
    const QString level = levelText(factor);
    setText(level);
    setAccessibleName(QStringLiteral("Marire %1").arg(level));
    adjustSize();
    // over must be a descendant of the notice's parent for mapTo. The size is adjusted first,
    // since rect() is used to centre the label.
    const QPoint centre = over->mapTo(parentWidget(), over->rect().center());
    move(centre - rect().center());
    show();
    raise();
    m_timer.start();
    QAccessibleEvent shown(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&shown);
}

} // namespace velnor
