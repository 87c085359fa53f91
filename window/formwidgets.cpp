// The window's controls, each made under the parent the placement table names, in the table's
// order (parents before their children, later siblings above earlier ones).
#include "window/formwidgets.h"

#include "core/exception.h"
#include "core/sections.h"
#include "viewer/codeview.h"
#include "window/formaccessible.h"
#include "window/formcontrols.h"
#include "window/formplaces.h"
#include "window/label.h"
#include "window/panel.h"
#include "window/panelbutton.h"
#include "window/pictures.h"
#include "window/tcolor.h"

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

// Null when parent is not a Panel, for instance the window itself. newLabel reads the parent's
// colour through this pointer, so the placement table has to put every label directly on a Panel.
Panel* asPanel(QWidget* parent) {
    return qobject_cast<Panel*>(parent);
}

// A section item of the menu: a raised inner bevel, its caption in bold Courier New.
Panel* menuItem(QWidget* parent, const char* name, const char* caption) {
    // flatPanel has switched the outer bevel off, so the raised inner bevel set next is the one
    // that gives the item its edge.
    Panel* panel = flatPanel(parent, name, itemLayoutColor);
    panel->setBevelInner(Panel::Bevel::Raised);
    panel->setCaption(QString::fromLatin1(caption));
    panel->setFont(layoutFont("Courier New", -13, true));
    panel->setFontColor(tcolor(clBlack));
    return panel;
}

// A panel of the banner with a line of its title.
Panel* titleLine(QWidget* parent, const char* name, const char* caption, const QFont& font) {
    Panel* panel = flatPanel(parent, name, darkBlue);
    panel->setCaption(QString::fromLatin1(caption));
    panel->setFont(font);
    panel->setFontColor(tcolor(titleText));
    return panel;
}

// What a screen reader reads of the controls: Romanian names, roles and descriptions, and the
// pieces that only decorate kept off the bus. Nothing here changes how a control looks.
void describe(const FormWidgets& w) {
    // Texts are read as Latin-1, so they are kept to plain letters without Romanian diacritics.
    // Without a third argument the control's description is left untouched.
    const auto name = [](QWidget* control, const char* text, const char* description = nullptr) {
        control->setAccessibleName(QString::fromLatin1(text));
        if (description != nullptr) {
            control->setAccessibleDescription(QString::fromLatin1(description));
        }
    };
    // The menu's items are buttons (SectionMenu) named by their captions; the home item's quote
    // marks are not read.
    name(w.Panel4, "Sectiunile cursului");
    // An accessible name wins over the caption, so this text is read in place of the caption that
    // make() takes from the section table.
    name(w.pHome, "Velnor", "Pagina de inceput a cursului");
    name(w.pSamples, "Exemple", "Nu deschide nimic");
    name(w.pExit, "Iesire", "Inchide programul");
    // A painted control reads as a pane until given a role. These three title the banner, the
    // search overlay and the file overlay, and as headings a screen reader can jump to them.
    for (Panel* title : {w.Panel10, w.Panel13, w.pViewFileTitle}) {
        title->setAccessibleRole(QAccessible::Heading);
    }
    w.Panel3->setAccessibleRole(QAccessible::StaticText);
    name(w.btnExit, "Iesire", "Inchide programul");
    // The arrow alone does not say what it does.
    w.btnExit->setToolTip(QStringLiteral("Iesire"));
    name(w.webBrowser, "Pagina cursului");
    name(w.pXSearch, "Cautare");
    name(w.eSearchedWorld, "Cuvantul cautat", "Enter cauta cuvantul in toate fisierele cursului");
    name(w.ListBox, "Fisiere gasite", "Enter deschide fisierul selectat");
    name(w.btnSearch, "Cauta");
    name(w.btnOpenSelFile, "Deschide fisierul selectat", "La fel ca Enter in lista");
    name(w.btnCloseViewTop, "Inchide", "Inapoi la lista fisierelor gasite (Esc)");
    name(w.btnCloseViewBot, "Inchide", "Inapoi la lista fisierelor gasite (Esc)");
    name(w.pViewFile, "Fisierul deschis");
    name(w.richViewFile, "Continutul fisierului");

    // The logo's letters, the credit line painted three times, the dotted strips, the logo picture,
    // the empty strips and margins, and the drawing surface that only makes the window OpenGL's.
    for (QWidget* piece : std::initializer_list<QWidget*>{
             w.Label1,  w.Label2,  w.Label3,  w.Label4,  w.Label5,  w.Label6,  w.Label7, w.Label8,
             w.Label9,  w.Panel7,  w.Panel21, w.Panel22, w.Panel6,  w.Panel9,  w.Image1, w.Panel18,
             w.Panel14, w.Panel16, w.Panel12, w.Panel20, w.Panel23, w.Panel34, w.Panel35}) {
        // Each pointer in this list must already be set, which is why make() calls describe() only
        // after its loop has made every control.
        FormAccessible::markDecorative(piece);
    }
    // The drawing surface has no row in the placement table and no field in FormWidgets, so it is
    // looked up by the object name that the webBrowser maker gives it. The lookup goes through
    // Panel11 and therefore needs the view's parent to be Panel11 or something inside it.
    FormAccessible::markDecorative(w.Panel11->findChild<QOpenGLWidget*>(QStringLiteral("surface")));
}

} // namespace

