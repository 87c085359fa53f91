// A C/C++ source in the real window's viewer: the file's line numbers in the margin, its colours
// on screen, Ctrl+G, and what stays as it was: the find's marks, the copied text, the numbers of
// a file whose lines the viewer shows in pieces.
#include "gui/guitest.h"
#include "gui/search_guitest.h"
#include "search/filetextstream.h"
#include "viewer/codecolours.h"
#include "viewer/codepalette.h"
#include "viewer/textfill.h"
#include "viewer/viewerfind.h"
#include "window/tfmain.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QRawFont>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

using namespace velnor;
using namespace velnor::guitest;

namespace {

// A source of 120 lines: a comment across lines 2-4, a keyword, a type, strings and numbers, and
// the searched word on line 37.
QByteArray sourceText() {
    QByteArray text = "#include <stdio.h>\n/* un comentariu\n   pe trei\n   linii */\n";
    for (int line = 5; line <= 120; ++line) {
        if (line == 37) {
            text += "int cuvant_rar = 37; /* aici */\n";
        } else {
            text += "    return printf(\"%d\\n\", " + QByteArray::number(line) + ");\n";
        }
    }
    return text;
}

// A line longer than the viewer lays out, shown in three pieces, then two short lines; the file's
// own lines end in LF, CR LF and a lone CR.
QByteArray longLineText() {
    return "a\r\n" + QByteArray(2 * FileTextStream::kMaxLineChars + 5, 'x') + " lung_rar\rdupa\n" + "ultima\n";
}

// A source of many short lines with no comment but one "*/" on kCloseLine: a comment opened near
// the top runs down to it.
constexpr int kCloseLine = 500000;
constexpr int kLexedLines = 800000;
QByteArray lexedText() {
    QByteArray text = "int cuvant_lexat;\n";
    text += QByteArray("x = 1;\n").repeated(kCloseLine - 2);
    text += "x = 2; */ y = 3;\n";
    text += QByteArray("x = 1;\n").repeated(kLexedLines - kCloseLine);
    return text;
}

class ViewerCodeTest : public WindowSuite<ViewerCodeTest, SearchCourse> {
public:
    static std::unique_ptr<SearchCourse> makeSuiteCourse() {
        auto made = std::make_unique<SearchCourse>();
        made->write("progs/sursa.c", sourceText());
        made->write("SURSA2.HPP", "// cuvant_hpp\nclass A {};\n");
        made->write("progs/nota.cfg", "int cuvant_txt = 1; /* nu e cod */\n");
        made->write("progs/lung.cpp", longLineText());
        made->write("progs/plin.c",
                    "int cuvant_sus;\n" + QByteArray("    return printf(\"%d\\n\", x);\n").repeated(200000));
        made->write("progs/lexat.c", lexedText());
        made->write("progs/colt.cpp", "#include <stdio.h>\n// " + QByteArray(70, '-') + " cuvant_colt:\n" +
                                          QByteArray("int x = 1;\n").repeated(60));
        made->write("progs/semne.c", "int cuvant_semne;\nint b\xe2\x80\x8e\xe2\x80\x8f\xd8\x9c = 2;\n"
                                     "x\xe2\x80\xa9y\xe2\x80\x8b\xef\xbb\xbfz;\nultima\n");
        made->write("progs/mare.c",
                    QByteArray("/* un fisier mare */\nint x;\n").repeated(70000) + "int cuvant_mare;\n");
        return made;
    }

protected:
    void SetUp() override { showSearchPanel(); }

    // Opens the file whose only hit is this word, and waits for its whole text.
    static void open(const char* word) {
        searchFor(QLatin1String(word));
        ASSERT_EQ(form().ListBox->count(), 1) << word;
        form().ListBox->setCurrentRow(0);
        fMain->btnOpenSelFileClick();
        ASSERT_TRUE(form().pViewFile->isVisible());
        auto* fill = form().richViewFile->findChild<TextFill*>();
        ASSERT_TRUE(waitUntil([fill] { return !fill->isRunning(); }, 60000));
        ASSERT_TRUE(letLoopTurn());
    }

