#include "window/readingview.h"

#include "browser/readingtext.h"
#include "browser/webpage.h"
#include "window/readingdocument.h"

#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>
#include <QTextBlock>
#include <QTextDocument>
#include <QWebEngineScript>

namespace velnor {

namespace {

// The share of the page's width the view takes, from its right edge.
constexpr int WidthPercent = 45;

QUrl withoutFragment(const QUrl& url) {
    return url.adjusted(QUrl::RemoveFragment);
}

} // namespace

ReadingView::ReadingView(QWidget* view) : QTextBrowser(view->parentWidget()), m_view(view) {
    setObjectName(QStringLiteral("readingView"));
    setAccessibleName(QStringLiteral("Textul lectiei"));
    setOpenLinks(false);
    // A caret for the screen reader to read by lines; links by Tab and Enter.
    setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    // Reached by F7 and F6; the window's tab order stands as its layout has it (inside the view Tab
    // goes from link to link all the same).
    setFocusPolicy(Qt::ClickFocus);
    QPalette white = palette();
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Text, Qt::black);
    setPalette(white);
    hide();

    // Just above the view: under every sibling made after it, as the page is; their showing and
    // hiding decides whether it is covered.
    const QObjectList siblings = parentWidget()->children();
    bool above = false;
    for (qsizetype i = siblings.indexOf(view) + 1; i < siblings.size(); ++i) {
        auto* sibling = qobject_cast<QWidget*>(siblings[i]);
        if (sibling == nullptr || sibling == this) {
            continue;
        }
        if (!above) {
            stackUnder(sibling);
            above = true;
        }
        sibling->installEventFilter(this);
    }
    view->installEventFilter(this);
    place();

    auto* key = new QShortcut(QKeySequence(Qt::Key_F7), view->window());
    key->setContext(Qt::WindowShortcut);
    connect(key, &QShortcut::activated, this, &ReadingView::toggle);
    connect(this, &QTextBrowser::anchorClicked, this, &ReadingView::follow);
}

void ReadingView::attachPage(WebPage* page) {
    m_page = page;
    connect(page, &WebPage::readingTextChanged, this, [this] {
        if (isVisible()) {
            ask();
        }
    });
    connect(page, &QWebEnginePage::titleChanged, this, [this](const QString& title) {
        setAccessibleName(title.isEmpty() ? QStringLiteral("Textul lectiei")
                                          : QStringLiteral("Textul lectiei: ") + title);
    });
    connect(page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (ok && m_screenReader) {
            const QWidget* focused = QApplication::focusWidget();
            m_byDefault = m_byDefault || !m_open;
            open(focused != nullptr && m_view->isAncestorOf(focused));
        }
    });
}

void ReadingView::setScreenReader(bool running) {
    m_screenReader = running;
    if (running && m_page != nullptr && !m_page->shownUrl().isEmpty() && !m_open) {
        m_byDefault = true;
        open(false);
    } else if (!running && m_open && m_byDefault) {
        close();
    }
}

void ReadingView::toggle() {
    if (m_page == nullptr || !m_view->isVisible() || covered()) {
        return;
    }
    if (isVisible()) {
        close();
    } else {
        m_byDefault = false;
        open(true);
    }
}

QWidget* ReadingView::focusTarget() {
    return isVisible() ? this : nullptr;
}

void ReadingView::open(bool focus) {
    m_open = true;
    updateShown();
    if (focus && isVisible()) {
        setFocus(Qt::ShortcutFocusReason);
    }
}

void ReadingView::close() {
    const bool focused = hasFocus();
    m_open = false;
    updateShown();
    if (focused) {
        m_view->setFocus(Qt::ShortcutFocusReason);
    }
}

void ReadingView::follow(const QUrl& url) {
    if (m_page == nullptr) {
        return;
    }
    // A link to a place in the same page moves the caret there too: the screen reader reads on from it.
    if (url.hasFragment() && withoutFragment(url) == withoutFragment(m_page->shownUrl())) {
        const QString name = url.fragment(QUrl::FullyDecoded);
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
            for (auto piece = block.begin(); !piece.atEnd(); ++piece) {
                if (piece.fragment().charFormat().anchorNames().contains(name)) {
                    QTextCursor cursor(document());
                    cursor.setPosition(piece.fragment().position());
                    setTextCursor(cursor);
                    ensureCursorVisible();
                }
            }
        }
    }
    m_page->followForStudent(url);
}

void ReadingView::ask() {
    if (m_page == nullptr) {
        return;
    }
    QPointer<ReadingView> self(this);
    const QUrl url = m_page->url();
    m_page->runJavaScript(ReadingText::question(), QWebEngineScript::ApplicationWorld,
                          [self, url](const QVariant& blocks) {
                              // No answer: the page is going; a null one: its text is not read yet.
                              if (self != nullptr && blocks.isValid() && !blocks.isNull() && self->m_page != nullptr &&
                                  self->m_page->url() == url) {
                                  self->showText(blocks);
                              }
                          });
}

void ReadingView::showText(const QVariant& blocks) {
    const QUrl url = m_page->url();
    const bool samePage = withoutFragment(url) == withoutFragment(m_shownUrl);
    if (samePage && blocks == m_shown) {
        emit filled();
        return;
    }
    // The same page read again (it changed, or came again after a program link): the caret stays.
    const int position = samePage ? textCursor().position() : 0;
    // Laid out apart and put in place at once: filled in the view, every piece of text would be an
    // accessibility event of its own, hundreds of them, and the screen reader falls behind the keys.
    auto* text = new QTextDocument(this);
    text->setDefaultFont(font());
    text->setDocumentMargin(12);
    ReadingDocument::fill(text, blocks.toList());
    // The view's first document is its control's, which goes with the change; ours go after it.
    const QPointer<QTextDocument> old = document();
    const bool ours = old->parent() == this;
    setDocument(text);
    if (ours && old != nullptr) {
        delete old;
    }
    m_shown = blocks;
    m_shownUrl = url;
    QTextCursor cursor(document());
    cursor.setPosition(qMin(position, document()->characterCount() - 1));
    setTextCursor(cursor);
    emit filled();
}

void ReadingView::place() {
    const QRect page = m_view->geometry();
    const int width = page.width() * WidthPercent / 100;
    setGeometry(page.right() + 1 - width, page.top(), width, page.height());
}

bool ReadingView::covered() const {
    const QObjectList siblings = parentWidget()->children();
    for (qsizetype i = siblings.indexOf(const_cast<ReadingView*>(this)) + 1; i < siblings.size(); ++i) {
        const auto* sibling = qobject_cast<const QWidget*>(siblings[i]);
        if (sibling != nullptr && sibling->isVisible() && sibling->geometry().contains(geometry())) {
            return true;
        }
    }
    return false;
}

void ReadingView::updateShown() {
    const bool shown = m_open && m_view->isVisible() && !covered();
    if (shown != isVisible()) {
        setVisible(shown);
        if (shown) {
            ask();
        }
    }
}

void ReadingView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QTextBrowser::keyPressEvent(event);
}

bool ReadingView::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        if (watched == m_view) {
            place();
        }
        updateShown();
        break;
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        updateShown();
        break;
    default:
        break;
    }
    return QTextBrowser::eventFilter(watched, event);
}

} // namespace velnor
