#pragma once

#include <QObject>
#include <QPointer>
#include <QPrinter>

class QPrintDialog;
class QWebEngineView;
class QWidget;

namespace velnor {

class CodeView;

// Prints what the window shows through Qt's print dialog: a page through Qt WebEngine's own
// printing, the viewer's text through its document. One dialog and one print at a time: a request
// while either is under way does nothing. The printer keeps its settings for the rest of the run.
class PrintRunner final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PrintRunner)

public:
    explicit PrintRunner(QWidget* dialogParent);

    // Opens the dialog; once it is accepted, prints the page that view shows.
    void printPage(QWebEngineView* view);
    // Opens the dialog; once it is accepted, prints the viewer's text, with its colours.
    void printText(CodeView* view);

    // Whether a dialog is open or a page is being printed.
    bool busy() const;

signals:
    // A print has ended: the dialog was accepted and the printer had the whole of it (ok) or not.
    void printed(bool ok);

private:
    void openDialog(const std::function<void()>& print);

    QWidget* m_dialogParent;
    QPrinter m_printer;
    QPointer<QPrintDialog> m_dialog;
    bool m_printingPage = false;
};

} // namespace velnor
