// The viewer's text fill on its own: slice by slice it must leave exactly what setPlainText
// leaves, whatever the text and wherever its slices end.
#include "gui/guitest.h"
#include "search/filetext.h"
#include "viewer/textfill.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace velnor;
using namespace velnor::guitest;

namespace {

// A text of many slices with every kind of line: empty ones, one longer than three slices, lone
// CRs, CR LF pairs, paragraph separators, surrogate pairs, no line break at the end.
QString mixedText() {
    QString text;
    for (int line = 0; text.size() < 300 * 1024; ++line) {
        switch (line % 7) {
        case 0:
            text += QString(line % 13 == 0 ? 100 * 1024 : line % 90, QLatin1Char('a' + line % 26));
            break;
        case 1:
            break; // an empty line
        case 2:
            text += QStringLiteral("lone\rcr");
            break;
        case 3:
            text += QStringLiteral("pair\r");
            break; // with the line end below: a CR LF pair
        case 4:
            text += QString::fromUtf8("emoji \xf0\x9f\x98\x80 and \xe2\x80\xa9 separator");
            break;
        default:
            text += QStringLiteral("int x%1 = %1;").arg(line);
        }
        text += QLatin1Char('\n');
    }
    return text + QStringLiteral("last line");
}

class TextFillTest : public testing::Test {
protected:
    TextFillTest() : m_fill(new TextFill(&m_edit)) {
        QObject::connect(m_fill, &TextFill::finished, [this] { ++m_finished; });
    }

    bool waitForEnd() {
        return waitUntil([this] { return !m_fill->isRunning(); }, 30000);
    }

    QPlainTextEdit m_edit;
    TextFill* m_fill;
    int m_finished = 0;
};

} // namespace

TEST_F(TextFillTest, anyText_endsAsSetPlainTextLeavesIt_finishedOnce) {
    const qsizetype slice = 32 * 1024;
    const QString texts[] = {QString(),
                             QStringLiteral("a"),
                             QStringLiteral("a\n"),
                             QString(slice, QLatin1Char('x')),
                             QString(slice, QLatin1Char('x')) + QStringLiteral("\ny"),
                             QString(slice - 1, QLatin1Char('x')) + QStringLiteral("\r\ny\n"),
                             QString(slice, QLatin1Char('x')) + QStringLiteral("\r\ny\n"),
                             mixedText()};
    for (const QString& text : texts) {
        QPlainTextEdit reference;
        reference.setPlainText(text);
        m_finished = 0;
        m_edit.setPlainText(QStringLiteral("before"));
        m_fill->start(text);
        ASSERT_TRUE(waitForEnd()) << text.size();
        ASSERT_TRUE(letLoopTurn()); // a late slice would come in these turns
        EXPECT_EQ(m_finished, 1) << text.size();
        const QTextDocument* document = m_edit.document();
        EXPECT_TRUE(document->toRawText() == reference.document()->toRawText()) << text.size();
        EXPECT_EQ(document->blockCount(), reference.document()->blockCount()) << text.size();
        EXPECT_EQ(m_edit.textCursor().position(), 0) << text.size();
        EXPECT_FALSE(document->isUndoAvailable()) << text.size();
        EXPECT_TRUE(document->isUndoRedoEnabled()) << text.size();
        EXPECT_FALSE(document->isModified()) << text.size();
    }
}

TEST_F(TextFillTest, shortText_completeWhenStartReturns) {
    m_fill->start(QStringLiteral("int main(void)\n{\n}\n"));
    EXPECT_FALSE(m_fill->isRunning());
    EXPECT_EQ(m_finished, 1);
    EXPECT_EQ(m_edit.toPlainText(), QStringLiteral("int main(void)\n{\n}\n"));
}

