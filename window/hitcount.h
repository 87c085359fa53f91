#pragma once

#include <QObject>

class QLabel;
class QListWidget;
class QWidget;

namespace velnor {

class SearchPanel;

// The line that says how many files hold the word ("35 de fisiere contin cuvantul"), in the free
// space left of "Deschide fisierul selectat", on the button's line: it moves no control of the
// panel. Shown once a search has listed its hits, gone while the list is emptied or refilled.
class HitCount final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HitCount)

public:
    // strip: the area below the list; button: the one it holds, which the line stops short of.
    HitCount(QWidget* strip, QWidget* button, SearchPanel* search, QListWidget* list);

    QLabel* label() const { return m_label; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show(int files);
    void fit();

    QWidget* m_button;
    QLabel* m_label;
};

} // namespace velnor
