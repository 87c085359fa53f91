#include "window/studentplace.h"

#include "core/folders.h"
#include "core/heldfolder.h"
#include "core/sections.h"
#include "state/statefolder.h"
#include "viewer/codeview.h"
#include "viewer/fileviewer.h"
#include "window/browserpane.h"
#include "window/messagebox.h"
#include "window/placenotice.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QUrl>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

namespace velnor {

namespace {

// The dark reading's script runs in a world of its own, which neither the page's scripts nor the
// program's other scripts share.
constexpr quint32 ReadingWorld = QWebEngineScript::UserWorld + 1;
const char* const DarkStyleId = "velnor-citire-pe-fond-inchis";

// A page read dark: the whole page's colours turned over (light text on a dark ground, each hue
// kept, so that a lesson's code colours stay told apart and keep their contrast), pictures turned
// back. A style element of the program's own put into each page as its document begins, before
// anything is painted: the choice applies at once. (Chromium's forceDarkModeEnabled is a start
// flag of the whole engine, which would apply from the next start only.) Frames are turned with
// the page that holds them; a page printed keeps its own colours.
const char* const DarkStyle =
    "@media screen { html { filter: invert(1) hue-rotate(180deg) !important; background: #ffffff !important; }"
    " img, picture, video, canvas, svg image, object, embed {"
    " filter: invert(1) hue-rotate(180deg) !important; } }";

QString putDarkStyle() {
    return QStringLiteral(R"js((function () {
    var id = '%1';
    function put() {
        if (document.getElementById(id)) {
            return;
        }
        var style = document.createElement('style');
        style.id = id;
        style.textContent = '%2';
        document.documentElement.appendChild(style);
    }
    if (document.documentElement) {
        put();
        return;
    }
    new MutationObserver(function (changes, observer) {
        if (document.documentElement) {
            observer.disconnect();
            put();
        }
    }).observe(document, {childList: true});
})();)js")
        .arg(QLatin1String(DarkStyleId), QLatin1String(DarkStyle));
}

QString takeDarkStyle() {
    return QStringLiteral("(function () { var s = document.getElementById('%1'); if (s) { s.remove(); } })();")
        .arg(QLatin1String(DarkStyleId));
}

// The engine's profile for the course: on disk, under the user's data folder (QtWebEngine/ in
// the program's folder there), for the first window on the course; off the record for the others,
// which would otherwise share the first's folder. Only the visited links are worth keeping: the
// cache stays in memory, cookies are not kept.
QWebEngineProfile* makeProfile(const StateStore& store, QObject* parent) {
    if (!store.holdsLock()) {
        return new QWebEngineProfile(parent);
    }
    auto* profile = new QWebEngineProfile(QStringLiteral("velnor-") + store.key(), parent);
    profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    return profile;
}

QString placeTitle(const PagePlace& place) {
    return place.title.isEmpty() ? QUrl(place.url).fileName() : place.title;
}

} // namespace

StudentPlace::StudentPlace(const Parts& parts, QObject* parent)
    : QObject(parent), m_parts(parts), m_store(stateFolder(), parts.courseFolder->realPath()), m_state(m_store.load()),
      m_profile(makeProfile(m_store, this)), m_notice(nullptr) {
    m_homeUrl = startPageUrl(menuSection(Section::Home), parts.baseFolder);
    m_parts.browser->setProfile(m_profile);
    connect(m_parts.browser, &BrowserPane::started, this, &StudentPlace::pageStarted);
    m_parts.viewer->setZoom(m_state.viewerZoom);
    m_parts.viewerText->setDarkReading(m_state.darkReading);
    m_offered = !m_state.lastPage;

    auto* bookmark = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_D), parts.window);
    bookmark->setContext(Qt::WindowShortcut);
    connect(bookmark, &QShortcut::activated, this, [this] {
        if (!m_parts.searchPanel->isVisible() && !m_parts.viewerPanel->isVisible()) {
            addBookmark();
        }
    });
    auto* dark = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D), parts.window);
    dark->setContext(Qt::WindowShortcut);
    connect(dark, &QShortcut::activated, this, [this] { setDarkReading(!m_state.darkReading); });

    // Said once, at start: what is not kept.
    if (!m_store.enabled()) {
        notice()->say(
            QStringLiteral("Locul din curs nu se pastreaza: dosarul utilizatorului (HOME) nu este cunoscut."));
        m_saveFailSaid = true;
        return;
    }
    // Told without writing: the state is written when the student changes it, and on closing.
    if (!m_store.canSave()) {
        saveFailed();
    } else if (!m_store.holdsLock()) {
        notice()->say(QStringLiteral("Velnor este deschis si in alta fereastra pe acest curs: aici paginile citite nu "
                                     "se pastreaza."));
    }
}

StudentPlace::~StudentPlace() = default;

