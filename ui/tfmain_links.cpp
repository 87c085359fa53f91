#include "app/messagebox.h"
#include "browser/linkhost.h"
#include "browser/linkrules.h"
#include "browser/programlauncher.h"
#include "ui/tfmain.h"

#include <QFileInfo>
#include <QLineEdit>

namespace velnor {

namespace {

// The window as the link rules see it.
class WindowLinkHost final : public LinkHost {
public:
    explicit WindowLinkHost(TfMain& window) : m_window(window) {}

    bool fileExists(const QString& path) override { return QFileInfo(path).isFile(); }
    bool isInternetConnected() override { return m_window.IsInternetConnected(); }
    void startProgram(const QString& path, const QString& workingFolder) override {
        velnor::startProgram(path, workingFolder);
    }
    void leaveStayOnTop() override { m_window.setFormStyle(TfMain::FormStyle::Normal); }
    void showMessage(const QString& text) override { showMessageBox(QMessageBox::NoIcon, text); }
    void navigate(const QString& url) override { m_window.NavigateTo(url); }
    void runSearch(const QString& word) override {
        m_window.eSearchedWorld->setText(word);
        m_window.btnSearchClick();
    }
    void showSearchPanel() override { m_window.pXSearch->setVisible(true); }

private:
    TfMain& m_window;
};

} // namespace

// The rules' effects run inside the event, as they come: Qt WebEngine holds the navigation while
// a box is open or a search runs, and a load asked for here is taken after the event (it wins over
// the navigation being decided, which the rules leave to the browser).
void TfMain::webBrowserBeforeNavigate2(const QString& URL, bool& Cancel) {
    // The page shown is read before any rule: a rule may start another load.
    const QString current = LocationURL();
    WindowLinkHost host(*this);
    LinkRules(host).beforeNavigate(URL, current, Cancel);
}

QString TfMain::GetParamValue(const QString& text) {
    return velnor::GetParamValue(text);
}

bool TfMain::IsInternetConnected() {
    return m_internetProbe();
}

void TfMain::setInternetProbe(std::function<bool()> probe) {
    m_internetProbe = std::move(probe);
}

} // namespace velnor
