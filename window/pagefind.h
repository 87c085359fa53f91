#pragma once

#include "viewer/findtarget.h"

#include <QString>

class QWebEnginePage;

namespace velnor {

// Finding a word in the page shown, with the browser's own find: every occurrence highlighted, the
// current one orange and scrolled into view. Only the answer to the latest request counts: one that
// comes after another request, or after the find was cleared (a request still under way when the
// page changed), is dropped.
class PageFind final : public FindTarget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PageFind)

public:
    // view: the browser's view, where the page is read.
    PageFind(QWebEnginePage* page, QWidget* view);

    QWidget* reader() const override { return m_view; }
    QWidget* barArea() const override { return m_view; }
    // From the top of the page: the browser goes on with a find whose word has not changed.
    void find(const QString& word, bool caseSensitive) override;
    void next() override;
    void previous() override;
    void clear() override;
    // The browser's last answer.
    Count count() const override { return m_count; }

private:
    void request(bool backward);

    QWebEnginePage* m_page;
    QWidget* m_view;
    QString m_word;
    bool m_caseSensitive = false;
    Count m_count;
    quint64 m_generation = 0; // the latest request; changes whenever earlier answers no longer hold
};

} // namespace velnor
