#include "window/tfmain.h"

#include "core/exception.h"
#include "core/folders.h"
#include "core/startcheck.h"
#include "viewer/fileviewer.h"
#include "window/browserpane.h"
#include "window/findcontroller.h"
#include "window/formcontrols.h"
#include "window/formplaces.h"
#include "window/label.h"
#include "window/pictures.h"
#include "window/report.h"
#include "window/searchpanel.h"
#include "window/sectionmenu.h"
#include "window/tcolor.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QOpenGLWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QWebEngineView>
#include <QWindow>
#include <algorithm>
#include <limits>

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

    createMenu();
    Panel6 = flatPanel(this, "Panel6", darkBlue);
    createHeader();
    createContent();
    createViewer();
    m_viewer = new FileViewer(richViewFile);

    m_menu = new SectionMenu({pHome, pContents, pReferC, pBooks, pSamples, pSearch, pArhiva, pExit}, this);
    for (const ControlPlace& place : FormPlaces::controls()) {
        QWidget* control = findChild<QWidget*>(place.name);
        if (control == nullptr) {
            throw Exception(QStringLiteral("Controlul %1 lipseste din fereastra").arg(place.name));
        }
        m_placed.append(control);
    }
    bindHandlers();
    bindBrowserExtras();
    orderTabStops();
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

void TfMain::createMenu() {
    Panel4 = flatPanel(this, "Panel4", darkBlue);
    const auto item = [this](const char* name, const char* caption) {
        Panel* panel = flatPanel(Panel4, name, itemLayoutColor);
        panel->setBevelInner(Panel::Bevel::Raised);
        panel->setCaption(QString::fromLatin1(caption));
        panel->setFont(layoutFont("Courier New", -13, true));
        panel->setFontColor(tcolor(clBlack));
        return panel;
    };
    pExit = item("pExit", "Iesire");
    pExit->setFontColor(palette().color(QPalette::WindowText));
    pContents = item("pContents", menuSection(Section::Contents).caption);
    pHome = item("pHome", menuSection(Section::Home).caption);
    pHome->setFocusPolicy(Qt::TabFocus);
    pBooks = item("pBooks", menuSection(Section::Books).caption);
    pArhiva = item("pArhiva", menuSection(Section::Arhiva).caption);
    pSamples = item("pSamples", "Exemple");
    pReferC = item("pReferC", menuSection(Section::ReferC).caption);
    pSearch = item("pSearch", menuSection(Section::Search).caption);

    const QFont dots = layoutFont("MS Sans Serif", -11);
    Panel21 = flatPanel(Panel4, "Panel21", darkBlue);
    Label7 = newLabel(Panel21, "Label7", QStringLiteral("........:::::::::::::::::::........"), dots, clWhite, false);
    Panel22 = flatPanel(Panel4, "Panel22", darkBlue);
    Label8 = newLabel(Panel22, "Label8", QString(35, QLatin1Char('.')), dots, clWhite, false);
    Label9 = newLabel(Panel22, "Label9", QString(19, QLatin1Char('.')), dots, clWhite, true);
}

void TfMain::createHeader() {
    Panel2 = flatPanel(this, "Panel2", darkBlue);

    Panel7 = flatPanel(Panel2, "Panel7", darkBlue);
    QFont monogram = layoutFont("Arial Black", -53, true);
    monogram.setWeight(QFont::Black);
    Label1 = fixedLabel(Panel7, "Label1", QStringLiteral("K"), monogram, 0x0000BB, false);
    Label2 = fixedLabel(Panel7, "Label2", QStringLiteral("V"), monogram, 0x2FC6FF, false);
    Label3 = fixedLabel(Panel7, "Label3", QStringLiteral("O"), monogram, clBlue, false);
    const QFont credit = layoutFont("Verdana", -13, true);
    const QString line = QString::fromLatin1(creditLine);
    // Black edges at the lower right and upper left, then the lime text between them.
    Label4 = fixedLabel(Panel7, "Label4", line, credit, clBlack, true);
    Label5 = fixedLabel(Panel7, "Label5", line, credit, clBlack, true);
    Label6 = fixedLabel(Panel7, "Label6", line, credit, clLime, true);

    Panel8 = flatPanel(Panel2, "Panel8", darkBlue);
    Panel9 = flatPanel(Panel8, "Panel9", darkBlue);
    Panel10 = flatPanel(Panel8, "Panel10", darkBlue);
    Panel10->setCaption(QStringLiteral("Limbajul de programare C si C++"));
    Panel10->setFont(layoutFont("Courier New", -21, true));
    Panel10->setFontColor(tcolor(titleText));
    Panel3 = flatPanel(Panel8, "Panel3", darkBlue);
    Panel3->setCaption(QStringLiteral("(program de studiu comparativ)"));
    Panel3->setFont(layoutFont("Verdana", -15));
    Panel3->setFontColor(tcolor(titleText));

    Panel1 = flatPanel(Panel2, "Panel1", darkBlue);
    btnExit = new QToolButton(Panel1);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    btnExit->setAutoRaise(true);
    btnExit->setFocusPolicy(Qt::NoFocus);
    const QPixmap glyph = Pictures::exitGlyph();
    btnExit->setIcon(QIcon(glyph));
    btnExit->setIconSize(QSize(16, 16));
}

