#include "window/printrunner.h"

#include "search/hitlist.h"
#include "viewer/codeview.h"
#include "window/messagebox.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPrintDialog>
#include <QProgressBar>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWindow>
#include <algorithm>
#include <array>
#include <limits>
#include <memory>

namespace velnor {

namespace {

constexpr int kMaxNameLength = 100;
constexpr int kMaxPaperDpi = 300;
// A listing that takes longer than this shows its progress.
constexpr int kProgressAfterMs = 700;

bool isHiddenMark(QChar c) {
    switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Other_Format: // direction marks among them
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return c == QLatin1Char('/');
    }
}

// The folder the dialog offers first.
QString offeredFolder(const QString& lastFolder) {
    if (!lastFolder.isEmpty() && QFileInfo(lastFolder).isDir()) {
        return lastFolder;
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

} // namespace

QString offeredPdfName(const QString& title) {
    QString name;
    name.reserve(title.size());
    for (const QChar c : title) {
        name.append(isHiddenMark(c) ? QLatin1Char(' ') : c);
    }
    name = name.simplified();
    // Not a hidden file, nor "." or "..".
    while (name.startsWith(QLatin1Char('.'))) {
        name = name.mid(1).trimmed();
    }
    if (name.size() > kMaxNameLength) {
        name.truncate(name.at(kMaxNameLength - 1).isHighSurrogate() ? kMaxNameLength - 1 : kMaxNameLength);
        name = name.trimmed();
    }
    if (name.isEmpty()) {
        name = QStringLiteral("pagina");
    }
    return name + QStringLiteral(".pdf");
}

PrintRunner::PrintRunner(QWidget* window) : QObject(window), m_window(window), m_printer(QPrinter::HighResolution) {
    // Room at the edges, as a browser leaves by default.
    m_printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    m_printer.setCreator(QStringLiteral("Velnor"));
}

PrintRunner::~PrintRunner() {
    // Given up while the printer is still there; its end is told to nobody any more.
    if (m_listing != nullptr) {
        m_listing->disconnect(this);
        delete m_listing;
    }
    qApp->removeEventFilter(this);
}

bool PrintRunner::busy() const {
    return !m_dialog.isNull() || m_printingPage || (m_listing != nullptr && m_listing->isRunning());
}

bool PrintRunner::toPdfFile() const {
    return m_printer.outputFormat() == QPrinter::PdfFormat && !m_printer.outputFileName().isEmpty();
}

int PrintRunner::paperResolution() const {
    int best = 0;
    for (const int dpi : m_printer.supportedResolutions()) {
        if (dpi <= kMaxPaperDpi) {
            best = std::max(best, dpi);
        }
    }
    return best > 0 ? best : kMaxPaperDpi;
}

void PrintRunner::printPage(QWebEngineView* view) {
    QString title = view->title().trimmed();
    if (title.isEmpty()) {
        title = view->url().fileName();
    }
    openDialog(title, title, [this, view] {
        QWebEnginePage* page = view->page();
        m_printingPage = true;
        if (toPdfFile()) {
            const QString file = m_printer.outputFileName();
            // The page tells the end of each PDF it writes; a page gone (a renderer replaced) writes none.
            auto connections = std::make_shared<std::array<QMetaObject::Connection, 2>>();
            const auto finish = [this, connections, file](bool ok) {
                for (const QMetaObject::Connection& connection : *connections) {
                    disconnect(connection);
                }
                m_printingPage = false;
                end(ok ? Outcome::Printed : Outcome::Failed, ok ? QString() : file);
            };
            (*connections)[0] =
                connect(page, &QWebEnginePage::pdfPrintingFinished, this, [finish, file](const QString& path, bool ok) {
                    if (path == file) {
                        finish(ok);
                    }
                });
            (*connections)[1] = connect(page, &QObject::destroyed, this, [finish] { finish(false); });
            page->printToPdf(file, m_printer.pageLayout(), m_printer.pageRanges());
            return;
        }
        m_printer.setResolution(paperResolution());
        // The view tells the end of every print it started; the connection ends with this one.
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = connect(view, &QWebEngineView::printFinished, this, [this, connection](bool ok) {
            disconnect(*connection);
            m_printingPage = false;
            end(ok ? Outcome::Printed : Outcome::Failed);
        });
        view->print(&m_printer);
    });
}

void PrintRunner::printText(CodeView* view, const TextFill* fill, const QByteArray& path) {
    const QString name = shownName(path);
    openDialog(name, shownName(path.mid(path.lastIndexOf('/') + 1)), [this, view, fill, name] {
        if (!toPdfFile()) {
            m_printer.setResolution(paperResolution());
        }
        m_listing = new ListingPrint(view, fill, &m_printer, name, this);
        m_progress = new QProgressDialog(m_window);
        m_progress->setAttribute(Qt::WA_DeleteOnClose);
        // It shows how far the print has got; the keys stay the program window's.
        m_progress->setAttribute(Qt::WA_ShowWithoutActivating);
        m_progress->setWindowTitle(QStringLiteral("Tiparire"));
        m_progress->setAccessibleName(QStringLiteral("Tiparire"));
        m_progress->setLabelText(QStringLiteral("Se pregateste tiparirea fisierului %1...").arg(name));
        m_progress->setCancelButtonText(QStringLiteral("Opreste tiparirea"));
        if (auto* bar = m_progress->findChild<QProgressBar*>()) {
            bar->setAccessibleName(QStringLiteral("Pagini tiparite"));
        }
        m_progress->setAutoClose(false);
        m_progress->setAutoReset(false);
        m_progress->setRange(0, 0);
        // Shown by our timer, not by the estimate of its own, which waits for values.
        m_progress->setMinimumDuration(std::numeric_limits<int>::max());
        QTimer::singleShot(kProgressAfterMs, m_progress, &QWidget::show);
        // Its button, or Esc in it.
        connect(m_progress, &QProgressDialog::canceled, this, &PrintRunner::stop);
        connect(m_progress, &QDialog::rejected, this, &PrintRunner::stop);
        connect(m_listing, &ListingPrint::pagePrinted, m_progress, [this, name](int page, int pages) {
            m_progress->setLabelText(
                QStringLiteral("Se tipareste %1: pagina %2 din %3").arg(name).arg(page).arg(pages));
            m_progress->setRange(0, pages);
            m_progress->setValue(page);
        });
        connect(m_listing, &ListingPrint::finished, this, &PrintRunner::listingEnded);
        qApp->installEventFilter(this);
        m_listing->start();
    });
}

void PrintRunner::stop() {
    if (m_listing != nullptr) {
        m_listing->stop();
    }
}

void PrintRunner::listingEnded(ListingPrint::Outcome outcome) {
    qApp->removeEventFilter(this);
    if (m_progress != nullptr) {
        m_progress->disconnect(this);
        m_progress->close();
    }
    m_listing->deleteLater();
    switch (outcome) {
    case ListingPrint::Outcome::Printed:
        end(Outcome::Printed);
        break;
    case ListingPrint::Outcome::Stopped:
        end(Outcome::Stopped);
        break;
    case ListingPrint::Outcome::TextChanged:
        end(Outcome::Stopped, QStringLiteral("Tiparirea s-a oprit: textul s-a schimbat in timpul tiparirii."));
        break;
    case ListingPrint::Outcome::Failed:
        end(Outcome::Failed, toPdfFile() ? m_printer.outputFileName() : QString());
        break;
    }
}

void PrintRunner::end(Outcome outcome, const QString& why) {
    if (outcome == Outcome::Printed && toPdfFile()) {
        m_lastFolder = QFileInfo(m_printer.outputFileName()).absolutePath();
    }
    QString text;
    if (outcome == Outcome::Failed) {
        text = why.isEmpty() ? QStringLiteral("Tiparirea nu a reusit.")
                             : QStringLiteral("Tiparirea nu a reusit: fisierul %1 nu a putut fi scris.").arg(why);
    } else if (outcome == Outcome::Stopped) {
        text = why;
    }
    if (!text.isEmpty()) {
        // Not from inside the engine's or the print's own call.
        QTimer::singleShot(0, m_window, [text] { showMessageBox(QMessageBox::Warning, text); });
    }
    emit finished(outcome);
}

bool PrintRunner::eventFilter(QObject* watched, QEvent* event) {
    // While a listing prints, Esc in the program's window stops it, before any of the window's own
    // uses of Esc (closing the find bar or the viewer) takes it.
    const QEvent::Type type = event->type();
    if ((type != QEvent::ShortcutOverride && type != QEvent::KeyPress) ||
        static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape ||
        static_cast<QKeyEvent*>(event)->modifiers() != Qt::NoModifier) {
        return false;
    }
    const auto* widget = qobject_cast<QWidget*>(watched);
    const bool inWindow = (widget != nullptr && widget->window() == m_window) || (watched == m_window->windowHandle());
    if (!inWindow) {
        return false;
    }
    event->accept();
    if (type == QEvent::KeyPress) {
        stop();
    }
    return true;
}

void PrintRunner::openDialog(const QString& title, const QString& fileTitle, const std::function<void()>& print) {
    if (busy()) {
        return;
    }
    m_printer.setDocName(title);
    m_dialog = new QPrintDialog(&m_printer, m_window);
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog->setWindowTitle(QStringLiteral("Tiparire"));
    // The file offered, should the student print to one. Qt's own choice would be the current
    // folder, which is the course's.
    if (auto* file = m_dialog->findChild<QLineEdit*>(QStringLiteral("filename"))) {
        file->setText(QDir(offeredFolder(m_lastFolder)).filePath(offeredPdfName(fileTitle)));
    }
    // Printing starts once the dialog has closed, so a request meanwhile finds the print under way.
    connect(m_dialog, &QDialog::accepted, this, [this, print] {
        m_dialog.clear();
        print();
    });
    m_dialog->open();
}

} // namespace velnor
