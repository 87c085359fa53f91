// The student's own place kept between runs, in the real window: each case opens the window twice
// (or more) in a row on the same course with the same state folder (this process's own, guimain),
// as two runs of the program would: the last page and its scroll position offered and restored,
// the lessons read painted as visited, bookmarks, the zoom and the dark reading kept, broken state
// files and two windows at once. Screenshots for the notes go to $VELNOR_SCREENSHOTS when set.
#include "core/heldfolder.h"
#include "gui/browser_guitest.h"
#include "gui/guitest.h"
#include "state/statefolder.h"
#include "state/statestore.h"
#include "viewer/codecolours.h"
#include "viewer/codepalette.h"
#include "viewer/codeview.h"
#include "viewer/fileviewer.h"
#include "window/placenotice.h"
#include "window/studentplace.h"
#include "window/tfmain.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QToolButton>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QWindow>
#include <gtest/gtest.h>
#include <map>
#include <memory>

using namespace velnor;
using namespace velnor::guitest;

namespace {

// A run: the window opened as the program opens it, its home page loaded, the keys its own.
TfMain* startRun() {
    TfMain* window = openWindowAndWait();
    EXPECT_TRUE(waitForActive(window));
    return window;
}

// Each window after the first in a case is the next run: what the one before kept stays.
class KeptState final {
public:
    KeptState() { keepStateBetweenWindows = true; }
    ~KeptState() {
        keepStateBetweenWindows = false;
        forgetStudentState();
    }
    KeptState(const KeptState&) = delete;
    KeptState& operator=(const KeptState&) = delete;
};

// A run that ends as the student ends it: the window closed (its close event keeps the state), then gone.
void endRun() {
    fMain->close();
    closeWindow();
}

StudentPlace* place() {
    return fMain->studentPlace();
}

double scrollY() {
    return evaluate(QStringLiteral("window.scrollY")).toDouble();
}

// Scrolls the page shown and waits until the window has heard of it.
void scrollTo(int y) {
    evaluate(QStringLiteral("window.scrollTo(0, %1); 1").arg(y));
    ASSERT_TRUE(waitUntil([y] { return qAbs(form().webBrowser->page()->scrollPosition().y() - y) < 2; }));
}

// A long page, so that there is somewhere to scroll to.
QString longBody(const QString& heading) {
    QString body = QStringLiteral("<h1>%1</h1>").arg(heading);
    for (int i = 0; i < 200; ++i) {
        body += QStringLiteral("<p>Randul %1 al lectiei.</p>").arg(i);
    }
    return body;
}

std::unique_ptr<CourseFolder> makeCourse() {
    auto course = std::make_unique<CourseFolder>();
    course->writeStartPages();
    course->writePage(QStringLiteral("info/lunga.htm"), QStringLiteral("Lectia lunga"), longBody(QStringLiteral("L")));
    course->writePage(QStringLiteral("info/alta.htm"), QStringLiteral("Alta lectie"), longBody(QStringLiteral("A")));
    course->writePage(QStringLiteral("info/a treia.htm"), QStringLiteral("A treia"), longBody(QStringLiteral("T")));
    return course;
}

QString shownFile() {
    return QUrl(fMain->LocationURL()).fileName();
}

// Waits until the notice offers to go on from the page left.
bool offerShown() {
    return waitUntil([] { return place()->notice()->offerButton()->isVisible(); });
}

// A page opened from the state, once scrolled where it was.
bool waitForRestore() {
    return waitForSignal(place(), &StudentPlace::placeRestored);
}

void saveShot(const QImage& image, const char* name) {
    const QString folder = qEnvironmentVariable("VELNOR_SCREENSHOTS");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        image.save(folder + QLatin1Char('/') + QLatin1String(name));
    }
}

// The whole screen as the X server shows it (the window and its menus).
QImage screenShot() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

