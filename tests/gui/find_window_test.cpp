// Finding words in the real window: the word of a search marked where its hit opens (a page in the
// real browser, a file in the viewer), the find bar's keys over both, and the keys of the search
// panel and the viewer.
#include "gui/guitest.h"
#include "gui/search_guitest.h"
#include "window/findbar.h"
#include "window/tfmain.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

using namespace velnor;
using namespace velnor::guitest;

namespace {

const QString longWord = QString(10000, QLatin1Char('q'));
const QString regexWord = QStringLiteral(".*[(");
const QString romanianWord = QString::fromUtf8("\xc8\x99tiin\xc8\x9b\xc4\x83");

// Lines enough to push what follows far below the first screen.
QByteArray filler(const char* line, int count = 400) {
    QByteArray text;
    for (int i = 0; i < count; ++i) {
        text += line + QByteArray::number(i) + '\n';
    }
    return text;
}

QByteArray longPage(const QString& word, int times) {
    QByteArray body = filler("<p>rand de umplutura ");
    for (int i = 0; i < times; ++i) {
        body += "<p>aici " + word.toHtmlEscaped().toUtf8() + " si " + word.toUpper().toUtf8() + "</p>\n";
        body += filler("<p>dupa ", 5);
    }
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>lunga</title></head><body>" + body +
           "</body></html>\n";
}

QByteArray longFile(const QString& word, int times) {
    QByteArray text = filler("int umplutura_");
    for (int i = 0; i < times; ++i) {
        text += "/* " + word.toUtf8() + " " + word.toUpper().toUtf8() + " */\n";
    }
    return text + "int sfarsit;\n";
}

// A word the search finds (case-sensitively), with the file it opens from and how often it shows.
struct HitCase {
    QString word;
    QByteArray file;
    int times;
    // How often it shows: an upper-case copy stands beside each, which counts only when the word
    // has no letters.
    int shown() const { return word.toUpper() == word ? 2 * times : times; }
};

QList<HitCase> pageHits() {
    return {{QStringLiteral("cuvlung"), "pagini/lunga.htm", 3},
            {regexWord, "pagini/regex.htm", 2},
            {romanianWord, "pagini/diacritice.htm", 2},
            {longWord, "pagini/cuvant-lung.htm", 1}};
}

QList<HitCase> fileHits() {
    return {{QStringLiteral("cuvfisier"), "progs/lung.c", 3},
            {regexWord, "progs/regex.c", 2},
            {romanianWord, "progs/diacritice.c", 2},
            {longWord, "progs/cuvant-lung.c", 1}};
}

QByteArray smallPage(const char* title, const QByteArray& body) {
    return QByteArray("<!DOCTYPE html><html><head><title>") + title + "</title></head><body>" + body +
           "</body></html>\n";
}

FindBar* bar() {
    return fMain->findChild<FindBar*>();
}

bool barShown() {
    return bar() != nullptr && !bar()->isHidden();
}

QString countText() {
    return bar() != nullptr ? bar()->findChild<QLabel*>(QStringLiteral("findCount"))->text() : QString();
}

QLineEdit* barEdit() {
    return bar()->findChild<QLineEdit*>(QStringLiteral("findWord"));
}

bool waitCount(const QString& text) {
    return waitUntil([&] { return barShown() && countText() == text; }, 20000);
}

QWebEnginePage* page() {
    return form().webBrowser->page();
}

int scrollY() {
    return evaluate(page(), QStringLiteral("Math.round(window.scrollY)")).toInt();
}

// How many pixels of a widget show the colour of the current find match.
int activeMatchPixels(QWidget* widget) {
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QColor c(line[x]);
            count += std::abs(c.red() - 255) < 8 && std::abs(c.green() - 150) < 12 && std::abs(c.blue() - 50) < 12;
        }
    }
    return count;
}

// The viewer's marks: where each starts and whether it is the current one.
struct ViewerMark {
    int position;
    bool current;
    bool operator==(const ViewerMark& other) const { return position == other.position && current == other.current; }
};

