// The real window's controls at the screen's size: places, kinds, looks, order, pictures, and the
// handlers that each control's mouse events run.
#include "browser/webpage.h"
#include "gui/guitest.h"
#include "gui/layout_table.h"
#include "window/label.h"
#include "window/tfmain.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <memory>

using namespace velnor;
using namespace velnor::guitest;

namespace {

// The search goes through all levels below the window and matches the object name, so a control
// must carry its layout name as its object name to be found. The result is null when none does,
// and the callers assert on that before they use the pointer.
QWidget* control(const QString& name) {
    return fMain->findChild<QWidget*>(name);
}

// Tells the layout's own controls from the children Qt makes for itself, such as a scroll area's
// viewport, which have no row. The sibling and tab order cases filter with it.
bool inLayoutTable(const QString& name) {
    return test::layoutRow(name.toLatin1().constData()) != nullptr;
}

// Writes left, top, width and height for failure messages, not the right and bottom edges.
std::string str(const QRect& r) {
    return QStringLiteral("(%1, %2, %3, %4)").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height()).toStdString();
}

QColor rgb(int r, int g, int b) {
    return QColor(r, g, b);
}

// A control's rectangle in the window, or in its parent, as its row of the layout table gives it.
QRect placed(QWidget* w, test::Frame frame) {
    // Maps the control's own top-left corner into the chosen frame. mapTo() needs an ancestor of
    // the control as its target, and both the window and the parent are that. The cast gives the
    // two branches of the conditional one pointer type.
    return QRect(w->mapTo(frame == test::Frame::Window ? static_cast<QWidget*>(fMain) : w->parentWidget(), QPoint()),
                 w->size());
}

// The cases about the window as a whole, on one window.
class LayoutTest : public WindowSuite<LayoutTest, CourseFolder> {
public:
    // No file is written into this folder here, unlike the course of EachControl below, because
    // these cases only look at controls.
    static std::unique_ptr<CourseFolder> makeSuiteCourse() { return std::make_unique<CourseFolder>(); }
};

} // namespace

// Compares against fixed rectangles noted for particular screen sizes, whereas the placed_ case of
// EachControl works its rectangles out from the layout rows. Every name among the figures must
// have a row in the layout table too, since its frame is read from there.
TEST_F(LayoutTest, screenFigures_matchTheWindowOnThisScreen) {
    const QSize screen = QGuiApplication::primaryScreen()->size();
    ASSERT_EQ(fMain->size(), screen);
    int checked = 0;
    for (const test::ScreenFigure& figure : test::screenFigures) {
        // Figures for other screen sizes are passed over. Without the count of those compared, a
        // screen with no figures would pass with nothing checked.
        if (figure.screen != screen) {
            continue;
        }
        QWidget* w = control(QLatin1String(figure.name));
        ASSERT_NE(w, nullptr) << figure.name;
        const QRect actual = placed(w, test::layoutRow(figure.name)->frame);
        EXPECT_EQ(actual, figure.expected) << figure.name << " " << str(actual);
        ++checked;
    }
    // Each screen the tests run on has figures of its own.
    EXPECT_GT(checked, 0);
}

// Walks the layout table to check that each row has a live control under the named parent, then
// checks the kinds of single controls and the order of siblings.
TEST_F(LayoutTest, controls_namedMembers_kinds_parents_creationOrder) {
    int panels = 0;
    int labels = 0;
    for (const test::LayoutRow& row : test::layoutTable) {
        QWidget* w = control(QLatin1String(row.name));
        ASSERT_NE(w, nullptr) << row.name;
        EXPECT_EQ(w->parentWidget()->objectName(), QLatin1String(row.parent)) << row.name;
        // dynamic_cast goes by the run-time type, so it can reach PanelLook from a QWidget pointer
        // whichever panel class the control has. Each hit adds 1 to the count.
        panels += dynamic_cast<PanelLook*>(w) != nullptr;
        labels += qobject_cast<Label*>(w) != nullptr;
    }
    // These totals cover the whole layout table, so a panel or label added to it or taken from it
    // changes them.
    EXPECT_EQ(panels, 42);
    EXPECT_EQ(labels, 9);
    EXPECT_NE(qobject_cast<QToolButton*>(form().btnExit), nullptr);
    EXPECT_NE(qobject_cast<QPushButton*>(form().btnSearch), nullptr);
    EXPECT_NE(qobject_cast<QLineEdit*>(form().eSearchedWorld), nullptr);
    EXPECT_NE(qobject_cast<QListWidget*>(form().ListBox), nullptr);
    EXPECT_NE(qobject_cast<QLabel*>(form().Image1), nullptr);
    EXPECT_NE(qobject_cast<QPlainTextEdit*>(form().richViewFile), nullptr);
    // A web view makes a plain page of its own if it is given none, so this shows that the
    // program's page class was set on it.
    EXPECT_NE(qobject_cast<WebPage*>(form().webBrowser->page()), nullptr);
    EXPECT_EQ(form().pExit->objectName(), QStringLiteral("pExit"));
    EXPECT_EQ(form().webBrowser->objectName(), QStringLiteral("webBrowser"));

    // Siblings lie in creation order: a later one above an earlier one.
    const auto order = [](QWidget* parent) {
        // children() lists the direct children in the order they were added, and raise() or
        // lower() moves a widget to the end or the start of that list. It therefore gives the
        // stacking order, and a stray raise() would show up here as well.
        QStringList names;
        for (QObject* child : parent->children()) {
            // Leaves out objects that are no widgets and widgets with no row in the table, so Qt's
            // own helpers cannot disturb the expected strings.
            if (child->isWidgetType() && inLayoutTable(child->objectName())) {
                names.append(child->objectName());
            }
        }
        return names.join(QLatin1Char(' ')).toStdString();
    };
    EXPECT_EQ(order(fMain), "Panel4 Panel6 Panel2 Panel11 pViewFile");
    EXPECT_EQ(order(form().Panel4), "pExit pContents pHome pBooks pArhiva pSamples pReferC pSearch Panel21 Panel22");
    EXPECT_EQ(order(form().Panel7), "Label1 Label2 Label3 Label4 Label5 Label6");
    // The search panel has to come after the browser, or the browser would cover it when both are
    // shown.
    EXPECT_EQ(order(form().Panel11), "webBrowser pXSearch");
    EXPECT_EQ(order(form().pXSearch), "ListBox Panel5 Panel12 Panel20 Panel23 Panel24");
    EXPECT_EQ(order(form().Panel5), "eSearchedWorld Panel13 Panel14 Panel16 Panel18 Panel19");
    EXPECT_EQ(order(form().pViewFile), "Panel34 Panel35 Panel36 Panel37 richViewFile pViewFileTitle");
}