// The menu that Shift+F10 opens on the page, read as it shows.
QMenu* pageMenuByKey() {
    form().webBrowser->setFocus();
    pressKey(Qt::Key_F10, Qt::ShiftModifier);
    QMenu* menu = nullptr;
    waitUntil([&] {
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu != nullptr && menu->isVisible();
    });
    return menu;
}

QAction* entryOf(QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions()) {
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

QStringList titlesIn(QMenu* menu) {
    QStringList titles;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            break;
        }
        titles << action->text();
    }
    return titles;
}

class CourseRuns : public testing::Test {
protected:
    void SetUp() override {
        m_course = makeCourse();
        m_here = std::make_unique<CurrentDir>(m_course->path());
    }
    void TearDown() override {
        closeWindow();
        m_here.reset();
        m_course.reset();
    }
    QString pageUrl(const QString& name) const { return courseUrl(QStringLiteral("info/") + name); }

    KeptState m_kept;
    std::unique_ptr<CourseFolder> m_course;
    std::unique_ptr<CurrentDir> m_here;
};

} // namespace

TEST_F(CourseRuns, lastPageAndScroll_offeredOverTheHomePage_openedByEnterClickDismissedByEsc) {
    startRun();
    // A run that ends on the home page offers nothing.
    endRun();
    startRun();
    EXPECT_FALSE(place()->notice()->isVisible());
    ASSERT_TRUE(openPage(pageUrl(QStringLiteral("lunga.htm"))));
    scrollTo(900);
    endRun();

    // The next run: the home page, and the offer over its bottom edge, read by a screen reader.
    startRun();
    EXPECT_EQ(shownFile(), QStringLiteral("txHome.htm"));
    ASSERT_TRUE(offerShown());
    QPushButton* offer = place()->notice()->offerButton();
    const QString text = QStringLiteral("Continuati de unde ati ramas: Lectia lunga");
    EXPECT_EQ(offer->text(), text);
    EXPECT_EQ(offer->accessibleName(), text);
    EXPECT_EQ(place()->notice()->accessibleDescription(), text);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(place()->notice())->role(), QAccessible::Notification);
    const QRect notice = place()->notice()->geometry();
    const QRect view = form().webBrowser->geometry();
    EXPECT_EQ(notice.bottom(), view.bottom());
    EXPECT_EQ(notice.width(), view.width());
    // F6 reaches it; Enter opens the page where it was.
    for (int i = 0; i < 4 && QApplication::focusWidget() != offer; ++i) {
        pressKey(Qt::Key_F6);
    }
    ASSERT_EQ(QApplication::focusWidget(), offer);
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(waitForRestore());
    EXPECT_EQ(shownFile(), QStringLiteral("lunga.htm"));
    EXPECT_NEAR(scrollY(), 900, 2);
    EXPECT_FALSE(place()->notice()->isVisible());
    endRun();

    // A click does the same.
    startRun();
    ASSERT_TRUE(offerShown());
    clickMouse(place()->notice()->offerButton());
    ASSERT_TRUE(waitForRestore());
    EXPECT_NEAR(scrollY(), 900, 2);
    endRun();

    // Esc puts it away, and the home page stays.
    startRun();
    ASSERT_TRUE(offerShown());
    place()->notice()->offerButton()->setFocus();
    pressKey(Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([] { return place()->notice()->isHidden(); }));
    EXPECT_EQ(shownFile(), QStringLiteral("txHome.htm"));
    // So does its close button.
    ASSERT_TRUE(openPage(pageUrl(QStringLiteral("lunga.htm"))));
    endRun();
    startRun();
    ASSERT_TRUE(offerShown());
    clickMouse(place()->notice()->closeButton());
    EXPECT_TRUE(waitUntil([] { return place()->notice()->isHidden(); }));
    EXPECT_EQ(shownFile(), QStringLiteral("txHome.htm"));
}

