#include "window/tfmain.h"

#include "core/exception.h"
#include "core/filereasons.h"
#include "core/folders.h"
#include "core/startcheck.h"
#include "viewer/fileviewer.h"
#include "window/browserpane.h"
#include "window/filenamelabel.h"
#include "window/findcontroller.h"
#include "window/focusregions.h"
#include "window/formaccessible.h"
#include "window/formcontrols.h"
#include "window/formplaces.h"
#include "window/label.h"
#include "window/messagepage.h"
#include "window/pagedialogs.h"
#include "window/readingview.h"
#include "window/report.h"
#include "window/runcontroller.h"
#include "window/runmessages.h"
#include "window/searchoptions.h"
#include "window/searchpanel.h"
#include "window/sectionmenu.h"
#include "window/tabdetours.h"
#include "window/tcolor.h"
#include "window/windowmanager.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QWebEngineView>
#include <QWindow>
#include <algorithm>

namespace velnor {

TfMain* fMain = nullptr;

TfMain::TfMain() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("fMain"));
    setWindowTitle(QStringLiteral("Velnor - %1").arg(QString::fromLatin1(creditLine)));
    setFont(layoutFont("MS Sans Serif", -11));
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, tcolor(steelBlue));
    setPalette(windowPalette);
    setAutoFillBackground(true);

    // Before any control is read by a screen reader: the painted controls' interfaces.
    FormAccessible::install();
    makeControls();
    describeControls();
    m_viewer = new FileViewer(richViewFile);
    m_viewerName = new FileNameLabel(Panel36);

    m_menu = new SectionMenu({pHome, pContents, pReferC, pBooks, pSamples, pSearch, pArhiva, pExit}, this);
    bindHandlers();
    bindBrowserExtras();
    bindRegions();
    bindAnnouncements();
    orderTabStops();
    // The painted buttons, which the layout's tab order leaves out: "Deschide fisierul selectat"
    // on the search panel, then its check box; the viewer's "Inchide" buttons above and below its text.
    m_tabDetours = new TabDetours(this, {{btnOpenSelFile, btnSearch, true},
                                         {m_searchOptions->caseBox(), btnOpenSelFile, true},
                                         {btnCloseViewTop, richViewFile, false},
                                         {btnCloseViewBot, richViewFile, true}});
    // The browser's tab stop is a widget it makes when it first shows a page.
    webBrowser->installEventFilter(this);
    resize(FormPlaces::designSize());
    placeControls();
    // The first tab stop holds the focus when the window is first activated.
    pHome->setFocus();
}

TfMain::~TfMain() {
    // A search under way ends before the controls it fills and the window it watches go.
    m_searchPanel->stop();
    if (QWindow* window = windowHandle()) {
        window->removeEventFilter(this);
    }
    if (fMain == this) {
        fMain = nullptr;
    }
}

void TfMain::bindHandlers() {
    for (Panel* panel : {Panel4, Panel6, Panel2, Panel3, Panel9, Panel10}) {
        connect(panel, &Panel::mouseMoved, this, &TfMain::Panel4MouseMove);
    }
    // The menu's items: a click runs the item's handler, a movement over it its hover handler.
    const struct {
        Panel* item;
        void (TfMain::*click)();
        void (TfMain::*move)();
    } items[] = {
        {pHome, &TfMain::pHomeClick, &TfMain::pHomeMouseMove},
        {pContents, &TfMain::pContentsClick, &TfMain::pContentsMouseMove},
        {pReferC, &TfMain::pReferCClick, &TfMain::pReferCMouseMove},
        {pBooks, &TfMain::pBooksClick, &TfMain::pBooksMouseMove},
        {pSamples, nullptr, &TfMain::pSamplesMouseMove},
        {pSearch, &TfMain::pSearchClick, &TfMain::pSearchMouseMove},
        {pArhiva, &TfMain::pArhivaClick, &TfMain::pArhivaMouseMove},
        {pExit, &TfMain::pExitClick, &TfMain::pExitMouseMove},
    };
    for (const auto& each : items) {
        if (each.click != nullptr) {
            connect(each.item, &Panel::clicked, this, each.click);
        }
        connect(each.item, &Panel::mouseMoved, this, each.move);
    }
    connect(btnExit, &QToolButton::clicked, this, &TfMain::pExitClick);
    connect(btnSearch, &QPushButton::clicked, this, &TfMain::btnSearchClick);
    connect(btnOpenSelFile, &Panel::clicked, this, &TfMain::btnOpenSelFileClick);
    connect(btnOpenSelFile, &Panel::mouseDown, this, &TfMain::btnOpenSelFileMouseDown);
    connect(btnOpenSelFile, &Panel::mouseUp, this, &TfMain::btnOpenSelFileMouseUp);
    connect(btnCloseViewTop, &Panel::clicked, this, &TfMain::btnCloseViewTopClick);
    connect(btnCloseViewBot, &Panel::clicked, this, &TfMain::btnCloseViewTopClick);
    bindSearchKeys();
}

