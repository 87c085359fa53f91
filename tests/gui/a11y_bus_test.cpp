// The window and its page as a screen reader reads them: the whole tree of the program's process
// taken off the real accessibility bus (at-spi2-core's, in the test's own D-Bus session) by pyatspi.
#include "gui/guitest.h"
#include "window/tfmain.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>

using namespace velnor;
using namespace velnor::guitest;

namespace {

struct BusObject {
    QList<int> path;
    QString role;
    QString name;
    QString description;
    bool focusable = false;
    QString text;
    QStringList actions;
};

// The process's tree off the bus; the window keeps answering the bus while it is read.
QList<BusObject> readBus(QString* error) {
    QProcess reader;
    reader.start(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral(VELNOR_BUS_TREE), QString::number(QCoreApplication::applicationPid()), QStringLiteral("30")});
    if (!waitUntil([&] { return reader.state() == QProcess::NotRunning; }, 90000)) {
        reader.kill();
        reader.waitForFinished();
    }
    *error = QString::fromUtf8(reader.readAllStandardError());
    QList<BusObject> tree;
    for (const QByteArray& line : reader.readAllStandardOutput().split('\n')) {
        const QJsonObject row = QJsonDocument::fromJson(line).object();
        if (row.isEmpty()) {
            continue;
        }
        BusObject object;
        for (const QJsonValue& index : row.value(QStringLiteral("path")).toArray()) {
            object.path.append(index.toInt());
        }
        object.role = row.value(QStringLiteral("role")).toString();
        object.name = row.value(QStringLiteral("name")).toString();
        object.description = row.value(QStringLiteral("description")).toString();
        object.focusable = row.value(QStringLiteral("focusable")).toBool();
        object.text = row.value(QStringLiteral("text")).toString();
        for (const QJsonValue& action : row.value(QStringLiteral("actions")).toArray()) {
            object.actions.append(action.toString());
        }
        tree.append(object);
    }
    return tree;
}

bool isBelow(const BusObject& object, const BusObject& ancestor) {
    return object.path.size() > ancestor.path.size() && object.path.mid(0, ancestor.path.size()) == ancestor.path;
}

std::unique_ptr<CourseFolder> makeBusCourse() {
    auto course = std::make_unique<CourseFolder>();
    course->writeStartPages();
    course->writePage(
        QStringLiteral("info/txHome.htm"), QStringLiteral("Acasa"),
        QStringLiteral("<h1>Bine ati venit</h1><p>Primul paragraf. <a href=\"txContents.htm\">Tutorial</a></p>"));
    course->write(QStringLiteral("progs/citit.c"), "/* cuvcitit */\nint main(void) { return 0; }\n");
    return course;
}

class BusTest : public WindowSuite<BusTest, CourseFolder> {
public:
    static std::unique_ptr<CourseFolder> makeSuiteCourse() { return makeBusCourse(); }
};

} // namespace

