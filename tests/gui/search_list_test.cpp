// The search in the real window: the list of hits in the order of the walk, the no-documents line,
// the hourglass, and a search link followed in the real browser.
#include "core/folders.h"
#include "gui/guitest.h"
#include "gui/search_guitest.h"
#include "window/tfmain.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <utility>

using namespace velnor;
using namespace velnor::guitest;

namespace {

constexpr int kManyHits = 600;

// One window on one course for every case; each case starts with both panels hidden.
class SearchListTest : public WindowSuite<SearchListTest, SearchCourse> {
public:
    static std::unique_ptr<SearchCourse> makeSuiteCourse() {
        auto made = std::make_unique<SearchCourse>();
        SearchCourse& course = *made;
        // The worked example of the walk, every file holding the word.
        for (const char* file :
             {"index.htm", "stdio.H", "info/a.htm", "info/img/b.htm", "info/note.h", "progs/p1.c", "progs/p1.exe"}) {
            course.write(file, "ordine\n");
        }
        // A search link on the home page; the page holds the word in its markup and is a hit too.
        course.write("info/txHome.htm", "<!DOCTYPE html><html><head><title>txHome.htm</title></head><body>"
                                        "<a id=\"s\" href=\"xsearch?w=legatura\">cauta</a></body></html>\n");
        course.write("progs/leg.c", "/* legatura */\n");
        course.write("progs/nume\xff.c", "octet ciudat\n");
        course.write("progs/linie\nnoua.c", "/* rand_nou */\n");
        course.write("diverse/gol.c", "nimic\n");
        course.tree().folder(SearchCourse::inTree("diverse/dosar.c"));
        course.tree().fifo(SearchCourse::inTree("diverse/canal.c"));
        // A file the search must read whole: a word right after NUL bytes, one across byte 499
        // (where a reader of 499-byte pieces would cut it), one a thousand times over, and one at
        // the end, past the first 64 KiB and without a line break.
        const QByteArray binaryStart("\177ELF\0\0", 6);
        course.write("diverse/intreg.c", binaryStart + "dupanul" + QByteArray(483, 'x') + "granita" +
                                             QByteArray("\nintreg ").repeated(1000) + QByteArray(70000, 'y') +
                                             " sfarsit");
        // A folder named like a source file: entered, its own hit listed, the folder itself not.
        course.write("diverse/dosar.c/in.c", "intreg\n");
        // More hits than the list lays out at a time.
        for (int i = 0; i < kManyHits; ++i) {
            course.write("multe/f" + QByteArray::number(i) + ".c", "/* multe_randuri */\n");
        }
        return made;
    }

protected:
    void SetUp() override {
        form().pXSearch->setVisible(false);
        form().pViewFile->setVisible(false);
    }

    static QStringList expected(const QByteArray& word) {
        return shownPaths(test::expectedHits(s_course->root(), word));
    }

    static QString inCourse(const char* relative) { return s_course->rootPath() + QLatin1Char('/') + relative; }
};

// The search panel's own cursor; -1 when it has none and shows its parent's.
int cursorShape() {
    return form().pXSearch->testAttribute(Qt::WA_SetCursor) ? form().pXSearch->cursor().shape() : -1;
}

} // namespace

TEST_F(SearchListTest, search_listsHitsInWalkOrder_panelsAndCurrentFolderUnchanged) {
    const QString here = QDir::currentPath();
    const struct {
        bool searchPanel;
        bool viewer;
    } views[] = {{false, false}, {true, false}, {false, true}};
    for (const auto& view : views) {
        searchFor(QStringLiteral("legatura")); // an earlier list, replaced
        form().pXSearch->setVisible(view.searchPanel);
        form().pViewFile->setVisible(view.viewer);
        searchFor(QStringLiteral("ordine"));
        EXPECT_EQ(listTexts(), expected("ordine"));
        EXPECT_EQ(form().pXSearch->isHidden(), !view.searchPanel);
        EXPECT_EQ(form().pViewFile->isHidden(), !view.viewer);
    }
    // The walk's rule over the system's listing order gives these five, each once.
    QStringList hits = listTexts();
    hits.sort();
    EXPECT_EQ(hits, QStringList({inCourse("index.htm"), inCourse("info/a.htm"), inCourse("info/img/b.htm"),
                                 inCourse("progs/p1.c"), inCourse("stdio.H")}));
    EXPECT_EQ(QDir::currentPath(), here);
}

TEST_F(SearchListTest, manyHits_endAndHomeByKeysReachTheLastAndTheFirstShown_asSoonAsTheSearchEnds) {
    form().pXSearch->setVisible(true);
    ASSERT_TRUE(activateForKeys());
    searchFor(QStringLiteral("multe_randuri"));
    QListWidget* list = form().ListBox;
    ASSERT_EQ(list->count(), kManyHits);
    list->setFocus();
    for (const auto& [key, row] : {std::pair{Qt::Key_End, kManyHits - 1}, std::pair{Qt::Key_Home, 0}}) {
        pressKey(key);
        ASSERT_EQ(list->currentRow(), row);
        EXPECT_TRUE(list->viewport()->rect().contains(list->visualItemRect(list->currentItem()))) << row;
    }
    pressKey(Qt::Key_End);
    EXPECT_EQ(list->currentItem()->text(), listTexts().constLast());
}

