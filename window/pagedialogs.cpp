/*
 * Puts a page's dialogs on screen in two ways. PageDialogs::ask opens a PageDialogBox and waits in
 * a nested event loop until it finishes, while a WindowHold swallows input to the window behind,
 * then reads the answer from the box. PageDialogs::notice does not wait: it hands the text to a
 * NoticeBar that is made once and reused. m_box is set only while an ask runs, which is how a
 * second ask is refused and how closeAll finds the box to reject.
 */
#include "window/pagedialogs.h"

#include "window/formaccessible.h"
#include "window/noticeparts.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace velnor {

namespace {

// A page's text is the page's to choose: a megabyte of it would only make the box unusable.
constexpr qsizetype LongestText = 4000;

// 4000 characters pass unchanged; 4001 come back as the first 4000 and three dots, 4003 in all.
QString shownText(const QString& text) {
    return text.size() > LongestText ? text.left(LongestText) + QStringLiteral("...") : text;
}

// The text as it fits in `lines` lines of `width` pixels, word-wrapped, the rest elided.
QString elidedLines(const QString& text, const QFont& font, int width, int lines) {
    QTextLayout layout(text, font);
    QTextOption wrap;
    wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(wrap);
    layout.beginLayout();
    QString shown;
    for (int i = 0; i < lines; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        // Setting the width is what breaks the line, so it must come before the line's length is
        // read or the next line is created.
        line.setLineWidth(width);
        // The last line allowed takes all the text still left, not just its own words, so that the
        // elision shows something was cut. With 3 lines, the first two are copied as they wrapped
        // and the third is elided; a rest that fits comes back whole.
        if (i == lines - 1) {
            const QString rest = text.mid(line.textStart());
            layout.endLayout();
            return shown + QFontMetrics(font).elidedText(rest, Qt::ElideRight, width);
        }
        shown += text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    // The text ran out before the last line allowed, so nothing needs cutting.
    return text;
}

// While a page's box waits, the window it belongs to takes no input but at its exit controls: the
// student can always leave the program. (Qt's own modality would hold those too.) A press
// elsewhere in the window brings the box to the front.
class WindowHold final : public QObject {
public:
    WindowHold(QWidget* window, const QList<QPointer<QWidget>>& exits, QWidget* box)
        : QObject(box), m_window(window), m_exits(exits), m_box(box) {
        setObjectName(QStringLiteral("windowHold"));
        // A filter on the application sees the events of the other windows too, so eventFilter has
        // to pick out those of m_window itself.
        qApp->installEventFilter(this);
    }
    ~WindowHold() override { qApp->removeEventFilter(this); }
    WindowHold(const WindowHold&) = delete;
    WindowHold& operator=(const WindowHold&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!isInput(event->type())) {
            return false;
        }
        // A shortcut is delivered to its object, which belongs to a widget.
        QObject* owner = watched;
        while (owner != nullptr && !owner->isWidgetType()) {
            owner = owner->parent();
        }
        auto* widget = static_cast<QWidget*>(owner);
        // The box is a child of the window but a window of its own, so window() gives the box for
        // its controls and their input passes. An object with no widget above it passes too.
        if (widget == nullptr || widget->window() != m_window) {
            return false;
        }
        for (const QPointer<QWidget>& exit : m_exits) {
            // A press may land on a child of an exit control, so its descendants count as well.
            if (exit != nullptr && (exit == widget || exit->isAncestorOf(widget))) {
                return false;
            }
        }
        if (event->type() == QEvent::MouseButtonPress) {
            m_box->raise();
            m_box->activateWindow();
        }
        return true;
    }

private:
    // Only what is listed here is held back. Painting, timers, resizing and the window's close
    // event are not, so the window stays drawn and can still be closed while the box waits.
    static bool isInput(QEvent::Type type) {
        switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return true;
        default:
            return false;
        }
    }

    QWidget* m_window;
    QList<QPointer<QWidget>> m_exits;
    QWidget* m_box;
};

} // namespace

