// Printing in the real window through the real print dialog, as a student without a printer does:
// a lesson of the bundled course written by Qt WebEngine's own PDF output (text that stays text), the
// viewer's listing (wrapped, headed, numbered as its margin), a large listing printed while the
// window goes on answering and stopped by Esc, and the dialog's texts in Romanian.
#include "gui/browser_guitest.h"
#include "gui/guitest.h"
#include "gui/search_guitest.h"
#include "search/filetextstream.h"
#include "viewer/listingprint.h"
#include "viewer/textfill.h"
#include "window/printrunner.h"
#include "window/tfmain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPrintDialog>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace velnor;
using namespace velnor::guitest;

namespace {

// Runs the event loop until done() holds, looking again each time sender emits signal; false when
// it does not hold within the bound.
template <class Sender, class Signal>
bool waitFor(Sender* sender, Signal signal, const std::function<bool()>& done, int timeoutMs = 60000) {
    if (done()) {
        return true;
    }
    QEventLoop loop;
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
    const QMetaObject::Connection watch = QObject::connect(sender, signal, &loop, [&] {
        if (done()) {
            loop.quit();
        }
    });
    bound.start(timeoutMs);
    loop.exec();
    QObject::disconnect(watch);
    return done();
}

// Notes each top-level widget of a kind that shows, as it shows, and does `shown` with it.
class ShowWatch final : public QObject {
public:
    ShowWatch(const char* className, std::function<void(QWidget*)> shown)
        : m_className(className), m_shown(std::move(shown)) {
        qApp->installEventFilter(this);
    }
    ~ShowWatch() override { qApp->removeEventFilter(this); }

    // Waits until one has shown; the last one, or null.
    QWidget* wait(int timeoutMs = 20000) {
        if (m_last == nullptr) {
            QEventLoop loop;
            m_loop = &loop;
            QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
            loop.exec();
            m_loop = nullptr;
        }
        return m_last;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && widget != nullptr && widget->isWindow() && widget->inherits(m_className)) {
            m_last = widget;
            // After the widget's own handling of its showing.
            QTimer::singleShot(0, widget, [this, widget] {
                if (m_shown) {
                    m_shown(widget);
                }
                if (m_loop != nullptr) {
                    m_loop->quit();
                }
            });
        }
        return false;
    }

private:
    const char* m_className;
    std::function<void(QWidget*)> m_shown;
    QWidget* m_last = nullptr;
    QEventLoop* m_loop = nullptr;
};

PrintRunner* runner() {
    return fMain->findChild<PrintRunner*>();
}

// What a poppler tool prints about a PDF file.
QString poppler(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << tool.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << tool.toStdString() << ": " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

int pageCount(const QString& pdf) {
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption)
            .match(poppler(QStringLiteral("pdfinfo"), {pdf}));
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

QString withoutSpaces(QString text) {
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

// Presses Ctrl+P in the window, waits for the print dialog and gives it a file to print to, as the
// student does: the file's name typed over the one offered (returned through offered), then a
// click on the dialog's print button. Waits for the print's end when asked to.
struct PrintToFile {
    QString offered;
    bool accepted = false;
};

PrintToFile printToFile(const QString& pdf) {
    PrintToFile result;
    ShowWatch watch("QPrintDialog", nullptr);
    pressKey(Qt::Key_P, Qt::ControlModifier);
    auto* dialog = qobject_cast<QPrintDialog*>(watch.wait());
    if (dialog == nullptr) {
        ADD_FAILURE() << "no print dialog";
        return result;
    }
    auto* fileName = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
    if (fileName == nullptr || !fileName->isEnabled()) {
        ADD_FAILURE() << "no PDF file among the printers";
        dialog->reject();
        return result;
    }
    result.offered = fileName->text();
    fileName->setText(pdf);
    QPushButton* print = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    clickMouse(print);
    result.accepted = waitFor(
        dialog, &QDialog::finished, [&] { return openPrintDialog() == nullptr; }, 10000);
    return result;
}

// The texts a dialog shows, its accelerators' marks taken out: labels, buttons, group boxes,
// tabs, combo boxes' items, tooltips and its title.
QStringList shownTexts(QWidget* dialog) {
    QStringList texts{dialog->windowTitle()};
    for (QWidget* widget : dialog->findChildren<QWidget*>()) {
        texts << widget->toolTip() << widget->windowTitle();
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            texts << label->text();
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            texts << button->text();
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            texts << group->title();
        } else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                texts << tabs->tabText(i);
            }
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            for (int i = 0; i < combo->count(); ++i) {
                texts << combo->itemText(i);
            }
        }
    }
    for (QString& text : texts) {
        text.remove(QLatin1Char('&'));
    }
    texts.removeAll(QString());
    return texts;
}

