#include "window/tfmain.h"

#include "core/exception.h"
#include "core/filereasons.h"
#include "core/folders.h"
#include "core/startcheck.h"
#include "viewer/codeview.h"
#include "window/browserpane.h"
#include "window/filenamelabel.h"
#include "window/formaccessible.h"
#include "window/formplaces.h"
#include "window/pagedialogs.h"
#include "window/panel.h"
#include "window/panelbutton.h"
#include "window/report.h"
#include "window/runcontroller.h"
#include "window/searchkeys.h"
#include "window/searchoptions.h"
#include "window/searchpanel.h"
#include "window/sectionmenu.h"
#include "window/shownactions.h"
#include "window/studentplace.h"
#include "window/tabdetours.h"
#include "window/windoweffects.h"
#include "window/windowfocus.h"
#include "window/windowmanager.h"
#include "window/windowparts.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QWindow>
#include <algorithm>

namespace velnor {

TfMain* fMain = nullptr;

TfMain::TfMain() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    // Before any control is read by a screen reader: the painted controls' interfaces.
    FormAccessible::install();
    m_w = FormWidgets::make(this);
    m_parts = std::make_unique<WindowParts>(*this, m_w, m_course);
    m_effects = m_parts->effects.get();
    bindHandlers();
    // The painted buttons, which the layout's tab order leaves out: "Deschide fisierul selectat"
    // on the search panel, then its check boxes; the viewer's "Inchide" buttons above and below its text.
    m_tabDetours =
        new TabDetours(this, {{m_w.btnOpenSelFile, m_w.btnSearch, true},
                              {m_parts->searchOptions->caseBox(), m_w.btnOpenSelFile, true},
                              {m_parts->searchOptions->pageTextBox(), m_parts->searchOptions->caseBox(), true},
                              {m_w.btnCloseViewTop, m_w.richViewFile, false},
                              {m_w.btnCloseViewBot, m_w.richViewFile, true}});
    resize(FormPlaces::designSize());
    placeControls();
    // The first tab stop holds the focus when the window is first activated.
    m_w.pHome->setFocus();
}

TfMain::~TfMain() {
    // A search under way ends before the controls it fills and the window it watches go.
    m_parts->searchPanel->stop();
    if (fMain == this) {
        fMain = nullptr;
    }
}

void TfMain::bindHandlers() {
    // The menu's items: a click runs the item's handler; a movement over an item lights it
    // (pHomeMouseMove to pExitMouseMove), one over the strips around them none (Panel4MouseMove).
    const struct {
        Panel* item;
        void (TfMain::*click)();
    } items[] = {
        {m_w.pHome, &TfMain::pHomeClick},
        {m_w.pContents, &TfMain::pContentsClick},
        {m_w.pReferC, &TfMain::pReferCClick},
        {m_w.pBooks, &TfMain::pBooksClick},
        {m_w.pSamples, nullptr},
        {m_w.pSearch, &TfMain::pSearchClick},
        {m_w.pArhiva, &TfMain::pArhivaClick},
        {m_w.pExit, &TfMain::pExitClick},
    };
    for (const auto& each : items) {
        if (each.click != nullptr) {
            connect(each.item, &Panel::clicked, this, each.click);
        }
        connect(each.item, &Panel::mouseMoved, m_parts->menu,
                [this, item = each.item] { m_parts->menu->highlight(item); });
    }
    for (Panel* strip : {m_w.Panel4, m_w.Panel6, m_w.Panel2, m_w.Panel3, m_w.Panel9, m_w.Panel10}) {
        connect(strip, &Panel::mouseMoved, m_parts->menu, [this] { m_parts->menu->highlight(nullptr); });
    }
    connect(m_w.btnExit, &QToolButton::clicked, this, &TfMain::pExitClick);
    connect(m_w.btnSearch, &QPushButton::clicked, this, &TfMain::btnSearchClick);
    connect(m_w.btnOpenSelFile, &PanelButton::clicked, this, &TfMain::btnOpenSelFileClick);
    connect(m_w.btnOpenSelFile, &PanelButton::mouseDown, this, &TfMain::btnOpenSelFileMouseDown);
    connect(m_w.btnOpenSelFile, &PanelButton::mouseUp, this, &TfMain::btnOpenSelFileMouseUp);
    connect(m_w.btnCloseViewTop, &PanelButton::clicked, this, &TfMain::btnCloseViewTopClick);
    connect(m_w.btnCloseViewBot, &PanelButton::clicked, this, &TfMain::btnCloseViewTopClick);
    m_searchKeys = new SearchKeys(
        m_w.eSearchedWorld, m_w.ListBox, m_parts->searchPanel, [this] { btnSearchClick(); },
        [this] { btnOpenSelFileClick(); }, this);
}