TEST_F(CourseRuns, lastPageGone_opensNothing_saysSo_andIsDropped) {
    startRun();
    ASSERT_TRUE(openPage(pageUrl(QStringLiteral("alta.htm"))));
    endRun();
    QFile::remove(m_course->path() + QStringLiteral("/info/alta.htm"));
    startRun();
    ASSERT_TRUE(offerShown());
    BoxCloser boxes;
    place()->notice()->offerButton()->click();
    ASSERT_TRUE(boxes.wait());
    EXPECT_EQ(boxes.seen().value(0).text,
              QStringLiteral("Pagina nu mai exista: ") + m_course->path() + QStringLiteral("/info/alta.htm"));
    EXPECT_FALSE(place()->state().lastPage);
    EXPECT_EQ(shownFile(), QStringLiteral("txHome.htm"));
}

TEST_F(CourseRuns, bookmarks_addedListedInOrder_openedWhereTheyWere_removed) {
    startRun();
    // Ctrl+D on a page, and the menu's entry (reached by Shift+F10) on another.
    ASSERT_TRUE(openPage(pageUrl(QStringLiteral("lunga.htm"))));
    scrollTo(600);
    pressKey(Qt::Key_D, Qt::ControlModifier);
    ASSERT_TRUE(waitUntil([] { return place()->state().bookmarks.size() == 1; }));
    ASSERT_TRUE(openPage(pageUrl(QStringLiteral("a treia.htm"))));
    scrollTo(300);
    QMenu* menu = pageMenuByKey();
    ASSERT_NE(menu, nullptr);
    QAction* add = entryOf(menu, QStringLiteral("Adauga semn de carte"));
    ASSERT_NE(add, nullptr);
    add->trigger();
    menu->close();
    ASSERT_TRUE(openPage(pageUrl(QStringLiteral("alta.htm"))));
    endRun();

    startRun();
    menu = pageMenuByKey();
    ASSERT_NE(menu, nullptr);
    QAction* marks = entryOf(menu, QStringLiteral("Semne de carte"));
    ASSERT_NE(marks, nullptr);
    ASSERT_NE(marks->menu(), nullptr);
    EXPECT_EQ(marks->menu()->accessibleName(), QStringLiteral("Semne de carte"));
    EXPECT_EQ(titlesIn(marks->menu()), (QStringList{QStringLiteral("Lectia lunga"), QStringLiteral("A treia")}));
    // Shown as the student sees it, for the notes.
    menu->setActiveAction(marks);
    marks->menu()->popup(menu->geometry().topRight());
    EXPECT_TRUE(waitForExposed(marks->menu()));
    letLoopTurn();
    saveShot(screenShot(), "state-bookmarks-menu.png");
    QAction* first = marks->menu()->actions().value(0);
    first->trigger();
    menu->close();
    ASSERT_TRUE(waitForRestore());
    EXPECT_EQ(shownFile(), QStringLiteral("lunga.htm"));
    EXPECT_NEAR(scrollY(), 600, 2);

    // Removed from the removal menu: the other stays.
    menu = pageMenuByKey();
    ASSERT_NE(menu, nullptr);
    QMenu* remove = entryOf(menu, QStringLiteral("Semne de carte"))
                        ->menu()
                        ->findChild<QMenu*>(QStringLiteral("removeBookmarkMenu"));
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(titlesIn(remove), (QStringList{QStringLiteral("Lectia lunga"), QStringLiteral("A treia")}));
    remove->actions().value(0)->trigger();
    menu->close();
    ASSERT_EQ(place()->state().bookmarks.size(), 1);
    EXPECT_EQ(place()->state().bookmarks.value(0).title, QStringLiteral("A treia"));
    endRun();

    // Kept so; a bookmark whose page has gone says so and is dropped.
    startRun();
    ASSERT_EQ(place()->state().bookmarks.size(), 1);
    QFile::remove(m_course->path() + QStringLiteral("/info/a treia.htm"));
    BoxCloser boxes;
    place()->openBookmark(0);
    ASSERT_TRUE(boxes.wait());
    EXPECT_TRUE(boxes.seen().value(0).text.startsWith(QStringLiteral("Pagina nu mai exista: ")));
    EXPECT_TRUE(place()->state().bookmarks.isEmpty());
}