// Works in three steps: dress the window, fill a table of makers keyed by control name, then walk
// the placement table and call the maker of each row. The makers only say how a control looks;
// parent and order come from FormPlaces, and geometry is not set until place() is called.
FormWidgets FormWidgets::make(QWidget* form) {
    // The placement table uses this name as the parent of the window's own children. The name is
    // also the first key of the map of made widgets below, so changing it here alone would make
    // the first such row throw.
    form->setObjectName(QStringLiteral("fMain"));
    form->setWindowTitle(QStringLiteral("Velnor - %1").arg(QString::fromLatin1(creditLine)));
    form->setFont(layoutFont("MS Sans Serif", -11));
    QPalette windowPalette = form->palette();
    windowPalette.setColor(QPalette::Window, tcolor(steelBlue));
    form->setPalette(windowPalette);
    // A child widget does not paint its palette's Window colour by itself; auto-fill makes the
    // steel blue show wherever no control covers the form, even if the form is embedded in another
    // widget.
    form->setAutoFillBackground(true);

    // The makers below capture this object by reference and store each new widget in its field.
    // They run only inside this function, while the object and the fonts beside it are alive.
    FormWidgets w;
    const QFont dots = layoutFont("MS Sans Serif", -11);
    QFont monogram = layoutFont("Arial Black", -53, true);
    monogram.setWeight(QFont::Black);
    const QFont credit = layoutFont("Verdana", -13, true);
    const QString line = QString::fromLatin1(creditLine);
    // Captions of items that open a section come from the section table, so menu and sections
    // cannot drift apart. pExit and pSamples have their captions written out instead.
    const auto section = [](Section which) { return menuSection(which).caption; };

    // A hash has no useful order, and none is needed: the order of the entries here does not
    // affect which control is made first. Each key must equal the name in the placement table, the
    // field name and the object name, since find() later looks controls up by object name.
    const QHash<QString, Maker> makers = {
        {"Panel4", [&](QWidget* p) { return w.Panel4 = flatPanel(p, "Panel4", darkBlue); }},
        {"pExit",
         [&](QWidget* p) {
             w.pExit = menuItem(p, "pExit", "Iesire");
             // Replaces the black that menuItem has set with the window's own text colour, read
             // from the palette at this moment; a later palette change does not reach the item
             // through this line.
             w.pExit->setFontColor(form->palette().color(QPalette::WindowText));
             return w.pExit;
         }},
        {"pContents", [&](QWidget* p) { return w.pContents = menuItem(p, "pContents", section(Section::Contents)); }},
        {"pHome",
         [&](QWidget* p) {
             w.pHome = menuItem(p, "pHome", section(Section::Home));
             // Tab can reach the home item, but a mouse click does not move the focus to it, as
             // Qt::TabFocus leaves out focus by clicking.
             w.pHome->setFocusPolicy(Qt::TabFocus);
             return w.pHome;
         }},
        {"pBooks", [&](QWidget* p) { return w.pBooks = menuItem(p, "pBooks", section(Section::Books)); }},
        {"pArhiva", [&](QWidget* p) { return w.pArhiva = menuItem(p, "pArhiva", section(Section::Arhiva)); }},
        {"pSamples", [&](QWidget* p) { return w.pSamples = menuItem(p, "pSamples", "Exemple"); }},
        {"pReferC", [&](QWidget* p) { return w.pReferC = menuItem(p, "pReferC", section(Section::ReferC)); }},
        {"pSearch", [&](QWidget* p) { return w.pSearch = menuItem(p, "pSearch", section(Section::Search)); }},
        {"Panel21", [&](QWidget* p) { return w.Panel21 = flatPanel(p, "Panel21", darkBlue); }},
        {"Label7",
         [&](QWidget* p) {
             return w.Label7 = newLabel(asPanel(p), "Label7", QStringLiteral("........:::::::::::::::::::........"),
                                        dots, clWhite, false);
         }},
        {"Panel22", [&](QWidget* p) { return w.Panel22 = flatPanel(p, "Panel22", darkBlue); }},
        {"Label8",
         [&](QWidget* p) {
             return w.Label8 = newLabel(asPanel(p), "Label8", QString(35, QLatin1Char('.')), dots, clWhite, false);
         }},
        {"Label9",
         [&](QWidget* p) {
             return w.Label9 = newLabel(asPanel(p), "Label9", QString(19, QLatin1Char('.')), dots, clWhite, true);
         }},
        {"Panel6", [&](QWidget* p) { return w.Panel6 = flatPanel(p, "Panel6", darkBlue); }},
        {"Panel2", [&](QWidget* p) { return w.Panel2 = flatPanel(p, "Panel2", darkBlue); }},
        {"Panel7", [&](QWidget* p) { return w.Panel7 = flatPanel(p, "Panel7", darkBlue); }},
        {"Label1",
         [&](QWidget* p) {
             // Colours are 0x00BBGGRR, with red in the lowest byte: 0x0000BB is a dark red with
             // red at 187, not a blue. Likewise 0x2FC6FF for the next letter is red 255, green
             // 198, blue 47, an amber.
             return w.Label1 = fixedLabel(asPanel(p), "Label1", QStringLiteral("K"), monogram, 0x0000BB, false);
         }},
        {"Label2",
         [&](QWidget* p) {
             return w.Label2 = fixedLabel(asPanel(p), "Label2", QStringLiteral("V"), monogram, 0x2FC6FF, false);
         }},
        {"Label3",
         [&](QWidget* p) {
             return w.Label3 = fixedLabel(asPanel(p), "Label3", QStringLiteral("O"), monogram, clBlue, false);
         }},
        // Black edges at the lower right and upper left, then the lime text between them.
        {"Label4",
         [&](QWidget* p) { return w.Label4 = fixedLabel(asPanel(p), "Label4", line, credit, clBlack, true); }},
        {"Label5",
         [&](QWidget* p) { return w.Label5 = fixedLabel(asPanel(p), "Label5", line, credit, clBlack, true); }},
        {"Label6", [&](QWidget* p) { return w.Label6 = fixedLabel(asPanel(p), "Label6", line, credit, clLime, true); }},
        {"Panel8", [&](QWidget* p) { return w.Panel8 = flatPanel(p, "Panel8", darkBlue); }},
        {"Panel9", [&](QWidget* p) { return w.Panel9 = flatPanel(p, "Panel9", darkBlue); }},
        {"Panel10",
         [&](QWidget* p) {
             return w.Panel10 = titleLine(p, "Panel10", "Limbajul de programare C si C++",
                                          layoutFont("Courier New", -21, true));
         }},
        {"Panel3",
         [&](QWidget* p) {
             return w.Panel3 = titleLine(p, "Panel3", "(program de studiu comparativ)", layoutFont("Verdana", -15));
         }},
        {"Panel1", [&](QWidget* p) { return w.Panel1 = flatPanel(p, "Panel1", darkBlue); }},
        {"btnExit",
         [&](QWidget* p) {
             w.btnExit = new QToolButton(p);
             w.btnExit->setObjectName(QStringLiteral("btnExit"));
             w.btnExit->setAutoRaise(true);
             // A click on the button leaves the keyboard focus where it was, and Tab passes it by;
             // the menu's pExit offers the same action by name.
             w.btnExit->setFocusPolicy(Qt::NoFocus);
             w.btnExit->setIcon(QIcon(Pictures::exitGlyph()));
             w.btnExit->setIconSize(QSize(16, 16));
             return w.btnExit;
         }},
        {"Panel11", [&](QWidget* p) { return w.Panel11 = flatPanel(p, "Panel11", steelBlue); }},
        {"webBrowser",
         [&](QWidget* p) {
             // The view without a page: its page, which starts Qt WebEngine, comes once the window
             // shows. Until then it stays hidden, since a view that shows makes a page of its own.
             w.webBrowser = new QWebEngineView(p);
             w.webBrowser->setObjectName(QStringLiteral("webBrowser"));
             w.webBrowser->hide();
             // The view draws through OpenGL. A window made for plain painting would be made again,
             // and mapped a second time, when the view adds its first drawing child: this hidden
             // one has the window made for OpenGL from the start.
             auto* surface = new QOpenGLWidget(p);
             // This name is the only handle on the surface: describe() finds it by it to keep it
             // off the accessibility bus. The surface is not returned, so it never enters the
             // placed list and place() does not touch it.
             surface->setObjectName(QStringLiteral("surface"));
             surface->hide();
             return w.webBrowser;
         }},
        {"pXSearch", [&](QWidget* p) { return w.pXSearch = overlayPanel(p, "pXSearch"); }},
        {"ListBox",
         [&](QWidget* p) {
             w.ListBox = new QListWidget(p);
             w.ListBox->setObjectName(QStringLiteral("ListBox"));
             w.ListBox->setSelectionMode(QAbstractItemView::SingleSelection);
             // The white is set for the active, inactive and disabled states alike, so the list
             // keeps it whatever base colour the desktop's theme supplies.
             QPalette white = w.ListBox->palette();
             white.setColor(QPalette::Base, tcolor(clWhite));
             w.ListBox->setPalette(white);
             sinkFrame(w.ListBox);
             return w.ListBox;
         }},
        {"Panel5", [&](QWidget* p) { return w.Panel5 = flatPanel(p, "Panel5", clWhite); }},
        {"eSearchedWorld",
         [&](QWidget* p) {
             w.eSearchedWorld = new QLineEdit(p);
             w.eSearchedWorld->setObjectName(QStringLiteral("eSearchedWorld"));
             // No length limit: a search link's word is searched whole, however long.
             w.eSearchedWorld->setMaxLength(std::numeric_limits<int>::max());
             return w.eSearchedWorld;
         }},
        {"Panel13", [&](QWidget* p) { return w.Panel13 = titlePanel(p, "Panel13", "Cautare"); }},
        {"Panel14", [&](QWidget* p) { return w.Panel14 = flatPanel(p, "Panel14", clWhite); }},
        {"Panel15", [&](QWidget* p) { return w.Panel15 = flatPanel(p, "Panel15", clGray); }},
        {"Panel16", [&](QWidget* p) { return w.Panel16 = flatPanel(p, "Panel16", clWhite); }},
        {"Panel17", [&](QWidget* p) { return w.Panel17 = flatPanel(p, "Panel17", clGray); }},
        {"Panel18", [&](QWidget* p) { return w.Panel18 = flatPanel(p, "Panel18", clWhite); }},
        {"Image1",
         [&](QWidget* p) {
             w.Image1 = new QLabel(p);
             w.Image1->setObjectName(QStringLiteral("Image1"));
             // QLabel centres its content vertically by default; this pins the picture to the top
             // left corner when the label's rectangle is larger than the picture.
             w.Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
             w.Image1->setPixmap(Pictures::logo());
             return w.Image1;
         }},
        {"Panel19", [&](QWidget* p) { return w.Panel19 = flatPanel(p, "Panel19", clWhite); }},
        {"btnSearch",
         [&](QWidget* p) {
             w.btnSearch = new QPushButton(QStringLiteral("Cauta"), p);
             w.btnSearch->setObjectName(QStringLiteral("btnSearch"));
             return w.btnSearch;
         }},
        {"Panel12", [&](QWidget* p) { return w.Panel12 = flatPanel(p, "Panel12", paleMargin); }},
        {"Panel20", [&](QWidget* p) { return w.Panel20 = flatPanel(p, "Panel20", paleMargin); }},
        {"Panel23", [&](QWidget* p) { return w.Panel23 = flatPanel(p, "Panel23", paleMargin); }},
        {"Panel24", [&](QWidget* p) { return w.Panel24 = flatPanel(p, "Panel24", paleMargin); }},
        {"btnOpenSelFile",
         [&](QWidget* p) { return w.btnOpenSelFile = buttonPanel(p, "btnOpenSelFile", "Deschide fisierul selectat"); }},
        {"pViewFile", [&](QWidget* p) { return w.pViewFile = overlayPanel(p, "pViewFile"); }},
        {"Panel34", [&](QWidget* p) { return w.Panel34 = flatPanel(p, "Panel34", paleMargin); }},
        {"Panel35", [&](QWidget* p) { return w.Panel35 = flatPanel(p, "Panel35", paleMargin); }},
        {"Panel36", [&](QWidget* p) { return w.Panel36 = flatPanel(p, "Panel36", paleMargin); }},
        {"btnCloseViewTop",
         [&](QWidget* p) { return w.btnCloseViewTop = buttonPanel(p, "btnCloseViewTop", "Inchide"); }},
        {"Panel37", [&](QWidget* p) { return w.Panel37 = flatPanel(p, "Panel37", paleMargin); }},
        {"btnCloseViewBot",
         [&](QWidget* p) { return w.btnCloseViewBot = buttonPanel(p, "btnCloseViewBot", "Inchide"); }},
        {"richViewFile",
         [&](QWidget* p) {
             w.richViewFile = new CodeView(p);
             w.richViewFile->setObjectName(QStringLiteral("richViewFile"));
             w.richViewFile->setFont(layoutFont("Courier New", -12));
             // Long source lines stay whole and are scrolled sideways. With both scroll bars
             // always on, the text area keeps the same size whichever file is shown.
             w.richViewFile->setLineWrapMode(QPlainTextEdit::NoWrap);
             w.richViewFile->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
             w.richViewFile->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
             sinkFrame(w.richViewFile);
             return w.richViewFile;
         }},
        {"pViewFileTitle",
         [&](QWidget* p) { return w.pViewFileTitle = titlePanel(p, "pViewFileTitle", "Continutul fisierului"); }},
    };

    // Maps a name to its finished widget and starts with the window alone, so rows whose parent is
    // "fMain" can be made first.
    QHash<QString, QWidget*> made = {{form->objectName(), form}};
    for (const ControlPlace& place : FormPlaces::controls()) {
        // A missing key does not fail here: value() returns an empty function, and for the parent
        // a null pointer. Both cases are caught by the test that follows.
        const Maker make = makers.value(place.name);
        QWidget* parent = made.value(place.parent);
        // Stops on a row that has no maker, or whose parent is unknown or comes later in the
        // table. If Panel21 stood before its parent, for example, the parent lookup would give
        // null and the throw would name Panel21. Controls made up to then belong to the form and
        // go with it.
        if (!make || parent == nullptr) {
            throw Exception(QStringLiteral("Controlul %1 nu poate fi facut").arg(place.name));
        }
        QWidget* control = make(parent);
        made.insert(place.name, control);
        // One entry per row, in row order: placed[i] belongs to FormPlaces::controls()[i]. place()
        // pairs widgets with rectangles by this index alone.
        w.placed.append(control);
    }
    describe(w);
    return w;
}