void TfMain::placeControls() {
    m_w.place(size());
    // The file's name from the viewer's left margin to just before the top "Inchide".
    const int left = m_w.Panel34->width();
    m_parts->viewerName->setGeometry(left, m_w.btnCloseViewTop->y(), std::max(0, m_w.btnCloseViewTop->x() - 2 * left),
                                     m_w.btnCloseViewTop->height());
}

bool TfMain::focusNextPrevChild(bool next) {
    if (QWidget* to = m_tabDetours->target(QApplication::focusWidget(), next)) {
        to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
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
    setStaysOnTop(this, style == FormStyle::StayOnTop);
}

void TfMain::FormCreate() {
    const QSize screen = QGuiApplication::primaryScreen()->size();
    resize(screen.width(), height());
    resize(width(), screen.height());
    InitBaseFolder();
    m_place = new StudentPlace({this, m_w.webBrowser, m_parts->browser, m_parts->viewer, m_w.richViewFile, m_w.pXSearch,
                                m_w.pViewFile, m_courseFolder.get(), m_course.BaseFolder,
                                [this](const QString& url) { NavigateTo(url); }},
                               this);
    m_parts->focus->setPlace(m_place);
    m_parts->shown->setMoreEntries([this](QMenu* menu) { m_place->addMenuEntries(menu); });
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
    return m_parts->menu->pagesFolder();
}

void TfMain::pExitClick() {
    close();
}

void TfMain::hideOverlays() {
    m_parts->searchPanel->stop();
    m_w.pXSearch->setVisible(false);
    m_w.pViewFile->setVisible(false);
}

// Every section item: both panels hidden, then the section's folders set and its start page loaded.
// Once the window is shown, the page takes the focus, so that Tab walks its links.
void TfMain::openSection(Section which) {
    hideOverlays();
    NavigateTo(m_parts->menu->choose(which, m_course));
    if (isVisible()) {
        m_parts->browser->takeFocus();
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
    m_parts->searchPanel->stop();
    m_w.eSearchedWorld->setText(QString());
    m_w.ListBox->clear();
    openSection(Section::Search);
}

void TfMain::pArhivaClick() {
    openSection(Section::Arhiva);
}

void TfMain::NavigateTo(const QString& url) {
    m_parts->browser->load(url);
}

bool TfMain::isBrowserReady() const {
    return m_parts->browser->page() != nullptr;
}

void TfMain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Esc stops a search before any control takes the key; the first exposure starts the browser.
    if (QWindow* window = windowHandle()) {
        m_searchKeys->watchWindow(window);
        m_parts->browser->watchWindow(window);
        if (window->findChild<FocusWithoutManager*>() == nullptr) {
            new FocusWithoutManager(window);
        }
    }
}

void TfMain::closeEvent(QCloseEvent* event) {
    // A page's box open in its own wait would otherwise keep the program from ending.
    m_parts->pageDialogs->closeAll();
    // The student's unsaved edits are kept as a draft before the text goes with the program.
    m_parts->run->textLeaving();
    if (m_place != nullptr) {
        m_place->windowClosing();
    }
    QWidget::closeEvent(event);
}

void TfMain::browserKeyAction(BrowserKeys::Action action) {
    m_parts->shown->act(action);
}

void TfMain::printShown() {
    m_parts->shown->print();
}

QString TfMain::LocationURL() const {
    return m_parts->browser->shownUrl();
}

} // namespace velnor
