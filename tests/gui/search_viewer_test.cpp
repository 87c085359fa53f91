// Opening a listed file in the real window: a page in the real browser, any other file as text in
// the viewer, the viewer's "Inchide" buttons, and the look of the open button under the mouse.
#include "core/folders.h"
#include "gui/guitest.h"
#include "gui/search_guitest.h"
#include "search/filetextstream.h"
#include "search/hitlist.h"
#include "viewer/textfill.h"
#include "window/tfmain.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWindow>
#include <climits>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace velnor;
using namespace velnor::guitest;

namespace {

// Files shown in the viewer: each holds a word of its own, by which the test finds it.
struct ViewerCase {
    const char* file;
    const char* word;
    QByteArray bytes;
    QString shown; // the viewer's text
};

QList<ViewerCase> viewerCases() {
    const QByteArray longLine = QByteArray(600, 'x') + " w_long";
    return {
        {"progs/crlf.c", "w_crlf", "int a;\r\n\r\nint b; /* w_crlf */\r\n",
         QStringLiteral("int a;\n\nint b; /* w_crlf */\n")},
        {"progs/long.c", "w_long", longLine + "\nscurt\n", QString::fromLatin1(longLine) + QStringLiteral("\nscurt\n")},
        {"progs/nolf.c", "w_nolf", "prima\nultima w_nolf", QStringLiteral("prima\nultima w_nolf")},
        {"progs/gol.c", "w_gol", "\n\n\nw_gol\n\n", QStringLiteral("\n\n\nw_gol\n\n")},
        {"progs/latin1.c", "w_latin1", "/* w_latin1 */\nc\xe2mp \xeent\xe2i\n",
         QString::fromUtf8("/* w_latin1 */\nc\xc3\xa2mp \xc3\xaent\xc3\xa2i\n")},
        {"progs/utf8.c", "w_utf8", "/* w_utf8 */\nc\xc3\xa2mp \xc8\x99i \xc8\x9b\n",
         QString::fromUtf8("/* w_utf8 */\nc\xc3\xa2mp \xc8\x99i \xc8\x9b\n")},
        {"progs/nume\xff.c", "w_octet", "/* w_octet */\n", QStringLiteral("/* w_octet */\n")},
    };
}

// Pages opened in the browser: a folder with a space, "#" and a non-ASCII letter, a name that is
// not valid UTF-8.
struct PageCase {
    const char* file;
    const char* word;
    const char* title;
};

const PageCase pageCases[] = {
    {"pagini #2 \xc4\x83/pagina.htm", "htmdoi", "pagina doi"},
    {"progs/pagina\xff.htm", "htmoctet", "pagina octet"},
};

QByteArray page(const char* title, const char* word) {
    return QByteArray("<!DOCTYPE html><html><head><title>") + title + "</title></head><body>" + word +
           "</body></html>\n";
}

// One window on one course for every case; each case starts on the search panel.
class SearchViewerTest : public WindowSuite<SearchViewerTest, SearchCourse> {
public:
    static std::unique_ptr<SearchCourse> makeSuiteCourse() {
        auto made = std::make_unique<SearchCourse>();
        SearchCourse& course = *made;
        for (const ViewerCase& c : viewerCases()) {
            course.write(c.file, c.bytes);
        }
        for (const PageCase& c : pageCases) {
            course.write(c.file, page(c.title, c.word));
        }
        course.write("progs/nota...Nu.c", "/* w_nu */\n");
        course.write("progs/sters.c", "/* w_sters */\n");
        // Beside the course folder, outside it.
        course.tree().folder("afara");
        course.tree().file("afara/secret.c", "/* w_secret */\n");
        for (const char* file : {"progs/m1.c", "progs/m2.c", "progs/m3.c"}) {
            course.write(file, QByteArray("/* w_multi ") + file + " */\n");
        }
        return made;
    }

protected:
    void SetUp() override { showSearchPanel(); }

    // Searches for a word whose only hit is this file and selects it.
    static void findAndSelect(const char* word, const QByteArray& file) {
        searchFor(QLatin1String(word));
        ASSERT_EQ(listTexts(), shownPaths({s_course->path(file)})) << word;
        form().ListBox->setCurrentRow(0);
    }

    static TextFill* viewerFill() { return form().richViewFile->findChild<TextFill*>(); }

