/*
 * Ties a window-wide Esc shortcut to the viewer panel: its show and hide events switch the key on
 * and off, and each press runs the steps until one returns true.
 */
#include "window/viewerescape.h"

#include <QEvent>
#include <QShortcut>
#include <QWidget>
#include <utility>

namespace velnor {

ViewerEscape::ViewerEscape(QWidget* window, QWidget* viewerPanel, QList<Step> steps)
    : QObject(window), m_viewerPanel(viewerPanel), m_steps(std::move(steps)),
      m_key(new QShortcut(QKeySequence(Qt::Key_Escape), window)) {
    m_key->setContext(Qt::WindowShortcut);
    // The event filter reports only later changes, so the starting state is set here.
    m_key->setEnabled(!viewerPanel->isHidden());
    connect(m_key, &QShortcut::activated, this, [this] {
        for (const Step& step : std::as_const(m_steps)) {
            if (step()) {
                return;
            }
        }
    });
    viewerPanel->installEventFilter(this);
}

bool ViewerEscape::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_viewerPanel && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        // isHidden() is the panel's own flag: a Hide that comes from hiding a parent leaves the
        // key enabled.
        m_key->setEnabled(!m_viewerPanel->isHidden());
    }
    return QObject::eventFilter(watched, event);
}

} // namespace velnor