TEST_F(CourseRuns, zoomAndDarkReading_keptBetweenRuns) {
    startRun();
    form().webBrowser->setZoomFactor(1.5);
    place()->setDarkReading(true);
    form().richViewFile->setFocus();
    endRun();

    startRun();
    EXPECT_DOUBLE_EQ(form().webBrowser->zoomFactor(), 1.5);
    // As the page is drawn, not only as the view tells it.
    EXPECT_NEAR(evaluate(QStringLiteral("window.devicePixelRatio")).toDouble(), 1.5, 0.01);
    EXPECT_TRUE(place()->darkReading());
    EXPECT_TRUE(form().richViewFile->darkReading());
    EXPECT_EQ(form().richViewFile->palette().color(QPalette::Base), DarkTextBackground);
    {
        // A source in the viewer, dark, for the notes.
        form().pViewFile->setVisible(true);
        form().richViewFile->colours()->setEnabled(true);
        form().richViewFile->setPlainText(QStringLiteral("#include <stdio.h>\n/* un comentariu */\nint main(void)\n{\n"
                                                         "    printf(\"%d %c\\n\", 42, 'a');\n    return 0;\n}\n"));
        ASSERT_TRUE(letLoopTurn());
        saveShot(fMain->grab().toImage(), "state-viewer-dark.png");
        form().richViewFile->colours()->setEnabled(false);
        form().richViewFile->clear();
        form().pViewFile->setVisible(false);
    }
    // The page is dark from its start: its style is in before the page's own.
    EXPECT_TRUE(evaluate(QStringLiteral("!!document.getElementById('velnor-citire-pe-fond-inchis')")).toBool());
    // Its frames reach the view a moment after the load: waited for on the picture.
    EXPECT_TRUE(waitUntil([] {
        const QImage shot = form().webBrowser->grab().toImage();
        return qGray(shot.pixel(shot.width() - 20, shot.height() / 2)) < 60;
    }));
    // Off from the menu, at once.
    QMenu* menu = pageMenuByKey();
    ASSERT_NE(menu, nullptr);
    QAction* dark = entryOf(menu, QStringLiteral("Citire pe fond inchis"));
    ASSERT_NE(dark, nullptr);
    EXPECT_TRUE(dark->isChecked());
    dark->trigger();
    menu->close();
    EXPECT_FALSE(place()->darkReading());
    EXPECT_TRUE(waitUntil([] {
        return !evaluate(QStringLiteral("!!document.getElementById('velnor-citire-pe-fond-inchis')")).toBool();
    }));
    EXPECT_FALSE(form().richViewFile->darkReading());
}

TEST_F(CourseRuns, viewerZoom_keptBetweenRuns) {
    startRun();
    const int normal = form().richViewFile->font().pixelSize();
    form().pViewFile->setVisible(true);
    pressKey(Qt::Key_Plus, Qt::ControlModifier);
    ASSERT_TRUE(waitUntil([normal] { return form().richViewFile->font().pixelSize() > normal; }));
    const int zoomed = form().richViewFile->font().pixelSize();
    form().pViewFile->setVisible(false);
    endRun();
    startRun();
    EXPECT_EQ(form().richViewFile->font().pixelSize(), zoomed);
}