void StudentPlace::pageStarted(WebPage* page) {
    page->setZoomFactor(m_state.pageZoom);
    applyDark(page);
    connect(page, &QWebEnginePage::loadFinished, this, &StudentPlace::pageLoaded);
    // Once the engine reports the place restored, its reports are the page's place again.
    connect(page, &QWebEnginePage::scrollPositionChanged, this, [this](const QPointF& position) {
        if (m_restored && qAbs(position.x() - m_restored->x) < 1 && qAbs(position.y() - m_restored->y) < 1) {
            m_restored.reset();
        }
    });
    // An offer is about the page it was made over.
    connect(page, &WebPage::documentBegan, this, [this] {
        m_restored.reset();
        dismissOffer();
    });
}

void StudentPlace::pageLoaded(bool ok) {
    WebPage* page = m_parts.browser->page();
    if (!ok || page == nullptr) {
        return;
    }
    if (m_pending && QUrl(m_pending->url) == page->url()) {
        const PagePlace place = *std::exchange(m_pending, std::nullopt);
        // The engine tells the window of the new scroll position a moment later: until it has, the
        // place is the one restored.
        m_restored = place;
        // Where the page could go (a page grown shorter stops at its end).
        page->runJavaScript(
            QStringLiteral("window.scrollTo(%1, %2); [window.scrollX, window.scrollY]").arg(place.x).arg(place.y),
            QWebEngineScript::ApplicationWorld, [this, url = place.url](const QVariant& reached) {
                const QVariantList xy = reached.toList();
                if (m_restored && m_restored->url == url && xy.size() == 2) {
                    m_restored->x = xy[0].toDouble();
                    m_restored->y = xy[1].toDouble();
                    // The engine may have told it already.
                    const QPointF told = m_parts.browser->page()->scrollPosition();
                    if (qAbs(told.x() - m_restored->x) < 1 && qAbs(told.y() - m_restored->y) < 1) {
                        m_restored.reset();
                    }
                }
                emit placeRestored(url);
            });
        return;
    }
    if (!m_offered && page->url() == QUrl(m_homeUrl)) {
        m_offered = true;
        const PagePlace last = *m_state.lastPage;
        notice()->offer(QStringLiteral("Continuati de unde ati ramas: %1").arg(placeTitle(last)), [this, last] {
            if (!open(last)) {
                m_state.lastPage.reset();
                save();
            }
        });
    }
}

bool StudentPlace::open(const PagePlace& place) {
    const QString path = QUrl(place.url).toLocalFile();
    if (!QFileInfo::exists(path) || !m_parts.courseFolder->contains(path)) {
        showMessageBox(QMessageBox::Information, QStringLiteral("Pagina nu mai exista: %1").arg(path));
        return false;
    }
    m_pending = place;
    m_parts.navigate(place.url);
    return true;
}

std::optional<PagePlace> StudentPlace::shownPlace() const {
    WebPage* page = m_parts.browser->page();
    if (page == nullptr) {
        return std::nullopt;
    }
    const QUrl url = page->shownUrl();
    if (!url.isLocalFile() || !m_parts.courseFolder->contains(url.toLocalFile())) {
        return std::nullopt;
    }
    if (m_restored && QUrl(m_restored->url) == url) {
        return m_restored;
    }
    const QPointF scroll = page->scrollPosition();
    return PagePlace{url.toString(QUrl::FullyEncoded), page->title(), scroll.x(), scroll.y()};
}

void StudentPlace::windowClosing() {
    std::optional<PagePlace> shown = shownPlace();
    if (shown && QUrl(shown->url) == QUrl(m_homeUrl)) {
        shown.reset();
    }
    m_state.lastPage = shown;
    if (m_parts.browser->page() != nullptr) {
        m_state.pageZoom = m_parts.browser->page()->zoomFactor();
    }
    m_state.viewerZoom = m_parts.viewer->zoom();
    save();
}

void StudentPlace::save() {
    if (!m_store.save(m_state)) {
        saveFailed();
    }
}

void StudentPlace::saveFailed() {
    if (std::exchange(m_saveFailSaid, true)) {
        return;
    }
    const QString why = m_store.error();
    notice()->say(why.isEmpty() ? QStringLiteral("Locul din curs nu se poate pastra.")
                                : QStringLiteral("Locul din curs nu se poate pastra: %1.").arg(why));
}

void StudentPlace::addBookmark() {
    const std::optional<PagePlace> shown = shownPlace();
    if (!shown) {
        return;
    }
    // A page already kept keeps its place in the list and takes the new position.
    const auto same = std::find_if(m_state.bookmarks.begin(), m_state.bookmarks.end(),
                                   [&](const PagePlace& b) { return QUrl(b.url) == QUrl(shown->url); });
    if (same != m_state.bookmarks.end()) {
        *same = *shown;
    } else {
        m_state.bookmarks.append(*shown);
    }
    save();
}

