// The course's script colouring code blocks in the real window with the real Qt WebEngine: the
// table of cases that the viewer's lexer is held to gives the same tokens here, the visible text
// stays as it was, the blocks an author keeps plain stay plain, and the bundled course's lessons
// show their examples coloured, in the viewer's colours, with their text unchanged.

#include "core/folders.h"
#include "gui/browser_guitest.h"
#include "gui/code_table.h"
#include "gui/guitest.h"
#include "viewer/codelexer.h"
#include "viewer/codepalette.h"
#include "window/tfmain.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <iterator>
#include <set>

using namespace velnor;
using namespace velnor::test;
using namespace velnor::guitest;

namespace {

const QString courseSource = QStringLiteral(VELNOR_COURSE_SOURCE_DIR);

QJsonArray tableCases() {
    return QJsonDocument::fromJson(readFile(QStringLiteral(VELNOR_TEST_DATA_DIR "/code-tokens.json")))
        .object()
        .value(QLatin1String("cases"))
        .toArray();
}

QString htmlEscaped(QString text) {
    text.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    text.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    text.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return text;
}

QString caseText(const QJsonObject& c) {
    QStringList lines;
    for (const QJsonValue& line : c.value(QLatin1String("lines")).toArray()) {
        lines << line.toString();
    }
    return lines.join(QLatin1Char('\n'));
}

// Each <pre> of the page shown: its id, class, text, whether it holds only text and spans, and
// its spans as [line, class, text], the line counted from the newlines before each.
QJsonArray blocksShown() {
    const QVariant result = evaluate(QStringLiteral(R"(
        JSON.stringify(Array.prototype.map.call(document.getElementsByTagName("pre"), function (pre) {
            var line = 0, spans = [], others = 0;
            Array.prototype.forEach.call(pre.childNodes, function (node) {
                if (node.nodeType === Node.ELEMENT_NODE) {
                    if (node.tagName === "SPAN" && node.children.length === 0) {
                        spans.push([line, node.className, node.textContent]);
                    } else {
                        ++others;
                    }
                }
                line += node.textContent.split("\n").length - 1;
            });
            return {id: pre.id, cls: pre.className, text: pre.textContent, others: others, spans: spans};
        })))"));
    return QJsonDocument::fromJson(result.toString().toUtf8()).array();
}

// The course folder of the table's page: the course's own script and style sheet, and one page
// with each case in a <pre> of its own (id "case<N>"), beside blocks the script leaves alone.
class CodeColourSuite : public WindowSuite<CodeColourSuite, CourseFolder> {
public:
    static std::unique_ptr<CourseFolder> makeSuiteCourse() {
        auto course = std::make_unique<CourseFolder>();
        course->writeStartPages();
        course->write(QStringLiteral("info/cod.js"), readFile(courseSource + QStringLiteral("/info/cod.js")));
        course->write(QStringLiteral("info/curs.css"), readFile(courseSource + QStringLiteral("/info/curs.css")));
        QString body;
        const QJsonArray cases = tableCases();
        for (int k = 0; k < cases.size(); ++k) {
            body +=
                QStringLiteral("<pre id=\"case%1\">%2</pre>\n").arg(k).arg(htmlEscaped(caseText(cases[k].toObject())));
        }
        body += QStringLiteral("<pre id=\"text\" class=\"text\">int x = 1; // iesire</pre>\n"
                               "<pre id=\"marked\">int <b>x</b> = 1;</pre>\n"
                               "<pre id=\"empty\"></pre>\n");
        course->write(QStringLiteral("info/coduri.htm"),
                      QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>coduri</title>"
                                     "<link rel=\"stylesheet\" href=\"curs.css\">"
                                     "<script src=\"cod.js\" defer></script></head><body>%1</body></html>\n")
                          .arg(body)
                          .toUtf8());
        return course;
    }
};

TEST_F(CodeColourSuite, tableOfCases_sameTokensAsTheLexer_textUnchanged_plainBlocksLeftAlone) {
    ASSERT_TRUE(openPage(courseUrl(QStringLiteral("info/coduri.htm"))));
    const QJsonArray cases = tableCases();
    ASSERT_GE(cases.size(), 20);
    const QJsonArray blocks = blocksShown();
    ASSERT_EQ(blocks.size(), cases.size() + 3);
    for (int k = 0; k < cases.size(); ++k) {
        const QJsonObject c = cases[k].toObject();
        const QJsonObject block = blocks[k].toObject();
        const std::string name = c.value(QLatin1String("name")).toString().toStdString();
        EXPECT_EQ(block.value(QLatin1String("text")).toString(), caseText(c)) << name;
        EXPECT_EQ(block.value(QLatin1String("others")).toInt(), 0) << name;
        const QJsonArray spans = block.value(QLatin1String("spans")).toArray();
        EXPECT_EQ(spans, c.value(QLatin1String("tokens")).toArray())
            << name << "\n  got: " << QJsonDocument(spans).toJson(QJsonDocument::Compact).toStdString();
    }
    for (int k = cases.size(); k < blocks.size(); ++k) {
        const QJsonObject block = blocks[k].toObject();
        EXPECT_TRUE(block.value(QLatin1String("spans")).toArray().isEmpty())
            << block.value(QLatin1String("id")).toString().toStdString();
    }
    EXPECT_EQ(blocks[cases.size()].toObject().value(QLatin1String("text")).toString(),
              QStringLiteral("int x = 1; // iesire"));
    EXPECT_EQ(blocks[cases.size() + 1].toObject().value(QLatin1String("others")).toInt(), 1); // its <b> kept
}

class BundledCourseColours : public testing::Test {
protected:
    void TearDown() override { closeWindow(); }
};

// Every example program's source shows, coloured, as the whole text of a code block of a lesson of
// the bundled course, and each class shows in its palette colour.
TEST_F(BundledCourseColours, everyExample_shownColouredWithItsExactText) {
    const QString course = QStringLiteral(VELNOR_COURSE_DIR);
    CurrentDir here(course);
    openWindowAndWait();
    QStringList pages;
    QDirIterator it(course, {QStringLiteral("*.htm")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString page = it.next();
        if (readFile(page).contains("<pre")) {
            pages << QDir(course).relativeFilePath(page);
        }
    }
    pages.sort();
    ASSERT_GE(pages.size(), 20);

    QMap<QString, QJsonObject> blockOfText;
    std::set<CodeKind> kindsSeen;
    for (const QString& page : pages) {
        ASSERT_TRUE(openPage(courseUrl(page))) << page.toStdString();
        for (const QJsonValue& value : blocksShown()) {
            const QJsonObject block = value.toObject();
            // Every block is coloured but those the author keeps plain (commands typed in a terminal).
            const bool plain = block.value(QLatin1String("cls")).toString() == QLatin1String("text");
            EXPECT_EQ(block.value(QLatin1String("spans")).toArray().isEmpty(), plain)
                << page.toStdString() << ": a block " << (plain ? "coloured" : "left plain");
            blockOfText.insert(block.value(QLatin1String("text")).toString(), block);
        }
        for (CodeKind kind : everyKind) {
            const QString colour = evaluate(QStringLiteral("var s = document.querySelector('pre span.%1');"
                                                           "s ? getComputedStyle(s).color : ''")
                                                .arg(QLatin1String(codeClassName(kind))))
                                       .toString();
            if (!colour.isEmpty()) {
                const QColor expected = codeColour(kind);
                EXPECT_EQ(
                    colour,
                    QStringLiteral("rgb(%1, %2, %3)").arg(expected.red()).arg(expected.green()).arg(expected.blue()))
                    << page.toStdString() << ": " << codeClassName(kind);
                kindsSeen.insert(kind);
            }
        }
    }
    EXPECT_EQ(kindsSeen.size(), std::size(everyKind)) << "a kind of token that no lesson shows";

    int examples = 0;
    for (const QString& folder : {QStringLiteral("progs"), QStringLiteral("qz417")}) {
        const QDir dir(course + QLatin1Char('/') + folder);
        for (const QString& name : dir.entryList({QStringLiteral("*.c"), QStringLiteral("*.cpp")}, QDir::Files)) {
            ++examples;
            const QString source = QString::fromLatin1(readFile(dir.filePath(name))).trimmed();
            const auto found = blockOfText.constFind(source);
            if (found == blockOfText.constEnd()) {
                ADD_FAILURE() << "no code block shows exactly " << name.toStdString();
                continue;
            }
            const QJsonArray spans = found->value(QLatin1String("spans")).toArray();
            EXPECT_GT(spans.size(), 10) << name.toStdString();
            EXPECT_EQ(found->value(QLatin1String("others")).toInt(), 0) << name.toStdString();
        }
    }
    EXPECT_GE(examples, 25);
}

} // namespace
