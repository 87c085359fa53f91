#include "gui/search_guitest.h"

#include "gui/guitest.h"
#include "search/hitlist.h"
#include "window/tfmain.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace velnor::guitest {

const QByteArray SearchCourse::s_name = "curs #1 \xc4\x83";

SearchCourse::SearchCourse() {
    m_tree.folder(s_name);
    write("info/txHome.htm", "<!DOCTYPE html><html><head><title>txHome.htm</title></head><body></body></html>\n");
}

QString SearchCourse::rootPath() const {
    return QFile::decodeName(root());
}

void SearchCourse::write(const QByteArray& relative, const QByteArray& contents) {
    for (qsizetype slash = relative.indexOf('/'); slash >= 0; slash = relative.indexOf('/', slash + 1)) {
        const QByteArray folder = relative.left(slash);
        struct stat st;
        if (stat(path(folder).constData(), &st) != 0) {
            m_tree.folder(inTree(folder));
        }
    }
    m_tree.file(inTree(relative), contents);
}

QStringList listTexts() {
    QStringList texts;
    for (int i = 0; i < form().ListBox->count(); ++i) {
        texts.append(form().ListBox->item(i)->text());
    }
    return texts;
}

QStringList shownPaths(const QList<QByteArray>& paths) {
    QStringList shown;
    for (const QByteArray& path : paths) {
        shown.append(shownName(path));
    }
    return shown;
}

void searchFor(const QString& word) {
    form().eSearchedWorld->setText(word);
    QSignalSpy ended(fMain, &TfMain::searchFinished);
    fMain->btnSearchClick();
    if (fMain->isSearching()) {
        EXPECT_TRUE(ended.wait(120000)) << "the search did not end";
    }
}

bool select(const QString& text) {
    const int row = listTexts().indexOf(text);
    form().ListBox->setCurrentRow(row);
    return row >= 0;
}

} // namespace velnor::guitest