QList<ViewerMark> viewerMarks() {
    QList<ViewerMark> marks;
    for (const QTextEdit::ExtraSelection& s : form().richViewFile->extraSelections()) {
        marks.append({s.cursor.selectionStart(), s.format.background().color() == QColor(255, 150, 50)});
    }
    return marks;
}

class FindWindowTest : public WindowSuite<FindWindowTest, SearchCourse> {
public:
    static std::unique_ptr<SearchCourse> makeSuiteCourse() {
        auto course = std::make_unique<SearchCourse>();
        for (const HitCase& c : pageHits()) {
            course->write(c.file, longPage(c.word, c.times));
        }
        for (const HitCase& c : fileHits()) {
            course->write(c.file, longFile(c.word, c.times));
        }
        course->write(
            "pagini/marcaj.htm",
            smallPage("marcaj", filler("<p>rand ") + "<p title=\"cuvmarcaj\">paragraf</p><!-- cuvmarcaj -->"));
        course->write("pagini/taste.htm",
                      smallPage("taste", "<p>tasta unu</p><p>tasta doi</p><p>Tasta tasta trei</p>"));
        course->write("pagini/alta.htm", smallPage("alta", filler("<p>alta pagina ")));
        course->write("progs/taste.c", "// tasta unu\n// tasta doi\n// Tasta tasta trei\n");
        for (const char* file : {"progs/d1.c", "progs/d2.c"}) {
            course->write(file, QByteArray("/* cuvdublu ") + file + " */\n");
        }
        return course;
    }

    static void windowOpened() { EXPECT_TRUE(activateForKeys()); }

protected:
    // Each case starts on the search panel, no bar shown.
    void SetUp() override {
        showSearchPanel();
        ASSERT_FALSE(barShown());
    }

    static QString pathOf(const QByteArray& file) { return QFile::decodeName(s_course->path(file)); }

    // Searches for a word, selects the file and opens it as the open button does.
    static void openHit(const QString& word, const QByteArray& file) {
        searchFor(word);
        ASSERT_TRUE(select(pathOf(file))) << file.toStdString();
        fMain->btnOpenSelFileClick();
    }

    static void showPage(const QByteArray& file) {
        LoadWatcher loads(page());
        form().pXSearch->setVisible(false);
        fMain->NavigateTo(QUrl::fromLocalFile(pathOf(file)).toString(QUrl::FullyEncoded));
        ASSERT_TRUE(loads.wait());
    }
};

} // namespace

TEST_F(FindWindowTest, pageOpenedFromHit_wordMarkedCaseSensitively_firstScrolledIntoView_barShowsWordAndCount) {
    for (const HitCase& c : pageHits()) {
        const std::string name = c.file.toStdString();
        form().pXSearch->setVisible(true);
        LoadWatcher loads(page());
        openHit(c.word, c.file);
        ASSERT_TRUE(loads.wait()) << name;
        // Upper-case copies stand beside each occurrence: the search is case-sensitive, so is the marking.
        EXPECT_TRUE(waitCount(QStringLiteral("1 din %1").arg(c.shown()))) << name << ": " << countText().toStdString();
        EXPECT_EQ(barEdit()->text(), c.word) << name;
        EXPECT_TRUE(bar()->findChild<QCheckBox*>()->isChecked()) << name;
        EXPECT_TRUE(waitUntil([] { return scrollY() > 2000; }, 10000)) << name << ": " << scrollY();
        EXPECT_TRUE(waitUntil([] { return activeMatchPixels(form().webBrowser) > 20; }, 10000)) << name;
        // The bar floats over the browser's top-right corner and leaves the browser as it was.
        const QRect browser(form().webBrowser->mapTo(fMain, QPoint()), form().webBrowser->size());
        EXPECT_TRUE(browser.contains(bar()->geometry())) << name;
        EXPECT_LT(browser.right() - bar()->geometry().right(), 40) << name;
        EXPECT_EQ(bar()->geometry().top(), browser.top()) << name;
    }
}

