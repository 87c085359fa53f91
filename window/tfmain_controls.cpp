// The window's controls, each made under the parent the placement table names, in the table's
// order (parents before their children, later siblings above earlier ones).
#include "core/exception.h"
#include "viewer/codeview.h"
#include "window/formaccessible.h"
#include "window/formcontrols.h"
#include "window/formplaces.h"
#include "window/pictures.h"
#include "window/tcolor.h"
#include "window/tfmain.h"

#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QOpenGLWidget>
#include <QPushButton>
#include <QToolButton>
#include <QWebEngineView>
#include <functional>
#include <limits>

namespace velnor {

namespace {

using Maker = std::function<QWidget*(QWidget* parent)>;

// A qobject_cast, so a parent that is not a Panel comes back as null. The label makers below need
// a Panel, which means the placement table has to put each label directly under one.
Panel* asPanel(QWidget* parent) {
    return qobject_cast<Panel*>(parent);
}

// A section item of the menu: a raised inner bevel, its caption in bold Courier New.
Panel* menuItem(QWidget* parent, const char* name, const char* caption) {
    // The shared look comes from here, and a maker that wants one item to differ changes it on the
    // returned panel, as pExit does with its colour.
    Panel* panel = flatPanel(parent, name, itemLayoutColor);
    panel->setBevelInner(Panel::Bevel::Raised);
    // The caption is read as Latin-1, one character per byte. A letter with a diacritic saved in
    // UTF-8 would show as two wrong characters, so the captions are written in plain ASCII.
    panel->setCaption(QString::fromLatin1(caption));
    panel->setFont(layoutFont("Courier New", -13, true));
    panel->setFontColor(tcolor(clBlack));
    return panel;
}

// A panel of the banner with a line of its title.
Panel* titleLine(QWidget* parent, const char* name, const char* caption, const QFont& font) {
    // The font is passed in because the two lines of the title differ in face and size; colour and
    // background are the same for both.
    Panel* panel = flatPanel(parent, name, darkBlue);
    panel->setCaption(QString::fromLatin1(caption));
    panel->setFont(font);
    panel->setFontColor(tcolor(titleText));
    return panel;
}

} // namespace

// Works in two stages. First a table of makers is built, keyed by control name, and nothing is
// created yet; then the loop at the end walks the placement rows and runs the maker of each. A
// maker also stores its control in the window's member of the same name, so those members are
// usable only once this has run, and describeControls() must come after it.
void TfMain::makeControls() {
    const QFont dots = layoutFont("MS Sans Serif", -11);
    QFont monogram = layoutFont("Arial Black", -53, true);
    monogram.setWeight(QFont::Black);
    const QFont credit = layoutFont("Verdana", -13, true);
    const QString line = QString::fromLatin1(creditLine);
    // The captions of the sections come from menuSection(), so the text in the menu stays the one
    // the rest of the program has for that section.
    const auto section = [](Section which) { return menuSection(which).caption; };

    // The order of the entries does not matter, since the placement rows decide when each one
    // runs. The key must equal the row's name exactly. The lambdas capture the local fonts and
    // texts by reference, which holds because the table is local too and is gone when the method
    // returns; a maker must not be kept for later.
    const QHash<QString, Maker> makers = {
        {"Panel4", [&](QWidget* p) { return Panel4 = flatPanel(p, "Panel4", darkBlue); }},
        {"pExit",
         [&](QWidget* p) {
             pExit = menuItem(p, "pExit", "Iesire");
             // Replaces the black that menuItem() has just set, so it has to follow that call. The
             // colour is taken from the window's own palette.
             pExit->setFontColor(palette().color(QPalette::WindowText));
             return pExit;
         }},
        {"pContents", [&](QWidget* p) { return pContents = menuItem(p, "pContents", section(Section::Contents)); }},
        {"pHome",
         [&](QWidget* p) {
             pHome = menuItem(p, "pHome", section(Section::Home));
             // Tab can bring the focus here, but a mouse click does not move it.
             pHome->setFocusPolicy(Qt::TabFocus);
             return pHome;
         }},
        {"pBooks", [&](QWidget* p) { return pBooks = menuItem(p, "pBooks", section(Section::Books)); }},
        {"pArhiva", [&](QWidget* p) { return pArhiva = menuItem(p, "pArhiva", section(Section::Arhiva)); }},
        {"pSamples", [&](QWidget* p) { return pSamples = menuItem(p, "pSamples", "Exemple"); }},
        {"pReferC", [&](QWidget* p) { return pReferC = menuItem(p, "pReferC", section(Section::ReferC)); }},
        {"pSearch", [&](QWidget* p) { return pSearch = menuItem(p, "pSearch", section(Section::Search)); }},
        {"Panel21", [&](QWidget* p) { return Panel21 = flatPanel(p, "Panel21", darkBlue); }},
        {"Label7",
         [&](QWidget* p) {
             return Label7 = newLabel(asPanel(p), "Label7", QStringLiteral("........:::::::::::::::::::........"), dots,
                                      clWhite, false);
         }},
        {"Panel22", [&](QWidget* p) { return Panel22 = flatPanel(p, "Panel22", darkBlue); }},
        {"Label8",
         [&](QWidget* p) {
             return Label8 = newLabel(asPanel(p), "Label8", QString(35, QLatin1Char('.')), dots, clWhite, false);
         }},
        {"Label9",
         [&](QWidget* p) {
             return Label9 = newLabel(asPanel(p), "Label9", QString(19, QLatin1Char('.')), dots, clWhite, true);
         }},
        {"Panel6", [&](QWidget* p) { return Panel6 = flatPanel(p, "Panel6", darkBlue); }},
        {"Panel2", [&](QWidget* p) { return Panel2 = flatPanel(p, "Panel2", darkBlue); }},
        {"Panel7", [&](QWidget* p) { return Panel7 = flatPanel(p, "Panel7", darkBlue); }},
        {"Label1",
         [&](QWidget* p) {
             return Label1 = fixedLabel(asPanel(p), "Label1", QStringLiteral("K"), monogram, 0x0000BB, false);
         }},
        {"Label2",
         [&](QWidget* p) {
             return Label2 = fixedLabel(asPanel(p), "Label2", QStringLiteral("V"), monogram, 0x2FC6FF, false);
         }},
        {"Label3",
         [&](QWidget* p) {
             return Label3 = fixedLabel(asPanel(p), "Label3", QStringLiteral("O"), monogram, clBlue, false);
         }},
        // Black edges at the lower right and upper left, then the lime text between them.
        {"Label4", [&](QWidget* p) { return Label4 = fixedLabel(asPanel(p), "Label4", line, credit, clBlack, true); }},
        {"Label5", [&](QWidget* p) { return Label5 = fixedLabel(asPanel(p), "Label5", line, credit, clBlack, true); }},
        {"Label6", [&](QWidget* p) { return Label6 = fixedLabel(asPanel(p), "Label6", line, credit, clLime, true); }},
        {"Panel8", [&](QWidget* p) { return Panel8 = flatPanel(p, "Panel8", darkBlue); }},
        {"Panel9", [&](QWidget* p) { return Panel9 = flatPanel(p, "Panel9", darkBlue); }},
        {"Panel10",
         [&](QWidget* p) {
             return Panel10 = titleLine(p, "Panel10", "Limbajul de programare C si C++",
                                        layoutFont("Courier New", -21, true));
         }},
        {"Panel3",
         [&](QWidget* p) {
             return Panel3 = titleLine(p, "Panel3", "(program de studiu comparativ)", layoutFont("Verdana", -15));
         }},
        {"Panel1", [&](QWidget* p) { return Panel1 = flatPanel(p, "Panel1", darkBlue); }},
        {"btnExit",
         [&](QWidget* p) {
             // The button carries an icon and no text, so its accessible name and its tooltip are
             // given in describeControls().
             btnExit = new QToolButton(p);
             btnExit->setObjectName(QStringLiteral("btnExit"));
             btnExit->setAutoRaise(true);
             // Neither Tab nor a click gives this button the focus, so pressing it leaves the
             // focus with the control that had it.
             btnExit->setFocusPolicy(Qt::NoFocus);
             btnExit->setIcon(QIcon(Pictures::exitGlyph()));
             btnExit->setIconSize(QSize(16, 16));
             return btnExit;
         }},
        {"Panel11", [&](QWidget* p) { return Panel11 = flatPanel(p, "Panel11", steelBlue); }},
        {"webBrowser",
         [&](QWidget* p) {
             // The view without a page: its page, which starts Qt WebEngine, comes once the window
             // shows. Until then it stays hidden, since a view that shows makes a page of its own.
             webBrowser = new QWebEngineView(p);
             webBrowser->setObjectName(QStringLiteral("webBrowser"));
             webBrowser->hide();
             // The view draws through OpenGL. A window made for plain painting would be made again,
             // and mapped a second time, when the view adds its first drawing child: this hidden
             // one has the window made for OpenGL from the start.
             auto* surface = new QOpenGLWidget(p);
             // No member keeps this widget; describeControls() finds it again by this name, so the
             // two strings must change together.
             surface->setObjectName(QStringLiteral("surface"));
             surface->hide();
             // Only the view is returned, so the drawing surface gets no entry in m_placed. Its
             // parent owns it and deletes it.
             return webBrowser;
         }},
        {"pXSearch", [&](QWidget* p) { return pXSearch = overlayPanel(p, "pXSearch"); }},
        {"ListBox",
         [&](QWidget* p) {
             ListBox = new QListWidget(p);
             ListBox->setObjectName(QStringLiteral("ListBox"));
             ListBox->setSelectionMode(QAbstractItemView::SingleSelection);
             // A copy of the list's palette with one role changed: the background behind the rows
             // turns white and the other colours stay as they were.
             QPalette white = ListBox->palette();
             white.setColor(QPalette::Base, tcolor(clWhite));
             ListBox->setPalette(white);
             sinkFrame(ListBox);
             return ListBox;
         }},
        {"Panel5", [&](QWidget* p) { return Panel5 = flatPanel(p, "Panel5", clWhite); }},
        {"eSearchedWorld",
         [&](QWidget* p) {
             eSearchedWorld = new QLineEdit(p);
             eSearchedWorld->setObjectName(QStringLiteral("eSearchedWorld"));
             // No length limit: a search link's word is searched whole, however long.
             eSearchedWorld->setMaxLength(std::numeric_limits<int>::max());
             return eSearchedWorld;
         }},
        {"Panel13", [&](QWidget* p) { return Panel13 = titlePanel(p, "Panel13", "Cautare"); }},
        {"Panel14", [&](QWidget* p) { return Panel14 = flatPanel(p, "Panel14", clWhite); }},
        {"Panel15", [&](QWidget* p) { return Panel15 = flatPanel(p, "Panel15", clGray); }},
        {"Panel16", [&](QWidget* p) { return Panel16 = flatPanel(p, "Panel16", clWhite); }},
        {"Panel17", [&](QWidget* p) { return Panel17 = flatPanel(p, "Panel17", clGray); }},
        {"Panel18", [&](QWidget* p) { return Panel18 = flatPanel(p, "Panel18", clWhite); }},
        {"Image1",
         [&](QWidget* p) {
             Image1 = new QLabel(p);
             Image1->setObjectName(QStringLiteral("Image1"));
             // The picture keeps its own size in the top left corner; if the label is larger, the
             // spare room falls to the right and below.
             Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
             Image1->setPixmap(Pictures::logo());
             return Image1;
         }},
        {"Panel19", [&](QWidget* p) { return Panel19 = flatPanel(p, "Panel19", clWhite); }},
        {"btnSearch",
         [&](QWidget* p) {
             btnSearch = new QPushButton(QStringLiteral("Cauta"), p);
             btnSearch->setObjectName(QStringLiteral("btnSearch"));
             return btnSearch;
         }},
        {"Panel12", [&](QWidget* p) { return Panel12 = flatPanel(p, "Panel12", paleMargin); }},
        {"Panel20", [&](QWidget* p) { return Panel20 = flatPanel(p, "Panel20", paleMargin); }},
        {"Panel23", [&](QWidget* p) { return Panel23 = flatPanel(p, "Panel23", paleMargin); }},
        {"Panel24", [&](QWidget* p) { return Panel24 = flatPanel(p, "Panel24", paleMargin); }},
        {"btnOpenSelFile",
         [&](QWidget* p) { return btnOpenSelFile = buttonPanel(p, "btnOpenSelFile", "Deschide fisierul selectat"); }},
        {"pViewFile", [&](QWidget* p) { return pViewFile = overlayPanel(p, "pViewFile"); }},
        {"Panel34", [&](QWidget* p) { return Panel34 = flatPanel(p, "Panel34", paleMargin); }},
        {"Panel35", [&](QWidget* p) { return Panel35 = flatPanel(p, "Panel35", paleMargin); }},
        {"Panel36", [&](QWidget* p) { return Panel36 = flatPanel(p, "Panel36", paleMargin); }},
        {"btnCloseViewTop", [&](QWidget* p) { return btnCloseViewTop = buttonPanel(p, "btnCloseViewTop", "Inchide"); }},
        {"Panel37", [&](QWidget* p) { return Panel37 = flatPanel(p, "Panel37", paleMargin); }},
        {"btnCloseViewBot", [&](QWidget* p) { return btnCloseViewBot = buttonPanel(p, "btnCloseViewBot", "Inchide"); }},
        {"richViewFile",
         [&](QWidget* p) {
             richViewFile = new CodeView(p);
             richViewFile->setObjectName(QStringLiteral("richViewFile"));
             richViewFile->setFont(layoutFont("Courier New", -12));
             // Long lines run on past the right edge and are reached by scrolling, so one line of
             // the file stays one line on the screen.
             richViewFile->setLineWrapMode(QPlainTextEdit::NoWrap);
             // With both bars always present, the text area keeps its size whether the file opened
             // is short or long.
             richViewFile->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
             richViewFile->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
             sinkFrame(richViewFile);
             return richViewFile;
         }},
        {"pViewFileTitle",
         [&](QWidget* p) { return pViewFileTitle = titlePanel(p, "pViewFileTitle", "Continutul fisierului"); }},
    };

    // The window itself is the first possible parent, under its object name. That name must
    // therefore be set before this method runs and be the one the top rows give as parent;
    // otherwise the first of them finds no parent and the loop throws.
    QHash<QString, QWidget*> made = {{objectName(), this}};
    for (const ControlPlace& place : FormPlaces::controls()) {
        // For a name without a maker, value() gives an empty function, which the test below
        // catches. The reverse is not caught: a maker without a row never runs, and its member is
        // not set here.
        const Maker make = makers.value(place.name);
        // Null when the parent's name is unknown or its own row comes later in the table, so a
        // child listed before its parent stops the loop.
        QWidget* parent = made.value(place.parent);
        if (!make || parent == nullptr) {
            // The controls made by the earlier rows remain, owned by their parents and already
            // listed in m_placed.
            throw Exception(QStringLiteral("Controlul %1 nu poate fi facut").arg(place.name));
        }
        QWidget* control = make(parent);
        // From here on, later rows can name this control as their parent.
        made.insert(place.name, control);
        // One entry for each row, in the order of the rows.
        m_placed.append(control);
    }
}

// What a screen reader reads of the controls: Romanian names, roles and descriptions, and the
// pieces that only decorate kept off the bus. Nothing here changes how a control looks.
void TfMain::describeControls() {
    // Without a description the control keeps the one it has, so a call with two arguments sets
    // the name alone.
    const auto name = [](QWidget* control, const char* text, const char* description = nullptr) {
        control->setAccessibleName(QString::fromLatin1(text));
        if (description != nullptr) {
            control->setAccessibleDescription(QString::fromLatin1(description));
        }
    };
    // The menu's items are buttons (SectionMenu) named by their captions; the home item's quote
    // marks are not read.
    name(Panel4, "Sectiunile cursului");
    // This name is set apart from the caption, so a change of the caption does not reach the
    // screen reader by itself.
    name(pHome, "Velnor", "Pagina de inceput a cursului");
    name(pSamples, "Exemple", "Nu deschide nimic");
    name(pExit, "Iesire", "Inchide programul");
    // With the heading role, a screen reader can present these captions as titles and not as plain
    // panels.
    for (Panel* title : {Panel10, Panel13, pViewFileTitle}) {
        title->setAccessibleRole(QAccessible::Heading);
    }
    Panel3->setAccessibleRole(QAccessible::StaticText);
    name(btnExit, "Iesire", "Inchide programul");
    // The arrow alone does not say what it does.
    btnExit->setToolTip(QStringLiteral("Iesire"));
    // Also spoken by bindAnnouncements(), which joins it to the page's title when the region is
    // reached: a page titled "Tutorial" is told as "Pagina cursului: Tutorial".
    name(webBrowser, "Pagina cursului");
    // A container's name is spoken too. When the focus leaves the page for a control,
    // regionNamed() climbs from that control to the nearest named parent and puts that name first,
    // so naming a panel in between changes what is heard.
    name(pXSearch, "Cautare");
    name(eSearchedWorld, "Cuvantul cautat", "Enter cauta cuvantul in toate fisierele cursului");
    name(ListBox, "Fisiere gasite", "Enter deschide fisierul selectat");
    name(btnSearch, "Cauta");
    name(btnOpenSelFile, "Deschide fisierul selectat", "La fel ca Enter in lista");
    // The two close buttons do the same thing from the top and the bottom of the viewer, so they
    // share one name and one description; change them together.
    name(btnCloseViewTop, "Inchide", "Inapoi la lista fisierelor gasite (Esc)");
    name(btnCloseViewBot, "Inchide", "Inapoi la lista fisierelor gasite (Esc)");
    // Like the search panel's name, this one can be put before the name of a control inside it by
    // regionNamed().
    name(pViewFile, "Fisierul deschis");
    name(richViewFile, "Continutul fisierului");

    // The logo's letters, the credit line painted three times, the dotted strips, the logo picture,
    // the empty strips and margins, and the drawing surface that only makes the window OpenGL's.
    for (QWidget* piece : std::initializer_list<QWidget*>{
             Label1, Label2, Label3, Label4,  Label5,  Label6,  Label7,  Label8,  Label9,  Panel7,  Panel21, Panel22,
             Panel6, Panel9, Image1, Panel18, Panel14, Panel16, Panel12, Panel20, Panel23, Panel34, Panel35}) {
        // The list holds labels and panels together, so its element type is spelled out as
        // QWidget*; the compiler could not deduce one from mixed pointers. A piece that comes to
        // carry information of its own has to leave this list, or a screen reader will not find
        // it.
        FormAccessible::markDecorative(piece);
    }
    // Searched by name as well as by type, so that another OpenGL widget below the window is not
    // taken for it. The search goes through all levels of children, wherever the table puts the
    // view's parent.
    FormAccessible::markDecorative(findChild<QOpenGLWidget*>(QStringLiteral("surface")));
}

} // namespace velnor
