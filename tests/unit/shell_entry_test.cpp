// The program's entry, run as a process: what it does when it cannot start.
#include "core/startcheck.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Outcome {
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QString errors;
};

Outcome run(const QString& program, const QStringList& arguments, const QProcessEnvironment& env) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    Outcome result;
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.exitCode = process.exitCode();
    result.status = process.exitStatus();
    result.errors = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}

QProcessEnvironment withoutDisplay() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return env;
}

// A display number with no X server behind it: neither its socket nor its lock file is there.
QString displayWithoutServer() {
    for (int n = 58; n < 200; ++n) {
        if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) &&
            !QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n))) {
            return QStringLiteral(":%1").arg(n);
        }
    }
    return QString();
}

} // namespace

TEST(Entry, noDisplay_oneLineSayingHowToRunIt_exit1) {
    const Outcome r = run(QStringLiteral(VELNOR_PROGRAM), {}, withoutDisplay());
    EXPECT_EQ(r.status, QProcess::NormalExit);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.errors.count(QLatin1Char('\n')), 1) << r.errors.toStdString();
    EXPECT_TRUE(r.errors.contains(QStringLiteral("nu exista niciun ecran"))) << r.errors.toStdString();
    EXPECT_TRUE(r.errors.contains(QStringLiteral("xvfb-run"))) << r.errors.toStdString();
}

TEST(Entry, displayWithoutServer_oneLineNamingIt_exit1) {
    const QString display = displayWithoutServer();
    ASSERT_FALSE(display.isEmpty());
    // With no platform named and with xcb named: Qt would open the window on DISPLAY either way.
    for (const QString& platform : {QString(), QStringLiteral("xcb")}) {
        QProcessEnvironment env = withoutDisplay();
        env.insert(QStringLiteral("DISPLAY"), display);
        if (!platform.isEmpty()) {
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        }
        const Outcome r = run(QStringLiteral(VELNOR_PROGRAM), {}, env);
        EXPECT_EQ(r.status, QProcess::NormalExit) << platform.toStdString();
        EXPECT_EQ(r.exitCode, 1) << platform.toStdString();
        EXPECT_EQ(r.errors.count(QLatin1Char('\n')), 1) << r.errors.toStdString();
        EXPECT_TRUE(
            r.errors.startsWith(QStringLiteral("velnor: ecranul %1 (DISPLAY) nu poate fi deschis").arg(display)))
            << r.errors.toStdString();
        EXPECT_TRUE(r.errors.contains(QStringLiteral("xvfb-run"))) << r.errors.toStdString();
    }
}

TEST(Entry, deletedStartFolder_oneRomanianLine_exit1) {
    QTemporaryDir root;
    const QString folder = root.path() + QStringLiteral("/gone");
    QProcessEnvironment env = withoutDisplay();
    // A platform is named, so the entry gets past the display test to the start folder.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const Outcome r =
        run(QStringLiteral("/bin/sh"),
            {QStringLiteral("-c"), QStringLiteral("mkdir \"$1\" && cd \"$1\" && rmdir \"$1\" && exec \"$2\""),
             QStringLiteral("sh"), folder, QStringLiteral(VELNOR_PROGRAM)},
            env);
    EXPECT_EQ(r.status, QProcess::NormalExit);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.errors.count(QLatin1Char('\n')), 1) << r.errors.toStdString();
    EXPECT_EQ(r.errors, QStringLiteral("velnor: folderul de start nu poate fi citit (nu mai exista); porniti programul "
                                       "din folderul cursului\n"));
}

TEST(StartCheck, anyDisplayOrChosenPlatform_letsTheProgramStart) {
    EXPECT_TRUE(velnor::missingDisplayMessage(":0", "", "").isEmpty());
    EXPECT_TRUE(velnor::missingDisplayMessage("", "wayland-0", "").isEmpty());
    EXPECT_TRUE(velnor::missingDisplayMessage("", "", "offscreen").isEmpty());
    const QString message = velnor::missingDisplayMessage("", "", "");
    EXPECT_FALSE(message.isEmpty());
    EXPECT_FALSE(message.contains(QLatin1Char('\n')));
}

TEST(StartCheck, opensOnX11_whenDisplaySetAndNoOtherPlatformChosen) {
    const struct {
        const char* display;
        const char* platform;
        bool x11;
    } cases[] = {
        {":0", "", true},         {":0", "xcb", true}, {":0", "xcb:option=1", true}, {":0", "offscreen", false},
        {":0", "wayland", false}, {"", "", false},     {"", "xcb", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(velnor::opensOnX11(c.display, c.platform), c.x11) << c.display << " " << c.platform;
    }
    const QString message = velnor::unopenedDisplayMessage(":58");
    EXPECT_TRUE(message.contains(QStringLiteral(":58"))) << message.toStdString();
    EXPECT_FALSE(message.contains(QLatin1Char('\n')));
}

TEST(StartCheck, currentDirectory_readWhileItExists) {
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    QString error;
    EXPECT_EQ(velnor::currentDirectory(&error), QDir(dir.path()).canonicalPath());
    EXPECT_TRUE(error.isEmpty());
    ASSERT_TRUE(QDir::setCurrent(previous));
}

TEST(StartCheck, currentDirectory_deleted_whyInRomanian) {
    QTemporaryDir root;
    const QString folder = root.path() + QStringLiteral("/gone");
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_TRUE(QDir::setCurrent(folder));
    ASSERT_TRUE(QDir().rmdir(folder));
    QString error;
    EXPECT_TRUE(velnor::currentDirectory(&error).isEmpty());
    ASSERT_TRUE(QDir::setCurrent(previous));
    EXPECT_EQ(error, QStringLiteral("nu mai exista"));
    EXPECT_EQ(velnor::unreadStartFolderMessage(error),
              QStringLiteral("velnor: folderul de start nu poate fi citit (nu mai exista); porniti programul din "
                             "folderul cursului"));
}
