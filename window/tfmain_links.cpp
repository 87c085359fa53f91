#include "core/filereasons.h"
#include "core/folders.h"
#include "links/linkrules.h"
#include "system/programlauncher.h"
#include "window/browserpane.h"
#include "window/messagebox.h"
#include "window/searchpanel.h"
#include "window/tfmain.h"

#include <QLineEdit>

namespace velnor {

namespace {

// What the link rules ask of the window while they decide.
class WindowQueries final : public LinkQueries {
public:
    explicit WindowQueries(TfMain& window) : m_window(window) {}
    bool fileExists(const QString& path) override { return isRegularFile(path); }
    bool isInternetConnected() override { return m_window.IsInternetConnected(); }
    // Judged against the course folder held from start, whose name BaseFolder is.
    bool isInsideByRealPath(const QString& path, const QString&) override {
        return m_window.courseFolder().contains(path);
    }

private:
    TfMain& m_window;
};

} // namespace

// The rules decide, then their effects run inside the event, in their order: Qt WebEngine holds the
// navigation while a box is open, and a load asked for here is taken after the event (it wins over
// the navigation being decided, which the rules leave to the browser). A search only starts here:
// it runs on after the event.
void TfMain::webBrowserBeforeNavigate2(const QString& URL, NavigationCause cause, const QString& initiator,
                                       bool& Cancel) {
    // The page shown is read before any rule: a rule may start another load.
    WindowQueries queries(*this);
    const LinkDecision decision = decideNavigation({URL, LocationURL(), cause, initiator}, m_course, queries);
    if (decision.cancel) {
        Cancel = true;
    }
    // A program that did not start leaves nothing behind the window to make room for.
    bool programStarted = true;
    for (const LinkEffect& effect : decision.effects) {
        if (effect.kind == LinkEffect::Kind::LeaveStayOnTop && !programStarted) {
            continue;
        }
        const bool done = carryOut(effect);
        if (effect.kind == LinkEffect::Kind::StartProgram) {
            programStarted = done;
        }
    }
    emit navigationDecided(URL, decision.cancel);
}

bool TfMain::carryOut(const LinkEffect& effect) {
    switch (effect.kind) {
    case LinkEffect::Kind::StartProgram: {
        // Over the content area, not the banner: the student sees the menu beside the program. The
        // terminal is placed in the screen's own pixels.
        const qreal ratio = devicePixelRatioF();
        const QRect area(Panel11->mapToGlobal(QPoint(0, 0)) * ratio, Panel11->size() * ratio);
        const StartResult result = startProgram(effect.path, effect.folder, area);
        if (!result.started) {
            showMessageBox(QMessageBox::Warning,
                           displayText(bytesOfPath(programNotStartedText(effect.path, result.why))));
        }
        return result.started;
    }
    case LinkEffect::Kind::LeaveStayOnTop:
        setFormStyle(FormStyle::Normal);
        break;
    case LinkEffect::Kind::MissingProgramBox:
        showMessageBox(QMessageBox::NoIcon, displayText(bytesOfPath(missingProgramText(effect.path))));
        break;
    case LinkEffect::Kind::RequestCurrentPage:
        // The page comes again with the student's place in it: a program or its box must not send
        // a keyboard or screen-reader student back to the page's top.
        if (effect.url == LocationURL()) {
            m_browser->loadAgainInPlace(effect.url);
        } else {
            NavigateTo(effect.url);
        }
        break;
    case LinkEffect::Kind::Search:
        setSearchedWord(effect.word);
        // A search link without a word has no hits: the previous search's must not stay listed
        // under an empty box.
        if (effect.word.isEmpty()) {
            m_searchPanel->clear();
        } else {
            btnSearchClick();
        }
        break;
    case LinkEffect::Kind::ShowSearchPanel:
        pXSearch->setVisible(true);
        break;
    case LinkEffect::Kind::InternetBox:
        showMessageBox(QMessageBox::NoIcon, noInternetText());
        break;
    case LinkEffect::Kind::OpenSource: {
        // Opened, then judged on what was opened: the rules' look at its real path came before.
        QString why;
        const QByteArray path = bytesOfPath(effect.path);
        const int fd = openCourseFile(courseFolder(), path, &why);
        if (fd < 0) {
            showMessageBox(QMessageBox::Warning, displayText(bytesOfPath(sourceNotOpenedText(effect.path, why))));
        } else {
            openInViewer(fd, path, true);
        }
        break;
    }
    case LinkEffect::Kind::SourceBox:
        showMessageBox(QMessageBox::Warning, displayText(bytesOfPath(sourceNotOpenedText(effect.path, effect.why))));
        break;
    }
    return true;
}

QByteArray TfMain::GetParamValue(const QString& text) {
    return velnor::GetParamValue(text);
}

bool TfMain::IsInternetConnected() {
    return m_internetProbe();
}

void TfMain::setInternetProbe(std::function<bool()> probe) {
    m_internetProbe = std::move(probe);
}

} // namespace velnor