TEST_F(FindWindowTest, fileOpenedFromHit_wordMarkedInViewer_cursorOnTheFirst_scrolledToIt) {
    for (const HitCase& c : fileHits()) {
        const std::string name = c.file.toStdString();
        form().pXSearch->setVisible(true);
        openHit(c.word, c.file);
        ASSERT_FALSE(form().pViewFile->isHidden()) << name;
        EXPECT_TRUE(waitCount(QStringLiteral("1 din %1").arg(c.shown()))) << name << ": " << countText().toStdString();
        EXPECT_EQ(barEdit()->text(), c.word) << name;
        EXPECT_TRUE(bar()->findChild<QCheckBox*>()->isChecked()) << name;
        const QString text = form().richViewFile->toPlainText();
        const int first = static_cast<int>(text.indexOf(c.word));
        EXPECT_EQ(form().richViewFile->textCursor().position(), first) << name;
        EXPECT_GT(form().richViewFile->verticalScrollBar()->value(), 300) << name;
        const QList<ViewerMark> marks = viewerMarks();
        ASSERT_FALSE(marks.isEmpty()) << name;
        EXPECT_EQ(marks.first(), (ViewerMark{first, true})) << name;
        for (int i = 1; i < marks.size(); ++i) {
            EXPECT_EQ(text.mid(marks[i].position, c.word.size()), c.word) << name;
            EXPECT_FALSE(marks[i].current) << name;
        }
        EXPECT_EQ(marks.size(), c.shown()) << name;
        EXPECT_GT(activeMatchPixels(form().richViewFile->viewport()), 20) << name;
        fMain->btnCloseViewTopClick();
        EXPECT_FALSE(barShown()) << name;
        EXPECT_TRUE(form().richViewFile->extraSelections().isEmpty()) << name;
    }
}

TEST_F(FindWindowTest, hitOnlyInMarkup_barSaysNotInShownText_nothingElse) {
    LoadWatcher loads(page());
    openHit(QStringLiteral("cuvmarcaj"), "pagini/marcaj.htm");
    ASSERT_TRUE(loads.wait());
    EXPECT_TRUE(waitCount(QStringLiteral("Nu apare in textul afisat"))) << countText().toStdString();
    EXPECT_EQ(barEdit()->text(), QStringLiteral("cuvmarcaj"));
    EXPECT_EQ(scrollY(), 0);
    EXPECT_EQ(activeMatchPixels(form().webBrowser), 0);
}

