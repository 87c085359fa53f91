#include "core/filereasons.h"
#include "core/folders.h"
#include "search/hitlist.h"
#include "window/findcontroller.h"
#include "window/hitopener.h"
#include "window/messagebox.h"
#include "window/panel.h"
#include "window/panelbutton.h"
#include "window/searchpanel.h"
#include "window/tfmain.h"
#include "window/windowparts.h"

#include <QLineEdit>

namespace velnor {

// Searches every course file below BaseFolder for the word in eSearchedWorld and lists the files
// that hold it, in the order of the walk, or the one line that says none does. The search runs on a
// thread of its own and the list fills once it is over; meanwhile the search panel shows the
// hourglass and the window answers as usual. Esc, a menu item or closing the window stops it, and
// the list stays empty; a new search takes its place. No panel is shown or hidden here.
void TfMain::btnSearchClick() {
    const QByteArray root = bytesOfPath(m_course.BaseFolder);
    if (!m_w.eSearchedWorld->text().isEmpty()) {
        // Read as "no file holds the word", an unreadable course folder would tell a lie.
        const QString why = unreadableFolderReason(root.isEmpty() ? QByteArray("/") : root);
        if (!why.isEmpty()) {
            m_parts->searchPanel->clear();
            showMessageBox(QMessageBox::Warning, unreadableCourseText(displayText(root), why));
            return;
        }
    }
    m_parts->searchPanel->search(root, m_courseFolder);
}

bool TfMain::isSearching() const {
    return m_parts->searchPanel->isSearching();
}

void TfMain::setSearchedWord(const QByteArray& word) {
    m_parts->searchPanel->setWord(word);
}

void TfMain::btnOpenSelFileClick() {
    m_parts->hits->openSelected();
}

// Both "Inchide" buttons.
void TfMain::btnCloseViewTopClick() {
    m_parts->hits->closeViewer();
}

// The button looks pressed while a mouse button is held on it.
void TfMain::btnOpenSelFileMouseDown() {
    m_w.btnOpenSelFile->setBevelOuter(Panel::Bevel::Lowered);
}

void TfMain::btnOpenSelFileMouseUp() {
    m_w.btnOpenSelFile->setBevelOuter(Panel::Bevel::Raised);
}

void TfMain::showFindBar() {
    m_parts->find->showFindBar();
}

} // namespace velnor
