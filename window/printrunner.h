#pragma once

#include "viewer/listingprint.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QPrinter>
#include <QString>
#include <functional>

class QPrintDialog;
class QProgressDialog;
class QWebEngineView;
class QWidget;

namespace velnor {

class CodeView;
class TextFill;

// The name of the PDF file offered for what is printed: its title, whatever it holds, made a plain
// file name (no folder, no control or direction marks, not hidden, not overlong), then ".pdf".
QString offeredPdfName(const QString& title);

// Prints what the window shows through Qt's print dialog. A page: to a PDF file through Qt
// WebEngine's own PDF output, which keeps its text as text; to a printer through Qt WebEngine's
// print, which rasterises each page on a thread of its own, at the printer's resolution up to
// 300 dpi. The viewer's text: as a listing (ListingPrint) in slices from the event loop, with its
// progress in a window that takes no keys from the program's, and Esc in the program's window to
// stop it. One dialog and one print at a time: a request while either is under way does nothing.
//
// The document is named after what is printed (the page's title, the viewer's file), and so is the
// file the dialog offers: in the folder of the last PDF file written in this run, else the
// student's documents folder (their home when they have none), never the course. The printer keeps
// its other settings for the rest of the run.
class PrintRunner final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PrintRunner)

public:
    enum class Outcome { Printed, Stopped, Failed };
    Q_ENUM(Outcome)

    explicit PrintRunner(QWidget* window);
    ~PrintRunner() override;

    // Opens the dialog; once it is accepted, prints the page that view shows.
    void printPage(QWebEngineView* view);
    // Opens the dialog; once it is accepted, prints the viewer's text as a listing headed by the
    // file's name (path: the file the viewer shows, raw); fill is the one filling it.
    void printText(CodeView* view, const TextFill* fill, const QByteArray& path);
    // Stops a listing being printed.
    void stop();

    // Whether a dialog is open or something is being printed.
    bool busy() const;

signals:
    // A print has ended: the dialog was accepted, then the printer had the whole of it, or not.
    void finished(velnor::PrintRunner::Outcome outcome);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openDialog(const QString& title, const QString& fileTitle, const std::function<void()>& print);
    bool toPdfFile() const;
    // The printer's resolution for a print to paper: its finest up to 300 dpi.
    int paperResolution() const;
    void listingEnded(ListingPrint::Outcome outcome);
    void end(Outcome outcome, const QString& why = QString());

    QWidget* m_window;
    QPrinter m_printer;
    QPointer<QPrintDialog> m_dialog;
    bool m_printingPage = false;
    QPointer<ListingPrint> m_listing;
    QPointer<QProgressDialog> m_progress;
    QString m_lastFolder; // where the last PDF file went
};

} // namespace velnor
