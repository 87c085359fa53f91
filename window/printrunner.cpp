#include "window/printrunner.h"

#include "viewer/codeview.h"

#include <QPrintDialog>
#include <QWebEngineView>

namespace velnor {

PrintRunner::PrintRunner(QWidget* dialogParent) : QObject(dialogParent), m_dialogParent(dialogParent) {
    m_printer.setDocName(QStringLiteral("velnor"));
}

bool PrintRunner::busy() const {
    return !m_dialog.isNull() || m_printingPage;
}

void PrintRunner::printPage(QWebEngineView* view) {
    openDialog([this, view] {
        m_printingPage = true;
        // The view tells the end of every print it started; the connection ends with this one.
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = connect(view, &QWebEngineView::printFinished, this, [this, connection](bool ok) {
            disconnect(*connection);
            m_printingPage = false;
            emit printed(ok);
        });
        view->print(&m_printer);
    });
}

void PrintRunner::printText(CodeView* view) {
    openDialog([this, view] {
        view->printText(&m_printer);
        emit printed(m_printer.printerState() != QPrinter::Error);
    });
}

void PrintRunner::openDialog(const std::function<void()>& print) {
    if (busy()) {
        return;
    }
    m_dialog = new QPrintDialog(&m_printer, m_dialogParent);
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog->setWindowTitle(QStringLiteral("Tiparire"));
    // Printing starts once the dialog has closed, so a request meanwhile finds the print under way.
    connect(m_dialog, &QDialog::accepted, this, [this, print] {
        m_dialog.clear();
        print();
    });
    m_dialog->open();
}

} // namespace velnor