// Rebuilds the same struct from the object names in an existing window without making or changing
// a widget. The result points at the widgets of that window and holds good only as long as they
// live.
FormWidgets FormWidgets::find(const QWidget* form) {
    QHash<QString, QWidget*> byName;
    for (QWidget* child : form->findChildren<QWidget*>()) {
        // Names need not be unique among all descendants, since Qt's compound widgets have named
        // inner parts, such as the viewports of the two scrolling controls. The first widget met
        // under a name is kept.
        if (!byName.contains(child->objectName())) {
            byName.insert(child->objectName(), child);
        }
    }
    FormWidgets w;
// For the entry X(Panel, pHome) this becomes w.pHome =
// qobject_cast<Panel*>(byName.value("pHome")). A name that is absent, or that belongs to a widget
// of another class, leaves the field null instead of failing.
#define VELNOR_FIND_WIDGET(Kind, name) w.name = qobject_cast<Kind*>(byName.value(QStringLiteral(#name)));
    VELNOR_FORM_WIDGETS(VELNOR_FIND_WIDGET)
#undef VELNOR_FIND_WIDGET
    for (const ControlPlace& place : FormPlaces::controls()) {
        // A missing control still gets an entry, a null one, so that the later indexes keep
        // matching the table's rows. place() uses the entries without a null test and so needs a
        // window in which every row was found.
        w.placed.append(byName.value(place.name));
    }
    return w;
}

// Meant to be called again for each new client size: all rectangles are computed afresh from that
// size, so nothing builds up from one call to the next. It is const because only the widgets
// change, not the struct.
void FormWidgets::place(const QSize& window) const {
    // The rectangles are relative to each control's parent, just what move() and setGeometry()
    // expect, so no conversion to window coordinates is needed.
    const QVector<QRect> places = FormPlaces::arrange(window);
    for (int i = 0; i < placed.size(); ++i) {
        const Label* label = qobject_cast<const Label*>(placed[i]);
        // An auto-sized label takes only its position from the table. Given a rectangle at (10,
        // 20) of 100 by 15, it moves to (10, 20) and keeps its own size; every other control, a
        // fixed label included, also takes the 100 by 15.
        if (label != nullptr && label->autoSize()) {
            placed[i]->move(places[i].topLeft());
        } else {
            placed[i]->setGeometry(places[i]);
        }
    }
}

} // namespace velnor
