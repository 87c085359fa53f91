// The real window's controls at the screen's size: places, kinds, looks, order, handlers, pictures.
#include "browser/webpage.h"
#include "gui/guitest.h"
#include "window/formplaces.h"
#include "window/jpegpicture.h"
#include "window/label.h"
#include "window/tfmain.h"

#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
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

class LayoutTest : public WindowSuite<LayoutTest, CourseFolder> {
public:
    static std::unique_ptr<CourseFolder> makeSuiteCourse() { return std::make_unique<CourseFolder>(); }

protected:
    static QWidget* control(const QString& name) { return fMain->findChild<QWidget*>(name); }
};

std::string str(const QRect& r) {
    return QStringLiteral("(%1, %2, %3, %4)").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height()).toStdString();
}

QColor rgb(int r, int g, int b) {
    return QColor(r, g, b);
}

} // namespace

TEST_F(LayoutTest, everyControl_placedAsTheLayoutGivesForTheScreen) {
    const QSize screen = QGuiApplication::primaryScreen()->size();
    ASSERT_EQ(fMain->size(), screen);
    const QVector<QRect> places = FormPlaces::arrange(screen);
    for (const ControlPlace& place : FormPlaces::controls()) {
        QWidget* w = control(place.name);
        ASSERT_NE(w, nullptr) << place.name.toStdString();
        const QRect actual(w->mapTo(fMain, QPoint(0, 0)), w->size());
        const QRect expected = FormPlaces::inWindow(places, place.name);
        const Label* label = qobject_cast<const Label*>(w);
        if (label != nullptr && label->autoSize()) {
            EXPECT_EQ(actual.topLeft(), expected.topLeft()) << place.name.toStdString() << " " << str(actual);
        } else {
            EXPECT_EQ(actual, expected) << place.name.toStdString() << " " << str(actual);
        }
    }
}

TEST_F(LayoutTest, screenFigures_asListed) {
    const int w = fMain->width();
    const int h = fMain->height();
    const auto inWindow = [](QWidget* c) { return QRect(c->mapTo(fMain, QPoint(0, 0)), c->size()); };
    EXPECT_EQ(inWindow(fMain->Panel11), QRect(148, 61, w - 148, h - 71));
    EXPECT_EQ(inWindow(fMain->btnExit), QRect(w - 20, 1, 18, 18));
    EXPECT_EQ(fMain->eSearchedWorld->width(), w - 708 > 0 ? w - 708 : 0);
    EXPECT_EQ(fMain->btnOpenSelFile->x(), w - 361);
    if (w == 1024 && h == 768) {
        EXPECT_EQ(fMain->Panel11->size(), QSize(876, 697));
        EXPECT_EQ(inWindow(fMain->btnExit).right(), 1021);
        EXPECT_EQ(fMain->eSearchedWorld->width(), 316);
        EXPECT_EQ(fMain->ListBox->size(), QSize(810, 439));
        EXPECT_EQ(fMain->richViewFile->size(), QSize(839, 591));
    }
    if (w == 800 && h == 600) {
        EXPECT_EQ(fMain->eSearchedWorld->width(), 92);
        EXPECT_EQ(fMain->btnOpenSelFile->x(), 439);
    }
}