TEST_F(BusTest, window_everyControlNamedWithItsRole_decorationsOff_pageHeadingRead) {
    // The list filled by a search, its hit open in the viewer with the find bar over it.
    fMain->setSearchedWord("cuvcitit");
    fMain->btnSearchClick();
    ASSERT_TRUE(waitForSearchEnd());
    ASSERT_EQ(form().ListBox->count(), 1);
    const QString hitPath = form().ListBox->item(0)->text();
    form().ListBox->setCurrentRow(0);
    fMain->btnOpenSelFileClick();
    ASSERT_TRUE(waitUntil([] { return form().richViewFile->toPlainText().contains("cuvcitit"); }, 10000));

    // The page's content comes onto the bus once a reader has asked for it: read until it is there.
    QList<BusObject> tree;
    QString error;
    const auto pageHeading = [&] {
        return std::find_if(tree.begin(), tree.end(), [](const BusObject& o) {
            return o.role == QStringLiteral("heading") && o.name == QStringLiteral("Bine ati venit");
        });
    };
    // Each reading is a run of the reader to its end; the page's part comes a little after the page.
    for (int attempt = 0; attempt < 15 && (tree.isEmpty() || pageHeading() == tree.end()); ++attempt) {
        tree = readBus(&error);
    }
    ASSERT_FALSE(tree.isEmpty()) << error.toStdString();

    QStringList all;
    for (const BusObject& o : tree) {
        all.append(o.role + QStringLiteral(" \"") + o.name + QLatin1Char('"'));
    }
    const auto find = [&](const QString& role, const QString& name) {
        return std::find_if(tree.begin(), tree.end(),
                            [&](const BusObject& o) { return o.role == role && o.name == name; });
    };

    // Each control with its role and name, as the bus reads them.
    const struct {
        const char* role;
        const char* name;
        int count;
    } controls[] = {
        {"frame", "Velnor - FCIM QZ-417 Rusu", 1},
        {"panel", "Sectiunile cursului", 1},
        {"push button", "Velnor", 1},
        {"push button", "Tutorial", 1},
        {"push button", "Referinta C", 1},
        {"push button", "Literatura", 1},
        {"push button", "Exemple", 1},
        {"push button", "Cautare", 1},
        {"push button", "Arhiva QZ-417", 1},
        {"push button", "Iesire", 2}, // the menu's item and the banner's button
        {"heading", "Limbajul de programare C si C++", 1},
        {"label", "(program de studiu comparativ)", 1},
        {"filler", "Pagina cursului", 1},
        {"document web", "Acasa", 1},
        {"label", "Mesaj Velnor", 1},
        {"panel", "Cautare", 1},
        {"heading", "Cautare", 1},
        {"text", "Cuvantul cautat", 1},
        {"list", "Fisiere gasite", 1},
        {"push button", "Cauta", 1},
        {"push button", "Deschide fisierul selectat", 1},
        {"panel", "Fisierul deschis", 1},
        {"heading", "Continutul fisierului", 1},
        {"text", "Continutul fisierului", 1},
        {"push button", "Inchide", 2},
        {"tool bar", "Cautare in text", 1},
        {"text", "Cuvantul de gasit", 1},
        {"label", "1 din 1", 1},
        {"push button", "Precedentul", 1},
        {"push button", "Urmatorul", 1},
        {"check box", "Litere mari si mici", 2}, // the search panel's and the find bar's
        {"push button", "Inchide cautarea", 1},
    };
    for (const auto& c : controls) {
        const QString role = QString::fromLatin1(c.role);
        const QString name = QString::fromLatin1(c.name);
        const auto count = std::count_if(tree.begin(), tree.end(),
                                         [&](const BusObject& o) { return o.role == role && o.name == name; });
        EXPECT_EQ(count, c.count) << c.role << " \"" << c.name << "\" in "
                                  << all.join(QStringLiteral(", ")).toStdString();
    }

    // The menu's items in the order they are seen, top to bottom, each pressed by the reader's action.
    const auto menu = find(QStringLiteral("panel"), QStringLiteral("Sectiunile cursului"));
    ASSERT_NE(menu, tree.end());
    QStringList items;
    for (const BusObject& o : tree) {
        if (isBelow(o, *menu)) {
            items.append(o.name);
            EXPECT_EQ(o.role, QStringLiteral("push button")) << o.name.toStdString();
            EXPECT_TRUE(o.focusable) << o.name.toStdString();
            EXPECT_TRUE(o.actions.contains(QStringLiteral("Press"))) << o.name.toStdString();
        }
    }
    EXPECT_EQ(items.join(QLatin1Char('|')).toStdString(),
              "Velnor|Tutorial|Referinta C|Literatura|Exemple|Cautare|Arhiva QZ-417|Iesire");

    // The list's item is named by its path below the course folder (a source has no title to follow
    // it); the viewer's text is readable.
    const auto list = find(QStringLiteral("list"), QStringLiteral("Fisiere gasite"));
    ASSERT_NE(list, tree.end());
    EXPECT_TRUE(std::any_of(tree.begin(), tree.end(), [&](const BusObject& o) {
        return isBelow(o, *list) && o.role == QStringLiteral("list item") && o.name == QStringLiteral("progs/citit.c");
    })) << hitPath.toStdString();
    const auto viewer = find(QStringLiteral("text"), QStringLiteral("Continutul fisierului"));
    ASSERT_NE(viewer, tree.end());
    EXPECT_TRUE(viewer->text.contains(QStringLiteral("cuvcitit"))) << viewer->text.toStdString();

    // The buttons painted as panels, which Tab reaches, are focusable and pressed by the reader.
    for (const char* name : {"Deschide fisierul selectat", "Inchide"}) {
        const auto button = find(QStringLiteral("push button"), QString::fromLatin1(name));
        ASSERT_NE(button, tree.end()) << name;
        EXPECT_TRUE(button->focusable) << name;
        EXPECT_TRUE(button->actions.contains(QStringLiteral("Press"))) << name;
    }

    // No focusable control without a name; nothing decorative on the bus.
    for (const BusObject& o : tree) {
        if (o.focusable) {
            EXPECT_FALSE(o.name.trimmed().isEmpty()) << o.role.toStdString() << " at depth " << o.path.size();
        }
        EXPECT_FALSE(o.name.contains(QStringLiteral("FCIM QZ-417 Rusu")) && o.role != QStringLiteral("frame"))
            << o.role.toStdString();
        EXPECT_FALSE(o.name.contains(QStringLiteral("..."))) << o.name.toStdString();
        for (const char* letter : {"K", "V", "O"}) {
            EXPECT_NE(o.name, QString::fromLatin1(letter));
        }
    }

    // The home page's heading, read from the page inside the browser.
    const auto document = find(QStringLiteral("document web"), QStringLiteral("Acasa"));
    ASSERT_NE(document, tree.end());
    const auto heading = pageHeading();
    ASSERT_NE(heading, tree.end()) << all.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(isBelow(*heading, *document));
    EXPECT_TRUE(std::any_of(tree.begin(), tree.end(), [&](const BusObject& o) {
        return isBelow(o, *document) && o.role == QStringLiteral("link") && o.name == QStringLiteral("Tutorial");
    }));
}