TEST_F(FindWindowTest, barKeys_typeEnterShiftF3Wrap_escRemovesMarks_inPageAndViewer) {
    const struct {
        const char* name;
        void (*show)();
        QWidget* (*marked)();
    } targets[] = {
        {"page", [] { showPage("pagini/taste.htm"); }, [] { return static_cast<QWidget*>(form().webBrowser); }},
        {"viewer",
         [] {
             openHit(QStringLiteral("tasta"), "progs/taste.c");
             ASSERT_TRUE(waitCount(QStringLiteral("1 din 3")));
             pressKey(Qt::Key_Escape); // closes the bar of the hit, the viewer stays
             ASSERT_FALSE(form().pViewFile->isHidden());
             ASSERT_FALSE(barShown());
             form().richViewFile->setFocus();
             form().richViewFile->moveCursor(QTextCursor::Start);
         },
         [] { return form().richViewFile->viewport(); }},
    };
    for (const auto& t : targets) {
        t.show();
        pressKey(Qt::Key_F, Qt::ControlModifier);
        ASSERT_TRUE(barShown()) << t.name;
        EXPECT_EQ(QApplication::focusWidget(), barEdit()) << t.name;
        EXPECT_EQ(barEdit()->selectedText(), barEdit()->text()) << t.name;
        typeInWindow(QStringLiteral("tasta"));
        // Off by default: "Tasta" counts too.
        EXPECT_FALSE(bar()->findChild<QCheckBox*>()->isChecked()) << t.name;
        EXPECT_TRUE(waitCount(QStringLiteral("1 din 4"))) << t.name << ": " << countText().toStdString();
        const struct {
            int key;
            Qt::KeyboardModifiers modifiers;
            const char* count;
        } steps[] = {
            {Qt::Key_Return, Qt::NoModifier, "2 din 4"}, {Qt::Key_F3, Qt::NoModifier, "3 din 4"},
            {Qt::Key_F3, Qt::NoModifier, "4 din 4"},     {Qt::Key_Return, Qt::NoModifier, "1 din 4"},
            {Qt::Key_F3, Qt::ShiftModifier, "4 din 4"},  {Qt::Key_Return, Qt::ShiftModifier, "3 din 4"},
        };
        for (const auto& step : steps) {
            pressKey(static_cast<Qt::Key>(step.key), step.modifiers);
            EXPECT_TRUE(waitCount(QLatin1String(step.count)))
                << t.name << ", " << step.count << ": " << countText().toStdString();
        }
        // F3 three times in a row, each before the last is answered: round the end to the second,
        // with no "not found" on the way.
        for (int time = 0; time < 3; ++time) {
            pressKey(Qt::Key_F3);
        }
        bool notFoundSeen = false;
        EXPECT_TRUE(waitUntil(
            [&] {
                notFoundSeen = notFoundSeen || countText() == QLatin1String("Nu a fost gasit");
                return countText() == QLatin1String("2 din 4");
            },
            10000))
            << t.name << ": " << countText().toStdString();
        EXPECT_FALSE(notFoundSeen) << t.name;
        // The case check box: "Tasta" no longer counts.
        QCheckBox* caseBox = bar()->findChild<QCheckBox*>();
        caseBox->click();
        EXPECT_TRUE(waitUntil([] { return countText().endsWith(QLatin1String(" din 3")); }, 10000))
            << t.name << ": " << countText().toStdString();
        typeInWindow(QStringLiteral("x"));
        EXPECT_TRUE(waitCount(QStringLiteral("Nu a fost gasit"))) << t.name;
        pressKey(Qt::Key_Backspace);
        EXPECT_TRUE(waitUntil([] { return countText().endsWith(QLatin1String(" din 3")); }, 10000)) << t.name;
        caseBox->click();
        EXPECT_TRUE(waitUntil([] { return countText().endsWith(QLatin1String(" din 4")); }, 10000)) << t.name;
        EXPECT_TRUE(waitUntil([&] { return activeMatchPixels(t.marked()) > 20; }, 10000)) << t.name;

        pressKey(Qt::Key_Escape);
        EXPECT_FALSE(barShown()) << t.name;
        EXPECT_TRUE(waitUntil([&] { return activeMatchPixels(t.marked()) == 0; }, 10000)) << t.name;
        EXPECT_TRUE(form().richViewFile->extraSelections().isEmpty()) << t.name;
    }
}

TEST_F(FindWindowTest, emptyWord_marksNothing_countEmpty) {
    openHit(QStringLiteral("tasta"), "progs/taste.c");
    ASSERT_TRUE(waitCount(QStringLiteral("1 din 3")));
    barEdit()->setFocus();
    barEdit()->selectAll();
    pressKey(Qt::Key_Delete);
    EXPECT_EQ(countText(), QString());
    EXPECT_TRUE(form().richViewFile->extraSelections().isEmpty());
    pressKey(Qt::Key_F3);
    pressKey(Qt::Key_Return);
    EXPECT_EQ(countText(), QString());
    EXPECT_TRUE(form().richViewFile->extraSelections().isEmpty());
}