// The print dialog's captions in Qt's English, and those of what it opens: the printer's
// properties with their page set-up, and the file chooser.
const QStringList EnglishCaptions = {
    QStringLiteral("Print"),
    QStringLiteral("Printer"),
    QStringLiteral("Name:"),
    QStringLiteral("Properties"),
    QStringLiteral("Location:"),
    QStringLiteral("Type:"),
    QStringLiteral("Output file:"),
    QStringLiteral("Options >>"),
    QStringLiteral("Options <<"),
    QStringLiteral("Options"),
    QStringLiteral("Cancel"),
    QStringLiteral("Print to File (PDF)"),
    QStringLiteral("Local file"),
    QStringLiteral("Write PDF file"),
    QStringLiteral("Copies"),
    QStringLiteral("Copies:"),
    QStringLiteral("Print range"),
    QStringLiteral("Print all"),
    QStringLiteral("Pages from"),
    QStringLiteral("to"),
    QStringLiteral("Pages"),
    QStringLiteral("Current Page"),
    QStringLiteral("Selection"),
    QStringLiteral("Output Settings"),
    QStringLiteral("Collate"),
    QStringLiteral("Reverse"),
    QStringLiteral("Color Mode"),
    QStringLiteral("Grayscale"),
    QStringLiteral("Page Set:"),
    QStringLiteral("All Pages"),
    QStringLiteral("Double Sided Printing"),
    QStringLiteral("Printer Properties"),
    QStringLiteral("Page"),
    QStringLiteral("Advanced"),
    QStringLiteral("Paper"),
    QStringLiteral("Page size:"),
    QStringLiteral("Width:"),
    QStringLiteral("Height:"),
    QStringLiteral("Orientation"),
    QStringLiteral("Portrait"),
    QStringLiteral("Landscape"),
    QStringLiteral("Margins"),
    QStringLiteral("top margin"),
    QStringLiteral("Page Layout"),
    QStringLiteral("Page order:"),
    QStringLiteral("Pages per sheet:"),
    QStringLiteral("Millimeters (mm)"),
    QStringLiteral("Print To File ..."),
    QStringLiteral("Look in:"),
    QStringLiteral("File name:"),
    QStringLiteral("Files of type:"),
    QStringLiteral("Save"),
    QStringLiteral("Back"),
    QStringLiteral("Parent Directory"),
    QStringLiteral("Create New Folder"),
    QStringLiteral("Detail View"),
    QStringLiteral("List View"),
    QStringLiteral("All Files (*)"),
};

// The bundled course in the real window.
class PrintLessonTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        s_here = std::make_unique<CurrentDir>(QStringLiteral(VELNOR_COURSE_DIR));
        openWindowAndWait();
    }
    static void TearDownTestSuite() {
        closeWindow();
        s_here.reset();
    }
    void SetUp() override {
        fMain->activateWindow();
        ASSERT_TRUE(waitForActive(fMain));
    }

    static std::unique_ptr<CurrentDir> s_here;
};

std::unique_ptr<CurrentDir> PrintLessonTest::s_here;

} // namespace

// A lesson printed to a PDF file keeps its text as text: its heading and its code are found in it,
// in fonts it names, on as many pages as the lesson's length takes; the file offered was named
// after the lesson, in the student's documents folder.
TEST_F(PrintLessonTest, lessonToPdfFile_textStaysText_namedAfterTheLesson) {
    ASSERT_TRUE(openPage(courseUrl(QStringLiteral("info/lectii/l06_pointeri.htm"))));
    browserSurface()->setFocus();
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("lectia.pdf"));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString folder = QDir(documents).exists() ? documents : QDir::homePath();

    std::optional<PrintRunner::Outcome> outcome;
    const QMetaObject::Connection ended =
        QObject::connect(runner(), &PrintRunner::finished, [&](PrintRunner::Outcome o) { outcome = o; });
    const PrintToFile printed = printToFile(pdf);
    ASSERT_TRUE(printed.accepted);
    EXPECT_EQ(printed.offered, QDir(folder).filePath(QStringLiteral("Lectia 6: Pointeri si referinte.pdf")));
    ASSERT_TRUE(waitFor(runner(), &PrintRunner::finished, [&] { return outcome.has_value(); }));
    QObject::disconnect(ended);
    ASSERT_EQ(*outcome, PrintRunner::Outcome::Printed);

    const QString text = poppler(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("Lectia 6. Pointeri si referinte"))) << text.left(400).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("static void interschimba(int *a, int *b)")))
        << text.left(2000).toStdString();
    const QStringList fonts =
        poppler(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    EXPECT_GE(fonts.size(), 1) << "no font: the pages are pictures";
    const int pages = pageCount(pdf);
    EXPECT_GE(pages, 2);
    EXPECT_LE(pages, 6);
}

