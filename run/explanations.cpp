/*
 * Looks up Romanian help for a compiler message or a line of the linker, by comparing it with
 * fixed texts. explanationOf() goes through Table and, when that gives nothing, through MoreWords;
 * lookUp() does the search in each and takes the first row that fits, by the warning's option or
 * through wordsMatch(). explanationOfLinkerLine() stands apart, with its own short chain of tests.
 * Nothing is stored between calls, and an empty string means that there is no explanation.
 */
#include "run/explanations.h"

#include <QStringList>

namespace velnor {

namespace {

// One row of the tables; the strings are literals, so a row owns nothing. A key must not be empty:
// its first character decides the kind of row, and an empty text to look for is found in every
// message, so such a row would hide the rows after it.
struct Explained {
    // The warning's option, or (when it starts with no "-") fragments of GCC's words that must
    // all appear, in this order, separated by "|".
    const char* key;
    const char* text;
};

// The messages beginners meet most, first those GCC names by their option.
const Explained Table[] = {
    {"-Wunused-variable", "Variabila este declarata, dar nu este folosita. Stergeti-o sau folositi-o; de multe ori "
                          "numele ei a fost scris altfel acolo unde trebuia folosita."},
    {"-Wunused-but-set-variable", "Variabila primeste o valoare care nu este citita niciodata."},
    {"-Wunused-parameter", "Parametrul nu este folosit in corpul functiei."},
    {"-Wunused-function", "Functia este definita, dar nu este apelata nicaieri."},
    {"-Wunused-value", "Rezultatul expresiei nu este folosit: poate ati scris == in loc de =, sau lipsesc "
                       "parantezele unui apel de functie."},
    {"-Wimplicit-function-declaration",
     "Functia este apelata fara sa fi fost declarata: lipseste #include cu antetul ei (<stdio.h> pentru printf si "
     "scanf, <stdlib.h> pentru malloc si free, <string.h> pentru strlen, <math.h> pentru sqrt) sau numele ei este "
     "scris gresit."},
    {"-Wimplicit-int", "Lipseste tipul la declaratie (de exemplu int)."},
    {"-Wformat=", "Specificatorul de format nu se potriveste cu tipul argumentului: %d pentru int, %ld pentru long, "
                  "%u pentru unsigned, %zu pentru size_t, %f pentru double, %c pentru char, %s pentru un sir, %p "
                  "pentru un pointer. La scanf argumentul este o adresa: &x."},
    {"-Wformat-extra-args", "printf sau scanf primeste mai multe argumente decat are specificatori % in sir."},
    {"-Wparentheses", "In conditie este o atribuire (=), nu o comparatie (==): conditia primeste valoarea atribuita. "
                      "Pentru comparatie scrieti ==."},
    {"-Wsign-compare", "Se compara un numar cu semn cu unul fara semn (de exemplu un int cu un size_t, ca rezultatul "
                       "lui strlen sau size()): un numar negativ devine atunci foarte mare. Folositi acelasi tip."},
    {"-Wreturn-type", "Functia trebuie sa intoarca o valoare, dar pe un drum al ei se ajunge la sfarsit fara return."},
    {"-Wuninitialized", "Variabila este folosita inainte sa primeasca o valoare: continutul ei este la intamplare. "
                        "Dati-i o valoare la declarare."},
    {"-Wmaybe-uninitialized", "Pe unele drumuri variabila este folosita inainte sa primeasca o valoare. Dati-i o "
                              "valoare la declarare."},
    {"-Wmisleading-indentation", "Alinierea spune altceva decat codul: fara acolade, numai prima instructiune tine de "
                                 "if, for sau while. Puneti acoladele { }."},
    {"-Wempty-body", "Dupa if, for sau while urmeaza ';': corpul este gol, iar instructiunea de dedesubt se executa "
                     "oricum. Stergeti ';'."},
    {"-Wint-conversion", "Un pointer si un intreg sunt amestecati: poate lipseste & sau *, sau functia intoarce alt "
                         "tip decat credeti (o functie nedeclarata intoarce int)."},
    {"-Wincompatible-pointer-types", "Pointerul are alt tip decat cel asteptat: verificati tipul variabilei si daca "
                                     "lipseste sau este in plus un & sau un *."},
    {"-Wimplicit-fallthrough", "Un case se termina fara break: executia trece mai departe in case-ul urmator."},
    {"-Wdiv-by-zero", "Impartire la zero: rezultatul nu exista, iar programul se poate opri."},
    {"-Wreturn-local-addr", "Functia intoarce adresa unei variabile locale, care nu mai exista dupa ce functia se "
                            "termina. Intoarceti valoarea, sau folositi memorie alocata cu malloc sau new."},
    {"-Warray-bounds", "Indicele iese din tablou: un tablou de N elemente are indicii de la 0 la N-1."},
    {"-Wswitch", "switch-ul pe un enum nu trateaza toate valorile lui: adaugati case-urile lipsa sau un default."},
    // Errors, by GCC's words.
    {"expected ‘;’", "Lipseste ';' la sfarsitul unei instructiuni. GCC observa lipsa abia la cuvantul urmator, asa ca "
                     "greseala este de obicei la sfarsitul liniei de dinainte."},
    {"expected ‘,’ or ‘;’", "Lipseste ';' la sfarsitul unei declaratii. GCC observa lipsa abia la cuvantul urmator, "
                            "asa ca greseala este de obicei la sfarsitul liniei de dinainte."},
    {"undeclared", "Numele nu este declarat: verificati ca este scris exact (literele mari si mici conteaza), ca "
                   "este declarat inainte de aceasta linie, in acelasi bloc, sau ca ati inclus antetul lui."},
    {"was not declared in this scope", "Numele nu este declarat: verificati ca este scris exact (literele mari si "
                                       "mici conteaza), ca este declarat inainte de aceasta linie, in acelasi bloc, "
                                       "sau ca ati inclus antetul lui (si std:: pentru numele bibliotecii)."},
    {"at end of input", "Fisierul se termina inainte sa se inchida toate acoladele sau parantezele: lipseste un '}' "
                        "(sau un ')')."},
    {"expected ‘)’", "Lipseste o paranteza inchisa ')'."},
    {"stray ‘", "In text este un caracter care nu face parte din limbaj: de obicei ghilimele tipografice copiate "
                "dintr-un document, sau un caracter invizibil."},
    {"missing terminating", "Un sir sau un caracter nu este inchis: lipseste ghilimeaua \" sau apostroful '."},
    {"No such file or directory", "Antetul din #include nu exista: verificati numele; antetele standard se scriu intre "
                                  "< >, cele ale programului intre \" \"."},
    {"conflicting types for", "Functia este declarata de doua ori cu tipuri diferite; de obicei a fost apelata "
                              "inainte de declaratie, iar compilatorul a presupus ca intoarce int."},
    {"too few arguments to function", "Functia este apelata cu mai putine argumente decat are in declaratie."},
    {"too many arguments to function", "Functia este apelata cu mai multe argumente decat are in declaratie."},
    {"redefinition of", "Acelasi nume este definit de doua ori in acelasi bloc: dati-i alt nume sau stergeti una din "
                        "definitii."},
    {"lvalue required as left operand of assignment",
     "In stanga lui = trebuie sa fie o variabila; poate ati vrut sa comparati, cu ==."},
    {"‘else’ without a previous ‘if’", "else fara if: de obicei un ';' pus dupa conditia lui if, sau acolade lipsa in "
                                       "jurul instructiunilor lui if."},
};

// Messages whose words are enough, with no option (C++ and other errors).
const Explained MoreWords[] = {
    {"invalid operands to binary", "Operatorul nu se aplica acestor tipuri (de exemplu + intre doua siruri de "
                                   "caractere: sirurile se lipesc cu strcat sau cu std::string)."},
    {"request for member|pointer type", "Pe un pointer la structura se foloseste ->, nu '.'."},
    {"subscripted value is neither array nor pointer", "Se foloseste [] pe ceva care nu este tablou sau pointer."},
    {"assignment to expression with array type", "Un tablou nu se atribuie cu =: copiati-l element cu element, sau "
                                                 "cu strcpy pentru un sir."},
    {"break statement not within loop or switch", "break se poate folosi numai intr-un ciclu sau intr-un switch."},
};

// True when the key's fragments stand in the message in their order, with anything between them;
// upper and lower case count. For the key "request for member|pointer type" and a message "request
// for member ‘x’ in ‘p’, which is of pointer type", the first fragment is found at 0, the search
// goes on from 18, and the second is found too. Without the words "pointer type" the second search
// gives -1 and the row does not fit.
bool wordsMatch(const QString& message, const char* key) {
    qsizetype from = 0;
    // Read as UTF-8 because some keys hold GCC's curved quotes, several bytes each in the source
    // but one character in the message. A key without "|" gives a single fragment, a plain search
    // for it.
    for (const QString& fragment : QString::fromUtf8(key).split(QLatin1Char('|'))) {
        const qsizetype at = message.indexOf(fragment, from);
        if (at < 0) {
            return false;
        }
        from = at + fragment.size();
    }
    return true;
}

// A template because the two tables are arrays of different lengths, and so of different types;
// taken by reference, each keeps its length for the loop.
template <typename Rows> QString lookUp(const Rows& rows, const Diagnostic& diagnostic) {
    // The first row that fits ends the search, so the order of rows decides: a message with both
    // "expected ‘;’" and "at end of input" gets the text on the missing semicolon, whose row comes
    // first. A narrower key has to stand above a wider one that would also fit.
    for (const Explained& row : rows) {
        const bool byOption = row.key[0] == '-';
        // An option must be equal as a whole: "-Wformat-extra-args" does not fall to the row
        // "-Wformat=". A row of words does not look at the option, so a warning whose option has
        // no row can still be explained by its words. The kind is not looked at either: notes are
        // matched like errors.
        if (byOption ? diagnostic.option == QLatin1String(row.key) : wordsMatch(diagnostic.message, row.key)) {
            return QString::fromUtf8(row.text);
        }
    }
    return {};
}

} // namespace

QString explanationOf(const Diagnostic& diagnostic) {
    // Table comes first, so its rows win over MoreWords where both fit; "break statement not
    // within loop or switch" fits no row of Table and is found in the second search.
    QString found = lookUp(Table, diagnostic);
    return found.isEmpty() ? lookUp(MoreWords, diagnostic) : found;
}

QString explanationOfLinkerLine(const QString& line) {
    // Expects one line at a time: in a longer text the first test that fits anywhere would answer
    // for all of it, and a missing function would hide a double definition.
    if (line.contains(QLatin1String("undefined reference to"))) {
        // The quote marks are part of what is looked for, so a missing function mainMenu gets the
        // general text below and not the one about main.
        if (line.contains(QLatin1String("`main'")) || line.contains(QLatin1String("‘main’"))) {
            return QStringLiteral("Programul nu are functia main (sau numele ei este scris altfel, de exemplu Main).");
        }
        return QStringLiteral("Functia este declarata si apelata, dar nu este definita nicaieri: lipseste corpul ei "
                              "sau numele este scris altfel la definitie.");
    }
    if (line.contains(QLatin1String("multiple definition of"))) {
        return QStringLiteral("Aceeasi functie sau variabila este definita de doua ori.");
    }
    return {};
}

} // namespace velnor
