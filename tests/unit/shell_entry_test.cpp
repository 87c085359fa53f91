// The program's entry, run as a process: what it does when it cannot start.
#include "core/startcheck.h"

#include <QDir>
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

} // namespace

TEST(Entry, noDisplay_oneLineSayingHowToRunIt_exit1) {
    const Outcome r = run(QStringLiteral(VELNOR_PROGRAM), {}, withoutDisplay());
    EXPECT_EQ(r.status, QProcess::NormalExit);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.errors.count(QLatin1Char('\n')), 1) << r.errors.toStdString();
    EXPECT_TRUE(r.errors.contains(QStringLiteral("no display"))) << r.errors.toStdString();
    EXPECT_TRUE(r.errors.contains(QStringLiteral("xvfb-run"))) << r.errors.toStdString();
}

TEST(Entry, deletedStartFolder_clearMessage_exit1) {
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
    EXPECT_TRUE(r.errors.contains(QStringLiteral("start folder cannot be read"))) << r.errors.toStdString();
}

TEST(StartCheck, anyDisplayOrChosenPlatform_letsTheProgramStart) {
    EXPECT_TRUE(velnor::missingDisplayMessage(":0", "", "").isEmpty());
    EXPECT_TRUE(velnor::missingDisplayMessage("", "wayland-0", "").isEmpty());
    EXPECT_TRUE(velnor::missingDisplayMessage("", "", "offscreen").isEmpty());
    const QString message = velnor::missingDisplayMessage("", "", "");
    EXPECT_FALSE(message.isEmpty());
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