void TfMain::bindRegions() {
    const auto inside = [](QWidget* container) {
        return [container](const QWidget* w) { return container->isAncestorOf(w); };
    };
    m_regions = new FocusRegions(
        this, {
                  // The menu: its current item, the focus marked from now on.
                  {[this] { return static_cast<QWidget*>(m_menu->currentItem()); }, inside(Panel4),
                   [this](QWidget*) { m_menu->focusMenu(); }},
                  // The page's text, while the reading view shows it.
                  {[this] { return m_readingView->focusTarget(); },
                   [this](const QWidget* w) { return w == m_readingView || m_readingView->isAncestorOf(w); }, nullptr},
                  // What the content area shows: the viewer, the search panel's list (its box while
                  // the list is empty), the program's message or the page.
                  {[this]() -> QWidget* {
                       if (pViewFile->isVisible()) {
                           return richViewFile;
                       }
                       if (pXSearch->isVisible()) {
                           return ListBox->count() > 0 ? static_cast<QWidget*>(ListBox) : eSearchedWorld;
                       }
                       if (m_browser->messagePage()->isVisible()) {
                           return m_browser->messagePage();
                       }
                       return isBrowserReady() ? webBrowser : nullptr;
                   },
                   [this](const QWidget* w) {
                       return (Panel11->isAncestorOf(w) || pViewFile->isAncestorOf(w)) &&
                              !m_pageDialogs->noticeHolds(w);
                   },
                   nullptr},
                  // The compiler's messages over the viewer's text, while they show.
                  {[this] { return m_run->focusTarget(); },
                   [this](const QWidget* w) { return m_run->messages()->isAncestorOf(w); }, nullptr},
                  // The find bar, or else a page's notice.
                  {[this] {
                       QWidget* bar = m_find->barFocusTarget();
                       return bar != nullptr ? bar : m_pageDialogs->noticeFocusTarget();
                   },
                   [this](const QWidget* w) { return m_find->barHolds(w) || m_pageDialogs->noticeHolds(w); }, nullptr},
              });
}

void TfMain::orderTabStops() {
    // The window's tab stops in the layout's tab order; hidden ones are passed over. The browser
    // takes the focus through the widget it shows its pages in, once it has one.
    QWidget* browserStop = webBrowser->focusProxy() != nullptr ? webBrowser->focusProxy() : webBrowser;
    // The menu's items side by side, top to bottom: whichever holds the menu's one stop (pHome at
    // start), Tab leaves it for the browser and Shift+Tab from the browser comes back to it.
    QWidget* previous = nullptr;
    for (Panel* item : m_menu->items()) {
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, item);
        }
        previous = item;
    }
    QWidget::setTabOrder(previous, browserStop);
    QWidget::setTabOrder(browserStop, ListBox);
    QWidget::setTabOrder(ListBox, eSearchedWorld);
    QWidget::setTabOrder(eSearchedWorld, btnSearch);
    QWidget::setTabOrder(btnSearch, richViewFile);
}

void TfMain::placeControls() {
    const QVector<QRect> places = FormPlaces::arrange(size());
    for (int i = 0; i < m_placed.size(); ++i) {
        const Label* label = qobject_cast<const Label*>(m_placed[i]);
        if (label != nullptr && label->autoSize()) {
            m_placed[i]->move(places[i].topLeft());
        } else {
            m_placed[i]->setGeometry(places[i]);
        }
    }
    // The file's name from the viewer's left margin to just before the top "Inchide".
    const int left = Panel34->width();
    m_viewerName->setGeometry(left, btnCloseViewTop->y(), std::max(0, btnCloseViewTop->x() - 2 * left),
                              btnCloseViewTop->height());
}

