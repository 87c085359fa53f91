// The bundled course's search links keep the hits they had before its code blocks were coloured:
// the colouring script and style sheet, and the line that loads the script into a page, must not
// add or take away any file from what a search link finds. The expected lists were recorded from
// the course as it was before the colouring (tests/data/course-search-hits.json).

#include "check/coursecheck.h"
#include "links/linkrules.h"
#include "unit/search_fixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <gtest/gtest.h>
#include <iostream>

using namespace velnor;

namespace {

const QByteArray courseDir = QByteArrayLiteral(VELNOR_COURSE_DIR);

// word (the link's decoded bytes, as Latin-1 text) -> the files below the course folder that hold it.
QJsonObject recordedHits() {
    QFile file(QStringLiteral(VELNOR_TEST_DATA_DIR "/course-search-hits.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << file.fileName().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(file.readAll()).object();
}

QStringList hitsNow(const QByteArray& word) {
    QStringList hits;
    for (const QByteArray& path : test::runSearch(courseDir, word).hits) {
        hits << QString::fromLatin1(path.mid(courseDir.size() + 1));
    }
    // The walk's order follows the file system's listing, which differs between builds.
    hits.sort();
    return hits;
}

TEST(CourseSearchLinks, everySearchLink_findsTheRecordedFiles) {
    const CheckReport report = CourseCheck(courseDir, {}).run();
    ASSERT_TRUE(report.readable);
    const QJsonObject recorded = recordedHits();
    QSet<QString> words;
    for (const CheckedLink& link : report.links) {
        if (link.outcome == CheckedLink::Outcome::Search && link.kind == PageLink::Kind::Link) {
            const QByteArray word = GetParamValue(link.url);
            if (!word.isEmpty()) {
                words.insert(QString::fromLatin1(word));
            }
        }
    }
    ASSERT_GE(words.size(), 40);
    QJsonObject actual;
    for (const QString& word : words) {
        actual.insert(word, QJsonArray::fromStringList(hitsNow(word.toLatin1())));
    }
    for (const QString& word : words) {
        if (!recorded.contains(word)) {
            ADD_FAILURE() << "no recorded hits for the link's word " << word.toStdString();
            continue;
        }
        EXPECT_EQ(actual.value(word).toArray(), recorded.value(word).toArray()) << word.toStdString();
    }
    // Every recorded word is still linked: a table row whose link went away would check nothing.
    for (const QString& word : recorded.keys()) {
        EXPECT_TRUE(words.contains(word)) << word.toStdString() << " is no longer linked";
    }
    if (HasFailure()) {
        std::cout << "The hits now:\n" << QJsonDocument(actual).toJson().toStdString();
    }
}

} // namespace