    static CodeView* view() { return form().richViewFile; }

    // Opens the file whose only hit is this word, and waits (for the fill's signal) until its whole
    // text is in.
    static void openWhole(const char* word) {
        searchFor(QLatin1String(word));
        ASSERT_EQ(form().ListBox->count(), 1) << word;
        form().ListBox->setCurrentRow(0);
        const TextFill* fill = form().richViewFile->findChild<TextFill*>();
        fMain->btnOpenSelFileClick();
        ASSERT_TRUE(form().pViewFile->isVisible());
        if (fill->isRunning()) {
            ASSERT_TRUE(waitForSignal(fill, &TextFill::finished, 120000));
        }
    }

    // Keys go to the window as the window system gives them, to the viewer with the focus.
    static void focusViewer() {
        if (QGuiApplication::focusWindow() != fMain->windowHandle()) {
            fMain->activateWindow();
            ASSERT_TRUE(waitForSignal(qApp, &QGuiApplication::focusWindowChanged, 10000));
        }
        view()->setFocus(Qt::OtherFocusReason);
    }
};

// How many pixels of an image are near a colour (anti-aliasing blends a glyph's edges only).
int pixelsNear(const QImage& image, const QColor& colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
                    std::abs(pixel.blue() - colour.blue()) <
                24) {
                ++count;
            }
        }
    }
    return count;
}

} // namespace

TEST_F(ViewerCodeTest, source_numberedAndColouredOnScreen_textStaysPlain) {
    open("cuvant_rar");
    EXPECT_TRUE(view()->colours()->isEnabled());
    EXPECT_EQ(view()->lineCount(), 121); // the empty line after the last line break
    for (int block : {0, 3, 36, 119}) {
        EXPECT_EQ(view()->lineNumber(block), block + 1);
    }
    // The margin is inside the control, wide enough for the file's size from the start (4 digits
    // for its 3,5xx bytes).
    const int digitWidth = view()->fontMetrics().horizontalAdvance(QLatin1Char('9'));
    EXPECT_GE(view()->marginWidth(), 4 * digitWidth);
    EXPECT_EQ(view()->viewport()->geometry().left(), view()->contentsRect().left() + view()->marginWidth());

    // On screen: the numbers in the margin, and keywords, comments, strings and plain text each in
    // a colour of its own.
    const QImage margin = view()->findChild<QWidget*>(QStringLiteral("lineNumbers"))->grab().toImage();
    EXPECT_GT(pixelsNear(margin, QColor(107, 107, 107)) + pixelsNear(margin, Qt::black), 20);
    view()->goToLine(1);
    const QImage text = view()->viewport()->grab().toImage();
    for (CodeKind kind : {CodeKind::Preprocessor, CodeKind::Comment, CodeKind::Keyword, CodeKind::String,
                          CodeKind::Number, CodeKind::Plain}) {
        EXPECT_GT(pixelsNear(text, codeColour(kind)), 5) << int(kind);
    }
    // The colours are the layout's: the text, and what is copied, have none.
    const QTextBlock comment = view()->document()->findBlockByNumber(2);
    EXPECT_FALSE(comment.layout()->formats().isEmpty());
    EXPECT_EQ(view()->document()->findBlockByNumber(2).charFormat().foreground().color(), QColor(Qt::black));
    view()->selectAll();
    view()->copy();
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromLatin1(sourceText()));
}

TEST_F(ViewerCodeTest, onlyCSourcesAndHeaders_coloured_anyLetterCase) {
    open("cuvant_hpp");
    EXPECT_TRUE(view()->colours()->isEnabled());
    open("cuvant_txt");
    EXPECT_FALSE(view()->colours()->isEnabled());
    EXPECT_TRUE(view()->document()->firstBlock().layout()->formats().isEmpty());
    fMain->btnCloseViewTopClick();
    EXPECT_FALSE(view()->colours()->isEnabled());
}

