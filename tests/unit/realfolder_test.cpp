// Whether a path stays inside a folder once every symbolic link is followed, on a small tree of
// real links in a temporary folder.
#include "core/folders.h"
#include "core/heldfolder.h"
#include "core/openbelow.h"
#include "core/realfolder.h"
#include "search_fixture.h"

#include <QFile>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace velnor;

namespace {

// root/curs is the course; root/curs2 and root/afara lie beside it.
class RealFolderTest : public testing::Test {
protected:
    void SetUp() override {
        for (const char* folder : {"curs", "curs/info", "curs2", "afara"}) {
            m_tree.folder(folder);
        }
        for (const char* file :
             {"curs/real.htm", "curs/info/page.htm", "curs/info/\xff.htm", "curs2/x.htm", "afara/secret.htm"}) {
            m_tree.file(file, "x");
        }
        const struct {
            const char* link;
            QByteArray target;
        } links[] = {
            {"curs/info/pw.htm", "/etc/passwd"},
            {"curs/info/etclink", "/etc"},
            {"curs/info/alias.htm", "../real.htm"},
            {"curs/info/abs.htm", path("curs/real.htm")},
            {"curs/info/sus", ".."},
            {"curs/info/dang", "/velnor-nu-exista/x"},
            {"curs/info/dangrel", "../../afara/lipsa.htm"},
            {"curs/info/danginside", "lipsa.htm"},
            {"curs/info/frate", "../../curs2"},
            {"curs/info/afara", "../../afara"},
            {"curs/info/bucla", "bucla"},
            {"curs/info/caf\xe9.htm", "../../afara/secret.htm"},
            {"curs/info/prinfrate.htm", "frate/x.htm"},
            {"cursLink", "curs"},
        };
        for (const auto& l : links) {
            m_tree.link(l.link, l.target);
        }
    }

    QByteArray path(const QByteArray& relative) const { return m_tree.path(relative); }

    test::FixtureTree m_tree;
};

} // namespace

TEST_F(RealFolderTest, pathsBelowTheCourse_insideOnlyWhenTheirRealPathIs) {
    const struct {
        QByteArray below; // below the course folder
        bool inside;
    } cases[] = {
        {"", true},
        {"real.htm", true},
        {"info/page.htm", true},
        {"info/\xff.htm", true},
        {"info//page.htm", true},
        {"info/./page.htm", true},
        {"info/", true},
        // A name that is not there: its nearest existing ancestor decides.
        {"info/missing.htm", true},
        {"info/lipsa/mai/jos.htm", true},
        {"info/page.htm/x", true},
        // Links that stay inside.
        {"info/alias.htm", true},
        {"info/abs.htm", true},
        {"info/sus/real.htm", true},
        {"info/sus/info/alias.htm", true},
        {"info/danginside", true},
        // Links that leave, to a file, a folder, or through a folder.
        {"info/pw.htm", false},
        {"info/pw.htm/x", false},
        {"info/etclink", false},
        {"info/etclink/", false},
        {"info/etclink/hostname", false},
        {"info/etclink/nothing", false},
        {"info/etclink/nothing/deeper", false},
        {"info/afara/secret.htm", false},
        {"info/caf\xe9.htm", false},
        {"info/sus/../afara/secret.htm", false},
        // Links that lead nowhere, to a place outside.
        {"info/dang", false},
        {"info/dang/more", false},
        {"info/dangrel", false},
        // A folder beside the course whose name begins with the course's.
        {"info/frate/x.htm", false},
        {"info/prinfrate.htm", false},
        {"../curs2/x.htm", false},
        {"../curs2", false},
        {"..", false},
        // What cannot be told is not inside.
        {"info/bucla", false},
        {"info/bucla/x.htm", false},
        {"info/lipsa/../../../afara/secret.htm", false},
    };
    const RealFolder course(path("curs"));
    const RealFolder throughLink(path("cursLink"));
    const RealFolder withSlash(path("curs/"));
    // The course folder held: what the path opens now, judged against it, tells the same.
    const HeldFolder held(path("curs"));
    const HeldFolder heldThroughLink(path("cursLink"));
    ASSERT_TRUE(held.isValid());
    EXPECT_EQ(held.realPath(), realPathOf(path("curs")));
    for (const auto& c : cases) {
        const QByteArray p = path("curs/" + c.below);
        EXPECT_EQ(course.contains(p), c.inside) << c.below.constData();
        EXPECT_EQ(throughLink.contains(p), c.inside) << c.below.constData();
        EXPECT_EQ(withSlash.contains(p), c.inside) << c.below.constData();
        EXPECT_EQ(held.contains(p), c.inside) << c.below.constData();
        EXPECT_EQ(heldThroughLink.contains(p), c.inside) << c.below.constData();
        EXPECT_EQ(held.contains(pathFromBytes(p)), c.inside) << c.below.constData();
        // The same by text that keeps the bytes.
        EXPECT_EQ(isInsideRealFolder(pathFromBytes(p), pathFromBytes(path("curs"))), c.inside) << c.below.constData();
        EXPECT_EQ(course.contains(path("cursLink/" + c.below)), c.inside) << c.below.constData();
    }
}

