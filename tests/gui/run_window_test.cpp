// The student's own code in the real window: F9 compiles the viewer's text with the real gcc, the
// messages go on their lines and into the strip, F8 walks them, the program runs through
// velnor-runner (in the real terminal for one case), a sanitizer's finding comes back to its line,
// Ctrl+S and the drafts keep the student's edits outside the course, Esc goes in its order.
#include "core/folders.h"
#include "gui/guitest.h"
#include "gui/search_guitest.h"
#include "run/coderun.h"
#include "system/programlauncher.h"
#include "viewer/textfill.h"
#include "window/runcontroller.h"
#include "window/runmessages.h"
#include "window/tfmain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QWebEngineView>
#include <QWindow>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>

using namespace velnor;
using namespace velnor::guitest;

namespace {

const QByteArray TwoErrors = "#include <stdio.h>\n"
                             "int main(void) {\n"
                             "    int x = 5\n"
                             "    int unused;\n"
                             "    printf(\"%d\\n\", y); /* cuvant_erori */\n"
                             "    return 0;\n"
                             "}\n";

const QByteArray Overrun = "#include <stdio.h>\n"
                           "int main(void) { /* cuvant_depasire */\n"
                           "    int a[4];\n"
                           "    for (int i = 0; i <= 4; i++)\n"
                           "        a[i] = i;\n"
                           "    printf(\"%d\\n\", a[1]);\n"
                           "    return 0;\n"
                           "}\n";

const QByteArray Echo = "#include <stdio.h>\n"
                        "int main(void) { /* cuvant_ecou */\n"
                        "    int n = 0;\n"
                        "    if (scanf(\"%d\", &n) != 1) return 2;\n"
                        "    printf(\"dublu: %d\\n\", 2 * n);\n"
                        "    return 0;\n"
                        "}\n";

class RunWindowTest : public WindowSuite<RunWindowTest, SearchCourse> {
public:
    static std::unique_ptr<SearchCourse> makeSuiteCourse() {
        // The runs' folders of this suite's own, apart from any other Velnor's of the same user.
        static QTemporaryDir runtime;
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        auto made = std::make_unique<SearchCourse>();
        made->write("progs/erori.c", TwoErrors);
        made->write("progs/depasire.c", Overrun);
        made->write("progs/ecou.c", Echo);
        made->write("progs/notite.cfg", "cuvant_text\n");
        made->write("info/lectie.htm", "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Lectia</title></head>"
                                       "<body><p><a id=\"edit\" href=\"xedit?f=progs/ecou.c\">Editeaza si ruleaza "
                                       "ecou.c</a></p><p><a id=\"text\" href=\"xedit?f=progs/notite.cfg\">notite"
                                       "</a></p></body></html>\n");
        made->write("progs/greu.cpp", "// cuvant_greu\n#include <iostream>\n#include <regex>\n#include <map>\n"
                                      "#include <string>\nint main() { std::map<std::string, std::regex> m; "
                                      "m[\"a\"] = std::regex(\"a+b\"); std::cout << m.size() << '\\n'; }\n");
        return made;
    }

protected:
    void SetUp() override {
        showSearchPanel();
        ASSERT_TRUE(m_student.isValid());
        controller()->setStudentRoot(m_student.path());
        // The program runs under velnor-runner as the terminal would run it, its input given by the
        // test, and its process ended with the case.
        controller()->run()->setTerminalStarter(
            [this](const QString& program, const QStringList& arguments, const QString& folder, const QString& title) {
                m_title = title;
                m_runner = std::make_unique<QProcess>();
                m_runner->setWorkingDirectory(folder);
                m_runner->start(program, arguments);
                m_runner->write(m_input);
                return QString();
            });
    }

    void TearDown() override {
        if (m_runner != nullptr) {
            m_runner->kill();
            m_runner->waitForFinished();
        }
        fMain->btnCloseViewTopClick();
    }

    static RunController* controller() { return form().richViewFile->findChild<RunController*>(); }
    static RunMessages* strip() { return controller()->messages(); }

    // Opens the source whose only hit is word and waits for its whole text; the focus in its text.
    static void open(const char* word) {
        searchFor(QLatin1String(word));
        ASSERT_EQ(form().ListBox->count(), 1) << word;
        form().ListBox->setCurrentRow(0);
        fMain->btnOpenSelFileClick();
        ASSERT_TRUE(form().pViewFile->isVisible());
        auto* fill = form().richViewFile->findChild<TextFill*>();
        if (fill->isRunning()) {
            QSignalSpy done(fill, &TextFill::finished);
            ASSERT_TRUE(!done.isEmpty() || done.wait(30000));
        }
        focusViewer();
    }

