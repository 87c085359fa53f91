#include "gui/guitest.h"

#include "core/folders.h"
#include "state/statefolder.h"
#include "window/tfmain.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <unistd.h>

namespace velnor::guitest {

bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
    if (done()) {
        return true;
    }
    QEventLoop loop;
    bool held = false;
    bool asking = false;
    const auto ask = [&] {
        if (asking || held) {
            return;
        }
        asking = true;
        held = done();
        asking = false;
        if (held) {
            loop.quit();
        }
    };
    // Every turn of the loop ends in aboutToBlock (where it would wait) or awake (where it woke).
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    const QMetaObject::Connection blocking = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, ask);
    const QMetaObject::Connection woken = QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, ask);
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
    bound.start(timeoutMs);
    loop.exec();
    QObject::disconnect(blocking);
    QObject::disconnect(woken);
    return held || done();
}

bool letLoopTurn(int turns, int timeoutMs) {
    int turned = 0;
    QTimer turn;
    turn.setInterval(0);
    QObject::connect(&turn, &QTimer::timeout, [&] { ++turned; });
    turn.start();
    return waitUntil([&] { return turned >= turns; }, timeoutMs);
}

bool waitForFile(const QString& path, int timeoutMs) {
    // The folder's watcher wakes the loop when anything in it changes.
    const QFileSystemWatcher folder({QFileInfo(path).absolutePath()});
    return waitUntil([&] { return QFile::exists(path); }, timeoutMs);
}

bool waitForActive(QWidget* window, int timeoutMs) {
    return waitUntil(
        [window] {
            return window->isActiveWindow() && window->windowHandle() != nullptr && window->windowHandle()->isExposed();
        },
        timeoutMs);
}

bool waitForSearchEnd(int timeoutMs) {
    if (fMain == nullptr || !fMain->isSearching()) {
        return true;
    }
    return waitUntil([] { return fMain == nullptr || !fMain->isSearching(); }, timeoutMs);
}

bool waitForExposed(QWidget* window, int timeoutMs) {
    return waitUntil([window] { return window->windowHandle() != nullptr && window->windowHandle()->isExposed(); },
                     timeoutMs);
}

TfMain* openWindow() {
    TfMain* window = TfMain::createForm();
    window->show();
    if (!waitForExposed(window)) {
        qWarning("the window was not exposed");
    }
    if (!waitUntil([window] { return window->isBrowserReady(); }, 30000)) {
        qWarning("the browser did not start");
    }
    return window;
}

TfMain* openWindowAndWait(bool* loaded) {
    TfMain* window = TfMain::createForm();
    // Watching from the moment the page exists: the home page's load starts right after.
    std::unique_ptr<LoadWatcher> loads;
    const QMetaObject::Connection ready = QObject::connect(
        window, &TfMain::browserReady, [&] { loads = std::make_unique<LoadWatcher>(form(window).webBrowser->page()); });
    window->show();
    EXPECT_TRUE(waitForExposed(window));
    EXPECT_TRUE(waitUntil([&] { return loads != nullptr; }, 30000)) << "the browser did not start";
    QObject::disconnect(ready);
    const bool finished = loads != nullptr && loads->wait();
    EXPECT_TRUE(finished);
    if (loaded != nullptr) {
        *loaded = finished && loads->results() == QList<bool>{true};
    }
    return window;
}

FormWidgets form() {
    return FormWidgets::find(fMain);
}

FormWidgets form(const QWidget* window) {
    return FormWidgets::find(window);
}

void closeWindow() {
    delete fMain;
    if (!keepStateBetweenWindows) {
        forgetStudentState();
    }
}

void forgetStudentState() {
    const QString state = stateFolder();
    if (!state.isEmpty()) {
        QDir(state).removeRecursively();
    }
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!data.isEmpty()) {
        QDir(data + QStringLiteral("/QtWebEngine")).removeRecursively();
    }
}

QPoint windowPoint(QWidget* widget, QPoint pos) {
    const QPoint point = pos.isNull() ? widget->rect().center() : pos;
    return widget->window()->windowHandle()->mapFromGlobal(widget->mapToGlobal(point));
}

void moveMouse(QWidget* widget, QPoint pos) {
    QTest::mouseMove(widget->window()->windowHandle(), windowPoint(widget, pos));
    QCoreApplication::processEvents();
}

bool activateForKeys() {
    fMain->activateWindow();
    return waitForActive(fMain);
}

