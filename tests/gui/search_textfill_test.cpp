// The viewer's text fill on its own: slice by slice it must leave exactly what setPlainText
// leaves, whatever the text and wherever its slices end.
#include "ui/textfill.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace velnor;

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
        return QTest::qWaitFor([this] { return !m_fill->isRunning(); }, 30000);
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
        QTest::qWait(10); // no late slice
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
    QTest::qWait(50);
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
    QTest::qWait(50);
    EXPECT_EQ(m_edit.toPlainText(), shown);
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_LT(shown.size(), text.size());
    EXPECT_EQ(m_finished, 0);
    EXPECT_TRUE(m_edit.document()->isUndoRedoEnabled());
}