TEST_F(ViewerCodeTest, ctrlG_asksForALine_goesThere_numberMarked) {
    open("cuvant_rar");
    fMain->activateWindow();
    ASSERT_TRUE(waitForActive(fMain));
    view()->setFocus();
    pressKey(Qt::Key_G, Qt::ControlModifier);
    QInputDialog* dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialog = view()->findChild<QInputDialog*>()) != nullptr; }, 5000));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Mergi la linia"));
    EXPECT_EQ(dialog->labelText(), QStringLiteral("Numarul liniei (1 - 121):"));
    auto* number = dialog->findChild<QSpinBox*>();
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->accessibleName(), QStringLiteral("Numarul liniei"));
    EXPECT_EQ(number->maximum(), 121);
    dialog->setIntValue(100);
    dialog->accept();
    EXPECT_EQ(view()->textCursor().blockNumber(), 99);
    EXPECT_EQ(view()->markedLine(), 100);
    EXPECT_TRUE(view()->viewport()->rect().contains(view()->cursorRect()));
    // A number past the end goes to the last line.
    view()->goToLine(5000);
    EXPECT_EQ(view()->markedLine(), 121);
    // The margin follows the zoom of the text.
    const int width = view()->marginWidth();
    // The box gone, the window active again, as a window manager makes it: its keys reach it.
    ASSERT_TRUE(activateForKeys());
    pressKey(Qt::Key_Plus, Qt::ControlModifier);
    pressKey(Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_GT(view()->marginWidth(), width);
    EXPECT_EQ(view()->viewport()->geometry().left(), view()->contentsRect().left() + view()->marginWidth());
    pressKey(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(view()->marginWidth(), width);
}

TEST_F(ViewerCodeTest, findMarks_keptWhileLinesGetColoured_hitLineMarkedInTheMargin) {
    open("cuvant_rar");
    fMain->activateWindow();
    ASSERT_TRUE(waitForActive(fMain));
    // The find of the opened hit's word marks line 37's occurrence.
    ASSERT_TRUE(waitUntil([] { return view()->markedLine() == 37; }, 5000)) << view()->markedLine();
    const QList<QTextEdit::ExtraSelection> marks = view()->extraSelections();
    ASSERT_FALSE(marks.isEmpty());
    // Colouring the lines that scroll into view leaves the marks and the cursor as they were.
    view()->goToLine(1);
    view()->goToLine(120);
    ASSERT_TRUE(letLoopTurn());
    view()->goToLine(37);
    ASSERT_TRUE(letLoopTurn());
    EXPECT_EQ(view()->markedLine(), 37);
    EXPECT_EQ(view()->extraSelections().size(), marks.size());
}

TEST_F(ViewerCodeTest, lineShownInPieces_numberedOnce_loneCrEndsALine) {
    open("lung_rar");
    // Blocks: "a", the long line in three pieces, "dupa", "ultima", "".
    ASSERT_EQ(view()->blockCount(), 7);
    const QList<int> expected = {1, 2, 0, 0, 3, 4, 5};
    for (int block = 0; block < 7; ++block) {
        EXPECT_EQ(view()->lineNumber(block), expected[block]) << block;
    }
    EXPECT_EQ(view()->lineCount(), 5);
    view()->goToLine(3);
    EXPECT_EQ(view()->textCursor().block().text(), QStringLiteral("dupa"));
}

TEST_F(ViewerCodeTest, printedCopy_keepsTheColours) {
    open("cuvant_rar");
    const std::unique_ptr<QTextDocument> copy(view()->document()->clone());
    view()->colours()->colourDocument(copy.get());
    const QTextBlock comment = copy->findBlockByNumber(2);
    EXPECT_EQ(QTextCursor(comment).charFormat().foreground().color(), codeColour(CodeKind::Comment));
    QTextCursor returnWord(copy->findBlockByNumber(4));
    returnWord.movePosition(QTextCursor::NextCharacter, QTextCursor::MoveAnchor, 6);
    EXPECT_EQ(returnWord.charFormat().foreground().color(), codeColour(CodeKind::Keyword));
}

// The viewer's text can be edited: a comment opened at the top colours the lines after it as
// comment once they show, and closing it gives them back their colours.
TEST_F(ViewerCodeTest, commentOpenedByAnEdit_linesAfterRecoloured_thenBack) {
    open("cuvant_rar");
    view()->goToLine(1);
    const auto kindsOf = [](int blockNumber) {
        QList<QColor> colours;
        for (const QTextLayout::FormatRange& range :
             view()->document()->findBlockByNumber(blockNumber).layout()->formats()) {
            colours.append(range.format.foreground().color());
        }
        return colours;
    };
    view()->viewport()->repaint();
    const QList<QColor> before = kindsOf(6);
    ASSERT_GT(before.size(), 1);
    QTextCursor cursor(view()->document()->findBlockByNumber(4));
    cursor.insertText(QStringLiteral("/*"));
    view()->viewport()->repaint();
    EXPECT_EQ(kindsOf(6), QList<QColor>{codeColour(CodeKind::Comment)});
    cursor.movePosition(QTextCursor::StartOfBlock);
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, 2);
    cursor.removeSelectedText();
    view()->viewport()->repaint();
    EXPECT_EQ(kindsOf(6), before);
}

