#include "check/resourcepass.h"

#include "check/checkcontext.h"
#include "check/coursefiles.h"
#include "check/linktext.h"
#include "core/filereasons.h"
#include "core/folders.h"

#include <cerrno>
#include <sys/stat.h>

namespace velnor {

// The course folder's real path is resolved once, here, and later paths are judged against it. The
// context is kept by reference, so it must outlive the pass.
ResourcePass::ResourcePass(CheckContext& check) : m_check(check), m_course(check.root) {}

// What a resource's path is on the disk, asked once per path.
ResourcePass::FileState ResourcePass::fileState(const QByteArray& path) {
    const auto known = m_fileStates.constFind(path);
    if (known != m_fileStates.constEnd()) {
        return *known;
    }
    FileState state = FileState::Regular;
    struct stat st;
    // lstat looks at the name itself, so a symbolic link that leads nowhere passes this test.
    // Where it would lead then decides: outside the course it is Outside, inside it the stat below
    // fails and it is Missing.
    if (lstat(path.constData(), &st) != 0) {
        state = FileState::Missing;
    } else if (!m_course.contains(path)) {
        // contains is also false for a path that cannot be resolved, such as a circle of links, so
        // a loop is told apart before the path is called outside.
        state = leadsIntoLinkLoop(path) ? FileState::Loop : FileState::Outside;
    } else if (stat(path.constData(), &st) != 0) {
        state = FileState::Missing;
    } else if (!S_ISREG(st.st_mode)) {
        state = FileState::Special;
    }
    m_fileStates.insert(path, state);
    return state;
}

// A file that the browser loads by itself for a page or a style sheet: there, a regular file,
// and inside the course folder, where Velnor lets pages load files.
void ResourcePass::checkResource(const QByteArray& file, const PageResource& resource, const QUrl& base,
                                 const QByteArray& encoding) {
    if (resource.value.trimmed().isEmpty()) {
        return; // an empty address loads nothing
    }
    const QUrl target = base.resolved(linkUrl(resource.value, encoding));
    const QString scheme = target.scheme().toLower();
    const QString what = QString::fromLatin1(resource.what);
    const QString shown = shortened(resource.value);
    // Counted before the scheme is looked at, so Internet and data: addresses count too, but empty
    // ones do not.
    ++m_check.report.resourceCount;
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("ftp")) {
        if (m_check.options.internet) {
            m_check.add(file, resource.line, resource.column, Finding::Kind::Note,
                        QStringLiteral("resursa Internet %1: %2").arg(what, target.toString(QUrl::FullyEncoded)));
        }
        return;
    }
    if (scheme != QLatin1String("file")) {
        return; // data:, javascript: and the like load no file
    }
    // Decoded only after resolving, to get the bytes the file system uses: "/curs/a%20b.png"
    // becomes "/curs/a b.png".
    const QByteArray path = QByteArray::fromPercentEncoding(target.path(QUrl::FullyEncoded).toLatin1());
    // This compares the path as written; symbolic links are followed only in fileState.
    if (!target.host().isEmpty() || !path.startsWith(m_check.rootSlash)) {
        m_check.add(file, resource.line, resource.column, Finding::Kind::Warning,
                    QStringLiteral("resursa %1 \"%2\" este in afara folderului cursului: Velnor nu o incarca")
                        .arg(what, shown));
        return;
    }
    const QByteArray below = path.mid(m_check.rootSlash.size());
    switch (fileState(path)) {
    case FileState::Missing:
        m_check.add(file, resource.line, resource.column, Finding::Kind::Error,
                    QStringLiteral("resursa %1 nu exista: %2").arg(what, displayText(below)));
        break;
    case FileState::Outside:
        m_check.add(file, resource.line, resource.column, Finding::Kind::Warning,
                    QStringLiteral("resursa %1 \"%2\", printr-o legatura simbolica, duce in afara folderului cursului: "
                                   "Velnor nu o incarca")
                        .arg(what, shown));
        break;
    case FileState::Loop:
        m_check.add(file, resource.line, resource.column, Finding::Kind::Warning,
                    QStringLiteral("resursa %1 \"%2\" nu duce la niciun fisier (%3): Velnor nu o incarca")
                        .arg(what, shown, reasonText(ELOOP)));
        break;
    case FileState::Special:
        m_check.add(file, resource.line, resource.column, Finding::Kind::Error,
                    QStringLiteral("resursa %1 nu este un fisier obisnuit: %2").arg(what, displayText(below)));
        break;
    case FileState::Regular:
        if (resource.styleSheet && !m_styleSheetSet.contains(below)) {
            m_styleSheetSet.insert(below);
            m_styleSheets.push_back(below);
        }
        break;
    }
}

// The course's style sheets that pages load: what their url() and @import ask for, resolved
// against the style sheet itself. An @import adds its style sheet to the list.
void ResourcePass::checkStyleSheets() {
    // checkResource may append to m_styleSheets during this loop, so the size is read again at
    // each turn, and an index is used because growth would invalidate iterators.
    for (std::size_t i = 0; i < m_styleSheets.size(); ++i) {
        // A copy, since a reference into the vector would dangle once it grows.
        const QByteArray sheet = m_styleSheets[i];
        QByteArray bytes;
        int error = 0;
        if (!readFile(m_check.rootSlash + sheet, bytes, error)) {
            // A failure that left error at 0 is reported as EIO, so that the finding still carries
            // a reason.
            m_check.add(sheet, 0, 0, Finding::Kind::Error,
                        QStringLiteral("foaia de stil nu poate fi citita (%1)")
                            .arg(reasonText(error ? error : EIO, ReasonReader::Author)));
            continue;
        }
        const QUrl base = urlOfFile(m_check.rootSlash + sheet);
        for (const PageResource& resource : scanStyleSheet(bytes)) {
            checkResource(sheet, resource, base, "UTF-8");
        }
    }
}

} // namespace velnor
