// velnor-check: checks a course folder as Velnor treats it and prints what it finds in the
// form compilers use.

#include "check/coursecheck.h"

#include <cstdio>
#include <cstring>

namespace {

const char* const Usage =
    "folosire: velnor-check [--routes] [--internet] [FOLDER]\n"
    "Verifica cursul din FOLDER (implicit folderul curent) asa cum il trateaza Velnor.\n"
    "  --routes    arata fiecare legatura la un program care lipseste doar pe unele drumuri\n"
    "  --internet  arata fiecare legatura si resursa Internet\n"
    "Iesire: 0 fara erori, 1 cu erori, 2 cand folderul nu poate fi citit sau linia de comanda e gresita.\n";

void printLine(const QByteArray& line) {
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stdout);
    std::fputc('\n', stdout);
}

} // namespace

int main(int argc, char** argv) {
    using namespace velnor;
    CheckOptions options;
    QByteArray folder;
    bool folderGiven = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--routes") {
            options.routes = true;
        } else if (arg == "--internet") {
            options.internet = true;
        } else if (arg == "-h" || arg == "--help") {
            std::fputs(Usage, stdout);
            return 0;
        } else if (arg.startsWith('-') && arg != "-" && !folderGiven) {
            std::fprintf(stderr, "velnor-check: optiune necunoscuta: %s\n%s", argv[i], Usage);
            return 2;
        } else if (folderGiven) {
            std::fprintf(stderr, "velnor-check: un singur folder, nu si %s\n%s", argv[i], Usage);
            return 2;
        } else {
            folder = arg;
            folderGiven = true;
        }
    }
    // An empty name is no folder: taken for the current one, its paths would begin with "/".
    if (folderGiven && folder.isEmpty()) {
        std::fprintf(stderr, "velnor-check: numele folderului este gol\n%s", Usage);
        return 2;
    }
    // The report's lines are all the program prints: links need not be kept.
    options.keepLinks = false;

    const CheckReport report = CourseCheck(folderGiven ? folder : QByteArray("."), options).run();
    if (!report.readable) {
        std::fprintf(stderr, "velnor-check: %s: folderul nu poate fi citit (%s)\n",
                     folderGiven ? folder.constData() : ".", report.folderProblem.toUtf8().constData());
        return 2;
    }
    // Paths as the folder was given, so that they open from where the checker ran.
    const QByteArray prefix = !folderGiven ? QByteArray() : folder.endsWith('/') ? folder : folder + '/';
    for (const Finding& finding : report.findings) {
        printLine(finding.format(prefix, "velnor-check"));
    }
    const int errors = report.count(Finding::Kind::Error);
    printLine(QStringLiteral("velnor-check: %1 verificate: %2, %3")
                  .arg(countOf(report.pages, "pagina", "pagini"), countOf(errors, "eroare", "erori"),
                       countOf(report.count(Finding::Kind::Warning), "avertisment", "avertismente"))
                  .toUtf8());
    return errors > 0 ? 1 : 0;
}
