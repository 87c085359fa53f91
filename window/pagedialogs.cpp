#include "window/pagedialogs.h"

#include "window/formaccessible.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace velnor {

namespace {

// A page's text is the page's to choose: a megabyte of it would only make the box unusable.
constexpr qsizetype LongestText = 4000;

QString shownText(const QString& text) {
    return text.size() > LongestText ? text.left(LongestText) + QStringLiteral("...") : text;
}

// Who speaks in a notice: the site of the page or frame that asked.
QString speaker(const QUrl& origin) {
    const QString host = origin.host();
    return host.isEmpty() ? origin.toString()
                          : (origin.port() >= 0 ? host + QLatin1Char(':') + QString::number(origin.port()) : host);
}

} // namespace

PageDialogBox::PageDialogBox(const PageDialog& dialog, bool offerSilence, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Velnor"));
    setWindowModality(Qt::ApplicationModal);
    auto* column = new QVBoxLayout(this);

    const bool leaving = dialog.kind == PageDialog::Kind::BeforeUnload;
    auto* text = new QLabel(leaving ? beforeUnloadText() : shownText(dialog.text), this);
    text->setObjectName(QStringLiteral("pageDialogText"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    // The keyboard, and with it a screen reader, reaches a text there is to read.
    text->setTextInteractionFlags(text->text().isEmpty() ? Qt::TextSelectableByMouse
                                                         : Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    column->addWidget(text);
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
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(ok);
    if (dialog.kind != PageDialog::Kind::Alert) {
        auto* cancel = new QPushButton(QStringLiteral("Anuleaza"), this);
        cancel->setAccessibleName(QStringLiteral("Anuleaza"));
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        buttons->addWidget(cancel);
    }
    column->addLayout(buttons);
    if (m_edit != nullptr) {
        m_edit->setFocus();
        m_edit->selectAll();
    } else {
        ok->setFocus();
    }
}

QString PageDialogBox::value() const {
    return m_edit != nullptr ? m_edit->text() : QString();
}

bool PageDialogBox::silence() const {
    return m_silence != nullptr && m_silence->isChecked();
}

NoticeBar::NoticeBar(QWidget* over) : QFrame(over->parentWidget()), m_over(over) {
    setObjectName(QStringLiteral("pageNotice"));
    setAccessibleName(QStringLiteral("Mesajul paginii"));
    FormAccessible::setRole(this, QAccessible::Notification);
    setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    // Dark text on pale yellow: well above 4.5:1.
    setStyleSheet(QStringLiteral("#pageNotice { background: #fff4c2; } #pageNotice QLabel { color: #1a1a1a; }"));
    setAutoFillBackground(true);
    m_label = new QLabel(this);
    m_label->setTextFormat(Qt::PlainText);
    // The keyboard reaches the text (F6, Tab), and with it a screen reader.
    m_label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_label->setFocusPolicy(Qt::StrongFocus);
    m_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_close = new QToolButton(this);
    m_close->setObjectName(QStringLiteral("pageNoticeClose"));
    m_close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    m_close->setToolTip(QStringLiteral("Inchide mesajul"));
    m_close->setAccessibleName(QStringLiteral("Inchide mesajul"));
    m_close->setAutoRaise(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 2, 2, 2);
    row->addWidget(m_label, 1);
    row->addWidget(m_close);
    connect(m_close, &QToolButton::clicked, this, &QWidget::hide);
    over->installEventFilter(this);
    hide();
}

void NoticeBar::showText(const QString& text) {
    m_full = text;
    // One line: the text's own line breaks would only make the bar grow over the page.
    QString line = shownText(text);
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    m_label->setText(line);
    m_label->setToolTip(line);
    place();
    show();
    raise();
}

QWidget* NoticeBar::focusTarget() const {
    return m_label;
}

bool NoticeBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_over && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        place();
    } else if (watched == m_over && event->type() == QEvent::Hide) {
        hide();
    }
    return QFrame::eventFilter(watched, event);
}

void NoticeBar::place() {
    const int height = sizeHint().height();
    const QPoint bottomLeft = m_over->mapTo(parentWidget(), QPoint(0, m_over->height()));
    setGeometry(bottomLeft.x(), bottomLeft.y() - height, m_over->width(), height);
}

PageDialogs::PageDialogs(QWidget* view) : QObject(view), m_view(view) {}

PageDialogAnswer PageDialogs::ask(const PageDialog& dialog, bool offerSilence, bool& silence) {
    // A box already open (a second page dialog from inside the first one's wait) is answered Cancel.
    if (m_box != nullptr) {
        return {};
    }
    PageDialogBox box(dialog, offerSilence, m_view->window());
    m_box = &box;
    const bool accepted = box.exec() == QDialog::Accepted;
    silence = box.silence();
    return {accepted, box.value()};
}

void PageDialogs::notice(const PageDialog& dialog) {
    if (m_notice == nullptr) {
        m_notice = new NoticeBar(m_view);
    }
    m_notice->showText(QStringLiteral("Pagina ") + speaker(dialog.origin) + QStringLiteral(": ") + dialog.text);
}

QWidget* PageDialogs::noticeFocusTarget() const {
    return m_notice != nullptr && !m_notice->isHidden() ? m_notice->focusTarget() : nullptr;
}

bool PageDialogs::noticeHolds(const QWidget* widget) const {
    return m_notice != nullptr && m_notice->isAncestorOf(widget);
}

void PageDialogs::closeAll() {
    if (m_box != nullptr) {
        m_box->reject();
    }
    if (m_notice != nullptr) {
        m_notice->hide();
    }
}

} // namespace velnor
