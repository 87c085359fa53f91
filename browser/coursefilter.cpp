#include "browser/coursefilter.h"

#include "links/courseurl.h"

namespace velnor {

CourseFilter::CourseFilter(std::function<QString()> courseFolder, QObject* parent)
    : QWebEngineUrlRequestInterceptor(parent), m_courseFolder(std::move(courseFolder)) {}

void CourseFilter::interceptRequest(QWebEngineUrlRequestInfo& info) {
    const CourseUrl url(info.requestUrl().toString(QUrl::FullyEncoded), m_courseFolder());
    if (url.place() == CourseUrl::Place::OutsideCourse) {
        info.block(true);
    }
}

} // namespace velnor