void showSearchPanel() {
    form().pViewFile->setVisible(false);
    form().pXSearch->setVisible(true);
}

namespace {

// The window a key goes to: the one that holds `window`, else the focus's, else fMain's.
QWindow* keyWindow(QWidget* window) {
    if (window == nullptr) {
        window = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : fMain;
    }
    return window->window()->windowHandle();
}

} // namespace

void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers, QWidget* window) {
    QTest::keyClick(keyWindow(window), key, modifiers);
    QCoreApplication::processEvents();
}

void typeInWindow(const QString& text, QWidget* window) {
    for (const QChar c : text) {
        QTest::keyClick(keyWindow(window), c.toLatin1());
    }
    QCoreApplication::processEvents();
}

void clickMouse(QWidget* widget, QPoint pos, Qt::MouseButton button) {
    QTest::mouseClick(widget->window()->windowHandle(), button, Qt::NoModifier, windowPoint(widget, pos));
    QCoreApplication::processEvents();
}

QVariant evaluate(QWebEnginePage* page, const QString& script) {
    auto result = std::make_shared<std::optional<QVariant>>();
    page->runJavaScript(script, [result](const QVariant& value) { *result = value; });
    if (!waitUntil([&] { return result->has_value(); }, 5000)) {
        ADD_FAILURE() << "no result from " << script.toStdString();
    }
    return result->value_or(QVariant());
}

void clickElement(QWebEngineView* view, const QString& id, Qt::MouseButton button) {
    const QVariantList centre = evaluate(view->page(), QStringLiteral("var r = document.getElementById('%1')"
                                                                      ".getBoundingClientRect();"
                                                                      "[r.left + r.width / 2, r.top + r.height / 2]")
                                                           .arg(id))
                                    .toList();
    if (centre.size() != 2) {
        ADD_FAILURE() << "no element " << id.toStdString();
        return;
    }
    clickMouse(view->focusProxy() != nullptr ? view->focusProxy() : view, QPoint(centre[0].toInt(), centre[1].toInt()),
               button);
}

PaintCounter::PaintCounter(const QList<QWidget*>& widgets) {
    for (QWidget* w : widgets) {
        w->installEventFilter(this);
    }
}

bool PaintCounter::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        ++m_count;
    }
    return false;
}

DecisionWatcher::DecisionWatcher() {
    m_connection = QObject::connect(fMain, &TfMain::navigationDecided, [this](const QString& url, bool cancelled) {
        m_urls.append(url);
        m_cancelled.append(cancelled);
    });
}

DecisionWatcher::~DecisionWatcher() {
    QObject::disconnect(m_connection);
}

bool DecisionWatcher::wait(int count, int timeoutMs) {
    return waitUntil([&] { return m_urls.size() >= count; }, timeoutMs);
}

bool loadPage(const QString& url) {
    DecisionWatcher decided;
    LoadWatcher loads(form().webBrowser->page());
    fMain->NavigateTo(url);
    // A load still under way may end first (as given up, or with its own page), and the page's own
    // navigations may end stopped after it: the page is open when a load that ended well after its
    // own navigation was decided has shown it.
    qsizetype before = -1;
    return waitUntil(
        [&] {
            if (before < 0 && decided.urls().contains(url)) {
                before = loads.results().size();
            }
            // The document the page's scripts reach is the new one too.
            return before >= 0 && loads.results().mid(before).contains(true) && fMain->LocationURL() == url &&
                   evaluate(form().webBrowser->page(), QStringLiteral("location.href")).toString() == url;
        },
        30000);
}

QStringList decidedUntilLoaded(const QString& url) {
    DecisionWatcher decided;
    LoadWatcher loads(form().webBrowser->page());
    fMain->NavigateTo(url);
    EXPECT_TRUE(loads.wait()) << "no load of " << url.toStdString();
    return decided.urls();
}

LoadWatcher::LoadWatcher(QWebEnginePage* page) {
    m_connection = QObject::connect(page, &QWebEnginePage::loadFinished, [this](bool ok) { m_results.append(ok); });
}

LoadWatcher::~LoadWatcher() {
    QObject::disconnect(m_connection);
}

bool LoadWatcher::wait(int count, int timeoutMs) {
    return waitUntil([&] { return m_results.size() >= count; }, timeoutMs);
}

BoxCloser::BoxCloser() {
    qApp->installEventFilter(this);
    QMetaObject::invokeMethod(this, &BoxCloser::poll, Qt::QueuedConnection);
}

