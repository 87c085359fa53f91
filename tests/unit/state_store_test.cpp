/*
 * Checks how the reading state of a course is turned into bytes, where it is kept and what happens
 * when that goes wrong. StateFormat converts a CourseState to JSON and back, stateFolder picks the
 * folder from the environment, and StateStore joins them into one file per course. Whatever
 * prevents a read, load answers with a default state. A corrupt file may be replaced by the next
 * save, but one from a newer version, or one that cannot be read, blocks saving. The lock tells
 * the first window on a course from later ones and does not decide who may save.
 */
#include "state/coursestate.h"
#include "state/statefolder.h"
#include "state/statestore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <thread>
#include <unistd.h>

using namespace velnor;

namespace {

// The course is a path in raw bytes, with spaces and a UTF-8 letter, to show that it survives the
// trip through JSON. The second escape ends by itself, since the following i is not a hexadecimal
// digit.
const QByteArray Course = "/home/ana/cursuri/C \xc8\x99i C++";

// The zooms differ from the default of 1.0, so a field lost in writing or reading shows up in the
// comparison. The second bookmark has a fragment in its address, which must be kept.
CourseState sampleState() {
    CourseState state;
    state.lastPage =
        PagePlace{QStringLiteral("file:///home/ana/cursuri/info/lectii/l3.htm"), QStringLiteral("Lectia 3"), 0, 840};
    state.bookmarks = {{QStringLiteral("file:///c/info/a.htm"), QStringLiteral("A"), 0, 10},
                       {QStringLiteral("file:///c/info/b.htm#x"), QStringLiteral("B"), 0, 0}};
    state.pageZoom = 1.25;
    state.viewerZoom = 0.9;
    state.darkReading = true;
    return state;
}

// An environment variable set for a test's duration, and put back after it.
class EnvSet {
public:
    // Whether the variable existed is recorded before it is changed. A null value removes the
    // variable for the test, which differs from setting it to an empty text.
    EnvSet(const char* name, const QByteArray* value) : m_name(name), m_had(qEnvironmentVariableIsSet(name)) {
        m_old = qgetenv(name);
        if (value != nullptr) {
            qputenv(name, *value);
        } else {
            qunsetenv(name);
        }
    }
    // Objects in one block are undone in reverse order, and this also runs when an ASSERT leaves
    // the test early.
    ~EnvSet() {
        if (m_had) {
            qputenv(m_name, m_old);
        } else {
            qunsetenv(m_name);
        }
    }
    // A copy would put the old value back a second time, possibly over a newer one.
    EnvSet(const EnvSet&) = delete;
    EnvSet& operator=(const EnvSet&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* m_name;
    // Needed beside m_old because qgetenv gives an empty array both for an unset variable and for
    // an empty one.
    bool m_had;
    QByteArray m_old;
};

} // namespace

TEST(StateFormat, writtenThenRead_sameState) {
    CourseState read;
    ASSERT_EQ(StateFormat::read(StateFormat::write(sampleState(), Course), Course, read), StateFormat::Read::Ok);
    EXPECT_EQ(read, sampleState());
}

TEST(StateFormat, brokenOrForeignFiles_leaveTheStateAsItWas) {
    const QByteArray whole = StateFormat::write(sampleState(), Course);
    QByteArray newer = whole;
    // Relies on the writer's exact spelling, including the space after the colon. If that changes,
    // the replacement does nothing and the Newer case fails.
    newer.replace("\"version\": 1", "\"version\": 7");
    // The PNG-like case passes its length of 20 because the literal contains zero bytes, where the
    // one-argument constructor would stop. The array is valid JSON but not an object, and a
    // version given as text is as bad as none.
    const struct {
        QByteArray bytes;
        StateFormat::Read expected;
    } cases[] = {
        {whole.left(whole.size() / 2), StateFormat::Read::Corrupt}, // truncated
        {QByteArray(), StateFormat::Read::Corrupt},
        {QByteArray("\x89PNG\r\n\x1a\n\0\0\xff\xfe garbage", 20), StateFormat::Read::Corrupt},
        {QByteArray("[1, 2, 3]"), StateFormat::Read::Corrupt},
        {QByteArray("{\"lastPage\": {}}"), StateFormat::Read::Corrupt}, // no version
        {QByteArray("{\"version\": \"1\"}"), StateFormat::Read::Corrupt},
        {newer, StateFormat::Read::Newer},
        {StateFormat::write(sampleState(), "/another/course"), StateFormat::Read::OtherCourse},
    };
    for (const auto& each : cases) {
        CourseState state;
        // A value that is not the default, so a failed read that resets the state is noticed as
        // well as one that fills it partly.
        state.pageZoom = 2.0;
        EXPECT_EQ(StateFormat::read(each.bytes, Course, state), each.expected) << each.bytes.toStdString();
        EXPECT_EQ(state.pageZoom, 2.0);
        EXPECT_FALSE(state.lastPage);
    }
}

TEST(StateFormat, valuesOutOfRange_leftOut) {
    // A bad value costs only itself, and the read is still Ok. Zooms of 0 and 1e300 fall back to
    // 1.0, the web address is dropped, and y = -5 becomes 0 while its bookmark stays. Of the four
    // bookmark entries, the one without an address and the bare number are skipped, leaving two.
    const QByteArray bytes = "{\"version\": 1, \"course\": \"/c\", \"pageZoom\": 0, \"viewerZoom\": 1e300,"
                             " \"lastPage\": {\"url\": \"https://example.org/\", \"title\": \"x\"},"
                             " \"bookmarks\": [{\"url\": \"file:///c/a.htm\", \"title\": \"A\", \"y\": -5},"
                             " {\"title\": \"no address\"}, 3, {\"url\": \"file:///c/b.htm\", \"y\": 12}]}";
    CourseState state;
    ASSERT_EQ(StateFormat::read(bytes, "/c", state), StateFormat::Read::Ok);
    EXPECT_EQ(state.pageZoom, 1.0);
    EXPECT_EQ(state.viewerZoom, 1.0);
    EXPECT_FALSE(state.lastPage); // only the course's own files
    ASSERT_EQ(state.bookmarks.size(), 2);
    EXPECT_EQ(state.bookmarks[0].y, 0);
    EXPECT_EQ(state.bookmarks[1].y, 12);
}

TEST(StateFolder, xdgStateHomeFirst_thenHome_noneWithoutEither) {
    const QByteArray state = "/tmp/stare";
    const QByteArray relative = "stare";
    const QByteArray home = "/home/ana";
    {
        // Each block ends by restoring both variables, so the cases do not affect one another.
        EnvSet s("XDG_STATE_HOME", &state);
        EnvSet h("HOME", &home);
        EXPECT_EQ(stateFolder(), QStringLiteral("/tmp/stare/velnor"));
    }
    {
        EnvSet s("XDG_STATE_HOME", &relative);
        EnvSet h("HOME", &home);
        // A relative XDG_STATE_HOME is passed over as if it were unset, so the state does not land
        // in whichever folder the program was started from.
        EXPECT_EQ(stateFolder(), QStringLiteral("/home/ana/.local/state/velnor"));
    }
    {
        EnvSet s("XDG_STATE_HOME", nullptr);
        EnvSet h("HOME", nullptr);
        EXPECT_EQ(stateFolder(), QString());
        // No folder: nothing read, nothing kept, and nothing fails.
        StateStore store(stateFolder(), Course);
        EXPECT_FALSE(store.enabled());
        EXPECT_EQ(store.load(), CourseState());
        EXPECT_FALSE(store.save(sampleState()));
        EXPECT_FALSE(store.holdsLock());
    }
}

TEST(StateStore, savedThenLoaded_inTheStateFolderNeverTheCourse) {
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/velnor");
    {
        StateStore store(folder, Course);
        EXPECT_TRUE(store.holdsLock());
        EXPECT_EQ(store.load(), CourseState());
        ASSERT_TRUE(store.save(sampleState()));
        EXPECT_TRUE(store.filePath().startsWith(folder + QStringLiteral("/")));
    }
    // The first store is gone by now, so the state can only come from the file.
    StateStore again(folder, Course);
    EXPECT_EQ(again.load(), sampleState());
    // Another course keeps a file of its own.
    StateStore other(folder, "/srv/alt-curs");
    // Both stores share the folder, so the course must be what sets the file names apart.
    EXPECT_NE(other.filePath(), again.filePath());
    EXPECT_EQ(other.load(), CourseState());
}

TEST(StateStore, brokenFiles_startAsIfNone_andAreReplacedWhole) {
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/velnor");
    // Constructing a store already makes the folder; the loop depends on it, because QFile does
    // not create missing folders.
    StateStore probe(folder, Course);
    const QString path = probe.filePath();
    const QByteArray whole = StateFormat::write(sampleState(), Course);
    for (const QByteArray& bytes : {whole.left(40), QByteArray(5000, '\xff'), QByteArray("{\"version\":1,")}) {
        QFile file(path);
        // Truncate matters from the second pass on, when the file holds the good state saved by
        // the pass before.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        StateStore store(folder, Course);
        EXPECT_EQ(store.load(), CourseState());
        EXPECT_TRUE(store.save(sampleState()));
        EXPECT_EQ(StateStore(folder, Course).load(), sampleState());
    }
}

TEST(StateStore, unreadableFile_startsAsIfNone_andCannotSaveOverIt) {
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/velnor");
    StateStore store(folder, Course);
    // A folder where the file should be cannot be read, not even by root.
    ASSERT_TRUE(QDir().mkpath(store.filePath()));
    // load comes first and finds that something is there which it cannot read, so saving is
    // refused instead of writing over it.
    EXPECT_EQ(store.load(), CourseState());
    EXPECT_FALSE(store.canSave());
    EXPECT_FALSE(store.save(sampleState()));
    EXPECT_FALSE(store.error().isEmpty());
}

TEST(StateStore, freshFolder_canSaveToldWithoutWritingTheState) {
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/velnor");
    StateStore store(folder, Course);
    EXPECT_EQ(store.load(), CourseState());
    EXPECT_TRUE(store.canSave()) << store.error().toStdString();
    // canSave may try the folder, but it must not leave a state file behind.
    EXPECT_FALSE(QFile::exists(store.filePath()));
    // The second window on the course, without the lock, may save too.
    StateStore second(folder, Course);
    EXPECT_FALSE(second.holdsLock());
    EXPECT_TRUE(second.canSave()) << second.error().toStdString();
}

TEST(StateStore, readOnlyFolder_startsAsIfNone_saveSaysWhy) {
    QTemporaryDir dir;
    // A state folder that cannot be made (its parent is a file), and one under /proc, which not even
    // root can write to; a folder without write permission too, where the test is not root.
    QFile(dir.path() + QStringLiteral("/file")).open(QIODevice::WriteOnly);
    QStringList folders = {dir.path() + QStringLiteral("/file/velnor"), QStringLiteral("/proc/velnor")};
    // Root is not held back by permission bits, so the read-only folder would be writable for it
    // and the case would fail.
    if (::geteuid() != 0) {
        const QString readOnly = dir.path() + QStringLiteral("/ro");
        QDir().mkpath(readOnly);
        QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        folders.append(readOnly + QStringLiteral("/velnor"));
    }
    for (const QString& folder : folders) {
        StateStore store(folder, Course);
        // enabled only says that a folder was given; whether it can be used shows in canSave and
        // save.
        EXPECT_TRUE(store.enabled());
        EXPECT_FALSE(store.holdsLock()) << folder.toStdString();
        EXPECT_EQ(store.load(), CourseState());
        EXPECT_FALSE(store.canSave()) << folder.toStdString();
        // The error must name the folder, checked after canSave and again after save, since each
        // has to report the cause.
        EXPECT_TRUE(store.error().contains(folder)) << store.error().toStdString();
        EXPECT_FALSE(store.save(sampleState())) << folder.toStdString();
        EXPECT_TRUE(store.error().contains(folder)) << store.error().toStdString();
    }
}

TEST(StateStore, newerProgramsFile_startsAsIfNone_andIsLeftAsItIs) {
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/velnor");
    StateStore store(folder, Course);
    QByteArray newer = StateFormat::write(sampleState(), Course);
    newer.replace("\"version\": 1", "\"version\": 2");
    QFile file(store.filePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(newer);
    // Closing flushes the bytes to disk before the store reads them; the same object is reopened
    // below to compare them.
    file.close();
    EXPECT_EQ(store.load(), CourseState());
    EXPECT_FALSE(store.canSave());
    EXPECT_FALSE(store.save(CourseState()));
    EXPECT_FALSE(store.error().isEmpty());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Byte for byte, so even rewriting the same content in another layout would count as a change.
    EXPECT_EQ(file.readAll(), newer);
}

TEST(StateStore, twoWriters_secondWithoutTheLock_lastSaveWinsWhole) {
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/velnor");
    StateStore first(folder, Course);
    StateStore second(folder, Course);
    EXPECT_TRUE(first.holdsLock());
    EXPECT_FALSE(second.holdsLock());
    // Both write at once, over and over: the file is always one of their states, whole.
    CourseState a = sampleState();
    // Differs from a in every field that sampleState sets, so a file mixed from both would equal
    // neither.
    CourseState b;
    b.bookmarks = {{QStringLiteral("file:///c/z.htm"), QStringLiteral("Z"), 0, 3}};
    // Each thread uses its own store, so the two meet only at the file. The results of these saves
    // are not checked; what counts is what is left on disk.
    std::thread one([&] {
        for (int i = 0; i < 200; ++i) {
            first.save(a);
        }
    });
    std::thread two([&] {
        for (int i = 0; i < 200; ++i) {
            second.save(b);
        }
    });
    // Both threads must have ended before the file is read, and they use first, second, a and b by
    // reference.
    one.join();
    two.join();
    const CourseState read = StateStore(folder, Course).load();
    EXPECT_TRUE(read == a || read == b);
    // With no other writer left, the store without the lock saves last and its state is the one
    // found.
    ASSERT_TRUE(second.save(b));
    EXPECT_EQ(StateStore(folder, Course).load(), b);
    // Once the first has gone, the next window is the first.
    std::optional<StateStore> gone(std::in_place, folder, "/elsewhere");
    // Another course is used because first and second are still open on the earlier one. The
    // optional lets the store be destroyed on request, which releases its lock for the store made
    // after it.
    EXPECT_TRUE(gone->holdsLock());
    gone.reset();
    EXPECT_TRUE(StateStore(folder, "/elsewhere").holdsLock());
}
