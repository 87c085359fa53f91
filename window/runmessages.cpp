/*
 * Shows a state line and a list of messages in a frame laid over the bottom of another widget.
 * showState() replaces the whole content, then places, shows and raises the frame. Row i of the
 * list is m_messages[i], which select(), clicks and Enter all depend on. An event filter on the
 * covered widget follows its size, position and hiding; after a hide the strip stays away until
 * showState() is called. Requests leave as signals: moving the caret and answering the close
 * button are up to the receiver.
 */
#include "window/runmessages.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace velnor {

namespace {

// At most this many messages show at once; the list scrolls for the rest.
constexpr int kRowsShown = 5;

QString kindWord(LineMark::Kind kind) {
    switch (kind) {
    case LineMark::Kind::Error:
        return QStringLiteral("eroare");
    case LineMark::Kind::Warning:
        return QStringLiteral("avertisment");
    case LineMark::Kind::Note:
        return QStringLiteral("nota");
    }
    return {};
}

} // namespace

// The covered widget must already stand in its window: window() is read once, here, and place()
// maps coordinates to that parent.
RunMessages::RunMessages(QWidget* over)
    : QFrame(over->window()), m_over(over), m_state(new QLabel(this)), m_list(new QListWidget(this)),
      m_close(new QToolButton(this)) {
    setObjectName(QStringLiteral("runMessages"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setAccessibleName(QStringLiteral("Compilare si rulare"));
    m_state->setObjectName(QStringLiteral("runState"));
    m_state->setAccessibleName(QStringLiteral("Starea compilarii"));
    m_state->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    m_state->setWordWrap(false);
    m_list->setObjectName(QStringLiteral("runList"));
    m_list->setAccessibleName(QStringLiteral("Mesajele compilatorului"));
    m_list->setTextElideMode(Qt::ElideRight);
    // Fits place(), which measures the first row and takes the others to be as high.
    m_list->setUniformItemSizes(true);
    m_close->setObjectName(QStringLiteral("runClose"));
    m_close->setText(QStringLiteral("X"));
    m_close->setToolTip(QStringLiteral("Inchide mesajele (Esc)"));
    m_close->setAccessibleName(QStringLiteral("Inchide mesajele"));
    m_close->setAutoRaise(true);
    m_close->setFocusPolicy(Qt::TabFocus);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(m_state, 1);
    top->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->setSpacing(2);
    layout->addLayout(top);
    layout->addWidget(m_list);

    connect(m_close, &QToolButton::clicked, this, &RunMessages::closeRequested);
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int at = m_list->row(item);
        if (at >= 0 && at < m_messages.size()) {
            emit placeRequested(m_messages.at(at).line, m_messages.at(at).column);
        }
    });
    m_list->installEventFilter(this);
    m_over->installEventFilter(this);
    // Hidden explicitly, or Qt would show it together with its parent window.
    hide();
}

QString RunMessages::lineText(const LineMark& mark) {
    QString place;
    if (mark.line > 0) {
        place = QStringLiteral("linia %1").arg(mark.line);
        if (mark.column > 0) {
            place += QStringLiteral(", coloana %1").arg(mark.column);
        }
        place += QStringLiteral(": ");
    }
    return place + kindWord(mark.kind) + QStringLiteral(": ") + mark.text;
}

void RunMessages::showState(const QString& state, const QList<LineMark>& messages) {
    m_state->setText(state);
    m_state->setToolTip(state);
    // Its name says what it is; a screen reader reads what it says from its description.
    m_state->setAccessibleDescription(state);
    m_messages = messages;
    // Deletes the old items, which the list owns; the new ones join it through the parent passed
    // to their constructor.
    m_list->clear();
    for (const LineMark& mark : messages) {
        auto* item = new QListWidgetItem(lineText(mark), m_list);
        item->setToolTip(item->text());
        item->setForeground(LineMarks::colour(mark.kind));
    }
    m_list->setVisible(!messages.isEmpty());
    // None chosen yet: the first F8 goes to the first message.
    m_list->setCurrentRow(-1);
    // Comes after the rows are filled, because the height depends on them, and before show(), so
    // the strip does not appear at its old place first.
    place();
    show();
    raise();
}

QString RunMessages::state() const {
    return m_state->text();
}

// An index out of range is ignored. No place is asked for, since that hangs on a click or Enter;
// the caller moves the caret itself.
void RunMessages::select(int index) {
    if (index >= 0 && index < m_list->count()) {
        m_list->setCurrentRow(index);
        m_list->scrollToItem(m_list->item(index));
    }
}

int RunMessages::selected() const {
    return m_list->currentRow();
}

QWidget* RunMessages::focusTarget() const {
    return m_list->isVisible() ? static_cast<QWidget*>(m_list) : m_close;
}

// Watches two widgets: the covered one for its geometry and hiding, the list for Enter. Only an
// Enter with a row selected is consumed; other events go on as usual.
bool RunMessages::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_over && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        place();
    } else if (watched == m_over && event->type() == QEvent::Hide) {
        // Over the window, not inside the viewer: it goes when the viewer does.
        hide();
    } else if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_list->currentRow() >= 0) {
            const LineMark& mark = m_messages.at(m_list->currentRow());
            emit placeRequested(mark.line, mark.column);
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void RunMessages::place() {
    // Over the bottom of the text, clear of its scroll bars, as wide as the text.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int rowHeight = m_list->count() > 0 ? m_list->sizeHintForRow(0) : 0;
    // With 7 messages, rows of 18 pixels and a frame of 1, five rows show and the list is 5 * 18 +
    // 2 = 92 high.
    const int rows = std::min<int>(kRowsShown, int(m_messages.size()));
    const int listHeight = rows > 0 ? rows * rowHeight + 2 * m_list->frameWidth() : 0;
    m_list->setFixedHeight(listHeight);
    // The 8 is the layout's top margin 2, bottom margin 4 and spacing 2. A state line of 20 over a
    // list of 92 needs 120, but never more than half the covered widget is taken.
    const int height = std::min(m_over->height() / 2, m_state->sizeHint().height() + listHeight + 8);
    const QRect over(m_over->mapTo(parentWidget(), QPoint(0, 0)), m_over->size());
    // QRect::bottom() is the last row inside, hence the + 1. Over a widget 400 high at top 0, a
    // bar of 14 and a height of 120 put the top at 266.
    setGeometry(over.left(), over.bottom() + 1 - bar - height, std::max(0, over.width() - bar), height);
}

} // namespace velnor