TEST_F(LayoutTest, controls_namedMembers_kinds_parents_creationOrder) {
    int panels = 0;
    int labels = 0;
    for (const ControlPlace& place : FormPlaces::controls()) {
        QWidget* w = control(place.name);
        ASSERT_NE(w, nullptr) << place.name.toStdString();
        EXPECT_EQ(w->parentWidget()->objectName(), place.parent) << place.name.toStdString();
        panels += qobject_cast<Panel*>(w) != nullptr;
        labels += qobject_cast<Label*>(w) != nullptr;
    }
    EXPECT_EQ(panels, 42);
    EXPECT_EQ(labels, 9);
    EXPECT_NE(qobject_cast<QToolButton*>(fMain->btnExit), nullptr);
    EXPECT_NE(qobject_cast<QPushButton*>(fMain->btnSearch), nullptr);
    EXPECT_NE(qobject_cast<QLineEdit*>(fMain->eSearchedWorld), nullptr);
    EXPECT_NE(qobject_cast<QListWidget*>(fMain->ListBox), nullptr);
    EXPECT_NE(qobject_cast<QLabel*>(fMain->Image1), nullptr);
    EXPECT_NE(qobject_cast<QPlainTextEdit*>(fMain->richViewFile), nullptr);
    EXPECT_NE(qobject_cast<WebPage*>(fMain->webBrowser->page()), nullptr);
    EXPECT_EQ(fMain->pExit->objectName(), QStringLiteral("pExit"));
    EXPECT_EQ(fMain->webBrowser->objectName(), QStringLiteral("webBrowser"));

    // Siblings lie in creation order: a later one above an earlier one.
    const auto order = [](QWidget* parent) {
        QStringList names;
        for (QObject* child : parent->children()) {
            if (child->isWidgetType() && FormPlaces::indexOf(child->objectName()) >= 0) {
                names.append(child->objectName());
            }
        }
        return names.join(QLatin1Char(' ')).toStdString();
    };
    EXPECT_EQ(order(fMain), "Panel4 Panel6 Panel2 Panel11 pViewFile");
    EXPECT_EQ(order(fMain->Panel4), "pExit pContents pHome pBooks pArhiva pSamples pReferC pSearch Panel21 Panel22");
    EXPECT_EQ(order(fMain->Panel7), "Label1 Label2 Label3 Label4 Label5 Label6");
    EXPECT_EQ(order(fMain->Panel11), "webBrowser pXSearch");
    EXPECT_EQ(order(fMain->pXSearch), "ListBox Panel5 Panel12 Panel20 Panel23 Panel24");
    EXPECT_EQ(order(fMain->Panel5), "eSearchedWorld Panel13 Panel14 Panel16 Panel18 Panel19");
    EXPECT_EQ(order(fMain->pViewFile), "Panel34 Panel35 Panel36 Panel37 richViewFile pViewFileTitle");
}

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
    const QColor buttonFace = fMain->palette().color(QPalette::Button);
    const QColor windowText = fMain->palette().color(QPalette::WindowText);
    for (const auto& row : rows) {
        Panel* p = qobject_cast<Panel*>(control(QString::fromLatin1(row.name)));
        ASSERT_NE(p, nullptr) << row.name;
        EXPECT_EQ(p->color(), row.color.isValid() ? row.color : buttonFace) << row.name;
        EXPECT_EQ(p->bevelOuter(), row.outer) << row.name;
        EXPECT_EQ(p->bevelInner(), row.inner) << row.name;
        EXPECT_EQ(p->caption(), QString::fromLatin1(row.caption)) << row.name;
        EXPECT_EQ(p->font().family(), QString::fromLatin1(row.family ? row.family : "MS Sans Serif")) << row.name;
        EXPECT_EQ(p->font().pixelSize(), row.pixels) << row.name;
        EXPECT_EQ(p->font().bold(), row.bold) << row.name;
        if (!p->caption().isEmpty()) {
            EXPECT_EQ(p->fontColor(), row.fontColor.isValid() ? row.fontColor : windowText) << row.name;
        }
    }
}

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
        if (!row.transparent) {
            EXPECT_EQ(l->color(), darkBlue) << row.name;
        }
    }
    EXPECT_EQ(fMain->Label1->caption(), QStringLiteral("K"));
    EXPECT_EQ(fMain->Label2->caption(), QStringLiteral("V"));
    EXPECT_EQ(fMain->Label3->caption(), QStringLiteral("O"));
    EXPECT_FALSE(fMain->Label4->caption().isEmpty());
    EXPECT_EQ(fMain->Label5->caption(), fMain->Label4->caption());
    EXPECT_EQ(fMain->Label6->caption(), fMain->Label4->caption());
    EXPECT_LE(QFontMetrics(fMain->Label6->font()).horizontalAdvance(fMain->Label6->caption()), 141);
    EXPECT_EQ(fMain->Label8->caption(), QString(35, QLatin1Char('.')));
    EXPECT_EQ(fMain->Label9->caption(), QString(19, QLatin1Char('.')));
    EXPECT_EQ(fMain->Label7->caption(), QStringLiteral("........:::::::::::::::::::........"));
}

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
    EXPECT_GE(QFontInfo(fMain->Label1->font()).weight(), QFont::Bold);
}