void TfMain::createContent() {
    Panel11 = flatPanel(this, "Panel11", steelBlue);
    // The view without a page: its page, which starts Qt WebEngine, comes once the window shows.
    // Until then it stays hidden, since a view that shows makes a page of its own.
    webBrowser = new QWebEngineView(Panel11);
    webBrowser->setObjectName(QStringLiteral("webBrowser"));
    webBrowser->hide();
    // The view draws through OpenGL. A window made for plain painting would be made again, and
    // mapped a second time, when the view adds its first drawing child: this hidden one has the
    // window made for OpenGL from the start.
    auto* surface = new QOpenGLWidget(Panel11);
    surface->setObjectName(QStringLiteral("surface"));
    surface->hide();

    pXSearch = overlayPanel(Panel11, "pXSearch");
    ListBox = new QListWidget(pXSearch);
    ListBox->setObjectName(QStringLiteral("ListBox"));
    ListBox->setSelectionMode(QAbstractItemView::SingleSelection);
    QPalette white = ListBox->palette();
    white.setColor(QPalette::Base, tcolor(clWhite));
    ListBox->setPalette(white);
    sinkFrame(ListBox);

    Panel5 = flatPanel(pXSearch, "Panel5", clWhite);
    eSearchedWorld = new QLineEdit(Panel5);
    eSearchedWorld->setObjectName(QStringLiteral("eSearchedWorld"));
    // No length limit: a search link's word is searched whole, however long.
    eSearchedWorld->setMaxLength(std::numeric_limits<int>::max());
    Panel13 = titlePanel(Panel5, "Panel13", "Cautare");
    Panel14 = flatPanel(Panel5, "Panel14", clWhite);
    Panel15 = flatPanel(Panel14, "Panel15", clGray);
    Panel16 = flatPanel(Panel5, "Panel16", clWhite);
    Panel17 = flatPanel(Panel16, "Panel17", clGray);
    Panel18 = flatPanel(Panel5, "Panel18", clWhite);
    Image1 = new QLabel(Panel18);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setPixmap(Pictures::logo());
    Panel19 = flatPanel(Panel5, "Panel19", clWhite);
    btnSearch = new QPushButton(QStringLiteral("Cauta"), Panel19);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));

    Panel12 = flatPanel(pXSearch, "Panel12", paleMargin);
    Panel20 = flatPanel(pXSearch, "Panel20", paleMargin);
    Panel23 = flatPanel(pXSearch, "Panel23", paleMargin);
    Panel24 = flatPanel(pXSearch, "Panel24", paleMargin);
    btnOpenSelFile = buttonPanel(Panel24, "btnOpenSelFile", "Deschide fisierul selectat");
}

void TfMain::createViewer() {
    pViewFile = overlayPanel(this, "pViewFile");
    Panel34 = flatPanel(pViewFile, "Panel34", paleMargin);
    Panel35 = flatPanel(pViewFile, "Panel35", paleMargin);
    Panel36 = flatPanel(pViewFile, "Panel36", paleMargin);
    btnCloseViewTop = buttonPanel(Panel36, "btnCloseViewTop", "Inchide");
    Panel37 = flatPanel(pViewFile, "Panel37", paleMargin);
    btnCloseViewBot = buttonPanel(Panel37, "btnCloseViewBot", "Inchide");
    richViewFile = new QPlainTextEdit(pViewFile);
    richViewFile->setObjectName(QStringLiteral("richViewFile"));
    richViewFile->setFont(layoutFont("Courier New", -12));
    richViewFile->setLineWrapMode(QPlainTextEdit::NoWrap);
    richViewFile->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    richViewFile->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    sinkFrame(richViewFile);
    pViewFileTitle = titlePanel(pViewFile, "pViewFileTitle", "Continutul fisierului");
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

void TfMain::orderTabStops() {
    // The window's tab stops in the layout's tab order; hidden ones are passed over. The browser
    // takes the focus through the widget it shows its pages in, once it has one.
    QWidget* browserStop = webBrowser->focusProxy() != nullptr ? webBrowser->focusProxy() : webBrowser;
    QWidget::setTabOrder(pHome, browserStop);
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
    m_course.BaseFolder = baseFolderFrom(current);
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
void TfMain::openSection(Section which) {
    hideOverlays();
    NavigateTo(m_menu->choose(which, m_course));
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
    }
}

QString TfMain::LocationURL() const {
    return m_browser->shownUrl();
}

} // namespace velnor