TEST_F(SearchListTest, wordFoundNowhere_noDocumentsLineOnly) {
    for (const QString& word :
         {QStringLiteral("absent"), QStringLiteral("Ordine"), QString::fromUtf8("\xc4\x83\xc3\xae")}) {
        searchFor(QStringLiteral("ordine"));
        searchFor(word);
        EXPECT_EQ(listTexts(), QStringList(QStringLiteral("...Nu au fost gasite documente sa contina '") + word +
                                           QStringLiteral("'.")));
    }
}

TEST_F(SearchListTest, emptyWord_listSelectionAndCursorUntouched) {
    searchFor(QStringLiteral("ordine"));
    form().ListBox->setCurrentRow(1);
    const QStringList before = listTexts();
    QAbstractItemModel* model = form().ListBox->model();
    int changes = 0;
    const auto count = [&changes] { ++changes; };
    const QList<QMetaObject::Connection> connections = {
        QObject::connect(model, &QAbstractItemModel::modelAboutToBeReset, count),
        QObject::connect(model, &QAbstractItemModel::rowsAboutToBeInserted, count),
        QObject::connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, count),
        QObject::connect(model, &QAbstractItemModel::dataChanged, count),
    };
    searchFor(QString());
    EXPECT_FALSE(fMain->isSearching());
    EXPECT_EQ(cursorShape(), -1);
    for (const QMetaObject::Connection& connection : connections) {
        QObject::disconnect(connection);
    }
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(listTexts(), before);
    EXPECT_EQ(form().ListBox->currentRow(), 1);
}

// The hits come into the list as they are found, a few at a time: the hourglass shows whenever the
// list changes, and goes once it is whole.
TEST_F(SearchListTest, search_hourglassWhileTheListChanges_cursorRestoredAfter) {
    for (const char* word : {"ordine", "absent"}) {
        QList<int> shapes; // the cursor when the list is emptied, then when items come
        QAbstractItemModel* model = form().ListBox->model();
        const QMetaObject::Connection cleared =
            QObject::connect(model, &QAbstractItemModel::modelAboutToBeReset, [&] { shapes.append(cursorShape()); });
        const QMetaObject::Connection inserted =
            QObject::connect(model, &QAbstractItemModel::rowsInserted, [&] { shapes.append(cursorShape()); });
        searchFor(QLatin1String(word));
        QObject::disconnect(cleared);
        QObject::disconnect(inserted);
        EXPECT_GE(shapes.size(), 2) << word;
        EXPECT_EQ(shapes, QList<int>(shapes.size(), Qt::WaitCursor)) << word;
        EXPECT_EQ(cursorShape(), -1) << word;
        EXPECT_GT(form().ListBox->count(), 0) << word;
    }
}

TEST_F(SearchListTest, exceptionWhileListFills_exceptionBox_cursorRestored_nextSearchWorks) {
    const QMetaObject::Connection failing =
        QObject::connect(form().ListBox->model(), &QAbstractItemModel::rowsInserted,
                         [] { throw std::runtime_error("the list cannot take its items"); });
    BoxCloser boxes;
    searchFor(QStringLiteral("ordine"));
    ASSERT_TRUE(boxes.wait());
    QObject::disconnect(failing);
    EXPECT_EQ(boxes.seen().first().icon, QMessageBox::Critical);
    EXPECT_FALSE(fMain->isSearching());
    EXPECT_EQ(cursorShape(), -1);
    searchFor(QStringLiteral("ordine"));
    EXPECT_EQ(listTexts(), expected("ordine"));
    EXPECT_EQ(cursorShape(), -1);
}

TEST_F(SearchListTest, nameNotValidUtf8_listed) {
    searchFor(QStringLiteral("octet ciudat"));
    EXPECT_EQ(listTexts(), shownPaths({s_course->path("progs/nume\xff.c")}));
}

TEST_F(SearchListTest, search_fileReadWholeListedOnce_folderAndFifoNamedLikeSourcesNotListed) {
    const struct {
        const char* word;
        QStringList hits; // below the course folder, sorted
    } cases[] = {
        {"dupanul", {QStringLiteral("diverse/intreg.c")}},
        {"granita", {QStringLiteral("diverse/intreg.c")}},
        {"intreg", {QStringLiteral("diverse/dosar.c/in.c"), QStringLiteral("diverse/intreg.c")}},
        {"sfarsit", {QStringLiteral("diverse/intreg.c")}},
    };
    for (const auto& c : cases) {
        searchFor(QStringLiteral("ordine")); // an earlier list, replaced
        searchFor(QLatin1String(c.word));
        QStringList hits = listTexts();
        hits.sort();
        QStringList wanted;
        for (const QString& hit : c.hits) {
            wanted.append(s_course->rootPath() + QLatin1Char('/') + hit);
        }
        EXPECT_EQ(hits, wanted) << c.word;
        EXPECT_EQ(listTexts(), expected(c.word)) << c.word;
    }
}