PageDialogBox::PageDialogBox(const PageDialog& dialog, bool offerSilence, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("pageDialog"));
    setWindowTitle(QStringLiteral("Velnor"));
    auto* column = new QVBoxLayout(this);

    // When the page is being left, its own text is not shown: a fixed text takes its place.
    const bool leaving = dialog.kind == PageDialog::Kind::BeforeUnload;
    auto* text = new QLabel(leaving ? beforeUnloadText() : shownText(dialog.text));
    text->setObjectName(QStringLiteral("pageDialogText"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The keyboard, and with it a screen reader, reaches a text there is to read.
    text->setTextInteractionFlags(text->text().isEmpty() ? Qt::TextSelectableByMouse
                                                         : Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // A tall text scrolls: the box keeps within the screen, its buttons in view.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("pageDialogScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    // The scroll area takes ownership of the label, which was made without a parent.
    scroll->setWidget(text);
    scroll->viewport()->setAutoFillBackground(false);
    // Must come after setWidget, which turns the label's background filling on.
    text->setAutoFillBackground(false);
    // A text that scrolls is a tab stop of its own, where the keys scroll it; one that fits is not.
    scroll->setAccessibleName(QStringLiteral("Textul mesajului"));
    scroll->setFocusPolicy(Qt::NoFocus);
    connect(scroll->verticalScrollBar(), &QScrollBar::rangeChanged, scroll,
            [scroll](int, int most) { scroll->setFocusPolicy(most > 0 ? Qt::StrongFocus : Qt::NoFocus); });
    // Wide enough for the text up to 60 average characters, plus the scroll bar, so that the bar
    // does not squeeze the text when it appears. With characters of 7 pixels and a bar of 14, a
    // text 200 wide asks for 214 and one 900 wide for 420 + 14 = 434.
    scroll->setMinimumWidth(std::min(text->sizeHint().width(), fontMetrics().averageCharWidth() * 60) +
                            style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    column->addWidget(scroll, 1);
    // A screen reader reads the box's name, then the page's text as its description.
    setAccessibleName(QStringLiteral("Velnor: mesaj de la pagina"));
    setAccessibleDescription(text->text());

    if (dialog.kind == PageDialog::Kind::Prompt) {
        m_edit = new QLineEdit(shownText(dialog.value), this);
        m_edit->setAccessibleName(QStringLiteral("Raspunsul"));
        column->addWidget(m_edit);
    }
    if (offerSilence) {
        m_silence = new QCheckBox(QStringLiteral("Nu mai arata mesaje de la aceasta pagina"), this);
        m_silence->setAccessibleName(m_silence->text());
        column->addWidget(m_silence);
    }

    // Buttons in a fixed order, OK first, whatever the desktop's habit.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setAccessibleName(QStringLiteral("OK"));
    // Enter in the prompt's edit presses this button.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(ok);
    // An alert has no Cancel button, but Esc or closing the box still rejects it, as in any
    // QDialog.
    if (dialog.kind != PageDialog::Kind::Alert) {
        auto* cancel = new QPushButton(QStringLiteral("Anuleaza"), this);
        cancel->setAccessibleName(QStringLiteral("Anuleaza"));
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        buttons->addWidget(cancel);
    }
    column->addLayout(buttons);

    const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    // The scroll area is the part that gives way when this limit is reached, as it alone has a
    // stretch in the column.
    setMaximumSize(screen->availableGeometry().size());
    if (m_edit != nullptr) {
        m_edit->setFocus();
        // With the page's suggested value selected, typing replaces it.
        m_edit->selectAll();
    } else {
        ok->setFocus();
    }
}

// Holds what was typed even after Cancel, so it means something only together with the box's
// result; empty for a box without an edit.
QString PageDialogBox::value() const {
    return m_edit != nullptr ? m_edit->text() : QString();
}

bool PageDialogBox::silence() const {
    return m_silence != nullptr && m_silence->isChecked();
}

NoticeBar::NoticeBar(QWidget* over, const QList<QWidget*>& covers)
    : QFrame(over->parentWidget()), m_over(over), m_covers(covers) {
    setObjectName(QStringLiteral("pageNotice"));
    setAccessibleName(QStringLiteral("Mesajul paginii"));
    FormAccessible::setRole(this, QAccessible::Notification);
    setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    // Dark text on pale yellow: well above 4.5:1.
    setStyleSheet(QStringLiteral("#pageNotice { background: #fff4c2; } #pageNotice QLabel { color: #1a1a1a; }"));
    setAutoFillBackground(true);
    // The keyboard reaches the text (F6, Tab), and with it a screen reader.
    m_label = makeNoticeText(this);
    m_label->setWordWrap(true);
    m_close = makeNoticeClose(this, QStringLiteral("pageNoticeClose"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 2, 2, 2);
    row->addWidget(m_label, 1);
    row->addWidget(m_close, 0, Qt::AlignTop);
    connect(m_close, &QToolButton::clicked, this, &QWidget::hide);
    over->installEventFilter(this);
    // Hidden explicitly, so that showing the parent does not bring up an empty bar; showText
    // reveals it.
    hide();
}

void NoticeBar::showText(const QString& text) {
    // Set before place(), which elides from m_full.
    m_full = shownText(text);
    // The tooltip would read markup in the page's text as rich text; the conversion escapes it, so
    // it appears as typed.
    m_label->setToolTip(Qt::convertFromPlainText(m_full, Qt::WhiteSpaceNormal));
    m_label->setAccessibleName(m_full);
    setAccessibleDescription(m_full);
    place();
    m_covers.stackUnder(this);
    show();
}

QWidget* NoticeBar::focusTarget() const {
    return m_label;
}

bool NoticeBar::covered() const {
    return m_covers.anyShown();
}

bool NoticeBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_over && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        place();
    } else if (watched == m_over && event->type() == QEvent::Hide) {
        // The bar does not return when the view is shown again; the next showText brings it back.
        hide();
    }
    return QFrame::eventFilter(watched, event);
}

void NoticeBar::place() {
    const QMargins margins = layout()->contentsMargins();
    const int width = m_over->width();
    // What the margins, the spacing and the close button leave to the text: 800 - 6 - 2 - 6 - 20 =
    // 766 for a spacing of 6 and a button 20 wide. At least 1, since a view with hardly any width
    // would give a negative number.
    const int textWidth =
        std::max(1, width - margins.left() - margins.right() - layout()->spacing() - m_close->sizeHint().width());
    // Elided anew from the full text at each resize, so a wider view brings back words that a
    // narrower one cut. The label needs its new text before its height is measured below.
    m_label->setText(elidedLines(m_full, m_label->font(), textWidth, MostLines));
    const int lines = std::max(1, std::min(MostLines, static_cast<int>(m_label->heightForWidth(textWidth) /
                                                                       m_label->fontMetrics().lineSpacing())));
    // Two lines of 17 pixels beside a button 20 high give 34, plus 2 + 2 for the margins and 2 for
    // a frame 1 wide: 40.
    const int height = std::max(m_close->sizeHint().height(), lines * m_label->fontMetrics().lineSpacing()) +
                       margins.top() + margins.bottom() + 2 * frameWidth();
    const QPoint bottomLeft = m_over->mapTo(parentWidget(), QPoint(0, m_over->height()));
    // The bar grows upwards from the view's bottom edge: with that edge at 640 in the parent, a
    // bar 40 high starts at 600.
    setGeometry(bottomLeft.x(), bottomLeft.y() - height, width, height);
}

PageDialogs::PageDialogs(QWidget* view, const QList<QWidget*>& covers, const QList<QWidget*>& exits)
    : QObject(view), m_view(view), m_covers(covers) {
    for (QWidget* exit : exits) {
        m_exits.append(exit);
    }
}

PageDialogAnswer PageDialogs::ask(const PageDialog& dialog, bool offerSilence, bool& silence) {
    // A box already open (a second page dialog from inside the first one's wait) is answered Cancel.
    if (m_box != nullptr) {
        // The caller's silence is left as it was.
        return {};
    }
    PageDialogBox box(dialog, offerSilence, m_view->window());
    // A QPointer, so it clears itself when the box is destroyed on return, and the next ask can
    // open a box.
    m_box = &box;
    // Declared after the box so that it is destroyed first: it is the box's child, and a box
    // destroyed earlier would try to delete this stack object.
    const WindowHold hold(m_view->window(), m_exits, &box);
    QEventLoop wait;
    connect(&box, &QDialog::finished, &wait, &QEventLoop::quit);
    box.show();
    // A box closed during show() has already sent finished, and a quit sent before exec has no
    // effect: waiting then would never end.
    if (box.isVisible()) {
        wait.exec();
    }
    // Read however the box was closed, so a ticked choice counts with Cancel too.
    silence = box.silence();
    return {box.result() == QDialog::Accepted, box.value()};
}

void PageDialogs::notice(const PageDialog& dialog) {
    if (m_notice == nullptr) {
        m_notice = new NoticeBar(m_view, m_covers);
    }
    m_notice->showText(noticeText(dialog));
}

QWidget* PageDialogs::noticeFocusTarget() const {
    // isHidden tells of the bar's own state, not of its window's. A covered bar gives nullptr, so
    // the focus does not go beneath a panel.
    return m_notice != nullptr && !m_notice->isHidden() && !m_notice->covered() ? m_notice->focusTarget() : nullptr;
}

bool PageDialogs::noticeHolds(const QWidget* widget) const {
    // The bar itself does not count, only the widgets inside it.
    return m_notice != nullptr && m_notice->isAncestorOf(widget);
}

void PageDialogs::pageLeft() {
    if (m_notice != nullptr) {
        m_notice->hide();
    }
}

void PageDialogs::closeAll() {
    if (m_box != nullptr) {
        // Rejecting ends the wait, but ask returns only once control is back in its event loop,
        // after this call.
        m_box->reject();
    }
    pageLeft();
}

} // namespace velnor