// The print dialog, the printer's properties it opens and the file chooser speak Romanian: no
// caption of Qt's English is left; so does a scroll bar's menu.
TEST_F(PrintLessonTest, printDialog_andWhatItOpens_inRomanian) {
    browserSurface()->setFocus();
    ShowWatch dialogs("QPrintDialog", nullptr);
    pressKey(Qt::Key_P, Qt::ControlModifier);
    auto* dialog = qobject_cast<QPrintDialog*>(dialogs.wait());
    ASSERT_NE(dialog, nullptr);
    QStringList texts = shownTexts(dialog);
    EXPECT_TRUE(texts.contains(QStringLiteral("Tiparire in fisier (PDF)"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Tipareste"))) << texts.join(u'|').toStdString();

    // The properties and the file chooser are boxes of their own: read, then closed.
    QStringList inner;
    {
        ShowWatch properties("QPrintPropertiesDialog", [&](QWidget* shown) {
            inner << shownTexts(shown);
            static_cast<QDialog*>(shown)->reject();
        });
        QPushButton* open = nullptr;
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->text().remove(u'&') == QStringLiteral("Proprietati")) {
                open = button;
            }
        }
        ASSERT_NE(open, nullptr) << texts.join(u'|').toStdString();
        QTimer::singleShot(0, open, &QPushButton::click); // it opens a box of its own
        ASSERT_NE(properties.wait(), nullptr);
    }
    {
        ShowWatch chooser("QFileDialog", [&](QWidget* shown) {
            inner << shownTexts(shown);
            static_cast<QDialog*>(shown)->reject();
        });
        auto* browse = dialog->findChild<QAbstractButton*>(QStringLiteral("fileBrowser"));
        ASSERT_NE(browse, nullptr);
        QTimer::singleShot(0, browse, &QAbstractButton::click);
        ASSERT_NE(chooser.wait(), nullptr);
    }
    EXPECT_TRUE(inner.contains(QStringLiteral("Hartia"))) << inner.join(u'|').toStdString();
    EXPECT_TRUE(inner.contains(QStringLiteral("Numele fisierului:"))) << inner.join(u'|').toStdString();
    texts << inner;
    for (const QString& english : EnglishCaptions) {
        EXPECT_FALSE(texts.contains(english)) << "left in English: " << english.toStdString();
    }
    dialog->reject();

    // A scroll bar's own menu.
    form().pViewFile->setVisible(true);
    form().richViewFile->setPlainText(QString(QStringLiteral("linie\n")).repeated(400));
    QScrollBar* bar = form().richViewFile->verticalScrollBar();
    QStringList entries;
    // The menu runs a loop of its own: read and closed as it shows.
    ShowWatch menus("QMenu", [&](QWidget* shown) {
        entries = entryTexts(static_cast<QMenu*>(shown));
        shown->close();
    });
    clickMouse(bar, QPoint(bar->width() / 2, bar->height() / 2), Qt::RightButton);
    ASSERT_NE(menus.wait(), nullptr);
    EXPECT_EQ(entries,
              (QStringList{QStringLiteral("Deruleaza pana aici"), QStringLiteral("-"), QStringLiteral("Inceput"),
                           QStringLiteral("Sfarsit"), QStringLiteral("-"), QStringLiteral("O pagina in sus"),
                           QStringLiteral("O pagina in jos"), QStringLiteral("-"), QStringLiteral("Deruleaza in sus"),
                           QStringLiteral("Deruleaza in jos")}));
    form().richViewFile->clear();
    form().pViewFile->setVisible(false);
}

namespace {

// A long line of letters, spaces and signs, with no digit (none is read as a line number) and no x.
QByteArray longLine(int length) {
    const QByteArray alphabet = "abcdefghij klmnopqrst uvwyz;,(){}[]<>+-*/=!?";
    QByteArray line;
    for (int i = 0; i < length; ++i) {
        line += alphabet.at(i % alphabet.size());
    }
    return line;
}

// A listing of four lines, the third of 300 characters, then a line the viewer reads in three
// pieces, then the last.
QByteArray listingText() {
    return "int unu;\nint doi; /* tiparire_rar */\nchar s[] = \"" + longLine(300) + "\";\n" +
           QByteArray(2 * FileTextStream::kMaxLineChars + 5, 'x') + "\nint ultima;\n";
}

class PrintListingTest : public WindowSuite<PrintListingTest, SearchCourse> {
public:
    static std::unique_ptr<SearchCourse> makeSuiteCourse() {
        auto made = std::make_unique<SearchCourse>();
        made->write("progs/listare.c", listingText());
        QByteArray large = "/* tiparire_mare */\n";
        for (int line = 2; line <= 150000; ++line) {
            large += "    total += valoare(" + QByteArray::number(line) + "); /* un rand obisnuit */\n";
        }
        made->write("progs/mare.c", large);
        return made;
    }

protected:
    void SetUp() override {
        fMain->activateWindow();
        ASSERT_TRUE(waitForActive(fMain));
        showSearchPanel();
    }

    // Opens the file whose only hit is this word in the viewer, and waits for its whole text.
    static void open(const char* word) {
        searchFor(QLatin1String(word));
        EXPECT_EQ(form().ListBox->count(), 1) << word;
        form().ListBox->setCurrentRow(0);
        fMain->btnOpenSelFileClick();
        EXPECT_TRUE(form().pViewFile->isVisible());
        auto* fill = form().richViewFile->findChild<TextFill*>();
        EXPECT_TRUE(waitFor(fill, &TextFill::finished, [fill] { return !fill->isRunning(); }));
        form().richViewFile->setFocus();
    }
};

} // namespace

// The listing: every character of a 300-character line, wrapped; each page headed by the file's name
// and "pagina N din M"; the numbers of the margin, a line the viewer reads in pieces numbered once.
TEST_F(PrintListingTest, listingToPdf_wrappedWhole_headedAndNumberedAsTheMargin) {
    open("tiparire_rar");
    const QString name = QStringLiteral("progs/listare.c"); // below the course folder
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("listare.pdf"));
    std::optional<PrintRunner::Outcome> outcome;
    const QMetaObject::Connection ended =
        QObject::connect(runner(), &PrintRunner::finished, [&](PrintRunner::Outcome o) { outcome = o; });
    const PrintToFile printed = printToFile(pdf);
    ASSERT_TRUE(printed.accepted);
    EXPECT_TRUE(printed.offered.endsWith(QStringLiteral("/listare.c.pdf"))) << printed.offered.toStdString();
    ASSERT_TRUE(waitFor(runner(), &PrintRunner::finished, [&] { return outcome.has_value(); }));
    QObject::disconnect(ended);
    ASSERT_EQ(*outcome, PrintRunner::Outcome::Printed);

    const QString text = poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    const int pageTotal = pageCount(pdf);
    ASSERT_GE(pageTotal, 3); // the long line takes pages of its own
    ASSERT_EQ(pages.size(), pageTotal);
    QList<int> numbers;
    QString body; // the pages without their headings
    for (int page = 0; page < pages.size(); ++page) {
        const QStringList rows = pages[page].split(QLatin1Char('\n'));
        EXPECT_TRUE(rows[0].contains(name)) << rows[0].toStdString();
        EXPECT_TRUE(rows[0].contains(QStringLiteral("pagina %1 din %2").arg(page + 1).arg(pageTotal)))
            << rows[0].toStdString();
        for (const QString& row : rows.mid(1)) {
            body += row + QLatin1Char('\n');
            const QRegularExpressionMatch number = QRegularExpression(QStringLiteral("^\\s*(\\d+)\\s")).match(row);
            if (number.hasMatch()) {
                numbers << number.captured(1).toInt();
            }
        }
    }
    EXPECT_EQ(numbers, (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(withoutSpaces(body).contains(withoutSpaces(QString::fromLatin1(longLine(300)))))
        << body.left(3000).toStdString();
    EXPECT_EQ(withoutSpaces(body).count(QLatin1Char('x')), 2 * FileTextStream::kMaxLineChars + 5);
    // The document is named after the file.
    EXPECT_TRUE(poppler(QStringLiteral("pdfinfo"), {pdf}).contains(QStringLiteral("Title:           ") + name));
}

// A large listing prints in slices: the window's own timer is served between any two of them, a key
// moves the viewer's cursor while it prints, and Esc stops it (the viewer stays, no PDF is left).
TEST_F(PrintListingTest, largeListing_windowAnswersWhilePrinting_escStops) {
    open("tiparire_mare");
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("mare.pdf"));
    std::optional<PrintRunner::Outcome> outcome;
    const QMetaObject::Connection ended =
        QObject::connect(runner(), &PrintRunner::finished, [&](PrintRunner::Outcome o) { outcome = o; });

    // The window's thread runs a timer of its own; each slice of the print is counted.
    int ticks = 0;
    QTimer tick;
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start();
    int slices = 0;
    int slicesWithoutTick = 0;
    int ticksAtLastSlice = 0;
    int printedPages = 0;
    const auto slice = [&] {
        ++slices;
        if (slices > 1 && ticks == ticksAtLastSlice) {
            ++slicesWithoutTick;
        }
        ticksAtLastSlice = ticks;
    };
    ShowWatch progressShown("QProgressDialog", nullptr);
    const PrintToFile printed = printToFile(pdf);
    ASSERT_TRUE(printed.accepted);
    const QPointer<ListingPrint> listing = runner()->findChild<ListingPrint*>();
    ASSERT_NE(listing, nullptr);
    QObject::connect(listing, &ListingPrint::counting, slice);
    QObject::connect(listing, &ListingPrint::pagePrinted, [&](int page, int) {
        slice();
        printedPages = page;
    });

    ASSERT_TRUE(waitFor(listing.data(), &ListingPrint::pagePrinted, [&] { return printedPages >= 3; }));
    const int pageTotal = listing->pageCount();
    EXPECT_GT(pageTotal, 1000);
    const int cursorBlock = form().richViewFile->textCursor().blockNumber();
    pressKey(Qt::Key_Down);
    EXPECT_EQ(form().richViewFile->textCursor().blockNumber(), cursorBlock + 1);
    ASSERT_TRUE(waitFor(listing.data(), &ListingPrint::pagePrinted, [&] { return printedPages >= 6; }));
    EXPECT_FALSE(outcome.has_value());
    EXPECT_GT(slices, 10);
    EXPECT_EQ(slicesWithoutTick, 0);

    // Its progress shows, named and saying how far it has got.
    auto* progress = qobject_cast<QProgressDialog*>(progressShown.wait());
    ASSERT_NE(progress, nullptr);
    ASSERT_FALSE(outcome.has_value()) << "printed before its progress showed";
    EXPECT_EQ(progress->accessibleName(), QStringLiteral("Tiparire"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Se tipareste progs/mare.c: pagina \\d+ din %1$").arg(pageTotal))
                    .match(progress->labelText())
                    .hasMatch())
        << progress->labelText().toStdString();

    QTest::keyClick(fMain->windowHandle(), Qt::Key_Escape);
    ASSERT_TRUE(waitFor(
        runner(), &PrintRunner::finished, [&] { return outcome.has_value(); }, 10000));
    QObject::disconnect(ended);
    EXPECT_EQ(*outcome, PrintRunner::Outcome::Stopped);
    EXPECT_LT(printedPages, pageTotal);
    EXPECT_TRUE(form().pViewFile->isVisible()) << "Esc stops the print, not the viewer";
    EXPECT_FALSE(QFile::exists(pdf)) << "a PDF begun and stopped is no PDF";
    EXPECT_FALSE(runner()->busy());
}

// Closing the viewer while its text prints stops the print, and says so.
TEST_F(PrintListingTest, viewerClosedWhilePrinting_printStops_boxSaysWhy) {
    open("tiparire_mare");
    QTemporaryDir out;
    std::optional<PrintRunner::Outcome> outcome;
    const QMetaObject::Connection ended =
        QObject::connect(runner(), &PrintRunner::finished, [&](PrintRunner::Outcome o) { outcome = o; });
    BoxCloser boxes;
    ASSERT_TRUE(printToFile(out.filePath(QStringLiteral("mare.pdf"))).accepted);
    auto* listing = runner()->findChild<ListingPrint*>();
    ASSERT_NE(listing, nullptr);
    int printedPages = 0;
    QObject::connect(listing, &ListingPrint::pagePrinted, [&](int page, int) { printedPages = page; });
    ASSERT_TRUE(waitFor(listing, &ListingPrint::pagePrinted, [&] { return printedPages >= 2; }));
    fMain->btnCloseViewTopClick();
    ASSERT_TRUE(outcome.has_value());
    QObject::disconnect(ended);
    EXPECT_EQ(*outcome, PrintRunner::Outcome::Stopped);
    ASSERT_TRUE(boxes.wait());
    EXPECT_EQ(boxes.seen()[0].text, QStringLiteral("Tiparirea s-a oprit: textul s-a schimbat in timpul tiparirii."));
}
