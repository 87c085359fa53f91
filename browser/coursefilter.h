#pragma once

#include "core/heldfolder.h"

#include <QWebEngineUrlRequestInterceptor>
#include <functional>

namespace velnor {

// Keeps the browser's requests for local files inside the course folder: a page, a frame, a
// picture, a style sheet or a script's fetch of any other local file is blocked, and so is one of a
// file named inside the course that leads out of it: what the name opens now is judged against the
// course folder held from start (HeldFolder), so neither a symbolic link nor the course folder
// renamed and its name given to another leads out. (Turning off LocalContentCanAccessFileUrls would
// also stop a course page's own style sheet.)
//
// What it cannot close: the engine opens the file again by its name after the filter has judged
// it, and Qt WebEngine 6.4 lets no program serve file: URLs itself. A process that can write into
// the course folder and swaps a file for a link out of it between the two may still have the
// outside file read.
class CourseFilter final : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CourseFilter)

public:
    // At each request, baseFolder gives the course folder's name as BaseFolder holds it, and
    // folder the course folder held from start.
    CourseFilter(std::function<QString()> baseFolder, std::function<const HeldFolder&()> folder, QObject* parent);

    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

private:
    std::function<QString()> m_baseFolder;
    std::function<const HeldFolder&()> m_folder;
};

} // namespace velnor