void StudentPlace::openBookmark(int index) {
    if (index < 0 || index >= m_state.bookmarks.size()) {
        return;
    }
    if (!open(m_state.bookmarks.at(index))) {
        removeBookmark(index);
    }
}

void StudentPlace::removeBookmark(int index) {
    if (index < 0 || index >= m_state.bookmarks.size()) {
        return;
    }
    m_state.bookmarks.removeAt(index);
    save();
}

void StudentPlace::applyDark(WebPage* page) {
    const QString name = QStringLiteral("velnor-dark-reading");
    for (const QWebEngineScript& script : page->scripts().find(name)) {
        page->scripts().remove(script);
    }
    if (m_state.darkReading) {
        QWebEngineScript dark;
        dark.setName(name);
        dark.setSourceCode(putDarkStyle());
        dark.setInjectionPoint(QWebEngineScript::DocumentCreation);
        dark.setWorldId(ReadingWorld);
        dark.setRunsOnSubFrames(false);
        page->scripts().insert(dark);
    }
}

void StudentPlace::setDarkReading(bool dark) {
    if (dark == m_state.darkReading) {
        return;
    }
    m_state.darkReading = dark;
    m_parts.viewerText->setDarkReading(dark);
    if (WebPage* page = m_parts.browser->page()) {
        applyDark(page);
        // The page shown changes at once.
        page->runJavaScript(dark ? putDarkStyle() : takeDarkStyle(), ReadingWorld);
    }
    save();
}

void StudentPlace::forget() {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Velnor"),
                    QStringLiteral("Stergeti istoricul acestui curs? Se uita ultima pagina citita, semnele "
                                   "lectiilor citite si semnele de carte."),
                    QMessageBox::NoButton, m_parts.window);
    QPushButton* yes = box.addButton(QStringLiteral("Sterge"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("Renunta"), QMessageBox::RejectRole);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    if (box.clickedButton() != yes) {
        return;
    }
    m_state.lastPage.reset();
    m_state.bookmarks.clear();
    m_pending.reset();
    m_profile->clearAllVisitedLinks();
    dismissOffer();
    save();
}

void StudentPlace::addMenuEntries(QMenu* menu) {
    menu->addSeparator();
    QAction* add = menu->addAction(QStringLiteral("Adauga semn de carte"));
    add->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    add->setEnabled(shownPlace().has_value());
    connect(add, &QAction::triggered, this, &StudentPlace::addBookmark);

    QMenu* marks = menu->addMenu(QStringLiteral("Semne de carte"));
    marks->setObjectName(QStringLiteral("bookmarksMenu"));
    marks->setAccessibleName(QStringLiteral("Semne de carte"));
    marks->setEnabled(!m_state.bookmarks.isEmpty());
    for (int i = 0; i < m_state.bookmarks.size(); ++i) {
        connect(marks->addAction(placeTitle(m_state.bookmarks.at(i))), &QAction::triggered, this,
                [this, i] { openBookmark(i); });
    }
    if (!m_state.bookmarks.isEmpty()) {
        marks->addSeparator();
        QMenu* remove = marks->addMenu(QStringLiteral("Sterge un semn de carte"));
        remove->setObjectName(QStringLiteral("removeBookmarkMenu"));
        remove->setAccessibleName(QStringLiteral("Sterge un semn de carte"));
        for (int i = 0; i < m_state.bookmarks.size(); ++i) {
            connect(remove->addAction(placeTitle(m_state.bookmarks.at(i))), &QAction::triggered, this,
                    [this, i] { removeBookmark(i); });
        }
    }

    menu->addSeparator();
    QAction* dark = menu->addAction(QStringLiteral("Citire pe fond inchis"));
    dark->setCheckable(true);
    dark->setChecked(m_state.darkReading);
    dark->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
    connect(dark, &QAction::toggled, this, &StudentPlace::setDarkReading);
    connect(menu->addAction(QStringLiteral("Sterge istoricul")), &QAction::triggered, this, &StudentPlace::forget);
}

PlaceNotice* StudentPlace::notice() {
    // Made when there is something to say: until then the window's controls are as they always were.
    if (m_notice == nullptr) {
        m_notice = new PlaceNotice(m_parts.view, {m_parts.searchPanel, m_parts.viewerPanel});
    }
    return m_notice;
}

void StudentPlace::dismissOffer() {
    if (m_notice != nullptr && m_notice->offerButton()->isVisible()) {
        m_notice->dismiss();
    }
}

QWidget* StudentPlace::noticeFocusTarget() const {
    return m_notice != nullptr ? m_notice->focusTarget() : nullptr;
}

bool StudentPlace::noticeHolds(const QWidget* widget) const {
    return m_notice != nullptr && m_notice->isAncestorOf(widget);
}

} // namespace velnor
