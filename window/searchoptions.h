#pragma once

#include <QObject>

class QCheckBox;
class QWidget;

namespace velnor {

class FindController;
class SearchPanel;

// The search panel's choice of how the word is sought: "Litere mari si mici", ticked at start (the
// word's exact bytes, its case counting), unticked its letters whatever their case. Below the list,
// under the count, it moves no control of the panel; Tab reaches it after the open button. It
// holds for the next search, and a hit opened from the list is marked as its search sought it, the
// find bar's own box set alike.
class SearchOptions final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SearchOptions)

public:
    // strip: the area below the list.
    SearchOptions(QWidget* strip, SearchPanel* search, FindController* find);

    QCheckBox* caseBox() const { return m_case; }

private:
    QCheckBox* m_case;
};

} // namespace velnor