// Compares each listed panel with one row of expected looks. Rows leave a colour or family open
// where the panel takes the window's own, and the loop fills in the default.
TEST_F(LayoutTest, panels_coloursBevelsCaptionsFonts) {
    using B = Panel::Bevel;
    const QColor darkBlue = rgb(35, 78, 129);
    const QColor margin = rgb(245, 250, 250);
    const QColor button = rgb(38, 84, 140);
    const QColor titleText = rgb(232, 248, 255);
    const QColor black = rgb(0, 0, 0);
    const QColor white = rgb(255, 255, 255);
    const struct {
        const char* name;
        QColor color; // invalid: the system's button face
        B outer;
        B inner;
        const char* caption;
        const char* family; // nullptr: the window's font
        // Font sizes are in pixels, not points, so they do not depend on the screen's resolution
        // setting.
        int pixels;
        bool bold;
        QColor fontColor; // invalid: the system's window text
    } rows[] = {
        {"Panel4", darkBlue, B::None, B::None, "", nullptr, 11, false, {}},
        {"Panel6", darkBlue, B::None, B::None, "", nullptr, 11, false, {}},
        {"Panel11", rgb(56, 112, 168), B::None, B::None, "", nullptr, 11, false, {}},
        {"pViewFile", {}, B::Lowered, B::Lowered, "", nullptr, 11, false, {}},
        {"pXSearch", {}, B::Lowered, B::Lowered, "", nullptr, 11, false, {}},
        {"Panel7", darkBlue, B::None, B::None, "", nullptr, 11, false, {}},
        {"Panel8", darkBlue, B::None, B::None, "", nullptr, 11, false, {}},
        {"Panel1", darkBlue, B::None, B::None, "", nullptr, 11, false, {}},
        {"Panel9", darkBlue, B::None, B::None, "", nullptr, 11, false, {}},
        {"Panel10", darkBlue, B::None, B::None, "Limbajul de programare C si C++", "Courier New", 21, true, titleText},
        {"Panel3", darkBlue, B::None, B::None, "(program de studiu comparativ)", "Verdana", 15, false, titleText},
        {"pHome", rgb(156, 205, 205), B::None, B::Raised, "\"Velnor\"", "Courier New", 13, true, black},
        {"pContents", rgb(156, 205, 205), B::None, B::Raised, "Tutorial", "Courier New", 13, true, black},
        {"pReferC", rgb(156, 205, 205), B::None, B::Raised, "Referinta C", "Courier New", 13, true, black},
        {"pBooks", rgb(156, 205, 205), B::None, B::Raised, "Literatura", "Courier New", 13, true, black},
        {"pSamples", rgb(156, 205, 205), B::None, B::Raised, "Exemple", "Courier New", 13, true, black},
        {"pSearch", rgb(156, 205, 205), B::None, B::Raised, "Cautare", "Courier New", 13, true, black},
        {"pArhiva", rgb(156, 205, 205), B::None, B::Raised, "Arhiva QZ-417", "Courier New", 13, true, black},
        {"pExit", rgb(156, 205, 205), B::None, B::Raised, "Iesire", "Courier New", 13, true, {}},
        {"Panel22", darkBlue, B::None, B::None, "", nullptr, 11, false, {}},
        {"Panel21", darkBlue, B::None, B::None, "", nullptr, 11, false, {}},
        {"Panel5", white, B::None, B::None, "", nullptr, 11, false, {}},
        {"Panel13", rgb(209, 237, 237), B::None, B::None, "Cautare", "Verdana", 16, true, {}},
        {"Panel14", white, B::None, B::None, "", nullptr, 11, false, {}},
        {"Panel15", rgb(128, 128, 128), B::None, B::None, "", nullptr, 11, false, {}},
        {"Panel16", white, B::None, B::None, "", nullptr, 11, false, {}},
        {"Panel17", rgb(128, 128, 128), B::None, B::None, "", nullptr, 11, false, {}},
        {"Panel18", white, B::None, B::None, "", nullptr, 11, false, {}},
        {"Panel19", white, B::None, B::None, "", nullptr, 11, false, {}},
        {"Panel12", margin, B::None, B::None, "", nullptr, 11, false, {}},
        {"Panel20", margin, B::None, B::None, "", nullptr, 11, false, {}},
        {"Panel23", margin, B::None, B::None, "", nullptr, 11, false, {}},
        {"Panel24", margin, B::None, B::None, "", nullptr, 11, false, {}},
        {"btnOpenSelFile", button, B::Raised, B::None, "Deschide fisierul selectat", "Arial", 12, false, white},
        {"Panel34", margin, B::None, B::None, "", nullptr, 11, false, {}},
        {"Panel35", margin, B::None, B::None, "", nullptr, 11, false, {}},
        {"Panel36", margin, B::None, B::None, "", nullptr, 11, false, {}},
        {"Panel37", margin, B::None, B::None, "", nullptr, 11, false, {}},
        {"btnCloseViewTop", button, B::Raised, B::None, "Inchide", "Arial", 12, false, white},
        {"btnCloseViewBot", button, B::Raised, B::None, "Inchide", "Arial", 12, false, white},
        {"pViewFileTitle", rgb(209, 237, 237), B::None, B::None, "Continutul fisierului", "Verdana", 16, true, {}},
    };
    // Both defaults are read from the running window because the palette depends on the style and
    // theme in use. For example, pViewFile has an invalid colour in its row and is compared with
    // this button face.
    const QColor buttonFace = fMain->palette().color(QPalette::Button);
    const QColor windowText = fMain->palette().color(QPalette::WindowText);
    for (const auto& row : rows) {
        PanelLook* p = dynamic_cast<PanelLook*>(control(QString::fromLatin1(row.name)));
        ASSERT_NE(p, nullptr) << row.name;
        EXPECT_EQ(p->color(), row.color.isValid() ? row.color : buttonFace) << row.name;
        EXPECT_EQ(p->bevelOuter(), row.outer) << row.name;
        EXPECT_EQ(p->bevelInner(), row.inner) << row.name;
        EXPECT_EQ(p->caption(), QString::fromLatin1(row.caption)) << row.name;
        // family() returns the name that was asked for, not the font that was found for it. That
        // is why a Windows font name can be expected here while the substitutes have a case of
        // their own.
        EXPECT_EQ(p->font().family(), QString::fromLatin1(row.family ? row.family : "MS Sans Serif")) << row.name;
        EXPECT_EQ(p->font().pixelSize(), row.pixels) << row.name;
        EXPECT_EQ(p->font().bold(), row.bold) << row.name;
        // A panel with no caption draws no text, so its text colour does not matter and its row
        // leaves it open.
        if (!p->caption().isEmpty()) {
            EXPECT_EQ(p->fontColor(), row.fontColor.isValid() ? row.fontColor : windowText) << row.name;
        }
    }
}