    static bool viewerFilled() {
        return waitUntil([] { return viewerFill() == nullptr || !viewerFill()->isRunning(); }, 60000);
    }
};

} // namespace

TEST_F(SearchViewerTest, openFile_viewerShowsItsWholeText_eachTimeOnce) {
    for (const ViewerCase& c : viewerCases()) {
        findAndSelect(c.word, c.file);
        for (int time = 1; time <= 2; ++time) {
            fMain->btnOpenSelFileClick();
            ASSERT_TRUE(viewerFilled());
            EXPECT_FALSE(form().pViewFile->isHidden()) << c.file;
            EXPECT_TRUE(form().pXSearch->isHidden()) << c.file;
            EXPECT_EQ(form().richViewFile->toPlainText(), c.shown) << c.file << ", time " << time;
            EXPECT_EQ(form().richViewFile->document()->blockCount(), c.shown.count(QLatin1Char('\n')) + 1) << c.file;
            // The cursor rests on the searched word, marked where the hit opens.
            EXPECT_EQ(form().richViewFile->textCursor().position(), c.shown.indexOf(QLatin1String(c.word))) << c.file;
            fMain->btnCloseViewTopClick();
        }
    }
}

TEST_F(SearchViewerTest, openPage_loadsInBrowser_bothPanelsHidden_viewerCleared) {
    for (const PageCase& c : pageCases) {
        form().richViewFile->setPlainText(QStringLiteral("previous text"));
        form().pXSearch->setVisible(true);
        findAndSelect(c.word, c.file);
        LoadWatcher loads(form().webBrowser->page());
        fMain->btnOpenSelFileClick();
        EXPECT_TRUE(form().pViewFile->isHidden()) << c.file;
        EXPECT_TRUE(form().pXSearch->isHidden()) << c.file;
        EXPECT_TRUE(form().richViewFile->toPlainText().isEmpty()) << c.file;
        ASSERT_TRUE(loads.wait()) << c.file;
        EXPECT_EQ(loads.results(), QList<bool>{true}) << c.file;
        EXPECT_TRUE(waitUntil([&] { return form().webBrowser->title() == QLatin1String(c.title); }, 5000))
            << c.file << ": " << form().webBrowser->title().toStdString();
        const QByteArray path = s_course->path(c.file);
        const QString url = path.isValidUtf8()
                                ? fileUrl(QFile::decodeName(path)).toString(QUrl::FullyEncoded)
                                : QStringLiteral("file://") + QString::fromLatin1(path.toPercentEncoding("/"));
        EXPECT_EQ(fMain->LocationURL(), url) << c.file;
    }
}

// A hit that is gone, no longer a file, or swapped for a symbolic link out of the course when it is
// opened: a box names it and says why, and the search panel stays with its list.
TEST_F(SearchViewerTest, hitGoneOrNotAFileOrLedOut_boxNamesItAndWhy_viewerNotShown) {
    const struct {
        const char* why;
        void (*spoil)(const QByteArray& path);
    } cases[] = {
        {"duce in afara folderului cursului",
         [](const QByteArray& path) {
             ASSERT_EQ(::unlink(path.constData()), 0);
             ASSERT_EQ(::symlink(s_course->tree().path("afara/secret.c").constData(), path.constData()), 0);
         }},
        {"nu mai exista", [](const QByteArray& path) { ASSERT_EQ(::unlink(path.constData()), 0); }},
        {"nu este un fisier obisnuit",
         [](const QByteArray& path) {
             ASSERT_EQ(::unlink(path.constData()), 0);
             ASSERT_EQ(::mkfifo(path.constData(), 0600), 0);
         }},
    };
    for (const auto& c : cases) {
        form().pXSearch->setVisible(true);
        findAndSelect("w_sters", "progs/sters.c");
        c.spoil(s_course->path("progs/sters.c"));
        BoxCloser boxes;
        fMain->btnOpenSelFileClick();
        ASSERT_TRUE(boxes.wait()) << c.why;
        EXPECT_EQ(boxes.seen().first().text, QStringLiteral("Fisierul ") + shownName(s_course->path("progs/sters.c")) +
                                                 QStringLiteral(" nu poate fi citit: ") + QLatin1String(c.why) +
                                                 QLatin1Char('.'));
        EXPECT_EQ(boxes.seen().first().caption, QStringLiteral("Velnor"));
        EXPECT_TRUE(form().pViewFile->isHidden()) << c.why;
        EXPECT_FALSE(form().pXSearch->isHidden()) << c.why;
        EXPECT_EQ(form().ListBox->count(), 1) << c.why;
        ::unlink(s_course->path("progs/sters.c").constData());
        s_course->write("progs/sters.c", "/* w_sters */\n");
    }
}