    // The keyboard focus in the viewer's text, as the student's click would put it: the window
    // active first (a key goes to the active window's focus).
    static void focusViewer() {
        if (QGuiApplication::focusWindow() != fMain->windowHandle()) {
            QSignalSpy focused(qApp, &QGuiApplication::focusWindowChanged);
            fMain->activateWindow();
            ASSERT_TRUE(QGuiApplication::focusWindow() == fMain->windowHandle() || focused.wait(10000));
        }
        form().richViewFile->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), form().richViewFile);
    }

    // F9, and the compile's end.
    static QList<QVariant> compileByKey() {
        QSignalSpy compiled(controller()->run(), &CodeRun::compiled);
        QSignalSpy started(controller()->run(), &CodeRun::compileStarted);
        pressKey(Qt::Key_F9);
        EXPECT_EQ(started.size(), 1) << "F9 did not start a compile";
        // A short compile may end while the key is still being delivered.
        EXPECT_TRUE(!compiled.isEmpty() || compiled.wait(60000)) << "the compile did not end";
        return compiled.isEmpty() ? QList<QVariant>() : compiled.first();
    }

    QTemporaryDir m_student;
    QByteArray m_input;
    QString m_title;
    std::unique_ptr<QProcess> m_runner;
};

} // namespace

TEST_F(RunWindowTest, twoErrorsAndAWarning_markedOnTheirLines_explained_F8WalksThem) {
    open("cuvant_erori");
    ASSERT_TRUE(fMain->findChild<QPushButton*>(QStringLiteral("btnCompileRun"))->isVisible());
    const QList<QVariant> compiled = compileByKey();
    ASSERT_FALSE(compiled.isEmpty());
    EXPECT_FALSE(compiled.at(2).toBool());

    const LineMarks& marks = form().richViewFile->lineMarks();
    ASSERT_NE(marks.strongest(4), nullptr);
    EXPECT_EQ(marks.strongest(4)->kind, LineMark::Kind::Error);
    ASSERT_NE(marks.strongest(3), nullptr);
    EXPECT_EQ(marks.strongest(3)->kind, LineMark::Kind::Warning);
    ASSERT_NE(marks.strongest(5), nullptr);
    EXPECT_EQ(marks.strongest(5)->kind, LineMark::Kind::Error);
    EXPECT_EQ(marks.strongest(1), nullptr);

    ASSERT_TRUE(strip()->isVisible());
    QStringList lines;
    for (const LineMark& mark : strip()->messages()) {
        lines.append(RunMessages::lineText(mark));
    }
    EXPECT_TRUE(lines.filter(QStringLiteral("linia 4, coloana 5: eroare: expected")).size() == 1)
        << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.filter(QStringLiteral("Lipseste ';'")).size() == 1);
    EXPECT_TRUE(lines.filter(QStringLiteral("linia 3, coloana 9: avertisment: unused variable")).size() == 1);
    EXPECT_TRUE(strip()->state().startsWith(QStringLiteral("Compilarea a esuat: 2 erori, 1 avertismente")))
        << strip()->state().toStdString();

    // F8 from the text: to a message's line and column; Shift+F8 back.
    form().richViewFile->setFocus();
    pressKey(Qt::Key_F8);
    const int first = strip()->selected();
    const LineMark firstMark = strip()->messages().at(first);
    EXPECT_EQ(form().richViewFile->textCursor().blockNumber() + 1, firstMark.line);
    EXPECT_EQ(form().richViewFile->textCursor().positionInBlock() + 1, firstMark.column);
    pressKey(Qt::Key_F8);
    EXPECT_EQ(strip()->selected(), (first + 1) % strip()->messages().size());
    pressKey(Qt::Key_F8, Qt::ShiftModifier);
    EXPECT_EQ(strip()->selected(), first);

    // Esc: the find bar the hit opened with first, then the strip, then the viewer.
    pressKey(Qt::Key_Escape);
    EXPECT_TRUE(strip()->isVisible());
    pressKey(Qt::Key_Escape);
    EXPECT_TRUE(strip()->isHidden());
    EXPECT_TRUE(form().pViewFile->isVisible());
    pressKey(Qt::Key_Escape);
    EXPECT_FALSE(form().pViewFile->isVisible());
}