// Checks the fonts, colours and flags of the nine labels by table, then their captions one by one.
TEST_F(LayoutTest, labels_logoBlockAndDottedStrips) {
    const QColor darkBlue = rgb(35, 78, 129);
    const struct {
        const char* name;
        const char* family;
        int pixels;
        QColor fontColor;
        bool transparent;
        bool autoSize;
    } rows[] = {
        {"Label1", "Arial Black", 53, rgb(187, 0, 0), false, false},
        {"Label2", "Arial Black", 53, rgb(255, 198, 47), false, false},
        {"Label3", "Arial Black", 53, rgb(0, 0, 255), false, false},
        {"Label4", "Verdana", 13, rgb(0, 0, 0), true, false},
        {"Label5", "Verdana", 13, rgb(0, 0, 0), true, false},
        {"Label6", "Verdana", 13, rgb(0, 255, 0), true, false},
        {"Label8", "MS Sans Serif", 11, rgb(255, 255, 255), false, true},
        {"Label9", "MS Sans Serif", 11, rgb(255, 255, 255), true, true},
        {"Label7", "MS Sans Serif", 11, rgb(255, 255, 255), false, true},
    };
    for (const auto& row : rows) {
        Label* l = qobject_cast<Label*>(control(QString::fromLatin1(row.name)));
        ASSERT_NE(l, nullptr) << row.name;
        EXPECT_EQ(l->font().family(), QString::fromLatin1(row.family)) << row.name;
        EXPECT_EQ(l->font().pixelSize(), row.pixels) << row.name;
        EXPECT_EQ(l->fontColor(), row.fontColor) << row.name;
        EXPECT_EQ(l->isTransparent(), row.transparent) << row.name;
        EXPECT_EQ(l->autoSize(), row.autoSize) << row.name;
        // A transparent label shows what lies behind it, so its own background colour is compared
        // only when it paints one.
        if (!row.transparent) {
            EXPECT_EQ(l->color(), darkBlue) << row.name;
        }
    }
    EXPECT_EQ(form().Label1->caption(), QStringLiteral("K"));
    EXPECT_EQ(form().Label2->caption(), QStringLiteral("V"));
    EXPECT_EQ(form().Label3->caption(), QStringLiteral("O"));
    EXPECT_FALSE(form().Label4->caption().isEmpty());
    // Label5 and Label6 are held to Label4's caption, which itself only has to be non-empty. The
    // wording can change without an edit here, as long as all three change together.
    EXPECT_EQ(form().Label5->caption(), form().Label4->caption());
    EXPECT_EQ(form().Label6->caption(), form().Label4->caption());
    // The width is measured with the font the system really gives for the family, so a wider
    // substitute can break this limit even when the caption is unchanged.
    EXPECT_LE(QFontMetrics(form().Label6->font()).horizontalAdvance(form().Label6->caption()), 141);
    EXPECT_EQ(form().Label8->caption(), QString(35, QLatin1Char('.')));
    EXPECT_EQ(form().Label9->caption(), QString(19, QLatin1Char('.')));
    EXPECT_EQ(form().Label7->caption(), QStringLiteral("........:::::::::::::::::::........"));
}

