/*
 * Asks the link rules about the address of each readable page and each document, and warns when a
 * rule claims the file because of its own path. The files are gathered into one list, pages first,
 * and the findings go to the check context.
 */
#include "check/namepass.h"

#include "check/checkcontext.h"
#include "check/coursefiles.h"
#include "check/linktext.h"

#include <QUrl>

namespace velnor {

// Pages and documents whose own path the rules take for something else.
void checkNames(CheckContext& check, const std::vector<QByteArray>& documents) {
    std::vector<QByteArray> named;
    for (std::size_t p = 0; p < check.pages.size(); ++p) {
        if (check.readable[p]) {
            named.push_back(check.pages[p]);
        }
    }
    named.insert(named.end(), documents.begin(), documents.end());
    for (const QByteArray& file : named) {
        // Asked as the program's own navigation, with no current page and with the first programs
        // folder only.
        const RuleOutcome record = check.ask(
            {urlOfFile(check.rootSlash + file).toString(QUrl::FullyEncoded), QString(), NavigationCause::Program, {}},
            0);
        // The first rule that matches wins. The texts in what follow the same order, so that the
        // mark and its explanation speak of the same rule.
        const char* mark = record.programRule       ? "EXE"
                           : record.searched        ? "xsearch"
                           : record.editRule        ? "xedit"
                           : record.internetRefused ? "http"
                                                    : nullptr;
        if (!mark) {
            continue;
        }
        const QByteArray name = file.mid(file.lastIndexOf('/') + 1);
        const QString what =
            record.programRule ? QStringLiteral("drept legatura la un program si arata mesajul de program lipsa")
            : record.searched  ? QStringLiteral("drept o cautare si nu il deschide")
            : record.editRule  ? QStringLiteral("drept o legatura Editeaza si ruleaza si nu il deschide")
                               : QStringLiteral("drept o adresa Internet si il refuza fara conexiune");
        // When the mark is not in the file's own name, the path is blamed: "xsearch/a.htm" has the
        // name "a.htm", so the finding says "calea".
        check.add(file, 1, 1, Finding::Kind::Warning,
                  QStringLiteral("%1 contine \"%2\": Velnor il ia %3")
                      .arg(name.contains(mark) ? QStringLiteral("numele") : QStringLiteral("calea"),
                           QString::fromLatin1(mark), what));
    }
}

} // namespace velnor