TEST_F(RealFolderTest, realPath_followsLinks_missingRestAppended) {
    const QByteArray curs = realPathOf(path("curs"));
    ASSERT_FALSE(curs.isEmpty());
    const QByteArray etc = realPathOf("/etc");
    const struct {
        QByteArray path;
        QByteArray real;
    } cases[] = {
        {path("cursLink"), curs},
        {path("curs/info/alias.htm"), curs + "/real.htm"},
        {path("curs/info/missing.htm"), curs + "/info/missing.htm"},
        {path("curs/info/etclink/nothing"), etc + "/nothing"},
        {path("curs/info/dang/more"), "/velnor-nu-exista/x/more"},
        {path("curs/info/danginside"), curs + "/info/lipsa.htm"},
        {path("curs/info/bucla"), QByteArray()},
        {"/", "/"},
        {"/velnor-nu-exista", "/velnor-nu-exista"},
        {QByteArray(), QByteArray()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(realPathOf(c.path), c.real) << c.path.constData();
    }
}

TEST_F(RealFolderTest, folderThatDoesNotExist_pathsBelowItByName_inside_rootHoldsEverything) {
    const RealFolder missing(path("nu-exista"));
    EXPECT_TRUE(missing.contains(path("nu-exista/info/a.htm")));
    EXPECT_FALSE(missing.contains(path("curs/info/page.htm")));
    EXPECT_FALSE(missing.contains(path("nu-exista2/a.htm")));
    EXPECT_TRUE(RealFolder(QByteArray("/")).contains(path("curs/info/pw.htm")));
    EXPECT_FALSE(RealFolder(path("curs/info/bucla")).contains(path("curs/info/bucla")));
}

// The course renamed while it is open and its name given to a link out (mv curs curs-vechi;
// ln -s ../afara curs), or to another folder: the course is still the folder held at start, and its
// old name leads outside it. A folder found through a name by a fresh look (RealFolder) follows the name.
TEST_F(RealFolderTest, courseFolderRenamedAndItsNameTaken_heldFolderStays_pathsByTheNameLeadOutside) {
    const HeldFolder held(path("curs"));
    ASSERT_TRUE(held.isValid());
    const struct {
        const char* name;
        void (*take)(const QByteArray& curs, const QByteArray& afara);
    } ways[] = {
        {"link", [](const QByteArray& curs,
                    const QByteArray& afara) { ASSERT_EQ(::symlink(afara.constData(), curs.constData()), 0); }},
        {"folder",
         [](const QByteArray& curs, const QByteArray&) {
             ASSERT_EQ(::mkdir(curs.constData(), 0755), 0);
             QFile file(QFile::decodeName(curs + "/secret.htm"));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         }},
    };
    ASSERT_EQ(::rename(path("curs").constData(), path("curs-vechi").constData()), 0);
    for (const auto& way : ways) {
        way.take(path("curs"), path("afara"));
        EXPECT_TRUE(RealFolder(path("curs")).contains(path("curs/secret.htm"))) << way.name;
        EXPECT_FALSE(held.contains(path("curs/secret.htm"))) << way.name;
        EXPECT_FALSE(held.contains(path("curs"))) << way.name;
        EXPECT_FALSE(held.contains(path("curs/lipsa.htm"))) << way.name;
        errno = 0;
        EXPECT_EQ(held.open(path("curs/secret.htm"), O_RDONLY), -1) << way.name;
        EXPECT_EQ(errno, EXDEV) << way.name;
        ::unlink(path("curs/secret.htm").constData());
        ASSERT_EQ(::remove(path("curs").constData()), 0) << way.name;
    }
}

// A file named inside the course is opened once and judged by what was opened: its descriptor is
// the one given back; one that leads out gives none.
TEST_F(RealFolderTest, courseFolderOpen_insideGivesTheFileOpened_outsideGivesExdev) {
    const HeldFolder held(path("curs"));
    const int inside = held.open(path("curs/info/alias.htm"), O_RDONLY);
    ASSERT_GE(inside, 0);
    char byte = 0;
    EXPECT_EQ(::read(inside, &byte, 1), 1);
    EXPECT_EQ(byte, 'x');
    ::close(inside);
    for (const char* out : {"curs/info/caf\xe9.htm", "curs/info/afara/secret.htm", "curs/info/prinfrate.htm"}) {
        errno = 0;
        EXPECT_EQ(held.open(path(out), O_RDONLY), -1) << out;
        EXPECT_EQ(errno, EXDEV) << out;
    }
    errno = 0;
    EXPECT_EQ(held.open(path("curs/info/lipsa.htm"), O_RDONLY), -1);
    EXPECT_EQ(errno, ENOENT);
}

TEST_F(RealFolderTest, openBelow_plainNamesOpen_aLinkAnywhereOnTheWayRefused_pathsLongerThanPathMaxToo) {
    constexpr int kLink = -1; // ELOOP, or ENOTDIR for a folder on the way walked by names
    const QByteArray segment(100, 'd');
    m_tree.folder("curs/adanc");
    const QByteArray deep = m_tree.deepFile("curs/adanc", segment, 45, "jos.c", "x");
    ASSERT_GT(deep.size(), PATH_MAX);
    m_tree.link("curs/adancLink", "adanc");
    const QByteArray deepBelow = deep.mid(path("curs/adanc/").size());
    const struct {
        const char* name;
        QByteArray below;
        int error; // 0: opens, and what it opens is the file at the path; kLink: refused as a link
    } cases[] = {
        {"fileInAFolder", "info/page.htm", 0},
        {"nameNotUtf8", "info/\xff.htm", 0},
        {"folderItself", "info", 0},
        {"lastNameALink", "info/alias.htm", kLink},
        {"folderOnTheWayALinkOut", "info/etclink/passwd", kLink},
        {"folderOnTheWayALinkUp", "info/sus/real.htm", kLink},
        {"missing", "info/lipsa.htm", ENOENT},
        {"deeperThanPathMax", "adanc/" + deepBelow, 0},
        {"deeperThanPathMaxThroughALink", "adancLink/" + deepBelow, kLink},
    };
    const int course = ::open(path("curs").constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(course, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        errno = 0;
        const int fd = openBelow(course, c.below.constData(), O_RDONLY);
        if (c.error == kLink) {
            EXPECT_EQ(fd, -1);
            EXPECT_TRUE(errno == ELOOP || errno == ENOTDIR) << errno;
            continue;
        }
        if (c.error != 0) {
            EXPECT_EQ(fd, -1);
            EXPECT_EQ(errno, c.error);
            continue;
        }
        ASSERT_GE(fd, 0);
        struct stat opened;
        struct stat atPath;
        ASSERT_EQ(::fstat(fd, &opened), 0);
        ::close(fd);
        // The deep file's own path is too long to stat: its folder is opened by names instead.
        if (c.below.size() < PATH_MAX) {
            ASSERT_EQ(::stat(path("curs/" + c.below).constData(), &atPath), 0);
            EXPECT_EQ(opened.st_ino, atPath.st_ino);
        } else {
            EXPECT_TRUE(S_ISREG(opened.st_mode));
            EXPECT_EQ(opened.st_size, 1);
        }
    }
    ::close(course);
}
