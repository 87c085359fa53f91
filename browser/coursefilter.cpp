#include "browser/coursefilter.h"

#include "core/realfolder.h"
#include "links/courseurl.h"

namespace velnor {

CourseFilter::CourseFilter(std::function<QString()> courseFolder, QObject* parent)
    : QWebEngineUrlRequestInterceptor(parent), m_courseFolder(std::move(courseFolder)) {}

void CourseFilter::interceptRequest(QWebEngineUrlRequestInfo& info) {
    const QString folder = m_courseFolder();
    const CourseUrl url(info.requestUrl().toString(QUrl::FullyEncoded), folder);
    // Outside by its name, or inside by its name and led out by a symbolic link on the way.
    if (url.place() == CourseUrl::Place::OutsideCourse ||
        (url.place() == CourseUrl::Place::InsideCourse && !RealFolder(folder).contains(url.localPath()))) {
        info.block(true);
    }
}

} // namespace velnor