// A large text goes at once when the viewer closes (freed aside, on a thread of its own); the next
// file shows in the new text with its numbers, its colours and its marks.
TEST_F(ViewerCodeTest, largeTextClosed_goneAtOnce_nextFileColouredAndMarked) {
    open("cuvant_mare");
    QTextDocument* large = view()->document();
    ASSERT_GT(large->characterCount(), 1 << 20);
    fMain->btnCloseViewTopClick();
    EXPECT_NE(view()->document(), large);
    EXPECT_TRUE(view()->document()->isEmpty());
    EXPECT_TRUE(view()->extraSelections().isEmpty());

    open("cuvant_rar");
    EXPECT_EQ(view()->lineCount(), 121);
    ASSERT_TRUE(waitUntil([] { return view()->markedLine() == 37; }, 5000)) << view()->markedLine();
    EXPECT_FALSE(view()->extraSelections().isEmpty());
    view()->goToLine(1);
    view()->viewport()->repaint();
    EXPECT_FALSE(view()->document()->findBlockByNumber(2).layout()->formats().isEmpty());
    // Edits still reach the colours.
    QTextCursor(view()->document()->findBlockByNumber(4)).insertText(QStringLiteral("/*"));
    view()->viewport()->repaint();
    const QList<QTextLayout::FormatRange> formats = view()->document()->findBlockByNumber(6).layout()->formats();
    ASSERT_EQ(formats.size(), 1);
    EXPECT_EQ(formats.first().format.foreground().color(), codeColour(CodeKind::Comment));
}

