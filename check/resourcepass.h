#pragma once

#include "check/pagescan.h"
#include "core/realfolder.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QUrl>
#include <vector>

namespace velnor {

struct CheckContext;

// The resources pass: every file that the browser loads by itself for a page or a style sheet
// (pictures, style sheets, scripts...) is there, a regular file, and inside the course folder,
// where Velnor lets pages load files; then the course's style sheets that pages load, read in turn.
class ResourcePass {
public:
    explicit ResourcePass(CheckContext& check);

    void checkResource(const QByteArray& file, const PageResource& resource, const QUrl& base,
                       const QByteArray& encoding);
    void checkStyleSheets();

private:
    enum class FileState { Regular, Missing, Outside, Loop, Special };

    FileState fileState(const QByteArray& path);

    CheckContext& m_check;
    const RealFolder m_course;
    QHash<QByteArray, FileState> m_fileStates; // by path
    std::vector<QByteArray> m_styleSheets;     // below the course folder, in the order they are found
    QSet<QByteArray> m_styleSheetSet;
};

} // namespace velnor