TEST_F(SearchViewerTest, nothingToOpen_nothingHappens) {
    findAndSelect("w_crlf", "progs/crlf.c");
    fMain->btnOpenSelFileClick();
    fMain->btnCloseViewTopClick();
    const QString viewerText = form().richViewFile->toPlainText();
    const QString url = fMain->LocationURL();
    const struct {
        const char* name;
        void (*prepare)();
    } cases[] = {
        {"no items", [] { form().ListBox->clear(); }},
        {"no selection",
         [] {
             searchFor(QStringLiteral("w_multi"));
             form().ListBox->setCurrentRow(-1);
         }},
        {"no-documents line",
         [] {
             searchFor(QStringLiteral("absent"));
             form().ListBox->setCurrentRow(0);
         }},
    };
    for (const auto& c : cases) {
        c.prepare();
        if (form().ListBox->currentRow() >= 0) {
            EXPECT_TRUE(form().ListBox->currentItem()->text().contains(QLatin1String("...Nu"))) << c.name;
        }
        const QStringList items = listTexts();
        LoadWatcher loads(form().webBrowser->page());
        fMain->btnOpenSelFileClick();
        EXPECT_FALSE(form().pXSearch->isHidden()) << c.name;
        EXPECT_TRUE(form().pViewFile->isHidden()) << c.name;
        EXPECT_EQ(form().richViewFile->toPlainText(), viewerText) << c.name;
        EXPECT_EQ(listTexts(), items) << c.name;
        EXPECT_EQ(fMain->LocationURL(), url) << c.name;
        // A load asked for would have met the event before the next one.
        EXPECT_EQ(decidedUntilLoaded(url), QStringList{url}) << c.name;
        EXPECT_EQ(loads.results(), QList<bool>{true}) << c.name;
    }
    // A hit whose path holds "...Nu" is a hit like any other: it opens.
    searchFor(QStringLiteral("w_nu"));
    form().ListBox->setCurrentRow(0);
    fMain->btnOpenSelFileClick();
    EXPECT_FALSE(form().pViewFile->isHidden());
    fMain->btnCloseViewTopClick();
}

TEST_F(SearchViewerTest, clicksOnItemOpenAndInchide_backToSearchPanel_listSelectionAndWordKept_textFreed) {
    for (PanelButton* close : {form().btnCloseViewTop, form().btnCloseViewBot}) {
        searchFor(QStringLiteral("w_multi"));
        ASSERT_EQ(form().ListBox->count(), 3);
        const QStringList items = listTexts();
        QListWidgetItem* second = form().ListBox->item(1);
        clickMouse(form().ListBox->viewport(), form().ListBox->visualItemRect(second).center());
        ASSERT_EQ(form().ListBox->currentRow(), 1);
        clickMouse(form().btnOpenSelFile);
        ASSERT_TRUE(viewerFilled());
        ASSERT_FALSE(form().pViewFile->isHidden());
        const QString shown = form().richViewFile->toPlainText();
        EXPECT_TRUE(shown.contains(QFileInfo(second->text()).fileName())) << shown.toStdString();

        clickMouse(close);
        EXPECT_FALSE(form().pXSearch->isHidden()) << close->objectName().toStdString();
        EXPECT_TRUE(form().pViewFile->isHidden()) << close->objectName().toStdString();
        EXPECT_EQ(listTexts(), items);
        EXPECT_EQ(form().ListBox->currentRow(), 1);
        EXPECT_EQ(form().eSearchedWorld->text(), QStringLiteral("w_multi"));
        EXPECT_TRUE(form().richViewFile->toPlainText().isEmpty());
    }
}

TEST_F(SearchViewerTest, mouseDownAndUpOnOpenButton_bevelLoweredThenRaised_anyButton) {
    form().ListBox->clear(); // the left button's click opens nothing
    QWindow* window = fMain->windowHandle();
    const QPoint at = windowPoint(form().btnOpenSelFile);
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        ASSERT_EQ(form().btnOpenSelFile->bevelOuter(), Panel::Bevel::Raised);
        QTest::mousePress(window, button, Qt::NoModifier, at);
        QCoreApplication::processEvents();
        EXPECT_EQ(form().btnOpenSelFile->bevelOuter(), Panel::Bevel::Lowered) << button;
        QTest::mouseRelease(window, button, Qt::NoModifier, at);
        QCoreApplication::processEvents();
        EXPECT_EQ(form().btnOpenSelFile->bevelOuter(), Panel::Bevel::Raised) << button;
    }
    EXPECT_FALSE(form().pXSearch->isHidden());
}