TEST_F(SearchListTest, searchLinkFollowedInBrowser_listsTheLinkWordsHits) {
    form().ListBox->clear();
    clickElement(form().webBrowser, QStringLiteral("s"));
    ASSERT_TRUE(waitUntil([] { return !form().pXSearch->isHidden(); }, 10000));
    ASSERT_TRUE(waitForSearchEnd());
    EXPECT_EQ(form().eSearchedWorld->text(), QStringLiteral("legatura"));
    EXPECT_EQ(listTexts(), expected("legatura"));
    QStringList hits = listTexts();
    hits.sort();
    EXPECT_EQ(hits, QStringList({inCourse("info/txHome.htm"), inCourse("progs/leg.c")}));
}

// A name with a line break shows on one line, the break as a visible symbol, and the item opens
// its file.
TEST_F(SearchListTest, nameWithALineBreak_oneLineWithASymbol_opensItsFile) {
    form().pXSearch->setVisible(true);
    searchFor(QStringLiteral("rand_nou"));
    ASSERT_EQ(listTexts().size(), 1);
    EXPECT_TRUE(listTexts().first().endsWith(QString::fromUtf8("/progs/linie\xe2\x90\x8anoua.c")))
        << listTexts().first().toStdString();
    form().ListBox->setCurrentRow(0);
    fMain->btnOpenSelFileClick();
    EXPECT_FALSE(form().pViewFile->isHidden());
    EXPECT_TRUE(
        waitUntil([] { return form().richViewFile->toPlainText() == QStringLiteral("/* rand_nou */\n"); }, 10000));
    fMain->btnCloseViewTopClick();
}

// A search link without a word empties the list: the previous search's hits do not stay under an
// empty box.
TEST_F(SearchListTest, searchLinkWithoutAWord_listEmptied) {
    searchFor(QStringLiteral("legatura"));
    ASSERT_FALSE(listTexts().isEmpty());
    LoadWatcher loads(form().webBrowser->page());
    fMain->NavigateTo(
        fileUrl(s_course->rootPath() + QStringLiteral("/info/xsearch.htm?w=")).toString(QUrl::FullyEncoded));
    ASSERT_TRUE(waitUntil([] { return form().pXSearch->isVisible(); }, 10000));
    EXPECT_TRUE(form().eSearchedWorld->text().isEmpty());
    EXPECT_EQ(form().ListBox->count(), 0);
}

// A course below a folder whose name holds ".htm": sources still open in the viewer, pages in the
// browser. And a course folder that can no longer be read is said so, not "no file holds the word".
TEST(SearchOwnCourse, courseBelowAFolderNamedHtm_sourcesInTheViewer_unreadableCourse_boxSaysWhy) {
    CourseFolder course(QStringLiteral("kurs.htm/curs"));
    course.writeStartPages();
    course.write(QStringLiteral("progs/p1.c"), "/* cuvant_unic */\n");
    course.write(QStringLiteral("info/p2.htm"), "<html><body>cuvant_unic</body></html>\n");
    {
        WindowOnCourse window(course.path());
        form().pXSearch->setVisible(true);
        searchFor(QStringLiteral("cuvant_unic"));
        ASSERT_EQ(form().ListBox->count(), 2);
        for (int row = 0; row < 2; ++row) {
            form().pXSearch->setVisible(true);
            form().ListBox->setCurrentRow(row);
            const bool page = form().ListBox->item(row)->text().endsWith(QStringLiteral(".htm"));
            LoadWatcher loads(form().webBrowser->page());
            fMain->btnOpenSelFileClick();
            if (page) {
                ASSERT_TRUE(loads.wait());
                EXPECT_TRUE(fMain->LocationURL().endsWith(QStringLiteral("/info/p2.htm")));
                EXPECT_TRUE(form().pViewFile->isHidden());
            } else {
                EXPECT_FALSE(form().pViewFile->isHidden());
                EXPECT_TRUE(waitUntil(
                    [] { return form().richViewFile->toPlainText() == QStringLiteral("/* cuvant_unic */\n"); }, 10000));
                fMain->btnCloseViewTopClick();
            }
        }

        // The course folder goes while the window is open.
        ASSERT_TRUE(QDir(course.path()).removeRecursively());
        form().pXSearch->setVisible(true);
        BoxCloser boxes;
        searchFor(QStringLiteral("cuvant_unic"));
        ASSERT_TRUE(boxes.wait());
        EXPECT_EQ(boxes.seen().first().text, QStringLiteral("Folderul cursului ") + course.path() +
                                                 QStringLiteral(" nu poate fi citit: nu mai exista."));
        EXPECT_EQ(form().ListBox->count(), 0);
    }
}