// QFont keeps the family it was asked for, while QFontInfo reports the one the system matched. The
// result depends on the installed fonts, so the case needs the Liberation and DejaVu families and
// substitution rules that lead to them.
TEST_F(LayoutTest, fonts_substitutesFromDebian) {
    const struct {
        const char* asked;
        const char* given;
    } rows[] = {
        {"MS Sans Serif", "Liberation Sans"}, {"Arial", "Liberation Sans"},   {"Courier New", "Liberation Mono"},
        {"Verdana", "DejaVu Sans"},           {"Arial Black", "DejaVu Sans"},
    };
    for (const auto& row : rows) {
        QFont font(QString::fromLatin1(row.asked));
        font.setPixelSize(13);
        EXPECT_EQ(QFontInfo(font).family(), QString::fromLatin1(row.given)) << row.asked;
    }
    // Arial Black is replaced by DejaVu Sans, as the rows above show, so the heavy look has to
    // come from the weight. Bold is the least that will do.
    EXPECT_GE(QFontInfo(form().Label1->font()).weight(), QFont::Bold);
}

// The window is shared by the cases of this suite. The empty search box, list and viewer expected
// here hold because no case of the suite types, searches or opens a file, and a new case that does
// so must put them back.
TEST_F(LayoutTest, otherControls_looks) {
    EXPECT_EQ(form().btnSearch->text(), QStringLiteral("Cauta"));
    EXPECT_EQ(form().btnSearch->font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_TRUE(form().eSearchedWorld->text().isEmpty());
    EXPECT_EQ(form().eSearchedWorld->font().pixelSize(), 11);
    EXPECT_EQ(form().ListBox->palette().color(QPalette::Base), rgb(255, 255, 255));
    EXPECT_EQ(form().ListBox->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(form().ListBox->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(form().ListBox->count(), 0);
    EXPECT_EQ(form().richViewFile->font().family(), QStringLiteral("Courier New"));
    EXPECT_EQ(form().richViewFile->font().pixelSize(), 12);
    EXPECT_EQ(form().richViewFile->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(form().richViewFile->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(form().richViewFile->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_FALSE(form().richViewFile->isReadOnly());
    EXPECT_EQ(form().richViewFile->frameShadow(), QFrame::Sunken);
    EXPECT_TRUE(form().richViewFile->toPlainText().isEmpty());
    EXPECT_TRUE(form().btnExit->autoRaise());
    EXPECT_TRUE(form().btnExit->text().isEmpty());
    EXPECT_EQ(fMain->font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(fMain->font().pixelSize(), 11);
}

TEST_F(LayoutTest, visibility_overlaysHidden_restShown) {
    for (const test::LayoutRow& row : test::layoutTable) {
        QWidget* w = control(QLatin1String(row.name));
        ASSERT_NE(w, nullptr) << row.name;
        // isAncestorOf() is false for the widget itself, so the two overlays are compared by
        // pointer as well.
        const bool inOverlay = w == form().pXSearch || w == form().pViewFile || form().pXSearch->isAncestorOf(w) ||
                               form().pViewFile->isAncestorOf(w);
        // isVisible() is false as soon as one ancestor is hidden, so everything inside an overlay
        // counts as not visible although its own flag is not set to hidden.
        EXPECT_EQ(w->isVisible(), !inOverlay) << row.name;
        // Inside an overlay every control is shown: only the overlay itself is hidden.
        QWidget* overlay = form().pXSearch->isAncestorOf(w) ? form().pXSearch : form().pViewFile;
        QWidget* top = inOverlay && w != overlay ? overlay : static_cast<QWidget*>(fMain);
        // isVisibleTo() asks whether the control would show if the given ancestor were shown. For
        // eSearchedWorld inside pXSearch, isVisible() is false but isVisibleTo(pXSearch) is true,
        // so the control will appear with its panel and needs no show() of its own.
        EXPECT_EQ(w->isVisibleTo(top), w != form().pXSearch && w != form().pViewFile) << row.name;
    }
}

// Follows Qt's focus chain once round from pHome and notes the layout control behind each tab
// stop, in order.
TEST_F(LayoutTest, tabOrder_homeFirst_thenBrowserListEditButtonViewer) {
    // A tab stop is named after the control of the layout that holds it (the browser's is inside it).
    const auto stopOf = [](QWidget* w) {
        // The chain also holds widgets that the Tab key skips, such as those with no focus or
        // click focus only. The empty string marks them as no stop.
        if (!(w->focusPolicy() & Qt::TabFocus)) {
            return QString();
        }
        // Climbs from an inner widget to the nearest ancestor with a row in the table. The widget
        // that takes the browser's keys has no row, and this is how it comes out as webBrowser.
        for (QWidget* p = w; p != nullptr && p != fMain; p = p->parentWidget()) {
            if (inLayoutTable(p->objectName())) {
                return p->objectName();
            }
        }
        return QString();
    };
    // The web engine makes the inner widget that takes the keyboard some time after the view
    // itself. Reading the chain before that could miss the browser's stop, so the case waits up to
    // 10 seconds and gives up if it does not come.
    ASSERT_TRUE(waitUntil([] { return form().webBrowser->focusProxy() != nullptr; }, 10000));
    QCoreApplication::processEvents();
    QStringList chain;
    QWidget* w = form().pHome;
    // The chain is a ring, so the walk ends when it is back at pHome. The test comes after the
    // body because start and end are the same widget. Hidden widgets stay in the chain, which is
    // why controls of the closed overlays are in the expected list.
    do {
        const QString stop = stopOf(w);
        // Several inner widgets can lead to the same control. It is listed once, at the place of
        // the first.
        if (!stop.isEmpty() && !chain.contains(stop)) {
            chain.append(stop);
        }
        w = w->nextInFocusChain();
    } while (w != form().pHome);
    EXPECT_EQ(chain.join(QLatin1Char(' ')).toStdString(),
              "pHome webBrowser ListBox eSearchedWorld btnSearch richViewFile");
}

TEST_F(LayoutTest, pictures_logoDecodedAndExitGlyphBackgroundTransparent) {
    // The logo's pixels as libjpeg-turbo decodes assets/logo.jpg (SHA-256 of its RGB rows), the
    // same as when the program called libjpeg itself.
    const QImage logo = form().Image1->pixmap().toImage().convertToFormat(QImage::Format_RGB888);
    ASSERT_EQ(logo.size(), QSize(130, 45));
    QCryptographicHash pixels(QCryptographicHash::Sha256);
    for (int y = 0; y < logo.height(); ++y) {
        // Rows are hashed one by one because QImage pads each to a multiple of four bytes. Here a
        // row has 130 * 3 = 390 bytes of pixels in a line of 392, and the two padding bytes must
        // stay out of the hash.
        pixels.addData(QByteArrayView(reinterpret_cast<const char*>(logo.constScanLine(y)), logo.width() * 3));
    }
    EXPECT_EQ(pixels.result().toHex(), QByteArray("955238dd02784dafa902323de88bad657c2df094a5cdcf4264aa9a7d6d2add8d"));

    // ARGB32 holds the alpha value of each pixel directly. The size is asserted next because the
    // loops below read fixed coordinates.
    const QImage glyph = form().btnExit->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(glyph.size(), QSize(16, 16));
    // The bottom-left corner belongs to the glyph's background, so it has to be fully clear.
    EXPECT_EQ(qAlpha(glyph.pixel(0, 15)), 0);
    // Counts the fully opaque pixels. The corner check alone would also pass for an icon that is
    // clear all over.
    int opaque = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            opaque += qAlpha(glyph.pixel(x, y)) == 255;
        }
    }
    EXPECT_GT(opaque, 20);
}

namespace {

// The mouse events of a control, as the layout names them.
enum class Event { Click, MouseDown, MouseUp, MouseMove };

// Which handler each mouse event of a control runs, as the layout binds them; an event of a
// control not listed here runs none. (The browser's before-navigation event is no mouse event: the
// link tests follow it.)
struct Binding {
    // Both names are compared as text: this one with the name in the layout row, the handler with
    // what traces() writes. A misspelt one shows as a failed case, not as a build error.
    const char* control;
    Event event;
    const char* handler;
};

// One handler may serve several controls: six panels share Panel4MouseMove, and pExit and btnExit
// share pExitClick. The order of the rows does not matter, since boundHandlers() reads all of them
// and sorts what it finds.
const Binding bindings[] = {
    {"Panel4", Event::MouseMove, "Panel4MouseMove"},
    {"Panel6", Event::MouseMove, "Panel4MouseMove"},
    {"Panel2", Event::MouseMove, "Panel4MouseMove"},
    {"Panel3", Event::MouseMove, "Panel4MouseMove"},
    {"Panel9", Event::MouseMove, "Panel4MouseMove"},
    {"Panel10", Event::MouseMove, "Panel4MouseMove"},
    {"pHome", Event::Click, "pHomeClick"},
    {"pHome", Event::MouseMove, "pHomeMouseMove"},
    {"pContents", Event::Click, "pContentsClick"},
    {"pContents", Event::MouseMove, "pContentsMouseMove"},
    {"pReferC", Event::Click, "pReferCClick"},
    {"pReferC", Event::MouseMove, "pReferCMouseMove"},
    {"pBooks", Event::Click, "pBooksClick"},
    {"pBooks", Event::MouseMove, "pBooksMouseMove"},
    {"pSamples", Event::MouseMove, "pSamplesMouseMove"},
    {"pSearch", Event::Click, "pSearchClick"},
    {"pSearch", Event::MouseMove, "pSearchMouseMove"},
    {"pArhiva", Event::Click, "pArhivaClick"},
    {"pArhiva", Event::MouseMove, "pArhivaMouseMove"},
    {"pExit", Event::MouseMove, "pExitMouseMove"},
    {"pExit", Event::Click, "pExitClick"},
    {"btnExit", Event::Click, "pExitClick"},
    {"btnSearch", Event::Click, "btnSearchClick"},
    {"btnOpenSelFile", Event::Click, "btnOpenSelFileClick"},
    {"btnOpenSelFile", Event::MouseDown, "btnOpenSelFileMouseDown"},
    {"btnOpenSelFile", Event::MouseUp, "btnOpenSelFileMouseUp"},
    {"btnCloseViewTop", Event::Click, "btnCloseViewTopClick"},
    {"btnCloseViewBot", Event::Click, "btnCloseViewTopClick"},
};

// The start page each section item's click loads.
const struct {
    // traces() compares this with the end of the loaded address's path, because the course
    // folder's own path stands before it. No entry may therefore be the ending of another.
    const char* page;
    const char* handler;
} sectionPages[] = {
    {"/info/txHome.htm", "pHomeClick"},          {"/info/txContents.htm", "pContentsClick"},
    {"/info/ReferC/ReferC.htm", "pReferCClick"}, {"/info/txBooks.htm", "pBooksClick"},
    {"/info/txSearch.htm", "pSearchClick"},      {"/qz417/txArchQZ417.htm", "pArhivaClick"},
};

// What the mouse does to a control, one step at a time: a move, a left-button press, its release
// over the control. A press is a mouse-down; a release is a mouse-up and, ending a press over the
// control, a click.
struct Step {
    const char* name;
    QEvent::Type type;
    QList<Event> events;
};

// Each step starts from a freshly prepared window, so the traces of one cannot pass for those of
// the next.
const Step steps[] = {
    {"move", QEvent::MouseMove, {Event::MouseMove}},
    {"press", QEvent::MouseButtonPress, {Event::MouseDown}},
    {"release", QEvent::MouseButtonRelease, {Event::MouseUp, Event::Click}},
};

// Gives the expected side of the comparison. For btnOpenSelFile, the release step covers MouseUp
// and Click, so the result is btnOpenSelFileClick and btnOpenSelFileMouseUp. For a control with no
// binding it is empty.
QStringList boundHandlers(const char* control, const Step& step) {
    QStringList handlers;
    for (const Binding& b : bindings) {
        if (qstrcmp(b.control, control) == 0 && step.events.contains(b.event)) {
            handlers.append(QLatin1String(b.handler));
        }
    }
    // traces() sorts its list too, so the two can be compared as joined strings whatever order the
    // handlers ran in.
    handlers.sort();
    return handlers;
}

// This must differ from the two colours below, or an item that no handler touched would count as
// changed.
const QColor untouchedColor(10, 20, 30);
// This is the colour the move handlers give, and it is one less in red than the (156, 205, 205)
// the items start with in the panels case. Colours are compared exactly, so the two are not
// interchangeable.
const QColor plainColor(155, 205, 205);
const QColor highlightColor(201, 227, 227);

// traces() works with the length of this list, so it has to hold every item that the move handlers
// recolour.
QList<Panel*> menuItems() {
    return {form().pHome,    form().pContents, form().pReferC, form().pBooks,
            form().pSamples, form().pSearch,   form().pArhiva, form().pExit};
}

// Gives the list's entries from top to bottom, so that both their number and their order can be
// compared.
QStringList listTexts() {
    QStringList texts;
    for (int i = 0; i < form().ListBox->count(); ++i) {
        texts.append(form().ListBox->item(i)->text());
    }
    return texts;
}

// Keeps the window open: notes each time it is asked to close and refuses.
class CloseRefuser final : public QObject {
    Q_DISABLE_COPY_MOVE(CloseRefuser)

public:
    // The filter is in force for as long as this object lives, which is one mouse step in the test
    // below. The window has to outlive it, since the destructor uses it again.
    CloseRefuser() { fMain->installEventFilter(this); }
    ~CloseRefuser() override { fMain->removeEventFilter(this); }
    int asked = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Close) {
            return false;
        }
        ++asked;
        // A close event starts out accepted, so stopping it alone would still let the window
        // close. Ignoring it refuses the close, and returning true keeps the window's own handling
        // from running.
        event->ignore();
        return true;
    }
};

// The widget a control's mouse events arrive at: a scroll area's viewport, the browser's surface.
QWidget* mouseTarget(QWidget* control) {
    // The list and the file viewer are scroll areas. Qt delivers the mouse to their viewport, so
    // an event sent to the outer frame would not take the path of a real click.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control)) {
        return area->viewport();
    }
    // The proxy is null until the engine has made its inner widget. Until then the view itself is
    // used.
    if (auto* view = qobject_cast<QWebEngineView*>(control); view != nullptr && view->focusProxy() != nullptr) {
        return view->focusProxy();
    }
    return control;
}

void sendMouse(QWidget* target, QEvent::Type type) {
    // The centre lies inside the control, so the release counts as over it and ends the press as a
    // click.
    const QPoint at = target->rect().center();
    // A move has no button that caused it. Qt passes a move with no button held only to widgets
    // that track the mouse, so the move step also shows that tracking is on where a handler is
    // bound.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    // The held buttons are those after the event: left for a press, none for a release.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
    // Sends straight to the widget, so it works for controls that are covered or hidden, and
    // returns once the event is handled. Work that the handler only queued is run by the
    // processEvents() call after it.
    QApplication::sendEvent(target, &event);
    QCoreApplication::processEvents();
}

// The cases run once for each control of the layout table, on one window. Its course has the
// start pages of the sections and two files for the search panel: one listed, one to be found.
class EachControl : public WindowSuite<EachControl, CourseFolder>, public testing::WithParamInterface<test::LayoutRow> {
public:
    static std::unique_ptr<CourseFolder> makeSuiteCourse() {
        auto course = std::make_unique<CourseFolder>();
        course->writeStartPages();
        // The two words keep the files apart. traces() knows the opened file by "primul", and the
        // search for "doilea" matches the other one only.
        course->write(QStringLiteral("progs/listat.c"), "/* primul */\n");
        course->write(QStringLiteral("progs/gasit.c"), "/* al doilea */\n");
        return course;
    }

protected:
    static QString listed() { return s_course->path() + QStringLiteral("/progs/listat.c"); }
    // The search result is compared with this as exact text, so it has to be the full path as the
    // list shows it.
    static QString found() { return s_course->path() + QStringLiteral("/progs/gasit.c"); }

    // Sets the window so that each handler leaves a trace of its own: the menu items in a colour
    // no handler gives, the open button's frame flat, a word in the search box that only the
    // other file holds, the listed file selected, text in the viewer, the search panel shown and
    // the viewer too when the control lies in it.
    void prepare(QWidget* control) {
        for (Panel* item : menuItems()) {
            item->setColor(untouchedColor);
        }
        // The pressed look is Lowered and the released one Raised, so None stands for neither
        // having been set.
        form().btnOpenSelFile->setBevelOuter(Panel::Bevel::None);
        form().eSearchedWorld->setText(QStringLiteral("doilea"));
        // A search in an earlier step leaves its own result in the list, so it is cleared before
        // the one known entry goes in.
        form().ListBox->clear();
        form().ListBox->addItem(listed());
        form().ListBox->setCurrentRow(0);
        // The close handler empties the viewer. Text has to be there beforehand, or its work could
        // not be seen.
        form().richViewFile->setPlainText(QStringLiteral("urma"));
        form().pXSearch->setVisible(true);
        // For a control outside the viewer it starts hidden, so finding it shown later means a
        // file was opened. For one inside, both panels start shown, and the close handler is known
        // by hiding the viewer.
        form().pViewFile->setVisible(control == form().pViewFile || form().pViewFile->isAncestorOf(control));
        QCoreApplication::processEvents();
    }

    // The handlers whose traces show, sorted.
    QStringList traces(const CloseRefuser& closes, LoadWatcher& loads) const {
        // Compares the window with the state prepare() left and names a handler for each change it
        // knows. A change it cannot explain adds a text in brackets, which matches no binding and
        // so fails the case.
        QStringList handlers;
        const QList<Panel*> items = menuItems();
        int untouched = 0;
        int plain = 0;
        int highlighted = -1;
        for (int i = 0; i < items.size(); ++i) {
            untouched += items[i]->color() == untouchedColor;
            plain += items[i]->color() == plainColor;
            highlighted = items[i]->color() == highlightColor ? i : highlighted;
        }
        // With eight items, eight plain ones mean Panel4MouseMove. Seven plain and pContents
        // highlighted mean pContentsMouseMove. Eight untouched mean that no move handler ran, and
        // any other mix is reported in brackets.
        if (plain == items.size()) {
            handlers.append(QStringLiteral("Panel4MouseMove"));
        } else if (plain == items.size() - 1 && highlighted >= 0) {
            handlers.append(items[highlighted]->objectName() + QStringLiteral("MouseMove"));
        } else if (untouched != items.size()) {
            handlers.append(QStringLiteral("(menu colours changed otherwise)"));
        }

        if (form().btnOpenSelFile->bevelOuter() == Panel::Bevel::Lowered) {
            handlers.append(QStringLiteral("btnOpenSelFileMouseDown"));
        } else if (form().btnOpenSelFile->bevelOuter() == Panel::Bevel::Raised) {
            handlers.append(QStringLiteral("btnOpenSelFileMouseUp"));
        }

        // The refused close is the only trace of the exit handler, as the window stays open for
        // the next step.
        if (closes.asked > 0) {
            handlers.append(QStringLiteral("pExitClick"));
        }

        // isHidden() reads the panel's own flag, so the state of its ancestors does not matter.
        const bool searchPanel = !form().pXSearch->isHidden();
        const bool viewer = !form().pViewFile->isHidden();
        if (!searchPanel && !viewer) {
            // A section: both panels hidden, its start page loading.
            if (!loads.wait()) {
                handlers.append(QStringLiteral("(panels hidden, no page loaded)"));
            } else {
                // The path alone is compared, without the scheme. A page that is not in the
                // section table keeps the bracketed text with its path, which helps to read the
                // failure.
                const QString path = QUrl(fMain->LocationURL()).path();
                QString section = QStringLiteral("(panels hidden, %1 loaded)").arg(path);
                for (const auto& s : sectionPages) {
                    if (path.endsWith(QLatin1String(s.page))) {
                        section = QLatin1String(s.handler);
                    }
                }
                handlers.append(section);
            }
            // Returns here, so what a section's handler does to the list and the viewer's text is
            // not compared.
            handlers.sort();
            return handlers;
        }
        if (viewer && !searchPanel) {
            // The selected file opened in the viewer.
            const bool shown =
                waitUntil([] { return form().richViewFile->toPlainText().contains(QStringLiteral("primul")); }, 10000);
            // The panels are switched before the text is sure to be there, so the wait allows 10
            // seconds for the file's own word to replace "urma".
            handlers.append(shown ? QStringLiteral("btnOpenSelFileClick") : QStringLiteral("(viewer shown, empty)"));
        } else if (!viewer && form().richViewFile->toPlainText().isEmpty()) {
            // The viewer is hidden at the start for most controls, so that alone proves nothing.
            // The emptied text is what shows that the close handler ran.
            handlers.append(QStringLiteral("btnCloseViewTopClick"));
        }

        // A search may still be running with the list unchanged, and the override cursor gives it
        // away.
        if (listTexts() != QStringList(listed()) || QApplication::overrideCursor() != nullptr) {
            // Waits until the list holds just the other file and the cursor is back to normal.
            // Going on earlier would let the search run into the next step.
            const bool searched = waitUntil(
                [] { return listTexts() == QStringList(found()) && QApplication::overrideCursor() == nullptr; }, 10000);
            handlers.append(searched ? QStringLiteral("btnSearchClick") : QStringLiteral("(list changed otherwise)"));
        }
        handlers.sort();
        return handlers;
    }
};

} // namespace

TEST_P(EachControl, placed_asTheLayoutTableGivesForTheScreen) {
    const test::LayoutRow& row = GetParam();
    const QSize screen = QGuiApplication::primaryScreen()->size();
    ASSERT_EQ(fMain->size(), screen);
    QWidget* w = control(QLatin1String(row.name));
    ASSERT_NE(w, nullptr);
    // The parent is checked first because some rows give their place relative to it, and a wrong
    // parent would make the rectangle meaningless.
    ASSERT_EQ(w->parentWidget()->objectName(), QLatin1String(row.parent));
    const QRect actual = placed(w, row.frame);
    const QRect expected = row.at(screen.width(), screen.height());
    // The size of these controls follows the width and height of their text in the font given, so
    // only the corner can be fixed in advance.
    if (row.sizedByText) {
        EXPECT_EQ(actual.topLeft(), expected.topLeft()) << str(actual);
    } else {
        EXPECT_EQ(actual, expected) << str(actual);
    }
}

TEST_P(EachControl, mouseMovePressRelease_runOnlyTheHandlersBoundToTheControl) {
    QWidget* w = control(QLatin1String(GetParam().name));
    ASSERT_NE(w, nullptr);
    for (const Step& step : steps) {
        prepare(w);
        // A release makes a click only after a press on the same control. The press runs its own
        // handler, which for btnOpenSelFile lowers the frame, so the window is prepared again
        // before the release is sent.
        if (step.type == QEvent::MouseButtonRelease) {
            // The press that the release ends; its own traces are wiped.
            sendMouse(mouseTarget(w), QEvent::MouseButtonPress);
            prepare(w);
        }
        const CloseRefuser closes;
        // Both watchers are made after the window is prepared and before the event is sent, so
        // they see what this step causes, including a page load that starts at once.
        LoadWatcher loads(form().webBrowser->page());
        sendMouse(mouseTarget(w), step.type);
        // The whole lists are compared, so a bound handler that did not run and an unbound one
        // that did both fail. The check does not stop the loop, and the remaining steps still run.
        EXPECT_EQ(traces(closes, loads).join(QLatin1Char(' ')).toStdString(),
                  boundHandlers(GetParam().name, step).join(QLatin1Char(' ')).toStdString())
            << step.name;
    }
}

// Every row of the layout table becomes one instance of both cases, so a new row is tested without
// further work. The row's name becomes part of the test's name, so it must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Layout, EachControl, testing::ValuesIn(test::layoutTable),
                         [](const testing::TestParamInfo<test::LayoutRow>& info) { return info.param.name; });
