#include "window/pagefind.h"

#include <QPointer>
#include <QWebEngineFindTextResult>
#include <QWebEnginePage>

namespace velnor {

PageFind::PageFind(QWebEnginePage* page, QWidget* view) : FindTarget(page), m_page(page), m_view(view) {}

void PageFind::find(const QString& word, bool caseSensitive) {
    // A new find, not the next occurrence of the last one.
    clear();
    m_word = word;
    m_caseSensitive = caseSensitive;
    request(false);
}

void PageFind::next() {
    request(false);
}

void PageFind::previous() {
    request(true);
}

void PageFind::clear() {
    ++m_generation;
    m_count = {};
    if (!m_word.isEmpty()) {
        m_page->findText(QString());
    }
    m_word.clear();
}

void PageFind::request(bool backward) {
    if (m_word.isEmpty()) {
        return;
    }
    QWebEnginePage::FindFlags flags;
    flags.setFlag(QWebEnginePage::FindCaseSensitively, m_caseSensitive);
    flags.setFlag(QWebEnginePage::FindBackward, backward);
    // Only the latest request's answer counts: the browser answers a request overtaken by the
    // next one (F3 held down) with an empty result.
    const quint64 generation = ++m_generation;
    const QPointer<PageFind> self(this);
    m_page->findText(m_word, flags, [self, generation](const QWebEngineFindTextResult& result) {
        if (self != nullptr && self->m_generation == generation) {
            self->m_count = {result.activeMatch(), result.numberOfMatches()};
            emit self->counted();
        }
    });
}

} // namespace velnor
