#include "window/searchkeys.h"

#include "window/searchpanel.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QWindow>

namespace velnor {

SearchKeys::SearchKeys(QLineEdit* box, QListWidget* list, SearchPanel* panel, std::function<void()> search,
                       std::function<void()> open, QObject* parent)
    : QObject(parent), m_list(list), m_panel(panel), m_open(std::move(open)) {
    connect(box, &QLineEdit::returnPressed, this, std::move(search));
    connect(list, &QListWidget::itemDoubleClicked, this, [this] { m_open(); });
    list->installEventFilter(this);
}

// The window may outlive the keys for a moment while the form is taken down: its filter goes with them.
SearchKeys::~SearchKeys() {
    if (m_window != nullptr) {
        m_window->removeEventFilter(this);
    }
}

void SearchKeys::watchWindow(QWindow* window) {
    // Installed again at each show: first among the window's filters.
    m_window = window;
    window->installEventFilter(this);
}

bool SearchKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* press = static_cast<const QKeyEvent*>(event);
    if (watched == m_window) {
        if (!m_panel->isSearching() || press->key() != Qt::Key_Escape) {
            return false;
        }
        m_panel->stop();
        return true;
    }
    if (watched != m_list) {
        return false;
    }
    if (press->key() != Qt::Key_Return && press->key() != Qt::Key_Enter) {
        return m_panel->keyInList(press);
    }
    m_open();
    return true;
}

} // namespace velnor
