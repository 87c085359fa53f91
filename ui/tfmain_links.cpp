#include "ui/tfmain.h"

namespace velnor {

// The link rules decide here what becomes of each navigation; for now every one proceeds.
void TfMain::webBrowserBeforeNavigate2(const QString&, bool&) {}

// Will return the part of the text after its first "=".
QString TfMain::GetParamValue(const QString&) {
    return QString();
}

// Will probe for an active connection that reaches the Internet.
bool TfMain::IsInternetConnected() {
    return true;
}

} // namespace velnor