TEST_F(CourseRuns, forget_afterTheStudentsYes_lastPageAndBookmarksGo) {
    startRun();
    ASSERT_TRUE(openPage(pageUrl(QStringLiteral("lunga.htm"))));
    place()->addBookmark();
    endRun();
    startRun();
    ASSERT_TRUE(offerShown());
    // "Renunta" keeps everything.
    {
        BoxCloser boxes;
        boxes.answerCancel(true);
        QMenu* menu = pageMenuByKey();
        ASSERT_NE(menu, nullptr);
        EXPECT_NE(entryOf(menu, QStringLiteral("Sterge istoricul")), nullptr);
        menu->close();
        place()->forget();
        ASSERT_TRUE(boxes.wait());
        EXPECT_EQ(boxes.seen().value(0).caption, QStringLiteral("Velnor"));
        EXPECT_EQ(boxes.seen().value(0).buttons, (QStringList{QStringLiteral("Sterge"), QStringLiteral("Renunta")}));
        EXPECT_EQ(place()->state().bookmarks.size(), 1);
        EXPECT_TRUE(place()->state().lastPage);
    }
    BoxCloser boxes;
    place()->forget();
    ASSERT_TRUE(boxes.wait());
    EXPECT_TRUE(boxes.seen().value(0).text.startsWith(QStringLiteral("Stergeti istoricul acestui curs?")));
    EXPECT_TRUE(place()->state().bookmarks.isEmpty());
    EXPECT_FALSE(place()->state().lastPage);
    EXPECT_FALSE(place()->notice()->isVisible());
    closeWindow(); // gone without its close event: what is forgotten was saved at once
    startRun();
    EXPECT_TRUE(place()->state().bookmarks.isEmpty());
    EXPECT_FALSE(place()->notice()->isVisible());
}

// Broken state: each start shows the home page, no box; where nothing can be kept, one notice says so.
TEST(StateWindow, brokenStateFiles_startOnTheHomePage_noBox) {
    KeptState kept;
    const std::unique_ptr<CourseFolder> course = makeCourse();
    const CurrentDir here(course->path());
    const QByteArray real = HeldFolder(QByteArray(".")).realPath();
    const QString file = StateStore(stateFolder(), real).filePath();
    const QByteArray whole =
        QByteArray("{\"version\": 1, \"course\": \"") + real.toPercentEncoding("/") + "\", \"lastPage\": {\"url\": \"" +
        QUrl::fromLocalFile(course->path() + "/info/lunga.htm").toEncoded() + "\", \"title\": \"L\", \"y\": 30}}";
    const QByteArray homeUnset;
    const struct {
        const char* name;
        std::function<void()> make;
        bool noticeSaysWhy;
    } cases[] = {
        {"truncated",
         [&] {
             QFile f(file);
             f.open(QIODevice::WriteOnly);
             f.write(whole.left(whole.size() - 9));
         },
         false},
        {"garbage",
         [&] {
             QFile f(file);
             f.open(QIODevice::WriteOnly);
             f.write(QByteArray(3000, '\x93'));
         },
         false},
        {"newer",
         [&] {
             QFile f(file);
             f.open(QIODevice::WriteOnly);
             f.write(QByteArray(whole).replace("\"version\": 1", "\"version\": 9"));
         },
         true},
        {"unreadable", [&] { QDir().mkpath(file); }, true},
    };
    for (const auto& c : cases) {
        forgetStudentState();
        QDir().mkpath(stateFolder());
        c.make();
        BoxCloser boxes;
        bool loaded = false;
        openWindowAndWait(&loaded);
        EXPECT_TRUE(loaded) << c.name;
        EXPECT_EQ(shownFile(), QStringLiteral("txHome.htm")) << c.name;
        EXPECT_FALSE(place()->notice()->offerButton()->isVisible()) << c.name;
        EXPECT_EQ(place()->notice()->isVisible(), c.noticeSaysWhy) << c.name;
        if (c.noticeSaysWhy) {
            EXPECT_TRUE(place()->notice()->text().startsWith(QStringLiteral("Locul din curs nu se poate pastra")))
                << place()->notice()->text().toStdString();
        }
        endRun();
        EXPECT_TRUE(boxes.seen().isEmpty()) << c.name;
    }
    // A state folder that cannot be written, and none at all (HOME unset).
    const QByteArray state = qgetenv("XDG_STATE_HOME");
    const QByteArray home = qgetenv("HOME");
    for (const char* name : {"read-only", "HOME unset"}) {
        if (qstrcmp(name, "read-only") == 0) {
            qputenv("XDG_STATE_HOME", "/proc/velnor-test");
        } else {
            qunsetenv("XDG_STATE_HOME");
            qunsetenv("HOME");
        }
        BoxCloser boxes;
        bool loaded = false;
        openWindowAndWait(&loaded);
        EXPECT_TRUE(loaded) << name;
        EXPECT_EQ(shownFile(), QStringLiteral("txHome.htm")) << name;
        EXPECT_TRUE(place()->notice()->text().startsWith(QStringLiteral("Locul din curs nu se"))) << name;
        EXPECT_TRUE(place()->profile()->isOffTheRecord()) << name;
        endRun();
        EXPECT_TRUE(boxes.seen().isEmpty()) << name;
        qputenv("XDG_STATE_HOME", state);
        qputenv("HOME", home);
    }
}

