// velnor-window-search-bench: the search in the real window on a course folder (such as Debian's
// cppreference pages), timed from the Enter key in the search box, sent through the window system
// as a student's key is, to the list painted whole with its rows' titles and lines. Each word is
// searched RUNS times with "Doar textul paginilor" unticked, then ticked; the median, fastest and
// slowest times are printed with the hits and the threads the search may use, and the median time
// at which the search told its end (the list whole, not yet painted).
#include "app/application.h"
#include "search/usablecores.h"
#include "window/formwidgets.h"
#include "window/panel.h"
#include "window/tfmain.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace velnor;

namespace {

// Runs the events until done() holds, at most limitMs. The thread sleeps between events, as the
// program's own event loop does: a loop that polls would take a core from the search it times.
template <typename F> void runUntil(F done, int limitMs) {
    QElapsedTimer clock;
    clock.start();
    QTimer bound; // wakes the wait at the bound
    bound.setSingleShot(true);
    bound.start(limitMs);
    while (!done() && clock.elapsed() < limitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

// Notes when the list's viewport has been painted after the search ended.
class PaintWatch final : public QObject {
public:
    bool ended = false;
    bool painted = false;
    qint64 paintedAt = 0;
    QElapsedTimer* clock = nullptr;
    // Taken anew for each timed search, so that a paint noted for the search before is not taken for it.
    int generation = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && ended && !painted) {
            // The paint runs right after this returns; the zero timer fires once it has.
            QTimer::singleShot(0, this, [this, noted = generation] {
                if (noted == generation && !painted) {
                    painted = true;
                    paintedAt = clock->nsecsElapsed();
                }
            });
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: velnor-window-search-bench COURSE-FOLDER WORD... (RUNS in the environment)\n");
        return 2;
    }
    const QString course = QString::fromLocal8Bit(argv[1]);
    std::vector<QString> words;
    for (int i = 2; i < argc; ++i) {
        words.push_back(QString::fromLocal8Bit(argv[i]));
    }
    const int runs = std::max(1, qEnvironmentVariableIntValue("RUNS"));
    QDir::setCurrent(course);
    int qtArgc = 1;
    const std::unique_ptr<Application> app = createApplication(qtArgc, argv);
    TfMain* window = TfMain::createForm();
    window->show();
    runUntil([&] { return window->isBrowserReady(); }, 30000);
    // The first page's load settles before the timing starts.
    runUntil([] { return false; }, 3000);
    window->activateWindow();
    // Found once: looking a control up walks every child of the window.
    const FormWidgets form = FormWidgets::find(window);
    form.pXSearch->show();
    auto* pageText = window->findChild<QCheckBox*>(QStringLiteral("cbSearchPageText"));
    if (pageText == nullptr) {
        std::fprintf(stderr, "velnor-window-search-bench: no \"Doar textul paginilor\" box\n");
        return 1;
    }

    PaintWatch watch;
    QElapsedTimer clock;
    watch.clock = &clock;
    form.ListBox->viewport()->installEventFilter(&watch);
    qint64 endedAt = 0;
    int searchesEnded = 0; // each search's end counted, so that none is taken for a later one's
    QObject::connect(window, &TfMain::searchFinished, [&] {
        ++searchesEnded;
        watch.ended = true;
        endedAt = clock.nsecsElapsed();
    });

    std::printf("%-24s %-12s %6s %10s %10s %10s %10s %8s\n", "word", "page text", "hits", "median ms", "fastest",
                "slowest", "ended ms", "threads");
    for (const bool shownText : {false, true}) {
        pageText->setChecked(shownText);
        for (const QString& word : words) {
            std::vector<double> times;
            std::vector<double> ends;
            for (int run = 0; run < runs; ++run) {
                // Another word first, so that each run's list is new.
                form.eSearchedWorld->setText(QStringLiteral("velnorAltCuvant"));
                const int endedBefore = searchesEnded;
                window->btnSearchClick();
                runUntil([&] { return searchesEnded > endedBefore; }, 60000);
                form.eSearchedWorld->setText(word);
                form.eSearchedWorld->setFocus();
                ++watch.generation;
                watch.ended = false;
                watch.painted = false;
                clock.start();
                QTest::keyClick(window->windowHandle(), Qt::Key_Return);
                runUntil([&] { return watch.painted; }, 60000);
                times.push_back(watch.paintedAt / 1e6);
                ends.push_back(endedAt / 1e6);
            }
            std::sort(times.begin(), times.end());
            std::sort(ends.begin(), ends.end());
            std::printf("%-24s %-12s %6d %10.1f %10.1f %10.1f %10.1f %8d\n", qPrintable(word),
                        shownText ? "bifat" : "debifat", form.ListBox->count(), times[times.size() / 2], times.front(),
                        times.back(), ends[ends.size() / 2], usableCoreCount());
            std::fflush(stdout);
        }
    }
    delete window;
    return 0;
}
