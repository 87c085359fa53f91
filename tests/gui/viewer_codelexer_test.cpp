// The C/C++ lexer of the viewer over the table of cases that the course's script is held to as
// well (tests/data/code-tokens.json), its states, the names of code files, and the palette: its
// contrast on every background it meets and its equality with the course's style sheet.

#include "gui/code_table.h"
#include "viewer/codelexer.h"
#include "viewer/codepalette.h"
#include "window/contrast.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using namespace velnor;
using namespace velnor::test;

namespace {

struct TableCase {
    QString name;
    QStringList lines;
    QJsonArray tokens; // [line, class, text]
};

QList<TableCase> tableCases() {
    QList<TableCase> cases;
    const QJsonObject table =
        QJsonDocument::fromJson(readFile(QStringLiteral(VELNOR_TEST_DATA_DIR "/code-tokens.json"))).object();
    for (const QJsonValue& value : table.value(QLatin1String("cases")).toArray()) {
        const QJsonObject object = value.toObject();
        TableCase c{
            object.value(QLatin1String("name")).toString(), {}, object.value(QLatin1String("tokens")).toArray()};
        for (const QJsonValue& line : object.value(QLatin1String("lines")).toArray()) {
            c.lines << line.toString();
        }
        cases << c;
    }
    return cases;
}

// Lexes a text line by line from state 0, checking each line's spans as it goes; the spans as
// [line, class, text] and the state each line leaves.
QJsonArray lexText(const QStringList& lines, QList<int>* states, const std::string& name) {
    CodeLexer lexer;
    QJsonArray tokens;
    int state = 0;
    for (int l = 0; l < lines.size(); ++l) {
        QList<CodeSpan> spans;
        state = lexer.lexLine(lines[l], state, &spans);
        EXPECT_GE(state, 0) << name << " line " << l;
        states->append(state);
        int end = 0;
        for (const CodeSpan& span : spans) {
            EXPECT_GE(span.start, end) << name << " line " << l << ": spans overlap or out of order";
            EXPECT_GT(span.length, 0) << name << " line " << l;
            EXPECT_LE(span.start + span.length, lines[l].size()) << name << " line " << l;
            EXPECT_NE(codeClassName(span.kind), nullptr) << name << " line " << l << ": a plain span";
            end = span.start + span.length;
            tokens.append(
                QJsonArray{l, QString::fromLatin1(codeClassName(span.kind)), lines[l].mid(span.start, span.length)});
        }
    }
    return tokens;
}

TEST(CodeLexer, tableOfCases_givesTheTokens_andTheStateOnlyPathTheSameStates) {
    const QList<TableCase> cases = tableCases();
    ASSERT_GE(cases.size(), 20);
    for (const TableCase& c : cases) {
        const std::string name = c.name.toStdString();
        QList<int> states;
        const QJsonArray tokens = lexText(c.lines, &states, name);
        EXPECT_EQ(tokens, c.tokens) << name << "\n  got: "
                                    << QJsonDocument(tokens).toJson(QJsonDocument::Compact).toStdString();

        CodeLexer stateOnly;
        int state = 0;
        for (int l = 0; l < c.lines.size(); ++l) {
            state = stateOnly.lexLine(c.lines[l], state, nullptr);
            EXPECT_EQ(state, states[l]) << name << " line " << l;
        }
    }
}

// Every kind of token, and every class name once.
TEST(CodeLexer, table_coversEveryKind) {
    QSet<QString> seen;
    for (const TableCase& c : tableCases()) {
        for (const QJsonValue& token : c.tokens) {
            seen.insert(token.toArray().at(1).toString());
        }
    }
    QSet<QString> names;
    for (CodeKind kind : everyKind) {
        names.insert(QString::fromLatin1(codeClassName(kind)));
    }
    EXPECT_EQ(names.size(), 7);
    EXPECT_EQ(seen, names);
    EXPECT_EQ(codeClassName(CodeKind::Plain), nullptr);
}

// What a text leaves open at its end, and the state carried from line to line.
TEST(CodeLexer, openEnds_leaveTheirState) {
    struct Case {
        QStringList lines;
        int state;
    };
    const Case cases[] = {
        {{QStringLiteral("int a; /* never"), QStringLiteral("closed")}, 1},
        {{QStringLiteral("/*")}, 1},
        {{QStringLiteral("/**/")}, 0},
        {{QStringLiteral("// a \\")}, 2},
        {{QStringLiteral("s = \"a\\")}, 3},
        {{QStringLiteral("c = 'a\\")}, 4},
        {{QStringLiteral("#define A \\")}, 5},
        {{QStringLiteral("#define A /* b")}, 6},
        {{QStringLiteral("#define A \"b\\")}, 7},
        {{QStringLiteral("s = \"a\\\\")}, 0},
        {{QStringLiteral("#define A \\"), QStringLiteral("  1")}, 0},
        {{QStringLiteral("x = R\"(a")}, 16},
        {{QStringLiteral("x = R\"(a"), QStringLiteral(")\"")}, 0},
        {{QStringLiteral("x = R\"q(a"), QStringLiteral(")\" )q")}, 16},
    };
    for (const Case& c : cases) {
        CodeLexer lexer;
        int state = 0;
        for (const QString& line : c.lines) {
            state = lexer.lexLine(line, state, nullptr);
        }
        EXPECT_EQ(state, c.state) << c.lines.join(QLatin1Char('|')).toStdString();
    }
}

TEST(CodeLexer, rawStringDelimiters_eachKeepsItsOwnState) {
    CodeLexer lexer;
    const int a = lexer.lexLine(u"R\"aa(", 0, nullptr);
    const int b = lexer.lexLine(u"R\"bb(", 0, nullptr);
    EXPECT_GE(a, 16);
    EXPECT_GE(b, 16);
    EXPECT_NE(a, b);
    EXPECT_EQ(lexer.lexLine(u"u8R\"aa(x", 0, nullptr), a);
    EXPECT_EQ(lexer.lexLine(u")bb\"", a, nullptr), a); // another delimiter closes nothing
    EXPECT_EQ(lexer.lexLine(u")aa\" x", a, nullptr), 0);
    // A state no line of this lexer left (another lexer's raw string) starts afresh.
    EXPECT_EQ(lexer.lexLine(u"int x;", 1000, nullptr), 0);
}

// Whatever a line holds and whatever state it starts in, the spans stay within it.
TEST(CodeLexer, everyLineInEveryState_spansWithinTheLine) {
    QStringList lines;
    for (const TableCase& c : tableCases()) {
        lines << c.lines;
    }
    lines << QString() << QStringLiteral("\\") << QStringLiteral("\"") << QStringLiteral("'") << QStringLiteral("R\"")
          << QStringLiteral("R\"(") << QStringLiteral("/") << QStringLiteral("*/") << QStringLiteral("#")
          << QStringLiteral("0x") << QStringLiteral("1'") << QStringLiteral(".")
          << QString::fromUtf8("\xc8\x99ir = 1;");
    CodeLexer lexer;
    const int rawState = lexer.lexLine(u"R\"(", 0, nullptr);
    for (const QString& line : lines) {
        for (int state : {0, 1, 2, 3, 4, 5, 6, 7, rawState}) {
            // Every prefix too: a line cut anywhere.
            for (int cut = 0; cut <= line.size(); ++cut) {
                const QStringView part = QStringView(line).left(cut);
                QList<CodeSpan> spans;
                const int after = lexer.lexLine(part, state, &spans);
                EXPECT_EQ(after, lexer.lexLine(part, state, nullptr));
                EXPECT_GE(after, 0);
                int end = 0;
                for (const CodeSpan& span : spans) {
                    ASSERT_GE(span.start, end) << part.toString().toStdString() << " in state " << state;
                    ASSERT_GT(span.length, 0);
                    ASSERT_NE(span.kind, CodeKind::Plain);
                    end = span.start + span.length;
                    ASSERT_LE(end, part.size()) << part.toString().toStdString() << " in state " << state;
                }
            }
        }
    }
}

TEST(CodeLexer, isCodeFileName_knowsTheSuffixesInAnyCase) {
    const struct {
        const char* name;
        bool code;
    } cases[] = {
        {"a.c", true},
        {"a.cpp", true},
        {"a.cc", true},
        {"a.cxx", true},
        {"a.h", true},
        {"a.hpp", true},
        {"a.hh", true},
        {"A.C", true},
        {"EX.CPP", true},
        {"x.Hpp", true},
        {"progs/ex01.c", true},
        {"/curs/qz417/p2.cpp", true},
        {"dir.c/notes", false},
        {"a.cs", false},
        {"a.css", false},
        {"a.htm", false},
        {"a.EXE", false},
        {"c", false},
        {"", false},
        {"a.c.txt", false},
        {"Makefile", false},
        {"a.", false},
        {"x\\y.h", true},
        {"y.h\\x", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isCodeFileName(QString::fromLatin1(c.name)), c.code) << c.name;
    }
}

// Each colour keeps text readable (4.5:1) wherever it shows: the viewer's white, the lessons' code
// background, and under the find marks' yellow and the current mark's orange.
TEST(CodePalette, everyColour_readableOnEveryBackground_andDistinct) {
    const QColor backgrounds[] = {QColor(0xff, 0xff, 0xff), QColor(0xf7, 0xf9, 0xfc), QColor(255, 255, 0),
                                  QColor(255, 150, 50)};
    QSet<QRgb> colours;
    for (CodeKind kind : everyKind) {
        const QColor colour = codeColour(kind);
        colours.insert(colour.rgb());
        for (const QColor& background : backgrounds) {
            EXPECT_GE(contrastRatio(colour, background), 4.5)
                << codeClassName(kind) << " on " << background.name().toStdString();
        }
    }
    EXPECT_EQ(colours.size(), 7);
    EXPECT_FALSE(colours.contains(codeColour(CodeKind::Plain).rgb()));
    EXPECT_EQ(codeColour(CodeKind::Plain), QColor(Qt::black));
}

// The lessons' code blocks show the viewer's colours: the course's style sheet gives each class
// exactly codeColour's value.
TEST(CodePalette, courseStyleSheet_hasTheSameColours) {
    const QString css = QString::fromLatin1(readFile(QStringLiteral(VELNOR_COURSE_SOURCE_DIR "/info/curs.css")));
    for (CodeKind kind : everyKind) {
        const QString name = QString::fromLatin1(codeClassName(kind));
        const QRegularExpression rule(QStringLiteral("pre span\\.%1\\s*\\{\\s*color:\\s*(#[0-9a-fA-F]{6});").arg(name));
        const QRegularExpressionMatch match = rule.match(css);
        ASSERT_TRUE(match.hasMatch()) << "no colour for ." << name.toStdString();
        EXPECT_EQ(QColor(match.captured(1)), codeColour(kind)) << name.toStdString();
    }
}

// The course's script colours the words of the table's keyword and type cases, no fewer and no
// more (the table's cases check that the lexer here colours them).
TEST(CodeLexer, courseScript_hasTheTablesWords) {
    const QString script = QString::fromLatin1(readFile(QStringLiteral(VELNOR_COURSE_SOURCE_DIR "/info/cod.js")));
    const auto scriptWords = [&](const char* variable) {
        // var name = "a b " +\n    "c d";
        const QRegularExpression list(
            QStringLiteral("var %1 = ((?:\"[^\"]*\"\\s*\\+?\\s*)+);").arg(QLatin1String(variable)));
        const QRegularExpressionMatch match = list.match(script);
        EXPECT_TRUE(match.hasMatch()) << variable;
        QString joined;
        static const QRegularExpression quoted(QStringLiteral("\"([^\"]*)\""));
        for (const QRegularExpressionMatch& part : quoted.globalMatch(match.captured(1))) {
            joined += part.captured(1);
        }
        const QStringList words = joined.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        return QSet<QString>(words.begin(), words.end());
    };
    QSet<QString> keywords;
    QSet<QString> types;
    for (const TableCase& c : tableCases()) {
        if (c.name == QLatin1String("every keyword")) {
            keywords = QSet<QString>(c.lines.begin(), c.lines.end());
        } else if (c.name == QLatin1String("every type")) {
            types = QSet<QString>(c.lines.begin(), c.lines.end());
        }
    }
    EXPECT_GT(keywords.size(), 80);
    EXPECT_GT(types.size(), 20);
    EXPECT_EQ(scriptWords("cuvinteCheie"), keywords);
    EXPECT_EQ(scriptWords("tipuri"), types);
}

} // namespace

// The dark reading's colours: each readable on the dark ground (4.5:1), and told apart as the usual
// ones are.
TEST(CodePalette, darkColours_readableOnTheDarkGround_andDistinct) {
    QSet<QRgb> colours;
    for (CodeKind kind : everyKind) {
        const QColor colour = darkCodeColour(kind);
        colours.insert(colour.rgb());
        EXPECT_GE(contrastRatio(colour, DarkTextBackground), 4.5) << codeClassName(kind);
    }
    EXPECT_EQ(colours.size(), 7);
    EXPECT_FALSE(colours.contains(darkCodeColour(CodeKind::Plain).rgb()));
    EXPECT_GE(contrastRatio(darkCodeColour(CodeKind::Plain), DarkTextBackground), 4.5);
}
