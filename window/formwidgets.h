/*
 * Keeps one list of the main window's controls and expands it wherever code must treat them all:
 * into the fields of FormWidgets here, and into the lookup by name in find(). A window is filled
 * once with make(), which creates the widgets and records them in table order; place() then gives
 * them their geometry and is repeated for each new client size. The struct holds plain pointers,
 * while the widgets belong to their Qt parents. Copies of it therefore share the same controls,
 * and none of them may be used after the window is gone.
 */
#pragma once

#include <QSize>
#include <QVector>

// Only pointers to these classes appear below, so declarations are enough and a file that includes
// this header does not pull in the heavy Qt headers, Qt WebEngine's among them. Code that calls a
// method on one of the controls, or converts its pointer to QWidget*, has to include that class's
// own header, as formwidgets.cpp does for its qobject_casts and for storing each new control. A
// further Qt class used in the control list needs its declaration here, outside the namespace.
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class QWebEngineView;
// The common base of all the controls: it lets the placed list hold labels, panels and Qt's own
// widgets side by side, and lets make() and find() take any widget as the window.
class QWidget;

namespace velnor {

// The program's own widget classes are declared inside velnor, because a declaration outside it
// would introduce a different, global class of the same name and the fields would then have the
// wrong type. The kinds in the list are written without a namespace and resolve from here, where
// both these and the global Qt names are visible.
class CodeView;
class Label;
class Panel;
class PanelButton;

// The window's controls, kind and name, in the order of the placement table.
#define VELNOR_FORM_WIDGETS(X)                                                                                         \
    X(Panel, Panel4)                                                                                                   \
    X(Panel, pExit)                                                                                                    \
    X(Panel, pContents)                                                                                                \
    X(Panel, pHome)                                                                                                    \
    X(Panel, pBooks)                                                                                                   \
    X(Panel, pArhiva)                                                                                                  \
    X(Panel, pSamples)                                                                                                 \
    X(Panel, pReferC)                                                                                                  \
    X(Panel, pSearch)                                                                                                  \
    X(Panel, Panel21)                                                                                                  \
    X(Label, Label7)                                                                                                   \
    X(Panel, Panel22)                                                                                                  \
    X(Label, Label8)                                                                                                   \
    X(Label, Label9)                                                                                                   \
    X(Panel, Panel6)                                                                                                   \
    X(Panel, Panel2)                                                                                                   \
    X(Panel, Panel7)                                                                                                   \
    X(Label, Label1)                                                                                                   \
    X(Label, Label2)                                                                                                   \
    X(Label, Label3)                                                                                                   \
    X(Label, Label4)                                                                                                   \
    X(Label, Label5)                                                                                                   \
    X(Label, Label6)                                                                                                   \
    X(Panel, Panel8)                                                                                                   \
    X(Panel, Panel9)                                                                                                   \
    X(Panel, Panel10)                                                                                                  \
    X(Panel, Panel3)                                                                                                   \
    X(Panel, Panel1)                                                                                                   \
    X(QToolButton, btnExit)                                                                                            \
    X(Panel, Panel11)                                                                                                  \
    X(QWebEngineView, webBrowser)                                                                                      \
    X(Panel, pXSearch)                                                                                                 \
    X(QListWidget, ListBox)                                                                                            \
    X(Panel, Panel5)                                                                                                   \
    X(QLineEdit, eSearchedWorld)                                                                                       \
    X(Panel, Panel13)                                                                                                  \
    X(Panel, Panel14)                                                                                                  \
    X(Panel, Panel15)                                                                                                  \
    X(Panel, Panel16)                                                                                                  \
    X(Panel, Panel17)                                                                                                  \
    X(Panel, Panel18)                                                                                                  \
    X(QLabel, Image1)                                                                                                  \
    X(Panel, Panel19)                                                                                                  \
    X(QPushButton, btnSearch)                                                                                          \
    X(Panel, Panel12)                                                                                                  \
    X(Panel, Panel20)                                                                                                  \
    X(Panel, Panel23)                                                                                                  \
    X(Panel, Panel24)                                                                                                  \
    X(PanelButton, btnOpenSelFile)                                                                                     \
    X(Panel, pViewFile)                                                                                                \
    X(Panel, Panel34)                                                                                                  \
    X(Panel, Panel35)                                                                                                  \
    X(Panel, Panel36)                                                                                                  \
    X(PanelButton, btnCloseViewTop)                                                                                    \
    X(Panel, Panel37)                                                                                                  \
    X(PanelButton, btnCloseViewBot)                                                                                    \
    X(CodeView, richViewFile)                                                                                          \
    X(Panel, pViewFileTitle)

// The window's controls as the placement table makes them: each under the parent the table
// names, in its order, with its look and what a screen reader reads of it. The window hands each
// part the controls it works on; nothing else holds them.
struct FormWidgets {
// Turns the entry X(Panel, pHome) into the field Panel* pHome = nullptr. To add a control, give it
// an entry in the list, a row in FormPlaces and a maker in FormWidgets::make(), all under one
// name. A maker that assigns a field without an entry does not compile; a row without a maker
// makes make() throw; an entry without a row leaves its field null, and nothing reports it. The
// macro is undefined right after use, so it cannot leak into files that include this header.
#define VELNOR_FORM_WIDGET_FIELD(Kind, name) Kind* name = nullptr;
    // Each field starts as null, so a default-made FormWidgets has no controls and an empty placed
    // list, and calling place() on it moves nothing. The kind in an entry must be the widget's
    // class or a base of it: make() assigns the pointer directly, while find() uses qobject_cast
    // and yields null when the class does not match.
    VELNOR_FORM_WIDGETS(VELNOR_FORM_WIDGET_FIELD)
#undef VELNOR_FORM_WIDGET_FIELD

    // Every control in the placement table's order.
    QVector<QWidget*> placed;

    // Gives form (the window) its name "fMain", caption, font and colour, makes every control under
    // it in the table's order, and names them for screen readers.
    static FormWidgets make(QWidget* form);
    // The controls of a window made by make(), found by their names (for the tests, which reach a
    // control as the layout names it).
    static FormWidgets find(const QWidget* form);

    // Places every control for a window of this client size, as the table aligns and anchors them.
    void place(const QSize& window) const;
};

} // namespace velnor