// Two windows at once: the second is off the record and says so; each closing writes its state
// whole, the last to close winning.
TEST(StateWindow, twoWindows_secondOffTheRecord_lastToCloseWinsWhole) {
    KeptState kept;
    const std::unique_ptr<CourseFolder> course = makeCourse();
    const CurrentDir here(course->path());
    TfMain* first = openWindowAndWait();
    TfMain* second = openWindowAndWait();
    ASSERT_NE(first, second);
    EXPECT_FALSE(first->studentPlace()->profile()->isOffTheRecord());
    EXPECT_TRUE(second->studentPlace()->profile()->isOffTheRecord());
    EXPECT_FALSE(first->studentPlace()->notice()->isVisible());
    EXPECT_EQ(second->studentPlace()->notice()->text(),
              QStringLiteral("Velnor este deschis si in alta fereastra pe acest curs: aici paginile citite nu se "
                             "pastreaza."));
    fMain = first;
    ASSERT_TRUE(openPage(courseUrl(QStringLiteral("info/lunga.htm"))));
    first->studentPlace()->addBookmark();
    fMain = second;
    ASSERT_TRUE(openPage(courseUrl(QStringLiteral("info/alta.htm"))));
    first->close();
    second->close();
    delete first;
    delete second;
    fMain = nullptr;
    const QByteArray real = HeldFolder(QByteArray(".")).realPath();
    QFile saved(StateStore(stateFolder(), real).filePath());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    CourseState state;
    ASSERT_EQ(StateFormat::read(saved.readAll(), real, state), StateFormat::Read::Ok);
    // The second closed last: its state, whole (it never had the first's bookmark).
    ASSERT_TRUE(state.lastPage);
    EXPECT_EQ(QUrl(state.lastPage->url).fileName(), QStringLiteral("alta.htm"));
    EXPECT_TRUE(state.bookmarks.isEmpty());
}

namespace {

// The darkest pixel of a part of an image: a text's colour, where its strokes are thickest.
QColor inkIn(const QImage& image, const QRect& rect) {
    QColor ink(Qt::white);
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.lightness() < ink.lightness()) {
                ink = c;
            }
        }
    }
    return ink;
}

int distance(const QColor& a, const QColor& b) {
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
}

QRect linkRect(const QString& href) {
    const QVariantList box = evaluate(QStringLiteral("var r = document.querySelector('a[href=\"%1\"]')"
                                                     ".getBoundingClientRect(); [r.left, r.top, r.width, r.height]")
                                          .arg(href))
                                 .toList();
    return box.size() == 4 ? QRect(box[0].toInt(), box[1].toInt(), box[2].toInt(), box[3].toInt()) : QRect();
}

} // namespace