// The viewer shows control characters as the Unicode control pictures; the set-up installs a font
// that has them, so that they show as themselves and not as empty boxes.
TEST_F(ViewerCodeTest, controlPictures_drawnFromAFontThatHasThem) {
    // Letters keep the control's own font.
    EXPECT_EQ(QFontInfo(view()->font()).family(), QStringLiteral("Liberation Mono"));
    const QString pictures = QStringLiteral("\u2400\u2401\u241b\u2421");
    QTextLayout layout(pictures, view()->font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    ASSERT_FALSE(runs.isEmpty());
    for (const QChar c : pictures) {
        const bool drawn = std::any_of(runs.cbegin(), runs.cend(),
                                       [c](const QGlyphRun& run) { return run.rawFont().supportsCharacter(c); });
        EXPECT_TRUE(drawn) << std::hex << c.unicode();
    }
}

// Text that goes in below the view changes nothing on the screen: the view is not painted again
// for it (each paint shapes every line shown anew, which with long lines made the fill crawl).
TEST_F(ViewerCodeTest, largeFile_textGoingInBelowTheView_viewNotPaintedForIt) {
    searchFor(QStringLiteral("cuvant_sus"));
    ASSERT_EQ(form().ListBox->count(), 1);
    form().ListBox->setCurrentRow(0);
    PaintCounter paints({view()->viewport()});
    auto* fill = view()->findChild<TextFill*>();
    int turns = 0;
    const QMetaObject::Connection counting =
        QObject::connect(view()->document(), &QTextDocument::contentsChange, [&turns] { ++turns; });
    fMain->btnOpenSelFileClick();
    ASSERT_TRUE(waitUntil([fill] { return !fill->isRunning(); }, 60000));
    ASSERT_TRUE(letLoopTurn());
    QObject::disconnect(counting);
    EXPECT_GT(turns, 20); // the text went in in many steps
    EXPECT_LE(paints.count(), 4);
    EXPECT_EQ(view()->blockCount(), 200002);
    // The scroll bar knows the whole text.
    EXPECT_GE(view()->verticalScrollBar()->maximum(), 200002 - 60);
}

// A comment typed near the top of a large source: the keys are answered with their own line lexed
// and the lines on screen coloured as comment in the paint that follows; the lines after them are
// lexed again in slices until the states meet again (at the comment's end), an edit further on
// made meanwhile is not lost, and BackSpace gives every line its colours back.
TEST_F(ViewerCodeTest, largeSource_commentTyped_shownLinesAtOnce_restInSlicesUntilStatesMeet) {
    openWhole("cuvant_lexat");
    CodeColours* colours = view()->colours();
    QTextDocument* text = view()->document();
    ASSERT_EQ(text->blockCount(), kLexedLines + 1);
    const auto stateOf = [text](int line) { return text->findBlockByNumber(line - 1).userState(); };
    const auto shownColours = [text](int line) {
        QList<QColor> found;
        for (const QTextLayout::FormatRange& range : text->findBlockByNumber(line - 1).layout()->formats()) {
            found.append(range.format.foreground().color());
        }
        return found;
    };
    const auto kindsOf = [colours, text](int line) {
        QList<CodeKind> kinds;
        for (const CodeSpan& span : colours->spans(text->findBlockByNumber(line - 1))) {
            kinds.append(span.kind);
        }
        return kinds;
    };
    const QList<CodeKind> plainLine = kindsOf(7); // "x = 1;": the number only
    ASSERT_EQ(plainLine, QList<CodeKind>{CodeKind::Number});

    // The find bar of the opened hit closed first (Esc), so that its marking moves no cursor.
    focusViewer();
    QTest::keyClick(fMain->windowHandle(), Qt::Key_Escape);
    ASSERT_TRUE(form().pViewFile->isVisible());
    view()->goToLine(3);
    view()->verticalScrollBar()->setValue(0);
    QTest::keyClick(fMain->windowHandle(), '/');
    QTest::keyClick(fMain->windowHandle(), '*');
    ASSERT_EQ(text->findBlockByNumber(2).text(), QStringLiteral("/*x = 1;"));
    EXPECT_EQ(stateOf(3), 1);
    // Not every line down to the comment's end was lexed for the key.
    EXPECT_EQ(stateOf(kCloseLine - 10), 0);
    EXPECT_TRUE(colours->isCatchingUp());
    // The lines on screen show as comment in the paint after the key.
    view()->viewport()->grab();
    EXPECT_EQ(shownColours(7), QList<QColor>{codeColour(CodeKind::Comment)});

    // Meanwhile a comment opened further on, past where the first one ends.
    const int farLine = 700000;
    QTextCursor(text->findBlockByNumber(farLine - 1)).insertText(QStringLiteral("/*"));
    if (colours->isCatchingUp()) {
        ASSERT_TRUE(waitForSignal(colours, &CodeColours::caughtUp, 60000));
    }
    EXPECT_EQ(stateOf(kCloseLine - 1), 1);
    EXPECT_EQ(stateOf(kCloseLine), 0);
    EXPECT_EQ(stateOf(farLine - 1), 0);
    EXPECT_EQ(stateOf(farLine), 1);
    EXPECT_EQ(stateOf(kLexedLines), 1);
    EXPECT_EQ(kindsOf(kCloseLine - 10), QList<CodeKind>{CodeKind::Comment});
    EXPECT_EQ(kindsOf(kCloseLine + 10), plainLine);
    EXPECT_EQ(kindsOf(kLexedLines - 10), QList<CodeKind>{CodeKind::Comment});
    // A line scrolled to after the catching up shows its new colours.
    view()->goToLine(kCloseLine - 10);
    view()->viewport()->grab();
    EXPECT_EQ(shownColours(kCloseLine - 10), QList<QColor>{codeColour(CodeKind::Comment)});

    // Both characters taken back: every line as it was, the far comment kept.
    view()->goToLine(3);
    view()->moveCursor(QTextCursor::StartOfBlock);
    view()->moveCursor(QTextCursor::Right);
    view()->moveCursor(QTextCursor::Right);
    QTest::keyClick(fMain->windowHandle(), Qt::Key_Backspace);
    QTest::keyClick(fMain->windowHandle(), Qt::Key_Backspace);
    ASSERT_EQ(text->findBlockByNumber(2).text(), QStringLiteral("x = 1;"));
    view()->viewport()->grab();
    EXPECT_EQ(shownColours(7), QList<QColor>{codeColour(CodeKind::Number)});
    if (colours->isCatchingUp()) {
        ASSERT_TRUE(waitForSignal(colours, &CodeColours::caughtUp, 60000));
    }
    EXPECT_EQ(stateOf(kCloseLine - 10), 0);
    EXPECT_EQ(kindsOf(kCloseLine - 10), plainLine);
    EXPECT_EQ(stateOf(kLexedLines), 1);
}

// Marks that show nothing yet reorder or break code show as a symbol each where they stand: the
// line is drawn in the order it is written, no line is added, and the numbers stay the file's.
TEST_F(ViewerCodeTest, invisibleMarks_shownWhereTheyStand_codeDrawnInItsOrder_linesNumberedAsTheFile) {
    openWhole("cuvant_semne");
    const QString replaced(QChar(0xFFFD));
    EXPECT_EQ(view()->lineCount(), 5);
    const QTextBlock marked = view()->document()->findBlockByNumber(1);
    EXPECT_EQ(marked.text(), QStringLiteral("int b") + replaced.repeated(3) + QStringLiteral(" = 2;"));
    EXPECT_EQ(view()->document()->findBlockByNumber(2).text(),
              QStringLiteral("x") + replaced + QStringLiteral("y") + replaced.repeated(2) + QStringLiteral("z;"));
    EXPECT_EQ(view()->lineNumber(3), 4);
    EXPECT_EQ(view()->document()->findBlockByNumber(3).text(), QStringLiteral("ultima"));
    // Drawn left to right in the order written: each character further right than the one before.
    view()->goToLine(1);
    view()->viewport()->grab();
    const QTextLine line = marked.layout()->lineAt(0);
    ASSERT_TRUE(line.isValid());
    for (int i = 1; i < marked.length() - 1; ++i) {
        EXPECT_GT(line.cursorToX(i), line.cursorToX(i - 1)) << i;
    }
    EXPECT_EQ(marked.layout()->lineCount(), 1);
    EXPECT_EQ(view()->document()->findBlockByNumber(2).layout()->lineCount(), 1);
    // The symbol is drawn from a font that has it, as the control pictures are.
    QTextLayout symbol(replaced, view()->font());
    symbol.beginLayout();
    symbol.createLine();
    symbol.endLayout();
    const QList<QGlyphRun> runs = symbol.glyphRuns();
    EXPECT_TRUE(std::any_of(runs.cbegin(), runs.cend(),
                            [](const QGlyphRun& run) { return run.rawFont().supportsCharacter(QChar(0xFFFD)); }));
}

// The Ctrl+G box is wide enough for its whole title as the window manager shows it, beside the
// manager's buttons: "Mergi la linia - Velnor", not "Mergi ...Velnor".
TEST_F(ViewerCodeTest, ctrlG_boxWideEnoughForItsWholeTitle) {
    openWhole("cuvant_rar");
    focusViewer();
    QTest::keyClick(fMain->windowHandle(), Qt::Key_G, Qt::ControlModifier);
    auto* dialog = view()->findChild<QInputDialog*>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setBold(true);
    const QFontMetrics title(titleFont);
    const QString shown = dialog->windowTitle() + QStringLiteral(" \u2014 Velnor");
    // Three buttons of a title bar's height at least.
    EXPECT_GE(dialog->width(), title.horizontalAdvance(shown) + 3 * title.height())
        << dialog->width() << " " << title.horizontalAdvance(shown);
    dialog->reject();
}

// The viewer names its file by its path below the course folder, in the free room of the strip
// above the text, left of "Inchide", which keeps its place; a screen reader hears it with the text.
TEST_F(ViewerCodeTest, fileNamedAboveTheText_pathBelowTheCourse_closeButtonInItsPlace) {
    const QRect closePlace = form().btnCloseViewTop->geometry();
    openWhole("cuvant_rar");
    auto* name = form().Panel36->findChild<QLabel*>(QStringLiteral("viewerFileName"));
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->isVisible());
    EXPECT_EQ(name->text(), QStringLiteral("progs/sursa.c"));
    EXPECT_EQ(name->accessibleName(), QStringLiteral("Fisierul progs/sursa.c"));
    EXPECT_EQ(view()->accessibleDescription(), QStringLiteral("Fisierul progs/sursa.c"));
    EXPECT_EQ(form().btnCloseViewTop->geometry(), closePlace);
    EXPECT_FALSE(name->geometry().intersects(form().btnCloseViewTop->geometry()));
    EXPECT_TRUE(form().Panel36->rect().contains(name->geometry()));
    EXPECT_GE(name->geometry().left(), form().Panel34->width());
    fMain->btnCloseViewTopClick();
    EXPECT_TRUE(name->text().isEmpty());
}

