#include "core/folders.h"
#include "links/linkhost.h"
#include "links/linkrules.h"
#include "system/programlauncher.h"
#include "window/messagebox.h"
#include "window/tfmain.h"

#include <QLineEdit>
#include <sys/stat.h>

namespace velnor {

namespace {

// The window as the link rules see it.
class WindowLinkHost final : public LinkHost {
public:
    explicit WindowLinkHost(TfMain& window) : m_window(window) {}

    bool fileExists(const QString& path) override {
        struct stat st;
        return ::stat(bytesOfPath(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
    }
    bool isInternetConnected() override { return m_window.IsInternetConnected(); }
    void startProgram(const QString& path, const QString& workingFolder) override {
        velnor::startProgram(path, workingFolder);
    }
    void leaveStayOnTop() override { m_window.setFormStyle(TfMain::FormStyle::Normal); }
    void showMessage(const QString& text) override {
        showMessageBox(QMessageBox::NoIcon, displayText(bytesOfPath(text)));
    }
    void navigate(const QString& url) override { m_window.NavigateTo(url); }
    void runSearch(const QByteArray& word) override {
        m_window.setSearchedWord(word);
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
void TfMain::webBrowserBeforeNavigate2(const QString& URL, NavigationCause cause, bool& Cancel) {
    // The page shown is read before any rule: a rule may start another load.
    const QString current = LocationURL();
    WindowLinkHost host(*this);
    LinkRules(host, BaseFolder).beforeNavigate({URL, current, cause}, Cancel);
}

QByteArray TfMain::GetParamValue(const QString& text) {
    return velnor::GetParamValue(text);
}

void TfMain::setSearchedWord(const QByteArray& word) {
    m_searchedWord = word;
    m_searchedWordShown = displayText(word);
    eSearchedWorld->setText(m_searchedWordShown);
}

QByteArray TfMain::searchedWord() const {
    const QString text = eSearchedWorld->text();
    return text == m_searchedWordShown ? m_searchedWord : text.toUtf8();
}

bool TfMain::IsInternetConnected() {
    return m_internetProbe();
}

void TfMain::setInternetProbe(std::function<bool()> probe) {
    m_internetProbe = std::move(probe);
}

} // namespace velnor