TEST_F(FindWindowTest, pageLeftWhileMarking_noCrash_barClosed_noMarksOnTheNewPage) {
    LoadWatcher loads(page());
    // The moment the page from the hit has loaded (its marking asked for), another page loads.
    const QMetaObject::Connection leave = QObject::connect(
        page(), &QWebEnginePage::loadFinished, fMain,
        [] { fMain->NavigateTo(QUrl::fromLocalFile(pathOf("pagini/alta.htm")).toString(QUrl::FullyEncoded)); },
        Qt::SingleShotConnection);
    openHit(QStringLiteral("cuvlung"), "pagini/lunga.htm");
    ASSERT_TRUE(loads.wait(2));
    QObject::disconnect(leave);
    EXPECT_EQ(form().webBrowser->title(), QStringLiteral("alta"));
    // Whatever answer the browser still sends about the old page changes nothing.
    EXPECT_EQ(evaluate(page(), QStringLiteral("1")).toInt(), 1);
    ASSERT_TRUE(letLoopTurn());
    EXPECT_FALSE(barShown());
    EXPECT_EQ(scrollY(), 0);
    // The view may still show the old page's last frame for a moment: its marks must go, and none
    // may come on the new page.
    EXPECT_TRUE(waitUntil([] { return activeMatchPixels(form().webBrowser) == 0; }, 5000))
        << activeMatchPixels(form().webBrowser);
}

TEST_F(FindWindowTest, searchPanelKeys_enterSearches_enterOrDoubleClickOpens_escClosesBarThenViewer) {
    // Enter in the search box: the search runs, the list fills, nothing selected.
    form().eSearchedWorld->setFocus();
    form().eSearchedWorld->setText(QStringLiteral("cuvdublu"));
    form().ListBox->clear();
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(waitForSearchEnd());
    EXPECT_EQ(listTexts(), QStringList({pathOf("progs/d1.c"), pathOf("progs/d2.c")}));
    EXPECT_EQ(form().ListBox->currentRow(), -1);

    // Ctrl+F on the search panel: the search box, its text selected.
    form().ListBox->setFocus();
    pressKey(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), form().eSearchedWorld);
    EXPECT_EQ(form().eSearchedWorld->selectedText(), QStringLiteral("cuvdublu"));
    EXPECT_FALSE(barShown());

    const struct {
        const char* name;
        int row;
        void (*open)(int row);
    } ways[] = {
        {"Enter on the item", 1,
         [](int row) {
             form().ListBox->setFocus();
             form().ListBox->setCurrentRow(row);
             pressKey(Qt::Key_Return);
         }},
        {"double click", 0,
         [](int row) {
             const QRect item = form().ListBox->visualItemRect(form().ListBox->item(row));
             QTest::mouseDClick(fMain->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                                windowPoint(form().ListBox->viewport(), item.center()));
         }},
    };
    // What the search box holds later is not what the list was filled for.
    form().eSearchedWorld->setText(QStringLiteral("altceva"));
    for (const auto& way : ways) {
        way.open(way.row);
        ASSERT_FALSE(form().pViewFile->isHidden()) << way.name;
        EXPECT_TRUE(form().pXSearch->isHidden()) << way.name;
        EXPECT_TRUE(form().richViewFile->toPlainText().contains(
            QFileInfo(pathOf(way.row ? "progs/d2.c" : "progs/d1.c")).fileName()))
            << way.name;
        EXPECT_TRUE(waitCount(QStringLiteral("1 din 1"))) << way.name;
        EXPECT_EQ(barEdit()->text(), QStringLiteral("cuvdublu")) << way.name;
        // Esc: the bar first, then the viewer.
        form().richViewFile->setFocus();
        pressKey(Qt::Key_Escape);
        EXPECT_FALSE(barShown()) << way.name;
        EXPECT_FALSE(form().pViewFile->isHidden()) << way.name;
        pressKey(Qt::Key_Escape);
        EXPECT_TRUE(form().pViewFile->isHidden()) << way.name;
        EXPECT_FALSE(form().pXSearch->isHidden()) << way.name;
        EXPECT_EQ(form().ListBox->currentRow(), way.row) << way.name;
    }
    // Esc on the search panel changes nothing there.
    form().ListBox->setFocus();
    pressKey(Qt::Key_Escape);
    EXPECT_FALSE(form().pXSearch->isHidden());
}
