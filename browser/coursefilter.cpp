#include "browser/coursefilter.h"

#include "links/courseurl.h"

namespace velnor {

CourseFilter::CourseFilter(std::function<QString()> baseFolder, std::function<const HeldFolder&()> folder,
                           QObject* parent)
    : QWebEngineUrlRequestInterceptor(parent), m_baseFolder(std::move(baseFolder)), m_folder(std::move(folder)) {}

void CourseFilter::interceptRequest(QWebEngineUrlRequestInfo& info) {
    const CourseUrl url(info.requestUrl().toString(QUrl::FullyEncoded), m_baseFolder());
    // Outside by its name, or inside by its name and led out on the way.
    if (url.place() == CourseUrl::Place::OutsideCourse ||
        (url.place() == CourseUrl::Place::InsideCourse && !m_folder().contains(url.localPath()))) {
        info.block(true);
    }
}

} // namespace velnor