TEST_F(SearchViewerTest, fiftyMegabyteFile_firstLinesAtOnce_wholeTextAfter_anotherFileOpenedMeanwhileWins) {
    QByteArray big;
    big.reserve(52 * 1024 * 1024);
    for (int line = 0; big.size() < 50 * 1024 * 1024; ++line) {
        big += "linia " + QByteArray::number(line) + ": int valoare = " + QByteArray::number(line * 7) + ";\r\n";
    }
    big += "ultima w_mare";
    s_course->write("mare/mare.c", big);
    s_course->write("mare/mic.c", "mic w_mare\n");
    searchFor(QStringLiteral("w_mare"));
    ASSERT_EQ(form().ListBox->count(), 2);
    const int bigRow = listTexts().indexOf(QFile::decodeName(s_course->path("mare/mare.c")));
    ASSERT_GE(bigRow, 0);

    // The first lines show as soon as the handler returns; the rest follows.
    form().ListBox->setCurrentRow(bigRow);
    fMain->btnOpenSelFileClick();
    EXPECT_EQ(form().richViewFile->document()->firstBlock().text(), QStringLiteral("linia 0: int valoare = 0;"));
    ASSERT_NE(viewerFill(), nullptr);
    EXPECT_TRUE(viewerFill()->isRunning());

    // Another file opened meanwhile takes the viewer's place for good.
    fMain->btnCloseViewTopClick();
    form().ListBox->setCurrentRow(1 - bigRow);
    fMain->btnOpenSelFileClick();
    EXPECT_FALSE(viewerFill()->isRunning());
    ASSERT_TRUE(letLoopTurn()); // a late piece of the big file would come in these turns
    EXPECT_EQ(form().richViewFile->toPlainText(), QStringLiteral("mic w_mare\n"));

    fMain->btnCloseViewTopClick();
    form().ListBox->setCurrentRow(bigRow);
    fMain->btnOpenSelFileClick();
    ASSERT_TRUE(viewerFilled());
    big.replace("\r\n", "\n");
    EXPECT_TRUE(form().richViewFile->toPlainText() == QString::fromLatin1(big));
    EXPECT_EQ(form().richViewFile->document()->lastBlock().text(), QStringLiteral("ultima w_mare"));
    // As setPlainText leaves it: nothing to undo, but the user's own edits can be undone again.
    EXPECT_FALSE(form().richViewFile->document()->isUndoAvailable());
    EXPECT_TRUE(form().richViewFile->document()->isUndoRedoEnabled());
    EXPECT_FALSE(form().richViewFile->document()->isModified());
    // The searched word, on the last line, is marked once the text is in: the cursor goes there.
    const int word = static_cast<int>(big.lastIndexOf("w_mare"));
    EXPECT_TRUE(waitUntil([&] { return form().richViewFile->textCursor().position() == word; }, 30000));

    // Free the big text before the next case.
    fMain->btnCloseViewTopClick();
    form().ListBox->setCurrentRow(1 - bigRow);
    fMain->btnOpenSelFileClick();
    ::unlink(s_course->path("mare/mare.c").constData());
}

namespace {

// Ticks every 10 ms while it lives and keeps the longest time between two ticks: how long the
// window was held at most.
class HoldWatch final {
public:
    HoldWatch() {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { m_longest = std::max(m_longest, m_since.restart()); });
        m_since.start();
        m_timer.start();
    }
    qint64 longestMs() const { return std::max(m_longest, m_since.elapsed()); }

private:
    QTimer m_timer;
    QElapsedTimer m_since;
    qint64 m_longest = 0;
};

} // namespace

