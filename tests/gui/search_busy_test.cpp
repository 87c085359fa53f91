// A long search in the real window: it runs beside the window, which keeps painting and answering
// while the search panel shows the hourglass; Esc, a menu item or closing the window stops it with
// the list left empty, and a box opened meanwhile works.
#include "core/folders.h"
#include "gui/guitest.h"
#include "gui/search_guitest.h"
#include "window/tfmain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWebEngineView>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

using namespace velnor;
using namespace velnor::guitest;

namespace {

// Hard links to one 32 MB file that holds the word at its end: a search reads them all whole.
constexpr int kLinks = 300;

// The search panel's own cursor; -1 when it has none.
int panelCursor() {
    return form().pXSearch->testAttribute(Qt::WA_SetCursor) ? form().pXSearch->cursor().shape() : -1;
}

class SearchBusyTest : public WindowSuite<SearchBusyTest, SearchCourse> {
public:
    static std::unique_ptr<SearchCourse> makeSuiteCourse() {
        auto course = std::make_unique<SearchCourse>();
        course->write("mare/0.c", QByteArray(32 << 20, 'x') + " w_lung\n");
        for (int i = 1; i < kLinks; ++i) {
            const QByteArray link = course->path("mare/" + QByteArray::number(i) + ".c");
            if (::link(course->path("mare/0.c").constData(), link.constData()) != 0) {
                ADD_FAILURE() << "cannot link " << link.constData();
                break;
            }
        }
        return course;
    }

    static void windowOpened() { form().pXSearch->setVisible(true); }

protected:
    // Starts the long search and returns at once.
    static void startSearch() {
        form().eSearchedWorld->setText(QStringLiteral("w_lung"));
        fMain->btnSearchClick();
        ASSERT_TRUE(fMain->isSearching());
    }

    // Ticks at every turn of the window's event loop while the search runs (a zero timer: the
    // count is of turns, however fast the machine reads), calling onTick at each, and keeps the
    // longest time between two ticks: how long the window was held at most. A search run inside a
    // handler gets no tick at all.
    struct Watch {
        int ticksDuringSearch = 0;
        int paintsDuringSearch = 0;
        qint64 longestGapMs = 0;
        QList<int> cursors; // the panel's cursor at each tick during the search
    };
    static Watch searchWatched(const std::function<void()>& onTick) {
        Watch watch;
        PaintCounter paints({form().ListBox->viewport()});
        QElapsedTimer sinceTick;
        QTimer ticks;
        ticks.setInterval(0);
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            if (!fMain->isSearching()) {
                return;
            }
            watch.longestGapMs = std::max(watch.longestGapMs, sinceTick.restart());
            watch.cursors.append(panelCursor());
            ++watch.ticksDuringSearch;
            form().ListBox->viewport()->update();
            onTick();
        });
        ticks.start();
        letLoopTurn();
        paints.reset();
        sinceTick.start();
        searchFor(QStringLiteral("w_lung"));
        watch.longestGapMs = std::max(watch.longestGapMs, sinceTick.elapsed());
        watch.paintsDuringSearch = paints.count();
        return watch;
    }
};

} // namespace

TEST_F(SearchBusyTest, longSearch_windowRepaintsThroughout_panelHourglass_allHitsListed) {
    const Watch watch = searchWatched([] {});
    // However fast the machine reads, the loop turns while the search runs.
    EXPECT_GT(watch.ticksDuringSearch, 0);
    EXPECT_GT(watch.paintsDuringSearch, 0);
    // The whole search takes seconds; the window is never held for more than a moment of it (the
    // bound leaves room for a loaded machine: a search inside the handler held it throughout).
    EXPECT_LT(watch.longestGapMs, 1000);
    EXPECT_EQ(watch.cursors, QList<int>(watch.cursors.size(), Qt::WaitCursor));
    EXPECT_EQ(form().ListBox->count(), kLinks);
    EXPECT_EQ(panelCursor(), -1);
}

TEST_F(SearchBusyTest, escDuringSearch_stopsIt_listEmpty_typingReachesTheEditMeanwhile) {
    searchFor(QStringLiteral("absent")); // a list to be replaced
    ASSERT_EQ(form().ListBox->count(), 1);
    form().eSearchedWorld->setFocus();
    bool pressed = false;
    int textChangesDuringSearch = 0;
    const QMetaObject::Connection edits = QObject::connect(form().eSearchedWorld, &QLineEdit::textChanged, [&] {
        if (fMain->isSearching()) {
            ++textChangesDuringSearch;
        }
    });
    const Watch watch = searchWatched([&] {
        if (!pressed) {
            pressed = true;
            // A letter goes to the edit at once; Esc then stops the search.
            QTest::keyClick(fMain->windowHandle(), Qt::Key_A);
            QTest::keyClick(fMain->windowHandle(), Qt::Key_Escape);
        }
    });
    QObject::disconnect(edits);
    EXPECT_TRUE(pressed);
    EXPECT_EQ(textChangesDuringSearch, 1);
    EXPECT_FALSE(fMain->isSearching());
    EXPECT_EQ(form().ListBox->count(), 0);
    EXPECT_EQ(form().eSearchedWorld->text(), QStringLiteral("w_lunga"));
    EXPECT_EQ(panelCursor(), -1);
    EXPECT_LT(watch.longestGapMs, 1000);

    // The next search runs whole.
    searchFor(QStringLiteral("w_lung"));
    EXPECT_EQ(form().ListBox->count(), kLinks);
}

TEST_F(SearchBusyTest, newSearchOrMenuItemDuringSearch_stopsIt_onlyTheLatestLists) {
    QSignalSpy ended(fMain, &TfMain::searchFinished);
    startSearch();
    // A second search in its place: the first one says nothing, the second one lists.
    form().eSearchedWorld->setText(QStringLiteral("absent"));
    fMain->btnSearchClick();
    ASSERT_TRUE(ended.wait(120000));
    ASSERT_TRUE(letLoopTurn());
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(form().ListBox->count(), 1);

    startSearch();
    ended.clear();
    LoadWatcher loads(form().webBrowser->page());
    fMain->pContentsClick();
    EXPECT_FALSE(fMain->isSearching());
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(form().ListBox->count(), 0);
    EXPECT_EQ(panelCursor(), -1);
    EXPECT_TRUE(loads.wait());
    form().pXSearch->setVisible(true);
}

TEST_F(SearchBusyTest, boxDuringSearch_answers_searchGoesOnToItsEnd) {
    startSearch();
    BoxCloser boxes;
    // The program's own load of a program that is not there: the missing-program box.
    fMain->NavigateTo(fileUrl(fMain->course().BaseFolder + QStringLiteral("/progs/lipsa.EXE")).toString());
    ASSERT_TRUE(boxes.wait());
    EXPECT_TRUE(boxes.seen().first().text.endsWith(QStringLiteral("lipsa.EXE nu exista!")));
    if (fMain->isSearching()) {
        QSignalSpy ended(fMain, &TfMain::searchFinished);
        ASSERT_TRUE(ended.wait(120000));
    }
    EXPECT_EQ(form().ListBox->count(), kLinks);
}

TEST_F(SearchBusyTest, closingTheWindowDuringSearch_endsAtOnce) {
    startSearch();
    ASSERT_TRUE(letLoopTurn());
    QElapsedTimer closing;
    closing.start();
    closeWindow();
    // The whole search takes seconds; stopping it takes one read of a file.
    EXPECT_LT(closing.elapsed(), 1000);
    reopenWindow();
}
