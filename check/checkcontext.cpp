/*
 * Holds the state that the passes of a check work on, and turns it into rule decisions, findings
 * and course-relative names. The folders list starts empty and ask indexes it unchecked, so it
 * must be filled before the first question.
 */
#include "check/checkcontext.h"

#include "core/folders.h"
#include "core/sections.h"

#include <QDir>

namespace velnor {

// The members are initialised in declaration order, root first, so rootSlash and courseFolder read
// the filled member. A root of "/" keeps its single slash.
CheckContext::CheckContext(QByteArray courseRoot, CheckOptions checkOptions, CheckReport& checkReport)
    : root(std::move(courseRoot)), rootSlash(root.endsWith('/') ? root : root + '/'), options(checkOptions),
      report(checkReport), courseFolder(baseFolderFrom(pathFromBytes(root))) {}

void CheckContext::add(const QByteArray& file, int line, int column, Finding::Kind kind, const QString& text) {
    report.findings.push_back(Finding{file, line, column, kind, text});
}

RuleOutcome CheckContext::ask(const Navigation& navigation, int folder) {
    return RuleOutcome::of(navigation, Course{courseFolder, folders[folder]}, m_queries);
}

QByteArray CheckContext::belowCourse(const QString& path) const {
    const QByteArray raw = bytesOfPath(path);
    return raw.startsWith(rootSlash) ? raw.mid(rootSlash.size()) : raw;
}

QString captionOf(int section) {
    QString caption = QString::fromLatin1(MenuSections[section].caption);
    caption.remove(QLatin1Char('"'));
    return caption;
}

QString programsFolderOf(int section) {
    return QDir::toNativeSeparators(QString::fromLatin1(MenuSections[section].programsFolder));
}

} // namespace velnor
