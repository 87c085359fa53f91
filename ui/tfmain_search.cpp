#include "ui/tfmain.h"

namespace velnor {

// Will search the folder tree below BaseFolder for the word in eSearchedWorld and list the hits.
void TfMain::btnSearchClick() {}

// Will tell whether the file name in dir holds the word, adding it to ListBox when it does.
bool TfMain::SearchFile(const QString&, const QString&) {
    return false;
}

// Will open the selected hit: a page in the browser, any other file in the viewer.
void TfMain::btnOpenSelFileClick() {}

// Will close the viewer and show the search panel again.
void TfMain::btnCloseViewTopClick() {}

// The button looks pressed while a mouse button is held on it.
void TfMain::btnOpenSelFileMouseDown() {
    btnOpenSelFile->setBevelOuter(Panel::Bevel::Lowered);
}

void TfMain::btnOpenSelFileMouseUp() {
    btnOpenSelFile->setBevelOuter(Panel::Bevel::Raised);
}

} // namespace velnor