bool TfMain::focusNextPrevChild(bool next) {
    if (QWidget* to = m_tabDetours->target(QApplication::focusWidget(), next)) {
        to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

bool TfMain::eventFilter(QObject* watched, QEvent* event) {
    if (searchWatch(watched, event) || listWatch(watched, event)) {
        return true;
    }
    if (watched == webBrowser && event->type() == QEvent::ChildAdded) {
        // The browser makes the new widget its focus proxy once it has added it.
        QMetaObject::invokeMethod(this, &TfMain::orderTabStops, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void TfMain::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeControls();
}

TfMain* TfMain::createForm() {
    fMain = new TfMain();
    runReported([] { fMain->FormCreate(); });
    // Centred on the primary screen when first shown: a screen-sized window sits at its corner.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    fMain->move(screen.left() + std::max(0, (screen.width() - fMain->width()) / 2),
                screen.top() + std::max(0, (screen.height() - fMain->height()) / 2));
    return fMain;
}

TfMain::FormStyle TfMain::formStyle() const {
    return windowFlags().testFlag(Qt::WindowStaysOnTopHint) ? FormStyle::StayOnTop : FormStyle::Normal;
}

void TfMain::setFormStyle(FormStyle style) {
    if (style == formStyle()) {
        return;
    }
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, style == FormStyle::StayOnTop);
    // QWidget::setWindowFlags would hide the window to change them. The window system's window
    // takes the change where it stands instead (on X11 its _NET_WM_STATE_ABOVE): neither hidden
    // nor moved. A window not made yet is made with the new flags.
    if (QWindow* handle = windowHandle()) {
        handle->setFlags(flags);
    }
    overrideWindowFlags(flags);
}

void TfMain::FormCreate() {
    const QSize screen = QGuiApplication::primaryScreen()->size();
    resize(screen.width(), height());
    resize(width(), screen.height());
    InitBaseFolder();
    pHomeClick();
}

void TfMain::InitBaseFolder() {
    QString error;
    const QString current = currentDirectory(&error);
    if (current.isEmpty()) {
        throw Exception(QStringLiteral("EROARE: Dosarul curent nu poate fi citit (%1)").arg(error));
    }
    // The course is the folder current now, held open: renamed later, or its name given to a link
    // or another folder, it stays the course, and its name no longer leads into it.
    auto folder = std::make_shared<const HeldFolder>(QByteArray("."));
    if (!folder->isValid()) {
        throw Exception(QStringLiteral("EROARE: Dosarul curent nu poate fi citit (%1)").arg(reasonText(errno)));
    }
    m_course.BaseFolder = baseFolderFrom(current);
    m_courseFolder = std::move(folder);
}

const QString& TfMain::pagesFolder() const {
    return m_menu->pagesFolder();
}

void TfMain::pExitClick() {
    close();
}

void TfMain::hideOverlays() {
    stopSearch();
    pXSearch->setVisible(false);
    pViewFile->setVisible(false);
}

// Every section item: both panels hidden, then the section's folders set and its start page loaded.
// Once the window is shown, the page takes the focus, so that Tab walks its links.
void TfMain::openSection(Section which) {
    hideOverlays();
    NavigateTo(m_menu->choose(which, m_course));
    if (isVisible()) {
        m_browser->takeFocus();
    }
}

void TfMain::pHomeClick() {
    openSection(Section::Home);
}

void TfMain::pContentsClick() {
    openSection(Section::Contents);
}

void TfMain::pReferCClick() {
    openSection(Section::ReferC);
}

void TfMain::pBooksClick() {
    openSection(Section::Books);
}

void TfMain::pSearchClick() {
    stopSearch();
    eSearchedWorld->setText(QString());
    ListBox->clear();
    openSection(Section::Search);
}

void TfMain::pArhivaClick() {
    openSection(Section::Arhiva);
}

void TfMain::pHomeMouseMove() {
    m_menu->highlight(pHome);
}
void TfMain::pContentsMouseMove() {
    m_menu->highlight(pContents);
}
void TfMain::pReferCMouseMove() {
    m_menu->highlight(pReferC);
}
void TfMain::pBooksMouseMove() {
    m_menu->highlight(pBooks);
}
void TfMain::pSamplesMouseMove() {
    m_menu->highlight(pSamples);
}
void TfMain::pSearchMouseMove() {
    m_menu->highlight(pSearch);
}
void TfMain::pArhivaMouseMove() {
    m_menu->highlight(pArhiva);
}
void TfMain::pExitMouseMove() {
    m_menu->highlight(pExit);
}
void TfMain::Panel4MouseMove() {
    m_menu->highlight(nullptr);
}

void TfMain::NavigateTo(const QString& url) {
    m_browser->load(url);
}

bool TfMain::isBrowserReady() const {
    return m_browser->page() != nullptr;
}

void TfMain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Esc stops a search before any control takes the key; the first exposure starts the browser.
    if (QWindow* window = windowHandle()) {
        window->installEventFilter(this);
        m_browser->watchWindow(window);
        if (window->findChild<FocusWithoutManager*>() == nullptr) {
            new FocusWithoutManager(window);
        }
    }
}

void TfMain::closeEvent(QCloseEvent* event) {
    // A page's box open in its own wait would otherwise keep the program from ending.
    m_pageDialogs->closeAll();
    // The student's unsaved edits are kept as a draft before the text goes with the program.
    m_run->textLeaving();
    QWidget::closeEvent(event);
}

QString TfMain::LocationURL() const {
    return m_browser->shownUrl();
}

} // namespace velnor