TEST_F(SearchViewerTest, hugeFileOpenedThenClosed_windowNeverHeld_fillStops_textFreed) {
    // 200 MB: read whole on the window's thread it would hold the window for seconds.
    QByteArray block;
    for (int line = 0; block.size() < 64 * 1024; ++line) {
        block += "rand " + QByteArray::number(line) + ": int x = " + QByteArray::number(line * 3) + ";\n";
    }
    s_course->write("imens/imens.c", "w_imens\n");
    {
        QFile big(QFile::decodeName(s_course->path("imens/imens.c")));
        ASSERT_TRUE(big.open(QIODevice::Append));
        for (qint64 size = 0; size < 200 << 20; size += block.size()) {
            ASSERT_EQ(big.write(block), block.size());
        }
    }
    findAndSelect("w_imens", "imens/imens.c");

    const HoldWatch hold;
    fMain->btnOpenSelFileClick();
    EXPECT_EQ(form().richViewFile->document()->firstBlock().text(), QStringLiteral("w_imens"));
    ASSERT_TRUE(viewerFill()->isRunning());
    // The student reads the first lines (a few pieces in), then closes the viewer.
    ASSERT_TRUE(waitUntil([] { return form().richViewFile->document()->blockCount() > 1; }));
    fMain->btnCloseViewTopClick();
    EXPECT_LT(hold.longestMs(), 300);
    EXPECT_FALSE(viewerFill()->isRunning());
    EXPECT_TRUE(form().richViewFile->document()->isEmpty());
    ASSERT_TRUE(letLoopTurn()); // no piece comes late
    EXPECT_TRUE(form().richViewFile->document()->isEmpty());
    EXPECT_FALSE(form().pXSearch->isHidden());
    ::unlink(s_course->path("imens/imens.c").constData());
}

TEST_F(SearchViewerTest, hitPathTooLongToOpen_fileNamedInABox_pageGivesBrowserErrorPage) {
    const QByteArray segment(120, 'a');
    const QByteArray file =
        s_course->tree().deepFile(SearchCourse::inTree("progs"), segment, 40, "adanc.c", "/* w_deep_c */\n");
    const QByteArray page =
        s_course->tree().deepFile(SearchCourse::inTree("progs"), segment, 40, "adanc.htm", "w_deep_htm\n");
    ASSERT_GT(file.size(), PATH_MAX);

    findAndSelect("w_deep_c", "progs/" + QByteArray(segment + '/').repeated(40) + "adanc.c");
    {
        BoxCloser boxes;
        fMain->btnOpenSelFileClick();
        ASSERT_TRUE(boxes.wait());
        EXPECT_TRUE(boxes.seen().first().text.endsWith(QStringLiteral(" nu poate fi citit: numele este prea lung.")));
        EXPECT_TRUE(form().pViewFile->isHidden());
    }

    findAndSelect("w_deep_htm", "progs/" + QByteArray(segment + '/').repeated(40) + "adanc.htm");
    LoadWatcher loads(form().webBrowser->page());
    fMain->btnOpenSelFileClick();
    EXPECT_TRUE(form().pViewFile->isHidden());
    EXPECT_TRUE(form().pXSearch->isHidden());
    ASSERT_TRUE(loads.wait());
    EXPECT_EQ(loads.results(), QList<bool>{false});
    EXPECT_TRUE(fMain->isVisible());
}

TEST_F(SearchViewerTest, fileOfOneHugeLine_shownInLinesTheLayoutTakes_noCrash) {
    // 150 MB without a line break, as `truncate -s 150M` leaves a file: Qt's text layout fails on
    // such a line, so the viewer shows it broken into lines of its limit.
    s_course->write("capcana/capcana.c", "w_capcana ");
    const QByteArray path = s_course->path("capcana/capcana.c");
    ASSERT_EQ(::truncate(path.constData(), 150 << 20), 0);
    findAndSelect("w_capcana", "capcana/capcana.c");
    const PaintCounter paints({form().richViewFile->viewport()});
    fMain->btnOpenSelFileClick();
    // Some lines laid out and painted.
    ASSERT_TRUE(waitUntil([&] { return paints.count() > 0 && form().richViewFile->document()->blockCount() > 1; }));
    const QTextBlock first = form().richViewFile->document()->firstBlock();
    EXPECT_TRUE(first.text().startsWith(QStringLiteral("w_capcana ")));
    EXPECT_EQ(first.length() - 1, FileTextStream::kMaxLineChars);
    EXPECT_GT(form().richViewFile->document()->blockCount(), 1);
    fMain->btnCloseViewTopClick();
    EXPECT_TRUE(form().richViewFile->document()->isEmpty());
    ::unlink(path.constData());
}
