// The link rules on any target and current URL (the input's first line and the rest),
// against a host whose file system holds a few programs and files beside them.

#include "app/folders.h"
#include "browser/linkhost.h"
#include "browser/linkrules.h"
#include "fuzz/fuzzcheck.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <utility>

using namespace velnor;
using velnor::fuzz::check;

namespace {

const QString Base = QStringLiteral("/srv/curs");
const QString Programs = QStringLiteral("/progs/");
const QString ProgramFolder = Base + Programs;

// Programs in the programs folder, and files that must never start: outside it, in a
// subfolder of it, or named by climbing out of it.
const QSet<QString> Files = {
    ProgramFolder + QStringLiteral("ex1.EXE"),
    ProgramFolder + QStringLiteral("a b%20.EXE"),
    ProgramFolder + QString::fromUtf8("\xc8\x9b"
                                      "ara.EXE"),
    ProgramFolder + QStringLiteral("sub/ex2.EXE"),
    Base + QStringLiteral("/ex3.EXE"),
    QStringLiteral("/srv/ex4.EXE"),
    QStringLiteral("/ex5.EXE"),
};

int hexValue(char c) {
    const QByteArray digits = QByteArrayLiteral("0123456789abcdef");
    return digits.indexOf(static_cast<char>(c >= 'A' && c <= 'F' ? c + ('a' - 'A') : c));
}

// The parameter of a search link as its bytes should come out: the part after the first
// "=" (all of it without one), each "%" and two hex digits one byte, everything else as is.
QByteArray decodedParameter(const QString& url) {
    const QByteArray text = url.mid(url.indexOf(QLatin1Char('=')) + 1).toUtf8();
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out.append(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            i += 2;
        } else {
            out.append(text[i]);
        }
    }
    return out;
}

class CheckingHost final : public LinkHost {
public:
    explicit CheckingHost(QString target, bool online) : m_target(std::move(target)), m_online(online) {}

    bool fileExists(const QString& path) override { return Files.contains(path); }
    bool isInternetConnected() override { return m_online; }
    void startProgram(const QString& path, const QString& workingFolder) override {
        check(workingFolder == ProgramFolder, "a program starts in the programs folder");
        check(path.startsWith(ProgramFolder), "a program starts from the programs folder");
        const QString name = path.mid(ProgramFolder.size());
        check(!name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
                  !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')),
              "a program is named by a plain file name");
        check(Files.contains(path), "a program that starts exists");
    }
    void leaveStayOnTop() override {}
    void showMessage(const QString&) override {}
    void navigate(const QString&) override {}
    void runSearch(const QString& word) override {
        check(word == QString::fromUtf8(decodedParameter(m_target)), "the search word is the decoded parameter");
    }
    void showSearchPanel() override {}

private:
    QString m_target;
    bool m_online;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    BaseFolder = Base;
    ProgramsFolder = Programs;
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype cut = input.indexOf('\n');
    const QString target = QString::fromUtf8(cut < 0 ? input : input.left(cut));
    const QString current = cut < 0 ? QString() : QString::fromUtf8(input.mid(cut + 1));

    for (const bool online : {false, true}) {
        CheckingHost host(target, online);
        LinkRules rules(host);
        bool cancel = true;
        rules.beforeNavigate(target, current, cancel);
        check(cancel, "cancel never goes back to false");
        cancel = false;
        rules.beforeNavigate(target, current, cancel);
    }
    return 0;
}
