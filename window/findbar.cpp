/*
 * Turns typing, clicks and keys into signals and leaves the search itself to whoever is connected.
 * showOver puts an event filter on the covered widget, and place then works out the position again
 * at each move or resize of it. The same filter takes Enter and Escape from the edit before the
 * edit handles them. Word and case setting live in the controls themselves; only the user's own
 * case choice is kept apart.
 */
#include "window/findbar.h"

#include "window/findtexts.h"
#include "window/formaccessible.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QStyle>
#include <QToolButton>

namespace velnor {

namespace {

// A button of the bar: a dark glyph that Tab reaches (a click leaves the focus in the edit).
QToolButton* barButton(QWidget* parent, const char* name, char16_t glyph, const QString& accessibleName,
                       const QString& toolTip) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QString(QChar(glyph)));
    button->setToolTip(toolTip);
    button->setAccessibleName(accessibleName);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

} // namespace

FindBar::FindBar(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("findBar"));
    setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    setAutoFillBackground(true);
    setAccessibleName(QStringLiteral("Cautare in text"));
    FormAccessible::setRole(this, QAccessible::ToolBar);
    // Dark glyphs and focus frames on the bar's light grey: well above 4.5:1 (FindBar::colors).
    const Colors c = colors();
    QPalette bar = palette();
    bar.setColor(QPalette::Window, c.background);
    bar.setColor(QPalette::WindowText, c.text);
    bar.setColor(QPalette::ButtonText, c.text);
    setPalette(bar);
    // The unfocused border is transparent but as thick as the focused one, so a part does not
    // change size when it gains the focus.
    setStyleSheet(QStringLiteral("#findPrevious, #findNext, #findClose { color: %1; background: transparent;"
                                 " border: 2px solid transparent; border-radius: 3px; padding: 0px 4px; }"
                                 "#findPrevious:hover, #findNext:hover, #findClose:hover { background: %2; }"
                                 "#findPrevious:focus, #findNext:focus, #findClose:focus { border-color: %3; }"
                                 "#findCase { color: %1; border: 1px solid transparent; padding: 1px; }"
                                 "#findCase:focus { border-color: %3; }")
                      .arg(c.text.name(), c.hover.name(), c.focus.name()));

    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("findWord"));
    m_edit->setFixedWidth(fontMetrics().averageCharWidth() * 24);
    m_edit->installEventFilter(this);
    m_edit->setAccessibleName(QStringLiteral("Cuvantul de gasit"));
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("findCount"));
    m_count->setAccessibleName(countName(QString()));
    m_previous = barButton(this, "findPrevious", u'\u25B2', QStringLiteral("Precedentul"),
                           QStringLiteral("Precedentul (Shift+F3)"));
    m_next = barButton(this, "findNext", u'\u25BC', QStringLiteral("Urmatorul"), QStringLiteral("Urmatorul (F3)"));
    m_case = new QCheckBox(QStringLiteral("Litere mari si mici"), this);
    m_case->setObjectName(QStringLiteral("findCase"));
    m_case->setFocusPolicy(Qt::TabFocus);
    m_close =
        barButton(this, "findClose", u'\u2715', QStringLiteral("Inchide cautarea"), QStringLiteral("Inchide (Esc)"));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 2, 2);
    row->setSpacing(4);
    // The parts were created in this same order, which is also the order Tab follows by default.
    for (QWidget* part : std::initializer_list<QWidget*>{m_edit, m_count, m_previous, m_next, m_case, m_close}) {
        row->addWidget(part);
    }

    // textEdited and clicked come from the user's actions only, unlike textChanged and toggled.
    // setWord relies on this: its setText and setChecked raise no findChanged.
    connect(m_edit, &QLineEdit::textEdited, this, &FindBar::findChanged);
    connect(m_case, &QCheckBox::clicked, this, [this](bool checked) {
        // Stored before the signal, so that a slot asking for chosenCaseSensitive gets the new
        // choice.
        m_chosenCase = checked;
        emit findChanged();
    });
    connect(m_previous, &QToolButton::clicked, this, &FindBar::previousRequested);
    connect(m_next, &QToolButton::clicked, this, &FindBar::nextRequested);
    connect(m_close, &QToolButton::clicked, this, &FindBar::closeRequested);
    // Hidden explicitly, so that showing the parent does not bring the bar up with it; showOver
    // does that.
    hide();
}

