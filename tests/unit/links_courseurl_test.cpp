#include "core/folders.h"
#include "links/courseurl.h"

#include <gtest/gtest.h>

using namespace velnor;

TEST(CourseUrl, placeAndSubject_fromTheCourseFolder) {
    using Place = CourseUrl::Place;
    const QString course = QStringLiteral("/srv/http/curs");
    const struct {
        const char* url;
        Place place;
        const char* subject;
    } cases[] = {
        {"file:///srv/http/curs/info/txHome.htm", Place::InsideCourse, "/info/txHome.htm"},
        {"file:///srv/http/curs/info/xsearch?w=a=b#x", Place::InsideCourse, "/info/xsearch?w=a=b#x"},
        {"file:///srv/http/curs", Place::InsideCourse, ""},
        {"file:///srv/http/curs/", Place::InsideCourse, "/"},
        {"file:///srv/http/curs?x", Place::InsideCourse, "?x"},
        {"file://localhost/srv/http/curs/a.htm", Place::InsideCourse, "/a.htm"},
        {"FILE:///srv//http/curs//a.htm", Place::InsideCourse, "//a.htm"},
        {"file:///srv/%68ttp/curs/a.htm", Place::InsideCourse, "/a.htm"},
        {"file:///srv/http/cursuri/a.htm", Place::OutsideCourse, "file:///srv/http/cursuri/a.htm"},
        {"file:///srv/http/a.htm", Place::OutsideCourse, "file:///srv/http/a.htm"},
        {"file:///etc/passwd#.htm", Place::OutsideCourse, "file:///etc/passwd#.htm"},
        {"file:///srv/http/curs/../../../etc/passwd", Place::OutsideCourse,
         "file:///srv/http/curs/../../../etc/passwd"},
        {"file:///srv/http/curs/%2e%2E/x", Place::OutsideCourse, "file:///srv/http/curs/%2e%2E/x"},
        {"file:///srv/http/curs/./x", Place::OutsideCourse, "file:///srv/http/curs/./x"},
        {"file:///srv/http/curs/a%00.htm", Place::OutsideCourse, "file:///srv/http/curs/a%00.htm"},
        {"file://host/srv/http/curs/a.htm", Place::OutsideCourse, "file://host/srv/http/curs/a.htm"},
        {"http://example.org/srv/http/curs/a.htm", Place::NotLocal, "http://example.org/srv/http/curs/a.htm"},
        {"mailto:a@b", Place::NotLocal, "mailto:a@b"},
        {"xsearch=a", Place::NotLocal, "xsearch=a"},
        {"", Place::NotLocal, ""},
        {":file", Place::NotLocal, ":file"},
    };
    for (const auto& c : cases) {
        const CourseUrl url(QString::fromUtf8(c.url), course);
        EXPECT_EQ(url.place(), c.place) << c.url;
        EXPECT_EQ(url.subject().toStdString(), std::string(c.subject)) << c.url;
    }
}

TEST(CourseUrl, folderWithBytesNotUtf8_matchedByItsBytes) {
    const QString course = pathFromBytes(QByteArray("/home/x\xff/curs"));
    EXPECT_EQ(CourseUrl(QStringLiteral("file:///home/x%FF/curs/info/a.htm"), course).place(),
              CourseUrl::Place::InsideCourse);
    EXPECT_EQ(CourseUrl(QStringLiteral("file:///home/x%EF%BF%BD/curs/info/a.htm"), course).place(),
              CourseUrl::Place::OutsideCourse);
    EXPECT_EQ(CourseUrl(QStringLiteral("file:///home/a%5Cb/curs/a.htm"), QStringLiteral("/home/a\\b/curs")).place(),
              CourseUrl::Place::InsideCourse);
    EXPECT_EQ(CourseUrl(QStringLiteral("file:///home/a/b/curs/a.htm"), QStringLiteral("/home/a\\b/curs")).place(),
              CourseUrl::Place::OutsideCourse);
}

TEST(CourseUrl, localPath_theFileTheBrowserOpens_onlyInsideTheCourse) {
    const QString course = QStringLiteral("/srv/curs");
    const struct {
        const char* url;
        QByteArray path;
    } cases[] = {
        {"file:///srv/curs/info/pw.htm", "/srv/curs/info/pw.htm"},
        {"file:///srv/curs/info/etclink/hostname?x=1#sus", "/srv/curs/info/etclink/hostname"},
        {"file://localhost/srv//%63urs//info/a%20b.htm", "/srv/curs/info/a b.htm"},
        {"file:///srv/curs/info/caf%E9.htm", "/srv/curs/info/caf\xe9.htm"},
        {"file:///srv/curs", "/srv/curs"},
        {"file:///etc/passwd", ""},
        {"file:///srv/curs/../etc/passwd", ""},
        {"http://example.org/srv/curs/a.htm", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bytesOfPath(CourseUrl(QString::fromUtf8(c.url), course).localPath()), c.path) << c.url;
    }
}

TEST(UrlDecodedBytes, escapesToBytes_neverLonger_plainTextUnchanged) {
    EXPECT_EQ(urlDecodedBytes(u"Q%FFQ"), QByteArray("Q\xffQ"));
    EXPECT_EQ(urlDecodedBytes(u"%%41%4"), QByteArray("%A%4"));
    EXPECT_EQ(urlDecodedBytes(u"C++ 50%"), QByteArray("C++ 50%"));
    EXPECT_EQ(urlDecodedBytes(QString::fromUtf8("\xc8\x99%C8%99")), QByteArray("\xc8\x99\xc8\x99"));
}
