#include "run/runreport.h"

#include <QList>
#include <QRegularExpression>
#include <csignal>

namespace velnor {

namespace {

// One row of the table: words is sought in the headline as a plain, case-sensitive substring, and
// text becomes the finding's kind. A row whose words contain another row's must stand before it,
// or the shorter one would win.
struct Kind {
    const char* words; // as the sanitizer writes them
    const char* text;  // what the student reads
};

// The kinds of errors a beginner's program meets, in the order they are looked for: the more
// precise words first ("stack-buffer-overflow" before a bare "SEGV").
const Kind Kinds[] = {
    {"stack-buffer-overflow", "scriere sau citire in afara unui tablou local (pe stiva)"},
    {"heap-buffer-overflow", "scriere sau citire in afara unui tablou alocat dinamic"},
    {"global-buffer-overflow", "scriere sau citire in afara unui tablou global"},
    {"stack-use-after-return", "folosirea unei variabile locale dupa ce functia ei s-a terminat"},
    {"stack-use-after-scope", "folosirea unei variabile dupa ce blocul ei s-a terminat"},
    {"heap-use-after-free", "folosirea memoriei dupa free (sau delete)"},
    {"attempting double-free", "eliberarea de doua ori a aceleiasi memorii (free sau delete)"},
    {"attempting free on address which was not malloc", "free pe o adresa care nu a fost alocata cu malloc"},
    {"alloc-dealloc-mismatch", "memorie eliberata altfel decat a fost alocata (malloc cu delete, new cu free)"},
    {"new-delete-type-mismatch", "delete pe un obiect de alt tip decat cel alocat"},
    {"detected memory leaks", "memorie alocata si neeliberata (lipseste free sau delete)"},
    {"signed integer overflow", "depasire la un calcul cu intregi cu semn (rezultatul nu incape in tip)"},
    {"division by zero", "impartire la zero"},
    {"shift exponent", "deplasare pe biti cu prea multe pozitii"},
    {"left shift of negative value", "deplasare la stanga a unui numar negativ"},
    {"out of bounds for type", "indice in afara tabloului"},
    {"FPE on unknown address", "eroare de calcul, de obicei o impartire la zero"},
    {"load of null pointer", "citire printr-un pointer NULL"},
    {"store to null pointer", "scriere printr-un pointer NULL"},
    {"member access within null pointer", "acces la un camp printr-un pointer NULL"},
    {"null pointer", "folosirea unui pointer NULL"},
    {"misaligned address", "acces la o adresa nealiniata"},
    {"load of value", "valoare nepermisa pentru tipul ei (de exemplu un bool care nu e 0 sau 1)"},
    {"execution reached the end of a value-returning function", "functia s-a terminat fara return"},
    {"stack-overflow", "stiva s-a umplut (de obicei o recursivitate fara sfarsit)"},
    {"SEGV on unknown address 0x000000000000", "citire sau scriere printr-un pointer NULL"},
    {"SEGV on unknown address", "acces la o adresa de memorie nepermisa"},
    {"allocation-size-too-big", "o alocare de memorie prea mare"},
    {"requested allocation size", "o alocare de memorie prea mare"},
    {"out of memory", "memoria programului s-a terminat"},
};

} // namespace

// Gives a phrase without a full stop, since runEndLine puts it between its own opening words and
// the dot.
QString signalMeaning(int signal) {
    switch (signal) {
    case SIGSEGV:
        return QStringLiteral("acces la o adresa de memorie nepermisa (SIGSEGV)");
    case SIGFPE:
        return QStringLiteral("eroare de calcul, de obicei o impartire la zero (SIGFPE)");
    case SIGABRT:
        return QStringLiteral("programul s-a oprit singur, prin abort (SIGABRT)");
    case SIGBUS:
        return QStringLiteral("acces la memorie gresit (SIGBUS)");
    case SIGILL:
        return QStringLiteral("instructiune nepermisa (SIGILL)");
    case SIGKILL:
        return QStringLiteral("oprit fortat (SIGKILL)");
    case SIGTERM:
        return QStringLiteral("i s-a cerut sa se opreasca (SIGTERM)");
    case SIGINT:
        return QStringLiteral("oprit cu Ctrl+C (SIGINT)");
    case SIGHUP:
        return QStringLiteral("fereastra terminalului a fost inchisa (SIGHUP)");
    case SIGPIPE:
        return QStringLiteral("a scris intr-o legatura inchisa (SIGPIPE)");
    case SIGXCPU:
        return QStringLiteral("a depasit timpul de procesor permis (SIGXCPU)");
    default:
        break;
    }
    // A signal without a case above is shown by its number: 31 gives "semnalul 31".
    return QStringLiteral("semnalul %1").arg(signal);
}

// The unit of end.code depends on end.how: an exit code, a signal number, seconds of processor
// time or MiB, so the two must be set together. The switch has no default, which lets the compiler
// warn when a How is added without its sentence.
QString runEndLine(const RunEnd& end) {
    switch (end.how) {
    case RunEnd::How::Exited:
        return end.code == 0 ? QStringLiteral("Programul s-a terminat (cod 0).")
                             : QStringLiteral("Programul s-a terminat cu codul %1.").arg(end.code);
    case RunEnd::How::Signalled:
        return QStringLiteral("Programul a fost oprit: ") + signalMeaning(end.code) + QLatin1Char('.');
    case RunEnd::How::CpuLimit:
        return QStringLiteral("Programul a fost oprit: a folosit procesorul mai mult de %1 secunde (poate un ciclu "
                              "fara sfarsit).")
            .arg(end.code);
    case RunEnd::How::OutputLimit:
        return QStringLiteral("Programul a fost oprit: a scris mai mult de %1 MiB (poate un ciclu fara sfarsit).")
            .arg(end.code);
    case RunEnd::How::MemoryLimit:
        return QStringLiteral("Programul a fost oprit: a folosit mai mult de %1 MiB de memorie.").arg(end.code);
    case RunEnd::How::NotStarted:
        return QStringLiteral("Programul nu a putut fi pornit.");
    }
    // Reached just by a value outside the enumerators.
    return {};
}

// Finds the headline, names it by the first row of Kinds that fits, then reads the place: before
// the headline for UBSan, from the stack after it for the others. sourceName must be a bare file
// name, as it is compared with the last part of a path.
SanitizerFinding findSanitizerReport(const QByteArray& output, const QString& sourceName) {
    SanitizerFinding finding;
    // The offsets below count in this decoded text, not in the bytes of output.
    const QString text = QString::fromUtf8(output);
    // A report begins with "==PID==ERROR: AddressSanitizer: ..." or "SUMMARY:", or, for
    // UndefinedBehaviorSanitizer, "file:line:column: runtime error: ...".
    static const QRegularExpression header(
        QStringLiteral("(==\\d+==ERROR: (Address|Leak)Sanitizer: [^\\n]*|runtime error: [^\\n]*)"));
    // The leftmost headline wins, whichever sanitizer wrote it: an integer overflow reported
    // before a heap-buffer-overflow is the one told.
    const QRegularExpressionMatch match = header.match(text);
    if (!match.hasMatch()) {
        return finding;
    }
    const QString headline = match.captured(0);
    for (const Kind& kind : Kinds) {
        // An address of zeros fits both SEGV rows; stopping at the first gives the text about a
        // NULL pointer.
        if (headline.contains(QLatin1String(kind.words))) {
            finding.kind = QString::fromUtf8(kind.text);
            break;
        }
    }
    // A report of an unlisted kind still needs words, because an empty kind would read as no
    // report.
    if (finding.kind.isEmpty()) {
        finding.kind = QStringLiteral("eroare de memorie sau de calcul");
    }
    // The student's line: UBSan's place before "runtime error", else the first frame of the stack
    // in the source ("#1 0x... in main /run/folder/ex.c:12:5").
    const QString escaped = QRegularExpression::escape(sourceName);
    if (match.captured(0).startsWith(QLatin1String("runtime error"))) {
        // On the first line of the text lastIndexOf gives -1, and the + 1 turns it into a start at
        // 0.
        const qsizetype lineStart = text.lastIndexOf(QLatin1Char('\n'), match.capturedStart()) + 1;
        // For "/run/a/ex.c:12:5: runtime error: ..." this is "/run/a/ex.c:12:5: ", from which the
        // pattern takes ex.c, 12 and 5.
        const QString place = text.mid(lineStart, match.capturedStart() - lineStart);
        static const QRegularExpression ubsanPlace(QStringLiteral("(?:^|/)([^/:]+):(\\d+):(\\d+): $"));
        const QRegularExpressionMatch at = ubsanPlace.match(place);
        // A place in another file, such as a header, leaves line and column at 0 while the kind
        // stays.
        if (at.hasMatch() && at.captured(1) == sourceName) {
            finding.line = at.captured(2).toInt();
            finding.column = at.captured(3).toInt();
        }
        return finding;
    }
    // The name must follow a space or a slash, so ex.c is not found inside myex.c, and it is
    // escaped so that its dot matches a dot alone.
    const QRegularExpression frame(QStringLiteral("#\\d+ 0x[0-9a-f]+ in [^\\n]*?(?:^|[ /])") + escaped +
                                   QStringLiteral(":(\\d+)(?::(\\d+))?"));
    // The search starts at the headline, so earlier output is passed over, as are frames of
    // library functions above the first one in the source.
    const QRegularExpressionMatch at = frame.match(text, match.capturedStart());
    if (at.hasMatch()) {
        finding.line = at.captured(1).toInt();
        // A frame that ends in "ex.c:12" has no second number; its empty capture converts to 0.
        finding.column = at.captured(2).toInt();
    }
    return finding;
}

QString sanitizerSummaryLine(const SanitizerFinding& finding) {
    if (finding.kind.isEmpty()) {
        return {};
    }
    QString line = QStringLiteral("Eroare gasita la rulare: ") + finding.kind;
    if (finding.line > 0) {
        line += QStringLiteral(", la linia %1").arg(finding.line);
    }
    return line + QLatin1Char('.');
}

// The kind goes last because it contains spaces itself. The end is written as the enumerator's
// position in How, so reordering How changes what a written status means.
QByteArray encodeRunStatus(const RunEnd& end, const SanitizerFinding& finding) {
    return QByteArray::number(static_cast<int>(end.how)) + ' ' + QByteArray::number(end.code) + ' ' +
           QByteArray::number(finding.line) + ' ' + QByteArray::number(finding.column) + ' ' + finding.kind.toUtf8() +
           '\n';
}

bool decodeRunStatus(const QByteArray& text, RunEnd* end, SanitizerFinding* finding) {
    // Without a finding the text is "0 0 0 0 " and a line break; trimming takes the last space too
    // and leaves four fields, hence the minimum of 4.
    const QList<QByteArray> fields = text.trimmed().split(' ');
    if (fields.size() < 4) {
        return false;
    }
    bool ok[4] = {};
    const int how = fields[0].toInt(&ok[0]);
    const int code = fields[1].toInt(&ok[1]);
    const int line = fields[2].toInt(&ok[2]);
    const int column = fields[3].toInt(&ok[3]);
    // NotStarted serves as the upper bound, so it has to remain the last enumerator. The results
    // are written after this check, and a refused text leaves them as they were.
    if (!(ok[0] && ok[1] && ok[2] && ok[3]) || how < 0 || how > static_cast<int>(RunEnd::How::NotStarted)) {
        return false;
    }
    end->how = static_cast<RunEnd::How>(how);
    end->code = code;
    finding->line = line;
    finding->column = column;
    // Joins the words of the kind again; with four fields this is empty, which means no report.
    finding->kind = QString::fromUtf8(text.trimmed().split(' ').mid(4).join(' '));
    return true;
}

} // namespace velnor