void FindBar::showOver(QWidget* over) {
    // One widget is watched at a time. m_over is a QPointer, so a widget destroyed since the last
    // call reads as null here and has no filter to remove.
    if (m_over != over) {
        if (m_over != nullptr) {
            m_over->removeEventFilter(this);
        }
        m_over = over;
        over->installEventFilter(this);
    }
    // Room for the longest text in the count's own font, as polished (the bar's style sheet gives
    // its parts the application's font, not the window's), so that the bar keeps its size and
    // place as the count changes.
    m_count->ensurePolished();
    m_count->setMinimumWidth(m_count->fontMetrics().horizontalAdvance(notInShownText()) + 8);
    // The size comes first, since place counts back from the right edge by the bar's width.
    adjustSize();
    place();
    show();
    raise();
}

void FindBar::setWord(const QString& word, bool caseSensitive) {
    m_edit->setText(word);
    m_case->setChecked(caseSensitive);
}

QString FindBar::word() const {
    return m_edit->text();
}

bool FindBar::caseSensitive() const {
    return m_case->isChecked();
}

void FindBar::setCountText(const QString& text) {
    m_count->setText(text);
    m_count->setAccessibleName(countName(text));
    // Emitted at every call, also when the text is the same as before.
    emit countShown(text);
}

QString FindBar::countName(const QString& text) {
    return text.isEmpty() ? QStringLiteral("Potriviri") : text;
}

FindBar::Colors FindBar::colors() {
    // In the order of the struct's fields: background, text, hover, focus.
    return {QColor(0xF0, 0xF0, 0xF0), QColor(0x1A, 0x1A, 0x1A), QColor(0xD8, 0xD8, 0xD8), QColor(0x1A, 0x1A, 0x1A)};
}

QWidget* FindBar::focusTarget() const {
    return m_edit;
}

void FindBar::focusWord() {
    m_edit->setFocus(Qt::ShortcutFocusReason);
    // With everything selected, the next letter typed replaces the old word.
    m_edit->selectAll();
}

// Geometry events of the covered widget are only observed and go on to it. The keys handled here
// return true, which keeps them from the edit: Enter raises no returnPressed there.
bool FindBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_over && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        place();
    } else if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers().testFlag(Qt::ShiftModifier)) {
                emit previousRequested();
            } else {
                emit nextRequested();
            }
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            emit closeRequested();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

// Works in the coordinates of the bar's parent, which must be an ancestor of the covered widget
// for mapTo to hold. If that widget's right edge is at 1000, the bar is 300 wide and a scroll bar
// takes 16, the margin is 18 and the bar goes to x = 682.
void FindBar::place() {
    if (m_over == nullptr) {
        return;
    }
    // Clear of the page's own vertical scroll bar.
    const int margin = style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2;
    QPoint topRight = m_over->mapTo(parentWidget(), QPoint(m_over->width(), 0));
    // Over a scroll area's viewport: at the area's top, over the room the area may keep above it.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(m_over->parentWidget());
        area != nullptr && area->viewport() == m_over) {
        topRight.setY(area->mapTo(parentWidget(), area->contentsRect().topLeft()).y());
    }
    // Where the bar is wider than the room, its left edge stays in view: a right edge at 250 would
    // give 250 - 300 - 18 = -68, which becomes 0.
    move(std::max(0, topRight.x() - width() - margin), topRight.y());
}

} // namespace velnor