// The find bar opened for a hit covers nothing of it: the only occurrence, at the end of the text's
// second line where the bar lies, is scrolled clear below the bar, and the bar keeps its place.
TEST_F(ViewerCodeTest, hitUnderTheFindBar_scrolledClearOfIt_barInItsPlace) {
    openWhole("cuvant_colt");
    auto* find = view()->findChild<ViewerFind*>();
    ASSERT_NE(find, nullptr);
    if (!find->marks().isComplete()) {
        ASSERT_TRUE(waitForSignal(&find->marks(), &DocumentMarks::finished, 10000));
    }
    ASSERT_EQ(find->marks().count(), 1);
    auto* bar = fMain->findChild<QFrame*>(QStringLiteral("findBar"));
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    QTextCursor cursor(view()->document());
    cursor.setPosition(find->marks().position(0));
    QRect match = view()->cursorRect(cursor);
    cursor.setPosition(find->marks().position(0) + int(QStringLiteral("cuvant_colt").size()));
    match = match.united(view()->cursorRect(cursor));
    const QRect matchInWindow(view()->viewport()->mapTo(fMain, match.topLeft()), match.size());
    EXPECT_FALSE(matchInWindow.intersects(bar->geometry())) << matchInWindow.top() << " " << bar->geometry().bottom();
    EXPECT_TRUE(view()->viewport()->rect().contains(match));
    // The bar over the viewer's top-right corner, as ever.
    const QPoint viewerTop = view()->mapTo(fMain, view()->contentsRect().topLeft());
    EXPECT_EQ(bar->geometry().top(), viewerTop.y());
    // Closed, the text is as it was.
    focusViewer();
    QTest::keyClick(fMain->windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(view()->viewport()->geometry().top(), view()->contentsRect().top());
}
