// A long search in the real window: the window keeps painting while it runs, the hourglass stays,
// and Esc stops it with the list left empty and the word kept.
#include "gui/guitest.h"
#include "gui/search_guitest.h"
#include "window/tfmain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>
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

    static void windowOpened() { fMain->pXSearch->setVisible(true); }

protected:
    // Ticks every 10 ms from before the search to after it, calling onTick while the search runs
    // (the hourglass shows), and keeps the longest time between two ticks during the search.
    struct Watch {
        int ticksDuringSearch = 0;
        int paintsDuringSearch = 0;
        qint64 longestGapMs = 0;
        QList<int> cursors; // the cursor shape seen at each tick during the search
    };
    static Watch searchWatched(const std::function<void()>& onTick) {
        Watch watch;
        PaintCounter paints({fMain->ListBox->viewport()});
        QElapsedTimer sinceTick;
        QTimer ticks;
        ticks.setInterval(10);
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            const QCursor* cursor = QApplication::overrideCursor();
            if (cursor == nullptr) {
                return; // not searching
            }
            watch.longestGapMs = std::max(watch.longestGapMs, sinceTick.restart());
            watch.cursors.append(cursor->shape());
            ++watch.ticksDuringSearch;
            fMain->ListBox->viewport()->update();
            onTick();
        });
        ticks.start();
        QTest::qWait(50);
        paints.reset();
        sinceTick.start();
        searchFor(QStringLiteral("w_lung"));
        watch.longestGapMs = std::max(watch.longestGapMs, sinceTick.elapsed());
        watch.paintsDuringSearch = paints.count();
        return watch;
    }
};

} // namespace

TEST_F(SearchBusyTest, longSearch_windowRepaintsThroughout_hourglassKept_allHitsListed) {
    const Watch watch = searchWatched([] {});
    EXPECT_GT(watch.ticksDuringSearch, 5);
    EXPECT_GT(watch.paintsDuringSearch, 0);
    // The whole search takes seconds; the window is never held for more than a moment of it (the
    // bound leaves room for a loaded machine: before, the window was held for the whole search).
    EXPECT_LT(watch.longestGapMs, 1000);
    EXPECT_EQ(watch.cursors, QList<int>(watch.cursors.size(), Qt::WaitCursor));
    EXPECT_EQ(fMain->ListBox->count(), kLinks);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(SearchBusyTest, escDuringSearch_stopsIt_listEmpty_wordKept_laterInputDeliveredAfter) {
    searchFor(QStringLiteral("absent")); // a list to be replaced
    ASSERT_EQ(fMain->ListBox->count(), 1);
    fMain->eSearchedWorld->setFocus();
    bool pressed = false;
    int textChangesDuringSearch = 0;
    const QMetaObject::Connection edits = QObject::connect(fMain->eSearchedWorld, &QLineEdit::textChanged, [&] {
        if (QApplication::overrideCursor() != nullptr) {
            ++textChangesDuringSearch;
        }
    });
    const Watch watch = searchWatched([&] {
        if (!pressed) {
            pressed = true;
            // A letter for the edit first: it waits for the search's end; then Esc.
            QTest::keyClick(fMain->windowHandle(), Qt::Key_A);
            QTest::keyClick(fMain->windowHandle(), Qt::Key_Escape);
        }
    });
    EXPECT_TRUE(pressed);
    EXPECT_EQ(fMain->ListBox->count(), 0);
    EXPECT_EQ(fMain->eSearchedWorld->text(), QStringLiteral("w_lung"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_LT(watch.longestGapMs, 1000);

    // The letter typed meanwhile reaches the edit once the handler is over.
    QCoreApplication::processEvents();
    QObject::disconnect(edits);
    EXPECT_EQ(textChangesDuringSearch, 0);
    EXPECT_EQ(fMain->eSearchedWorld->text(), QStringLiteral("w_lunga"));

    // The next search runs whole.
    searchFor(QStringLiteral("w_lung"));
    EXPECT_EQ(fMain->ListBox->count(), kLinks);
}
