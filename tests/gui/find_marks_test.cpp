// Marking every occurrence of a word in a text document a slice at a time: what is found, which
// one is current, and a text that grows or changes while the search goes on; the one find of both
// kinds of text control.
#include "gui/guitest.h"
#include "viewer/documentmarks.h"
#include "viewer/textfind.h"

#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <memory>

using namespace velnor;
using namespace velnor::guitest;

namespace {

// Where a plain-text search finds the word, one after the other without overlaps.
QList<int> plainHits(const QString& text, const QString& word, Qt::CaseSensitivity cs = Qt::CaseSensitive) {
    QList<int> hits;
    for (qsizetype at = text.indexOf(word, 0, cs); at >= 0; at = text.indexOf(word, at + word.size(), cs)) {
        hits.append(static_cast<int>(at));
    }
    return hits;
}

QList<int> positions(const DocumentMarks& marks) {
    QList<int> all;
    for (int i = 0; i < marks.count(); ++i) {
        all.append(marks.position(i));
    }
    return all;
}

bool waitComplete(const DocumentMarks& marks) {
    return waitUntil([&] { return marks.isComplete(); }, 30000);
}

QTextDocument::FindFlags caseFlags(bool caseSensitive) {
    return caseSensitive ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags();
}

// A text of `lines` lines, each holding "include" once.
QString includeLines(int lines) {
    QString text;
    for (int line = 0; line < lines; ++line) {
        text += QStringLiteral("#include <antet%1.h> /* linia %1 */\n").arg(line);
    }
    return text;
}

// A document laid out as the viewer's is: a document reports where it changed only once it has a
// layout.
class ViewerDocument final : public QTextDocument {
public:
    explicit ViewerDocument(const QString& text = QString()) {
        setDocumentLayout(new QPlainTextDocumentLayout(this));
        setPlainText(text);
    }
};

} // namespace