// The student mends the text in the viewer; what is compiled is the text as it stands.
TEST_F(RunWindowTest, editedText_compiled_runsWithTheStudentsInput) {
    open("cuvant_ecou");
    QTextCursor cursor(form().richViewFile->document()->findBlockByNumber(4));
    cursor.movePosition(QTextCursor::EndOfBlock);
    cursor.insertText(QStringLiteral(" printf(\"triplu: %d\\n\", 3 * n);"));
    m_input = "14\n";
    QSignalSpy ended(controller()->run(), &CodeRun::programEnded);
    const QList<QVariant> compiled = compileByKey();
    ASSERT_FALSE(compiled.isEmpty());
    EXPECT_TRUE(compiled.at(2).toBool());
    EXPECT_EQ(m_title, QStringLiteral("Velnor - ecou.c"));
    ASSERT_TRUE(!ended.isEmpty() || ended.wait(60000));
    // The runner waits for Enter once the program has ended.
    m_runner->write("\n");
    m_runner->closeWriteChannel();
    ASSERT_TRUE(m_runner->waitForFinished(30000));
    const QByteArray shown = m_runner->readAllStandardOutput();
    EXPECT_TRUE(shown.contains("dublu: 28")) << shown.constData();
    EXPECT_TRUE(shown.contains("triplu: 42")) << shown.constData();
    EXPECT_EQ(strip()->state(), QStringLiteral("Programul s-a terminat (cod 0)."));
    // Nothing of the run went into the course.
    EXPECT_EQ(QDir(QString::fromUtf8(s_course->path("progs"))).entryList(QDir::Files),
              QStringList({"depasire.c", "ecou.c", "erori.c", "greu.cpp", "notite.cfg"}));
}

TEST_F(RunWindowTest, outOfBoundsWrite_sanitizersFindingMarkedOnItsLine) {
    open("cuvant_depasire");
    m_input = "\n";
    QSignalSpy ended(controller()->run(), &CodeRun::programEnded);
    compileByKey();
    ASSERT_TRUE(!ended.isEmpty() || ended.wait(60000));
    EXPECT_TRUE(strip()->state().contains(QStringLiteral("la linia 5"))) << strip()->state().toStdString();
    ASSERT_NE(form().richViewFile->lineMarks().strongest(5), nullptr);
    EXPECT_EQ(form().richViewFile->lineMarks().strongest(5)->kind, LineMark::Kind::Error);
}

TEST_F(RunWindowTest, noCompilerOnThePath_aBoxNamesThePackage) {
    open("cuvant_erori");
    QTemporaryDir empty;
    controller()->run()->setSearchPaths({empty.path()});
    BoxCloser boxes;
    pressKey(Qt::Key_F9);
    ASSERT_TRUE(boxes.wait());
    EXPECT_TRUE(boxes.seen().first().text.contains(QStringLiteral("pachetul Debian gcc")))
        << boxes.seen().first().text.toStdString();
    controller()->run()->setSearchPaths({});
}

// A compiler that is there but cannot start (its interpreter is gone) is said at once, not waited for.
TEST_F(RunWindowTest, compilerThatCannotStart_aBoxSaysSo_noWait) {
    open("cuvant_erori");
    QTemporaryDir broken;
    QFile gcc(broken.filePath(QStringLiteral("gcc")));
    ASSERT_TRUE(gcc.open(QIODevice::WriteOnly));
    gcc.write("#!/nu/exista/interpretul\n");
    gcc.close();
    ASSERT_TRUE(gcc.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    controller()->run()->setSearchPaths({broken.path()});
    BoxCloser boxes;
    pressKey(Qt::Key_F9);
    ASSERT_TRUE(boxes.wait());
    EXPECT_TRUE(boxes.seen().first().text.startsWith(QStringLiteral("EROARE: Compilatorul gcc nu poate fi pornit")))
        << boxes.seen().first().text.toStdString();
    EXPECT_FALSE(controller()->run()->isCompiling());
    controller()->run()->setSearchPaths({});
}

TEST_F(RunWindowTest, ctrlS_savesTheStudentsCopy_anUnsavedEditKeptAsADraft) {
    open("cuvant_erori");
    form().richViewFile->textCursor().insertText(QStringLiteral("// a mea\n"));
    pressKey(Qt::Key_S, Qt::ControlModifier);
    const QString copy = m_student.filePath(QStringLiteral("progs/erori.c"));
    QFile saved(copy);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("// a mea"));
    EXPECT_TRUE(strip()->state().contains(copy));

    // An edit after the copy, then another file: the edit is kept as a draft, and said.
    form().richViewFile->textCursor().insertText(QStringLiteral("// ciorna\n"));
    fMain->btnCloseViewTopClick();
    open("cuvant_text");
    const QStringList drafts = QDir(m_student.filePath(QStringLiteral("ciorne"))).entryList(QDir::Files);
    ASSERT_EQ(drafts.size(), 1);
    QFile draft(m_student.filePath(QStringLiteral("ciorne/")) + drafts.first());
    ASSERT_TRUE(draft.open(QIODevice::ReadOnly));
    EXPECT_TRUE(draft.readAll().contains("// ciorna"));
    // A text file: no compile offered.
    EXPECT_FALSE(fMain->findChild<QPushButton*>(QStringLiteral("btnCompileRun"))->isVisible());
}