// The lessons opened in one run show as visited on the bundled course's contents page in the next:
// judged on the view's picture, since the page's scripts are told the unvisited colour for both.
TEST(StateWindow, lessonsRead_paintedAsVisitedOnTheContentsPage_inTheNextRun_untilForgotten) {
    KeptState kept;
    const CurrentDir here(QStringLiteral(VELNOR_COURSE_DIR));
    openWindowAndWait();
    ASSERT_TRUE(openPage(courseUrl(QStringLiteral("info/lectii/l02_tipuri.htm"))));
    ASSERT_TRUE(openPage(courseUrl(QStringLiteral("info/lectii/l03_control.htm"))));
    endRun();
    // The marks are on disk, in the course's profile under the user's data folder.
    const QString profileFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                                  QStringLiteral("/QtWebEngine/velnor-") +
                                  StateStore(stateFolder(), HeldFolder(QByteArray(".")).realPath()).key();
    EXPECT_TRUE(QFileInfo::exists(profileFolder + QStringLiteral("/Visited Links"))) << profileFolder.toStdString();

    openWindowAndWait();
    // The bundled course's home page, and the offer to go on with the lesson left, for the notes.
    ASSERT_TRUE(offerShown());
    EXPECT_EQ(place()->notice()->text(),
              QStringLiteral("Continuati de unde ati ramas: Lectia 3: Instructiuni de control"));
    {
        // Once the page's first frame is in: its heading, near the top, is not the white of an empty view.
        waitUntil([] {
            const QImage view = form().webBrowser->grab().toImage();
            return inkIn(view, QRect(0, 0, view.width(), 120)).lightness() < 128;
        });
        saveShot(fMain->grab().toImage(), "state-continue-notice.png");
    }
    ASSERT_TRUE(openPage(courseUrl(QStringLiteral("info/txContents.htm"))));
    const QString read = QStringLiteral("lectii/l02_tipuri.htm");
    const QString unread = QStringLiteral("lectii/l05_functii.htm");
    const QString colours = QStringLiteral("[getComputedStyle(document.querySelector('a[href=\"%1\"]')).color,"
                                           " getComputedStyle(document.querySelector('a[href=\"%2\"]')).color]")
                                .arg(read, unread);
    const QVariantList told = evaluate(colours).toList();
    ASSERT_EQ(told.size(), 2);
    EXPECT_EQ(told[0], told[1]);
    // The visited marks reach the renderer a moment after the page: waited for on the picture.
    QImage shot;
    const QRect readBox = linkRect(read);
    const QRect unreadBox = linkRect(unread);
    ASSERT_FALSE(readBox.isEmpty());
    const QColor visited(0x58, 0x72, 0x66);
    const QColor link(0x26, 0x54, 0x8c);
    EXPECT_TRUE(waitUntil([&] {
        shot = form().webBrowser->grab().toImage();
        return distance(inkIn(shot, readBox), visited) < 60;
    })) << inkIn(shot, readBox).name().toStdString();
    EXPECT_LT(distance(inkIn(shot, unreadBox), link), 60) << inkIn(shot, unreadBox).name().toStdString();
    saveShot(fMain->grab().toImage(), "state-contents-visited.png");

    // A lesson read dark, for the notes.
    fMain->studentPlace()->setDarkReading(true);
    ASSERT_TRUE(openPage(courseUrl(QStringLiteral("info/lectii/l05_functii.htm"))));
    evaluate(QStringLiteral("document.querySelector('pre').scrollIntoView(); 1"));
    const QImage before = form().webBrowser->grab().toImage();
    EXPECT_TRUE(waitUntil([&] { return form().webBrowser->grab().toImage() != before; }));
    saveShot(fMain->grab().toImage(), "state-lesson-dark.png");
    fMain->studentPlace()->setDarkReading(false);

    // Forgotten: the lessons read show as the others again.
    {
        BoxCloser boxes;
        fMain->studentPlace()->forget();
        ASSERT_TRUE(boxes.wait());
    }
    ASSERT_TRUE(openPage(courseUrl(QStringLiteral("info/txContents.htm"))));
    EXPECT_TRUE(waitUntil([&] {
        shot = form().webBrowser->grab().toImage();
        return distance(inkIn(shot, readBox), link) < 60;
    })) << inkIn(shot, readBox).name().toStdString();
    endRun();
}
