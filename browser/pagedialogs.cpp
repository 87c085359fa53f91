#include "browser/pagedialogs.h"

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
    if (m_silenced.contains(key)) {
        return {Way::Answer, false, leaving || dialog.kind == PageDialog::Kind::Alert};
    }
    const int asked = ++m_asked[key];
    return {Way::Ask, asked >= 2, false};
}

void PageDialogPolicy::silence(const QUrl& page) {
    m_silenced.insert(pageKey(page));
}

bool PageDialogPolicy::takePrintTurn(const QUrl& page) {
    const QString origin =
        page.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
            .toString(QUrl::FullyEncoded);
    if (m_printed.contains(origin)) {
        return false;
    }
    m_printed.insert(origin);
    return true;
}

QString beforeUnloadText() {
    return QStringLiteral("Doriti sa parasiti aceasta pagina? Modificarile facute s-ar putea sa nu fie salvate.");
}

} // namespace velnor
