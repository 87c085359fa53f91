#pragma once

#include <QWebEngineUrlRequestInterceptor>
#include <functional>

namespace velnor {

// Keeps the browser's requests for local files inside the course folder: a page, a frame, a
// picture, a style sheet or a script's fetch of any other local file is blocked, and so is one of a
// file named inside the course that a symbolic link leads out of it (its real path is outside the
// course folder's). (Turning off LocalContentCanAccessFileUrls would also stop a course page's own
// style sheet.)
class CourseFilter final : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CourseFilter)

public:
    // courseFolder gives the course folder as BaseFolder holds it, read at each request.
    CourseFilter(std::function<QString()> courseFolder, QObject* parent);

    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

private:
    std::function<QString()> m_courseFolder;
};

} // namespace velnor
