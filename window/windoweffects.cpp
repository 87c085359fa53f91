#include "window/windoweffects.h"

#include "core/filereasons.h"
#include "core/folders.h"
#include "system/programlauncher.h"
#include "window/browserpane.h"
#include "window/hitopener.h"
#include "window/messagebox.h"
#include "window/panel.h"
#include "window/searchpanel.h"
#include "window/tfmain.h"

namespace velnor {

bool WindowEffects::carryOut(const LinkEffect& effect) {
    TfMain& window = *m_parts.window;
    switch (effect.kind) {
    case LinkEffect::Kind::StartProgram: {
        // Over the content area, not the banner: the student sees the menu beside the program. The
        // terminal is placed in the screen's own pixels.
        const qreal ratio = window.devicePixelRatioF();
        const QRect area(m_parts.Panel11->mapToGlobal(QPoint(0, 0)) * ratio, m_parts.Panel11->size() * ratio);
        const StartResult result = startProgram(effect.path, effect.folder, area);
        if (!result.started) {
            showMessageBox(QMessageBox::Warning,
                           displayText(bytesOfPath(programNotStartedText(effect.path, result.why))));
        }
        return result.started;
    }
    case LinkEffect::Kind::LeaveStayOnTop:
        window.setFormStyle(TfMain::FormStyle::Normal);
        break;
    case LinkEffect::Kind::MissingProgramBox:
        showMessageBox(QMessageBox::NoIcon, displayText(bytesOfPath(missingProgramText(effect.path))));
        break;
    case LinkEffect::Kind::RequestCurrentPage:
        // The page comes again with the student's place in it: a program or its box must not send
        // a keyboard or screen-reader student back to the page's top.
        if (effect.url == window.LocationURL()) {
            m_parts.browser->loadAgainInPlace(effect.url);
        } else {
            window.NavigateTo(effect.url);
        }
        break;
    case LinkEffect::Kind::Search:
        window.setSearchedWord(effect.word);
        // A search link without a word has no hits: the previous search's must not stay listed
        // under an empty box.
        if (effect.word.isEmpty()) {
            m_parts.searchPanel->clear();
        } else {
            window.btnSearchClick();
        }
        break;
    case LinkEffect::Kind::ShowSearchPanel:
        m_parts.pXSearch->setVisible(true);
        break;
    case LinkEffect::Kind::InternetBox:
        showMessageBox(QMessageBox::NoIcon, noInternetText());
        break;
    case LinkEffect::Kind::OpenSource: {
        // Opened, then judged on what was opened: the rules' look at its real path came before.
        QString why;
        const QByteArray path = bytesOfPath(effect.path);
        const int fd = openCourseFile(window.courseFolder(), path, &why);
        if (fd < 0) {
            showMessageBox(QMessageBox::Warning, displayText(bytesOfPath(sourceNotOpenedText(effect.path, why))));
        } else {
            m_parts.hits->openInViewer(fd, path, true);
        }
        break;
    }
    case LinkEffect::Kind::SourceBox:
        showMessageBox(QMessageBox::Warning, displayText(bytesOfPath(sourceNotOpenedText(effect.path, effect.why))));
        break;
    }
    return true;
}

bool WindowQueries::fileExists(const QString& path) {
    return isRegularFile(path);
}

bool WindowQueries::isInternetConnected() {
    return m_window.IsInternetConnected();
}

bool WindowQueries::isInsideByRealPath(const QString& path, const QString&) {
    return m_window.courseFolder().contains(path);
}

} // namespace velnor