TEST_F(LayoutTest, otherControls_looks) {
    EXPECT_EQ(fMain->btnSearch->text(), QStringLiteral("Cauta"));
    EXPECT_EQ(fMain->btnSearch->font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_TRUE(fMain->eSearchedWorld->text().isEmpty());
    EXPECT_EQ(fMain->eSearchedWorld->font().pixelSize(), 11);
    EXPECT_EQ(fMain->ListBox->palette().color(QPalette::Base), rgb(255, 255, 255));
    EXPECT_EQ(fMain->ListBox->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(fMain->ListBox->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(fMain->ListBox->count(), 0);
    EXPECT_EQ(fMain->richViewFile->font().family(), QStringLiteral("Courier New"));
    EXPECT_EQ(fMain->richViewFile->font().pixelSize(), 12);
    EXPECT_EQ(fMain->richViewFile->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(fMain->richViewFile->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(fMain->richViewFile->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_FALSE(fMain->richViewFile->isReadOnly());
    EXPECT_EQ(fMain->richViewFile->frameShadow(), QFrame::Sunken);
    EXPECT_TRUE(fMain->richViewFile->toPlainText().isEmpty());
    EXPECT_TRUE(fMain->btnExit->autoRaise());
    EXPECT_TRUE(fMain->btnExit->text().isEmpty());
    EXPECT_EQ(fMain->font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(fMain->font().pixelSize(), 11);
}

TEST_F(LayoutTest, visibility_overlaysHidden_restShown) {
    for (const ControlPlace& place : FormPlaces::controls()) {
        QWidget* w = control(place.name);
        const bool inOverlay = w == fMain->pXSearch || w == fMain->pViewFile || fMain->pXSearch->isAncestorOf(w) ||
                               fMain->pViewFile->isAncestorOf(w);
        EXPECT_EQ(w->isVisible(), !inOverlay) << place.name.toStdString();
        // Inside an overlay every control is shown: only the overlay itself is hidden.
        QWidget* overlay = fMain->pXSearch->isAncestorOf(w) ? fMain->pXSearch : fMain->pViewFile;
        QWidget* top = inOverlay && w != overlay ? overlay : static_cast<QWidget*>(fMain);
        EXPECT_EQ(w->isVisibleTo(top), w != fMain->pXSearch && w != fMain->pViewFile) << place.name.toStdString();
    }
}

TEST_F(LayoutTest, tabOrder_homeFirst_thenBrowserListEditButtonViewer) {
    // A tab stop is named after the control of the layout that holds it (the browser's is inside it).
    const auto stopOf = [](QWidget* w) {
        if (!(w->focusPolicy() & Qt::TabFocus)) {
            return QString();
        }
        for (QWidget* p = w; p != nullptr && p != fMain; p = p->parentWidget()) {
            if (FormPlaces::indexOf(p->objectName()) >= 0) {
                return p->objectName();
            }
        }
        return QString();
    };
    ASSERT_TRUE(QTest::qWaitFor([] { return fMain->webBrowser->focusProxy() != nullptr; }, 10000));
    QCoreApplication::processEvents();
    QStringList chain;
    QWidget* w = fMain->pHome;
    do {
        const QString stop = stopOf(w);
        if (!stop.isEmpty() && !chain.contains(stop)) {
            chain.append(stop);
        }
        w = w->nextInFocusChain();
    } while (w != fMain->pHome);
    EXPECT_EQ(chain.join(QLatin1Char(' ')).toStdString(),
              "pHome webBrowser ListBox eSearchedWorld btnSearch richViewFile");
}

TEST_F(LayoutTest, handlers_boundExactlyWhereListed) {
    QStringList bound;
    for (Panel* p : fMain->findChildren<Panel*>()) {
        const QString n = p->objectName();
        if (p->onClick) {
            bound.append(n + QStringLiteral(".click"));
        }
        if (p->onMouseMove) {
            bound.append(n + QStringLiteral(".move"));
        }
        if (p->onMouseDown) {
            bound.append(n + QStringLiteral(".down"));
        }
        if (p->onMouseUp) {
            bound.append(n + QStringLiteral(".up"));
        }
    }
    bound.sort();
    const QString expected = QStringLiteral(
        "Panel10.move Panel2.move Panel3.move Panel4.move Panel6.move Panel9.move btnCloseViewBot.click "
        "btnCloseViewTop.click btnOpenSelFile.click btnOpenSelFile.down btnOpenSelFile.up pArhiva.click pArhiva.move "
        "pBooks.click pBooks.move pContents.click pContents.move pExit.click pExit.move pHome.click pHome.move "
        "pReferC.click pReferC.move pSamples.move pSearch.click pSearch.move");
    EXPECT_EQ(bound.join(QLatin1Char(' ')), expected);
}

TEST_F(LayoutTest, pictures_logoDecodedAndExitGlyphBackgroundTransparent) {
    QFile file(QStringLiteral(":/assets/logo.jpg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QImage logo = JpegPicture::decode(file.readAll());
    EXPECT_EQ(logo.size(), QSize(130, 45));
    EXPECT_EQ(logo.format(), QImage::Format_RGB888);
    EXPECT_EQ(fMain->Image1->pixmap().size(), QSize(130, 45));
    EXPECT_TRUE(JpegPicture::decode(QByteArray("not a picture")).isNull());
    EXPECT_TRUE(JpegPicture::decode(QByteArray()).isNull());

    const QImage glyph = fMain->btnExit->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(glyph.size(), QSize(16, 16));
    EXPECT_EQ(qAlpha(glyph.pixel(0, 15)), 0);
    int opaque = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            opaque += qAlpha(glyph.pixel(x, y)) == 255;
        }
    }
    EXPECT_GT(opaque, 20);
}
