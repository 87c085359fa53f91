#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QToolButton;
namespace velnor {

// The pieces the notices over the page's bottom edge share: their text, which the keyboard reaches
// (and with it a screen reader), and their close button.
QLabel* makeNoticeText(QWidget* notice);
QToolButton* makeNoticeClose(QWidget* notice, const QString& objectName);

// The panels that may lie over the page a notice keeps to (the search panel, the viewer): a notice
// is stacked under them, and is out of the keyboard's way while one of them shows.
class NoticeCovers {
public:
    explicit NoticeCovers(const QList<QWidget*>& covers);
    // Over the page, and under each cover.
    void stackUnder(QWidget* notice) const;
    bool anyShown() const;

private:
    QList<QPointer<QWidget>> m_covers;
};

} // namespace velnor
