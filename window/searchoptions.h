#pragma once

#include <QObject>

class QCheckBox;
class QWidget;

namespace velnor {

class FindController;
class SearchPanel;

// The search panel's choice of how the word is sought: "Litere mari si mici", ticked at start (the
// word's exact bytes, its case counting), unticked its letters whatever their case; and "Doar textul
// paginilor", unticked at start (pages matched on their bytes, markup included), ticked pages matched
// on the text a reader sees. Below the list, under the count, side by side, they move no control of
// the panel; Tab reaches them after the open button. They hold for the next search, and a hit opened
// from the list is marked as its search sought it, the find bar's own box set alike (a page's marks
// are the browser's find, which searches the shown text already).
class SearchOptions final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SearchOptions)

public:
    // strip: the area below the list.
    SearchOptions(QWidget* strip, SearchPanel* search, FindController* find);

    QCheckBox* caseBox() const { return m_case; }
    QCheckBox* pageTextBox() const { return m_pageText; }

private:
    QCheckBox* m_case;
    QCheckBox* m_pageText;
};

} // namespace velnor