TEST(DocumentMarks, words_foundAsPlainText_caseAsAsked) {
    const QString longWord = QString(10000, QLatin1Char('w'));
    const QString si = QString::fromUtf8("\xc8\x99i");
    ViewerDocument document;
    document.setPlainText(QStringLiteral("int main() {\n  x = a.*[(b; /* .*[( */\n  Include include INCLUDE\n") + si +
                          QString::fromUtf8(" \xc8\x9b"
                                            "ar\xc4\x83 \xc8\x98I\n") +
                          longWord + QStringLiteral("w\n") + longWord + QStringLiteral("\n"));
    const QString shown = document.toPlainText();
    const struct {
        QString word;
        bool caseSensitive;
        int expectedCount;
    } cases[] = {
        {QStringLiteral(".*[("), true, 2},
        {QStringLiteral("include"), true, 1},
        {QStringLiteral("include"), false, 3},
        {si, true, 1},
        {si, false, 2},
        {longWord, true, 2},
        {QStringLiteral("absent"), true, 0},
    };
    DocumentMarks marks(&document);
    for (const auto& c : cases) {
        const std::string name = c.word.left(20).toStdString() + (c.caseSensitive ? " cs" : " ci");
        marks.start(c.word, caseFlags(c.caseSensitive));
        ASSERT_TRUE(waitComplete(marks)) << name;
        const QList<int> expected = plainHits(shown, c.word, c.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
        EXPECT_EQ(expected.size(), c.expectedCount) << name;
        EXPECT_EQ(positions(marks), expected) << name;
        EXPECT_EQ(marks.current(), expected.isEmpty() ? -1 : 0) << name;
    }
}

TEST(DocumentMarks, emptyWord_findsNothing_neverComplete) {
    ViewerDocument document(QStringLiteral("a b c\n"));
    DocumentMarks marks(&document);
    QSignalSpy found(&marks, &DocumentMarks::found);
    marks.start(QString(), QTextDocument::FindCaseSensitively);
    QCoreApplication::processEvents();
    EXPECT_EQ(marks.count(), 0);
    EXPECT_EQ(marks.current(), -1);
    EXPECT_FALSE(marks.isComplete());
    EXPECT_EQ(found.count(), 0);
}

TEST(DocumentMarks, currentIsFirstAtOrAfterFrom_nextAndPreviousWrap) {
    ViewerDocument document(QStringLiteral("ab ab\nab\n\nxx ab\n"));
    const QList<int> hits = {0, 3, 6, 13};
    DocumentMarks marks(&document);
    const struct {
        int from;
        int current;
    } froms[] = {{0, 0}, {1, 1}, {3, 1}, {4, 2}, {13, 3}, {14, 0}, {100, 0}};
    for (const auto& f : froms) {
        marks.start(QStringLiteral("ab"), QTextDocument::FindCaseSensitively, f.from);
        ASSERT_TRUE(waitComplete(marks));
        EXPECT_EQ(positions(marks), hits);
        EXPECT_EQ(marks.current(), f.current) << "from " << f.from;
    }
    marks.start(QStringLiteral("ab"), QTextDocument::FindCaseSensitively);
    ASSERT_TRUE(waitComplete(marks));
    QSignalSpy moved(&marks, &DocumentMarks::currentChanged);
    QList<int> visited;
    for (int step = 0; step < 5; ++step) {
        marks.next();
        visited.append(marks.current());
    }
    EXPECT_EQ(visited, (QList<int>{1, 2, 3, 0, 1}));
    visited.clear();
    for (int step = 0; step < 3; ++step) {
        marks.previous();
        visited.append(marks.current());
    }
    EXPECT_EQ(visited, (QList<int>{0, 3, 2}));
    EXPECT_EQ(moved.count(), 8);
}

TEST(DocumentMarks, largeText_searchedInTurns_firstFoundAtOnce_allInTheEnd) {
    const int lines = 300000; // about 12 MB
    ViewerDocument document;
    document.setPlainText(includeLines(lines));
    DocumentMarks marks(&document);
    QSignalSpy finished(&marks, &DocumentMarks::finished);
    marks.start(QStringLiteral("include"), QTextDocument::FindCaseSensitively);
    // The first turn finds the first occurrences and gives the window back long before the end.
    EXPECT_GT(marks.count(), 0);
    EXPECT_EQ(marks.current(), 0);
    EXPECT_LT(marks.count(), lines);
    EXPECT_FALSE(marks.isComplete());
    ASSERT_TRUE(finished.wait(60000));
    EXPECT_EQ(marks.count(), lines);
    EXPECT_EQ(positions(marks), plainHits(document.toPlainText(), QStringLiteral("include")));
}

TEST(DocumentMarks, textAddedWhileSearching_searchedToo_wordAcrossTheJoinFound) {
    ViewerDocument document(QStringLiteral("include a\ninc"));
    DocumentMarks marks(&document);
    marks.start(QStringLiteral("include"), QTextDocument::FindCaseSensitively);
    ASSERT_TRUE(waitComplete(marks));
    ASSERT_EQ(positions(marks), QList<int>{0});
    // Text goes in at the end as the viewer's fill puts it: the search goes on by itself.
    QTextCursor end(&document);
    end.movePosition(QTextCursor::End);
    end.insertText(QStringLiteral("lude b\n") + includeLines(2000));
    ASSERT_TRUE(waitComplete(marks));
    EXPECT_EQ(positions(marks), plainHits(document.toPlainText(), QStringLiteral("include")));
    EXPECT_EQ(marks.count(), 2002);
}

TEST(DocumentMarks, textEditedInsideTheSearchedPart_positionsFoundAgain_currentKept) {
    ViewerDocument document(QStringLiteral("ab ab\nab ab\n"));
    DocumentMarks marks(&document);
    marks.start(QStringLiteral("ab"), QTextDocument::FindCaseSensitively);
    ASSERT_TRUE(waitComplete(marks));
    marks.next();
    marks.next(); // the third, at 6
    QTextCursor edit(&document);
    edit.setPosition(1);
    edit.insertText(QStringLiteral("xxab ")); // "axxab b ab\n..."
    ASSERT_TRUE(waitComplete(marks));
    EXPECT_EQ(positions(marks), plainHits(document.toPlainText(), QStringLiteral("ab")));
    EXPECT_EQ(marks.position(marks.current()), 6 + 5); // the same one, moved by the edit
    edit.setPosition(0);
    edit.setPosition(document.characterCount() - 1, QTextCursor::KeepAnchor);
    edit.removeSelectedText();
    ASSERT_TRUE(waitComplete(marks));
    EXPECT_EQ(marks.count(), 0);
    EXPECT_EQ(marks.current(), -1);
}

// The edit's extra selections and cursor, whichever kind it is.
template <typename Edit> struct EditOf {
    static QAbstractScrollArea* make(const QString& text) {
        auto* edit = new Edit();
        edit->setPlainText(text);
        return edit;
    }
    static TextFind* find(QAbstractScrollArea* e) { return new TextFind(static_cast<Edit*>(e)); }
    static qsizetype marks(QAbstractScrollArea* e) { return static_cast<Edit*>(e)->extraSelections().size(); }
    static int cursor(QAbstractScrollArea* e) { return static_cast<Edit*>(e)->textCursor().position(); }
    static void setCursor(QAbstractScrollArea* e, int at) {
        auto* edit = static_cast<Edit*>(e);
        QTextCursor moved(edit->document());
        moved.setPosition(at);
        edit->setTextCursor(moved);
    }
};

// The message's rich text and the viewer's plain text are found in alike: the count once complete,
// the marks shown, the edit's cursor on the current one, next and previous wrapping, a find from
// the cursor, either case, and clear leaving no mark.
TEST(TextFind, plainAndRichEdit_countMarksCursorWrapClear_alike) {
    const QString text = includeLines(3) + QStringLiteral("Include\n");
    const struct {
        const char* name;
        QAbstractScrollArea* (*make)(const QString&);
        TextFind* (*find)(QAbstractScrollArea*);
        qsizetype (*marks)(QAbstractScrollArea*);
        int (*cursor)(QAbstractScrollArea*);
        void (*setCursor)(QAbstractScrollArea*, int);
    } kinds[] = {
        {"plain", EditOf<QPlainTextEdit>::make, EditOf<QPlainTextEdit>::find, EditOf<QPlainTextEdit>::marks,
         EditOf<QPlainTextEdit>::cursor, EditOf<QPlainTextEdit>::setCursor},
        {"rich", EditOf<QTextEdit>::make, EditOf<QTextEdit>::find, EditOf<QTextEdit>::marks, EditOf<QTextEdit>::cursor,
         EditOf<QTextEdit>::setCursor},
    };
    const QList<int> hits = plainHits(text, QStringLiteral("include"));
    ASSERT_EQ(hits.size(), 3);
    for (const auto& kind : kinds) {
        const std::unique_ptr<QAbstractScrollArea> edit(kind.make(text));
        edit->resize(400, 300);
        edit->show();
        ASSERT_TRUE(waitForExposed(edit.get())) << kind.name;
        TextFind* find = kind.find(edit.get());
        EXPECT_EQ(find->reader(), edit.get()) << kind.name;
        EXPECT_EQ(find->barArea(), edit->viewport()) << kind.name;

        find->find(QStringLiteral("include"), true);
        ASSERT_TRUE(waitComplete(find->marks())) << kind.name;
        EXPECT_EQ(find->count().current, 1) << kind.name;
        EXPECT_EQ(find->count().total, 3) << kind.name;
        EXPECT_EQ(kind.marks(edit.get()), 3) << kind.name;
        EXPECT_EQ(kind.cursor(edit.get()), hits[0]) << kind.name;
        find->previous();
        EXPECT_EQ(find->count().current, 3) << kind.name;
        EXPECT_EQ(kind.cursor(edit.get()), hits[2]) << kind.name;
        find->next();
        EXPECT_EQ(find->count().current, 1) << kind.name;

        // From where the student reads: the first at or after the cursor.
        kind.setCursor(edit.get(), hits[1]);
        find->find(QStringLiteral("include"), true);
        ASSERT_TRUE(waitComplete(find->marks())) << kind.name;
        EXPECT_EQ(find->count().current, 2) << kind.name;
        find->find(QStringLiteral("include"), false);
        ASSERT_TRUE(waitComplete(find->marks())) << kind.name;
        EXPECT_EQ(find->count().total, 4) << kind.name;

        find->clear();
        EXPECT_EQ(kind.marks(edit.get()), 0) << kind.name;
        EXPECT_EQ(find->count().total, -1) << kind.name;
    }
}
