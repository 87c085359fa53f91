#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>
#include <functional>

class QLineEdit;
class QListWidget;

namespace velnor {

class SearchPanel;

// The search panel's keys: Enter in the search box searches; Enter or a double click on an item
// opens it (not itemActivated: with some styles a single click activates, and a click only
// selects); Esc stops a search under way before any control takes the key. The list's first
// Home/End/PgUp/PgDn with no current item are SearchPanel's.
class SearchKeys final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SearchKeys)

public:
    SearchKeys(QLineEdit* box, QListWidget* list, SearchPanel* panel, std::function<void()> search,
               std::function<void()> open, QObject* parent);
    ~SearchKeys() override;

    // The window's own keys, seen before any control's, once it has a window.
    void watchWindow(QWindow* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QListWidget* m_list;
    SearchPanel* m_panel;
    std::function<void()> m_open;
    QPointer<QWindow> m_window;
};

} // namespace velnor