TEST_F(TextFillTest, startWhileFilling_onlyTheNewTextShows) {
    m_fill->start(mixedText());
    ASSERT_TRUE(m_fill->isRunning());
    m_fill->start(QStringLiteral("nou\n"));
    ASSERT_TRUE(waitUntil([this] { return m_finished >= 1; }));
    ASSERT_TRUE(letLoopTurn());
    EXPECT_EQ(m_edit.toPlainText(), QStringLiteral("nou\n"));
    EXPECT_EQ(m_finished, 1);
    EXPECT_TRUE(m_edit.document()->isUndoRedoEnabled());
}

TEST_F(TextFillTest, stop_keepsTheLinesShown_undoBackOn_noFinished) {
    const QString text = mixedText();
    m_fill->start(text);
    ASSERT_TRUE(m_fill->isRunning());
    m_fill->stop();
    const QString shown = m_edit.toPlainText();
    ASSERT_TRUE(letLoopTurn());
    EXPECT_EQ(m_edit.toPlainText(), shown);
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_LT(shown.size(), text.size());
    EXPECT_EQ(m_finished, 0);
    EXPECT_TRUE(m_edit.document()->isUndoRedoEnabled());
}

namespace {

// A file of several pieces whose bytes are not UTF-8 only past the first piece, with CR LF pairs
// across the pieces' borders and lines over the viewer's limit.
QByteArray manyPiecesBytes() {
    QByteArray bytes;
    for (int line = 0; bytes.size() < 5 * (1 << 20); ++line) {
        bytes += line % 1000 == 0 ? QByteArray(25000, 'L') : "int x" + QByteArray::number(line) + ";";
        bytes += line % 3 == 0 ? "\r\n" : "\n";
    }
    return bytes + "caf\xe9";
}

} // namespace

TEST_F(TextFillTest, startFile_endsAsSetPlainTextOfTheFileTextLeavesIt_finishedOnce) {
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("f.c")));
    for (const QByteArray& bytes : {QByteArray(), QByteArray("mic\r\n"), manyPiecesBytes()}) {
        {
            QFile file(QFile::decodeName(path));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        QPlainTextEdit reference;
        reference.setPlainText(*readFileText(path));
        m_finished = 0;
        m_edit.setPlainText(QStringLiteral("before"));
        ASSERT_TRUE(m_fill->startFile(path));
        ASSERT_TRUE(waitForEnd()) << bytes.size();
        ASSERT_TRUE(letLoopTurn()); // a late slice would come in these turns
        EXPECT_EQ(m_finished, 1) << bytes.size();
        const QTextDocument* document = m_edit.document();
        EXPECT_TRUE(document->toRawText() == reference.document()->toRawText()) << bytes.size();
        EXPECT_EQ(m_edit.textCursor().position(), 0) << bytes.size();
        EXPECT_FALSE(document->isUndoAvailable()) << bytes.size();
        EXPECT_TRUE(document->isUndoRedoEnabled()) << bytes.size();
        EXPECT_FALSE(document->isModified()) << bytes.size();
    }
}

TEST_F(TextFillTest, startFileThenStop_readingAndFillingStop_linesShownKept) {
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("f.c")));
    {
        QFile file(QFile::decodeName(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(manyPiecesBytes());
    }
    ASSERT_TRUE(m_fill->startFile(path));
    ASSERT_TRUE(m_fill->isRunning());
    m_fill->stop();
    EXPECT_FALSE(m_fill->isRunning());
    const QString shown = m_edit.toPlainText();
    ASSERT_TRUE(letLoopTurn());
    EXPECT_EQ(m_edit.toPlainText(), shown);
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_EQ(m_finished, 0);
    EXPECT_TRUE(m_edit.document()->isUndoRedoEnabled());
}

TEST_F(TextFillTest, startFileCannotOpen_falseEditUntouched) {
    QTemporaryDir dir;
    m_edit.setPlainText(QStringLiteral("before"));
    for (const QString& name : {QStringLiteral("lipsa.c"), QString()}) {
        EXPECT_FALSE(m_fill->startFile(QFile::encodeName(dir.filePath(name))));
        EXPECT_FALSE(m_fill->isRunning());
        EXPECT_EQ(m_edit.toPlainText(), QStringLiteral("before"));
    }
    EXPECT_EQ(m_finished, 0);
}
