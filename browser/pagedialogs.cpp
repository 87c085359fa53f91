#include "browser/pagedialogs.h"

#include <algorithm>

namespace velnor {

bool PageDialogPolicy::isCourseOrigin(const QUrl& origin) {
    return origin.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) == 0;
}

QString PageDialogPolicy::pageKey(const QUrl& page) {
    return page.adjusted(QUrl::RemoveFragment).toString(QUrl::FullyEncoded);
}

PageDialogPolicy::Plan PageDialogPolicy::plan(const PageDialog& dialog) {
    const bool leaving = dialog.kind == PageDialog::Kind::BeforeUnload;
    if (!isCourseOrigin(dialog.origin)) {
        // A stranger's alert has nothing to answer; its question to stay would keep the student.
        if (leaving) {
            return {Way::Answer, false, true};
        }
        return {Way::Notice, false, dialog.kind == PageDialog::Kind::Alert};
    }
    const QString key = pageKey(dialog.page);
    if (m_silencedDocuments.contains(dialog.document) || m_silencedPages.contains(key)) {
        return {Way::Answer, false, leaving || dialog.kind == PageDialog::Kind::Alert};
    }
    const int inDocument = ++m_askedInDocument[dialog.document];
    const int atPage = ++m_askedAtPage[key];
    return {Way::Ask, std::max(inDocument, atPage) >= 2, false};
}

void PageDialogPolicy::silence(const PageDialog& dialog) {
    m_silencedDocuments.insert(dialog.document);
    m_silencedPages.insert(pageKey(dialog.page));
}

bool PageDialogPolicy::takePrintTurn(quint64 document, bool byStudent) {
    if (byStudent) {
        return true;
    }
    if (m_printedDocuments.contains(document)) {
        return false;
    }
    m_printedDocuments.insert(document);
    return true;
}

namespace {

// Where a text would break a line or begin a paragraph: line feed, vertical tab, form feed,
// carriage return, the information separators, next line, and the line and paragraph separators.
bool breaksLine(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x0A && u <= 0x0D) || (u >= 0x1C && u <= 0x1E) || u == 0x85 || c.category() == QChar::Separator_Line ||
           c.category() == QChar::Separator_Paragraph;
}

// Who speaks in a notice: the site of the page or frame that asked; a frame of opaque origin (a
// sandboxed frame, a data: address) has none to name.
QString speaker(const QUrl& origin) {
    const QString host = origin.host();
    if (!host.isEmpty()) {
        return origin.port() >= 0 ? host + QLatin1Char(':') + QString::number(origin.port()) : host;
    }
    const QString whole = origin.toString();
    return whole.isEmpty() || whole == QLatin1String("null") ? QStringLiteral("unui cadru izolat") : whole;
}

} // namespace

QString noticeText(const PageDialog& dialog) {
    QString line = dialog.text;
    for (QChar& c : line) {
        if (breaksLine(c)) {
            c = QLatin1Char(' ');
        }
    }
    return QStringLiteral("Pagina ") + speaker(dialog.origin) + QStringLiteral(": ") + line;
}

QString beforeUnloadText() {
    return QStringLiteral("Doriti sa parasiti aceasta pagina? Modificarile facute s-ar putea sa nu fie salvate.");
}

} // namespace velnor