BoxCloser::~BoxCloser() {
    // The application may be gone before the closer (the entry's own tests).
    if (qApp != nullptr) {
        qApp->removeEventFilter(this);
    }
}

bool BoxCloser::eventFilter(QObject* watched, QEvent* event) {
    // Looked at once the showing is over and the box is the modal one.
    if (event->type() == QEvent::Show && qobject_cast<QDialog*>(watched) != nullptr) {
        QMetaObject::invokeMethod(this, &BoxCloser::poll, Qt::QueuedConnection);
    }
    return false;
}

void BoxCloser::poll() {
    // A page's box holds the window by hand, not as Qt's modal boxes do (its exit still answers).
    QWidget* open = QApplication::activeModalWidget();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (open == nullptr && widget->objectName() == QLatin1String("pageDialog") && widget->isVisible()) {
            open = widget;
        }
    }
    // The print dialog is the tests' own to drive.
    auto* dialog = qobject_cast<QDialog*>(open);
    if (dialog == nullptr || !dialog->isVisible() || dialog->inherits("QPrintDialog")) {
        return;
    }
    BoxSeen seen;
    seen.caption = dialog->windowTitle();
    seen.modal = dialog->isModal() || dialog->findChild<QObject*>(QStringLiteral("windowHold")) != nullptr;
    QList<QAbstractButton*> buttons;
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
        seen.text = box->text();
        seen.icon = box->icon();
        seen.standardButtons = box->standardButtons();
        buttons = box->buttons();
    } else {
        // Another kind of box: its texts, in order, and its push buttons.
        const QList<QLabel*> labels = dialog->findChildren<QLabel*>();
        for (QLabel* label : labels) {
            seen.text += (seen.text.isEmpty() ? QString() : QStringLiteral("\n")) + label->text();
        }
        const QList<QPushButton*> pushButtons = dialog->findChildren<QPushButton*>();
        for (QPushButton* button : pushButtons) {
            buttons.append(button);
        }
        const QList<QCheckBox*> checks = dialog->findChildren<QCheckBox*>();
        for (QCheckBox* check : checks) {
            seen.checks.append(check->text());
            if (m_tickChecks) {
                check->setChecked(true);
            }
        }
    }
    for (QAbstractButton* button : buttons) {
        seen.buttons.append(button->text());
    }
    m_seen.append(seen);
    QAbstractButton* answer = m_answerCancel && buttons.size() > 1 ? buttons.last() : buttons.value(0);
    if (answer != nullptr) {
        answer->click();
    } else {
        dialog->reject();
    }
}

bool BoxCloser::wait(int count, int timeoutMs) {
    return waitUntil([&] { return m_seen.size() >= count; }, timeoutMs);
}

CourseFolder::CourseFolder(const QString& subPath) : m_path(m_root.path() + QLatin1Char('/') + subPath) {
    QDir().mkpath(m_path);
}

void CourseFolder::write(const QString& relativePath, const QByteArray& contents) const {
    const QString file = m_path + QLatin1Char('/') + relativePath;
    QDir().mkpath(QFileInfo(file).path());
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(contents) != contents.size()) {
        qWarning("cannot write %s", qPrintable(file));
    }
}

void CourseFolder::writePage(const QString& relativePath, const QString& title, const QString& body) const {
    write(relativePath, QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                                       "<body>%2</body></html>\n")
                            .arg(title, body)
                            .toUtf8());
}

void CourseFolder::writeStartPages() const {
    for (const char* page : {"info/txHome.htm", "info/txContents.htm", "info/ReferC/ReferC.htm", "info/txBooks.htm",
                             "info/txSearch.htm", "qz417/txArchQZ417.htm"}) {
        const QString name = QString::fromLatin1(page);
        writePage(name, QFileInfo(name).fileName());
    }
}

CurrentDir::CurrentDir(const QString& path) : m_previous(QFile::encodeName(QDir::currentPath())) {
    if (::chdir(QFile::encodeName(path).constData()) != 0) {
        qWarning("cannot enter %s", qPrintable(path));
    }
}

CurrentDir::~CurrentDir() {
    if (::chdir(m_previous.constData()) != 0) {
        qWarning("cannot return to %s", m_previous.constData());
    }
}

WindowOnCourse::WindowOnCourse(const QString& coursePath) : m_here(coursePath) {
    openWindowAndWait();
}

WindowOnCourse::~WindowOnCourse() {
    closeWindow();
}

} // namespace velnor::guitest
