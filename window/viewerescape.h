#pragma once

#include <QList>
#include <QObject>
#include <functional>

class QShortcut;
class QWidget;

namespace velnor {

// Esc while the viewer is shown: its steps are tried in their order, each saying whether it took
// the key (a compile under way stops, the find bar closes, the compiler's messages close, the
// viewer closes). Elsewhere Esc is left to the others who take it.
class ViewerEscape final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ViewerEscape)

public:
    using Step = std::function<bool()>;

    ViewerEscape(QWidget* window, QWidget* viewerPanel, QList<Step> steps);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_viewerPanel;
    QList<Step> m_steps;
    QShortcut* m_key;
};

} // namespace velnor