// The real terminal: velnor-runner runs in it, and its status reaches the window when the program
// has ended; the terminal then waits for Enter, and the test ends it.
TEST_F(RunWindowTest, realTerminal_programRuns_itsEndReachesTheWindow) {
    if (findTerminal().isEmpty()) {
        GTEST_SKIP() << "no terminal installed";
    }
    qint64 terminal = 0;
    controller()->run()->setTerminalStarter(
        [&terminal](const QString& program, const QStringList& arguments, const QString& folder, const QString& title) {
            const StartResult started = startInTerminal(program, arguments, folder, title, &terminal);
            return started.started ? QString() : started.why;
        });
    open("cuvant_erori");
    QTextCursor all(form().richViewFile->document());
    all.select(QTextCursor::Document);
    all.insertText(QStringLiteral("#include <stdio.h>\nint main(void) { puts(\"salut\"); return 3; }\n"));
    QSignalSpy ended(controller()->run(), &CodeRun::programEnded);
    const QList<QVariant> compiled = compileByKey();
    ASSERT_FALSE(compiled.isEmpty());
    ASSERT_TRUE(compiled.at(2).toBool());
    ASSERT_TRUE(!ended.isEmpty() || ended.wait(60000));
    EXPECT_EQ(strip()->state(), QStringLiteral("Programul s-a terminat cu codul 3."));
    ASSERT_GT(terminal, 0);
    kill(pid_t(terminal), SIGTERM);
}

// Esc while the compiler runs stops it; the window never waited for it.
TEST_F(RunWindowTest, escDuringACompile_stopsIt) {
    open("cuvant_greu");
    QSignalSpy started(controller()->run(), &CodeRun::compileStarted);
    QSignalSpy compiled(controller()->run(), &CodeRun::compiled);
    pressKey(Qt::Key_F9);
    ASSERT_EQ(started.size(), 1);
    ASSERT_TRUE(controller()->run()->isCompiling());
    EXPECT_TRUE(strip()->state().startsWith(QStringLiteral("Se compileaza...")));
    pressKey(Qt::Key_Escape);
    EXPECT_FALSE(controller()->run()->isCompiling());
    EXPECT_EQ(strip()->state(), QStringLiteral("Compilarea a fost oprita."));
    EXPECT_TRUE(compiled.isEmpty());
    EXPECT_TRUE(form().pViewFile->isVisible());
}

// A lesson's "Editeaza si ruleaza": the student's click opens the course source in the viewer,
// ready for F9; "Inchide" goes back to the lesson. A file that is no source gets the box.
TEST_F(RunWindowTest, lessonsEditLink_opensTheSourceInTheViewer_closesBackToTheLesson) {
    form().pXSearch->setVisible(false);
    LoadWatcher loaded(form().webBrowser->page());
    fMain->NavigateTo(fileUrl(s_course->rootPath() + QStringLiteral("/info/lectie.htm")).toString());
    ASSERT_TRUE(loaded.wait());
    auto* fill = form().richViewFile->findChild<TextFill*>();
    QSignalSpy filled(fill, &TextFill::finished);
    clickElement(form().webBrowser, QStringLiteral("edit"));
    ASSERT_TRUE(!filled.isEmpty() || filled.wait(10000));
    ASSERT_TRUE(form().pViewFile->isVisible());
    EXPECT_TRUE(form().richViewFile->toPlainText().contains(QStringLiteral("cuvant_ecou")));
    EXPECT_TRUE(fMain->findChild<QPushButton*>(QStringLiteral("btnCompileRun"))->isVisible());
    fMain->btnCloseViewTopClick();
    EXPECT_FALSE(form().pViewFile->isVisible());
    EXPECT_FALSE(form().pXSearch->isVisible());

    BoxCloser boxes;
    clickElement(form().webBrowser, QStringLiteral("text"));
    ASSERT_TRUE(boxes.wait());
    EXPECT_TRUE(boxes.seen().first().text.contains(QStringLiteral("nu este o sursa C sau C++")))
        << boxes.seen().first().text.toStdString();
    EXPECT_FALSE(form().pViewFile->isVisible());
}
