#include "search_fixture.h"

#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <grp.h>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace velnor;
using namespace velnor::test;

namespace {

const QByteArray kWord = "cuvant";

QByteArrayList relative(const FixtureTree& tree, const QList<QByteArray>& paths) {
    QByteArrayList out;
    for (const QByteArray& p : paths) {
        out.append(p.mid(tree.root().size() + 1));
    }
    return out;
}

QByteArrayList sorted(QByteArrayList list) {
    std::sort(list.begin(), list.end());
    return list;
}

std::string show(const QByteArrayList& list) {
    return list.join(", ").toStdString();
}

struct Entry {
    QByteArray path; // ends with "/" for a folder
    QByteArray content;
    mode_t mode = 0; // 0: the usual 0755 / 0644
};

struct SearchCase {
    const char* name;
    std::vector<Entry> tree;
    QByteArray word;
    QByteArrayList expected; // in any order; each exactly once
};

QByteArray repeated(const char* piece, int times) {
    return QByteArray(piece).repeated(times);
}

// A word of 601 bytes and one longer than a whole read buffer.
const QByteArray kLongWord = repeated("lung", 150) + "!";
const QByteArray kHugeWord = repeated("enorm", 20000) + "?";

std::vector<SearchCase> searchCases() {
    const QByteArray w = kWord;
    std::vector<SearchCase> cases;
    cases.push_back({"startFolderMarkers_caseSensitiveSubstrings",
                     {{"a.htm", w},
                      {"b.C", w},
                      {"c.c", w},
                      {"d.H", w},
                      {"e.h", w},
                      {"f.cpp", w},
                      {"g.html", w},
                      {"h.htm.bak", w},
                      {"E.HTM", w},
                      {"f.txt", w},
                      {"g.exe", w},
                      {"Makefile", w},
                      {"x.Htm", w}},
                     w,
                     {"a.htm", "b.C", "c.c", "d.H", "e.h", "f.cpp", "g.html", "h.htm.bak", "E.HTM", "x.Htm"}});
    cases.push_back({"subFolderMarkers_noHeaders",
                     {{"sub/", {}},
                      {"sub/a.htm", w},
                      {"sub/b.C", w},
                      {"sub/c.c", w},
                      {"sub/d.H", w},
                      {"sub/e.h", w},
                      {"sub/f.cpp", w},
                      {"sub/g.html", w},
                      {"sub/h.htm.bak", w},
                      {"sub/E.HTM", w},
                      {"sub/f.txt", w},
                      {"sub/g.exe", w}},
                     w,
                     {"sub/a.htm", "sub/b.C", "sub/c.c", "sub/f.cpp", "sub/g.html", "sub/h.htm.bak"}});
    cases.push_back(
        {"hiddenFolderSkipped_hiddenFileSearched",
         {{".git/", {}}, {".git/x.c", w}, {"sub/", {}}, {"sub/.ascuns/", {}}, {"sub/.ascuns/y.c", w}, {"sub/.z.c", w}},
         w,
         {"sub/.z.c"}});
    cases.push_back({"readOnlyFolderEntered",
                     {{"ro/", {}, 0555}, {"ro/x.c", w}, {"ro/adanc/", {}, 0555}, {"ro/adanc/y.c", w}},
                     w,
                     {"ro/x.c", "ro/adanc/y.c"}});
    cases.push_back(
        {"folderNamedLikeCourseFile_enteredNotListed", {{"demo.c/", {}}, {"demo.c/x.c", w}}, w, {"demo.c/x.c"}});
    cases.push_back({"caseSensitive_MainDoesNotFindMain", {{"a.c", "int main(void)"}}, "Main", {}});
    cases.push_back({"caseSensitive_mainFindsMain", {{"a.c", "int main(void)"}, {"b.c", "MAIN"}}, "main", {"a.c"}});
    cases.push_back({"manyOccurrences_listedOnce", {{"a.c", repeated("cuvant\n", 40000)}}, w, {"a.c"}});
    cases.push_back({"wordHundredsOfBytesIntoTheFile_found",
                     {{"a.c", QByteArray(497, 'x') + w + "\n"}, {"b.c", QByteArray(1000, 'x') + w}},
                     w,
                     {"a.c", "b.c"}});
    cases.push_back({"wordAfterNulBytes_found",
                     {{"x.c", QByteArray("\x7f"
                                         "ELF\0\0\0\0",
                                         8) +
                                  w + QByteArray(5, '\0')},
                      {"y.c", QByteArray("\0\0\0", 3)}},
                     w,
                     {"x.c"}});
    cases.push_back({"wordOfSixHundredBytes_foundOnlyWhole",
                     {{"a.c", "<" + kLongWord + ">"}, {"b.c", kLongWord.left(kLongWord.size() - 1)}},
                     kLongWord,
                     {"a.c"}});
    cases.push_back({"wordAcrossReadBuffers_found",
                     {{"a.c", QByteArray(65536 - 3, 'x') + w},
                      {"b.c", QByteArray(3 * 65536 - 1, 'x') + w + QByteArray(10, 'x')},
                      {"c.c", QByteArray(65536 - 1, 'x') + w.left(3)}},
                     w,
                     {"a.c", "b.c"}});
    cases.push_back(
        {"wordLongerThanReadBuffer_found",
         {{"a.c", QByteArray(70000, 'y') + kHugeWord + "\n"}, {"b.c", kHugeWord.left(kHugeWord.size() - 1)}},
         kHugeWord,
         {"a.c"}});
    cases.push_back({"wordAtEndWithoutLineBreak_found_partialWordNot",
                     {{"a.c", "linie\nultima " + w}, {"b.c", "linie\ncuvan"}},
                     w,
                     {"a.c"}});
    cases.push_back({"emptyFile_notListed", {{"gol.c", {}}, {"plin.c", w}}, w, {"plin.c"}});
    cases.push_back({"wordNowhere_noHits", {{"a.c", "nimic"}, {"sub/", {}}, {"sub/b.htm", "nimic"}}, w, {}});
    return cases;
}

void build(FixtureTree& tree, const std::vector<Entry>& entries) {
    // Files first, then modes, so that a read-only folder still gets its files.
    for (const Entry& e : entries) {
        if (e.path.endsWith('/')) {
            tree.folder(e.path.chopped(1));
        } else {
            tree.file(e.path, e.content);
        }
    }
    for (const Entry& e : entries) {
        if (e.mode != 0) {
            tree.restrict(e.path.endsWith('/') ? e.path.chopped(1) : e.path, e.mode);
        }
    }
}

} // namespace

TEST(TreeSearch, searchCases_listMatchingFilesOnce) {
    for (const SearchCase& c : searchCases()) {
        SCOPED_TRACE(c.name);
        FixtureTree tree;
        build(tree, c.tree);
        const SearchResult result = runSearch(tree.root(), c.word);
        const QByteArrayList hits = relative(tree, result.hits);
        EXPECT_EQ(sorted(hits), sorted(c.expected)) << show(hits);
        EXPECT_EQ(result.finishedCount, c.expected.size());
        EXPECT_EQ(result.finishedCalls, 1);
        // The order follows the rule over the system's own listing order.
        EXPECT_EQ(result.hits, expectedHits(tree.root(), c.word));
    }
}

TEST(TreeSearch, hitPath_isFolderSlashName) {
    FixtureTree tree;
    tree.folder("info");
    tree.file("info/a.htm", kWord);
    const SearchResult result = runSearch(tree.root(), kWord);
    ASSERT_EQ(result.hits.size(), 1);
    EXPECT_EQ(result.hits[0], tree.root() + "/info/a.htm");
}

TEST(TreeSearch, workedExample_orderFollowsListingAndStack) {
    FixtureTree tree;
    tree.file("index.htm", kWord);
    tree.folder("info");
    tree.folder("progs");
    tree.file("stdio.H", kWord);
    tree.file("info/a.htm", kWord);
    tree.folder("info/img");
    tree.file("info/note.h", kWord);
    tree.file("info/img/b.htm", kWord);
    tree.file("progs/p1.c", kWord);
    tree.file("progs/p1.exe", kWord);

    const SearchResult result = runSearch(tree.root(), kWord);
    const QList<QByteArray> expected = expectedHits(tree.root(), kWord);
    EXPECT_EQ(result.hits, expected) << show(relative(tree, result.hits));
    EXPECT_EQ(sorted(relative(tree, result.hits)),
              sorted({"index.htm", "stdio.H", "progs/p1.c", "info/a.htm", "info/img/b.htm"}));
    // Whatever the listing order, a folder's hits come before its sub-folder's.
    const QByteArrayList hits = relative(tree, result.hits);
    EXPECT_LT(hits.indexOf("info/a.htm"), hits.indexOf("info/img/b.htm"));
    EXPECT_LT(std::max(hits.indexOf("index.htm"), hits.indexOf("stdio.H")),
              std::min(hits.indexOf("progs/p1.c"), hits.indexOf("info/a.htm")));
}

TEST(TreeSearch, deepTree_orderEqualsListingOrderRule_anyThreadCount) {
    FixtureTree tree;
    // Three levels of folders, files of all sizes, about half of them holding the word.
    int n = 0;
    const auto addFiles = [&](const QByteArray& folder) {
        for (int i = 0; i < 7; ++i, ++n) {
            const QByteArray name = folder + "/f" + QByteArray::number(i) + (i % 3 == 0 ? ".htm" : ".c");
            QByteArray content(static_cast<qsizetype>((n * 7919) % 150000), 'z');
            if (n % 2 == 0) {
                content.insert((n * 104729) % (content.size() + 1), kWord);
            }
            tree.file(name.mid(tree.root().size() + 1), content);
        }
    };
    addFiles(tree.root());
    for (int a = 0; a < 4; ++a) {
        const QByteArray fa = "d" + QByteArray::number(a);
        tree.folder(fa);
        addFiles(tree.path(fa));
        for (int b = 0; b < 3; ++b) {
            const QByteArray fb = fa + "/e" + QByteArray::number(b);
            tree.folder(fb);
            addFiles(tree.path(fb));
            tree.folder(fb + "/gol");
        }
    }
    const QList<QByteArray> expected = expectedHits(tree.root(), kWord);
    ASSERT_GT(expected.size(), 20);
    for (int threads : {1, 2, 8}) {
        SCOPED_TRACE(threads);
        EXPECT_EQ(runSearch(tree.root(), kWord, threads).hits, expected);
    }
}

TEST(TreeSearch, manyFoldersWhileReadingStalls_walkHelpsToRead_orderKept) {
    // More folders than the search keeps open at once, and the one reader stalled on its
    // first file: the walk must take up reading itself and still give the listing order.
    FixtureTree tree;
    for (int i = 0; i < 300; ++i) {
        const QByteArray folder = "f" + QByteArray::number(i);
        tree.folder(folder);
        tree.file(folder + "/a.c", i % 3 == 0 ? kWord : QByteArray("alt"));
    }
    std::mutex mutex;
    std::condition_variable secondReader;
    std::set<std::thread::id> readers;
    // The first thread to read waits until another one reads too (for at most 10 s).
    const auto stallFirst = [&](const QByteArray&) {
        std::unique_lock<std::mutex> lock(mutex);
        readers.insert(std::this_thread::get_id());
        if (readers.size() == 1) {
            secondReader.wait_for(lock, std::chrono::seconds(10), [&] { return readers.size() > 1; });
        } else {
            secondReader.notify_all();
        }
    };
    const SearchResult result = runSearch(tree.root(), kWord, 1, stallFirst);
    EXPECT_EQ(result.hits.size(), 100);
    EXPECT_EQ(result.hits, expectedHits(tree.root(), kWord));
    EXPECT_EQ(readers.size(), 2u); // the reader thread and the walk
}

TEST(TreeSearch, emptyWord_findsNothing) {
    FixtureTree tree;
    tree.file("a.c", "ceva");
    const SearchResult result = runSearch(tree.root(), QByteArray());
    EXPECT_TRUE(result.hits.isEmpty());
    EXPECT_EQ(result.finishedCount, 0);
}

TEST(TreeSearch, missingStartFolder_finishesWithoutHits) {
    FixtureTree tree;
    const SearchResult result = runSearch(tree.path("lipsa"), kWord);
    EXPECT_TRUE(result.hits.isEmpty());
    EXPECT_EQ(result.finishedCount, 0);
    EXPECT_EQ(result.finishedCalls, 1);
}

TEST(TreeSearch, search_leavesCurrentDirectoryUnchanged) {
    FixtureTree tree;
    tree.folder("sub");
    tree.file("sub/a.c", kWord);
    char before[4096];
    ASSERT_NE(getcwd(before, sizeof before), nullptr);
    EXPECT_EQ(runSearch(tree.root(), kWord).hits.size(), 1);
    char after[4096];
    ASSERT_NE(getcwd(after, sizeof after), nullptr);
    EXPECT_STREQ(before, after);
}

TEST(TreeSearch, linkToFile_searched_linkToFolder_notFollowed) {
    FixtureTree tree;
    tree.folder("real");
    tree.file("real/x.c", kWord);
    tree.file("t.txt", kWord);
    tree.link("legat.c", "t.txt");
    tree.link("real.link", "real");
    tree.link("dir.c", "real"); // a link to a folder, named like a source
    const SearchResult result = runSearch(tree.root(), kWord);
    EXPECT_EQ(sorted(relative(tree, result.hits)), sorted({"legat.c", "real/x.c"}));
}

namespace {

// The paths the search opens, from its reading threads.
struct OpenedFiles {
    std::mutex mutex;
    QByteArrayList paths;
    std::function<void(const QByteArray&)> hook() {
        return [this](const QByteArray& path) {
            const std::lock_guard<std::mutex> lock(mutex);
            paths.append(path);
        };
    }
};

// root/curs is the course; root/curs2 and root/afara lie beside it, their files holding the word.
void courseWithLinks(FixtureTree& tree) {
    tree.folder("curs");
    tree.folder("curs/sub");
    tree.folder("curs2");
    tree.folder("afara");
    tree.folder("afara/sub");
    tree.file("curs/t.txt", kWord);
    tree.file("curs/sub/real.c", kWord);
    tree.file("curs2/x.c", kWord);
    tree.file("afara/secret.c", kWord);
    tree.file("afara/sub/y.c", kWord);
    // Out of the course: to a system file, relative, absolute, to a folder beside it whose name
    // begins with the course's, through a link to a folder outside, and leading nowhere outside.
    tree.link("curs/host.c", "/etc/hostname");
    tree.link("curs/afara.c", "../afara/secret.c");
    tree.link("curs/abs.c", tree.path("afara/secret.c"));
    tree.link("curs/frate.c", "../curs2/x.c");
    tree.link("curs/dirlink", "../afara/sub");
    tree.link("curs/prin.c", "dirlink/y.c");
    tree.link("curs/sub/sus.htm", "../../afara/secret.c");
    tree.link("curs/lipsa.c", "../afara/lipsa.c");
    // Staying inside, however they are written.
    tree.link("curs/legat.c", "t.txt");
    tree.link("curs/ocol.c", "../curs/t.txt");
    tree.link("curs/absin.c", tree.path("curs/t.txt"));
    tree.link("curs/sub/jos.c", "../t.txt");
    tree.link("cursLink", "curs");
}

} // namespace

TEST(TreeSearch, linkLeavingTheCourse_neitherListedNorRead_linkStayingInside_searched) {
    FixtureTree tree;
    courseWithLinks(tree);
    const QByteArrayList inside = {"absin.c", "legat.c", "ocol.c", "sub/jos.c", "sub/real.c"};
    for (const QByteArray& course : {QByteArray("curs"), QByteArray("cursLink")}) {
        SCOPED_TRACE(course.constData());
        OpenedFiles opened;
        const QByteArray root = tree.path(course);
        const SearchResult result = runSearch(root, kWord, 2, opened.hook());
        QByteArrayList hits;
        for (const QByteArray& hit : result.hits) {
            hits.append(hit.mid(root.size() + 1));
        }
        EXPECT_EQ(sorted(hits), inside) << show(hits);
        QByteArrayList read;
        for (const QByteArray& path : opened.paths) {
            read.append(path.mid(root.size() + 1));
        }
        EXPECT_EQ(sorted(read), inside) << show(read);
    }
}

TEST(TreeSearchBadInput, fileOrLinkChangedToLeadOutAfterListing_notRead) {
    const struct {
        const char* name;
        QByteArray changed; // below the course, just before it is opened
    } cases[] = {
        {"fileSwappedForLink", "sub/real.c"},
        {"linkRetargeted", "legat.c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureTree tree;
        courseWithLinks(tree);
        const QByteArray victim = tree.path("curs/" + c.changed);
        const SearchResult result = runSearch(tree.path("curs"), kWord, 1, [&](const QByteArray& path) {
            if (path == victim) {
                ASSERT_EQ(unlink(victim.constData()), 0);
                tree.link("curs/" + c.changed, tree.path("afara/secret.c"));
            }
        });
        EXPECT_FALSE(result.hits.contains(victim)) << show(relative(tree, result.hits));
        EXPECT_EQ(result.hits.size(), 4) << show(relative(tree, result.hits));
    }
}

TEST(TreeSearchBadInput, symbolicLinkLoops_noHang_restSearched) {
    FixtureTree tree;
    tree.folder("a");
    tree.folder("a/b");
    tree.link("a/b/sus", "../..");
    tree.link("a/eu", "eu");
    tree.link("a/eu.c", "eu.c");
    tree.link("a/unu.c", "doi.c");
    tree.link("a/doi.c", "unu.c");
    tree.file("a/b/gasit.c", kWord);
    const SearchResult result = runSearch(tree.root(), kWord);
    EXPECT_EQ(relative(tree, result.hits), QByteArrayList{"a/b/gasit.c"});
}

TEST(TreeSearchBadInput, fifoAndSocketNamedLikeCourseFiles_notOpened_restSearched) {
    FixtureTree tree;
    tree.fifo("pipe.c");
    tree.socket("sock.htm");
    tree.link("spre_pipe.c", "pipe.c");
    tree.folder("sub");
    tree.fifo("sub/pipe.htm");
    tree.file("sub/bun.c", kWord);
    const SearchResult result = runSearch(tree.root(), kWord);
    EXPECT_EQ(relative(tree, result.hits), QByteArrayList{"sub/bun.c"});
}

TEST(TreeSearchBadInput, fileRemovedBetweenListingAndReading_passedOver) {
    FixtureTree tree;
    tree.file("a.c", kWord);
    tree.file("b.c", kWord);
    tree.file("c.c", kWord);
    const QByteArray victim = tree.path("b.c");
    const SearchResult result = runSearch(tree.root(), kWord, 2, [&](const QByteArray& path) {
        if (path == victim) {
            unlink(victim.constData());
        }
    });
    EXPECT_EQ(sorted(relative(tree, result.hits)), sorted({"a.c", "c.c"}));
    EXPECT_EQ(result.finishedCount, 2);
}

TEST(TreeSearchBadInput, fileTurnedIntoFifoAfterListing_noHang) {
    FixtureTree tree;
    tree.file("a.c", kWord);
    tree.file("b.c", kWord);
    const QByteArray victim = tree.path("a.c");
    const SearchResult result = runSearch(tree.root(), kWord, 1, [&](const QByteArray& path) {
        if (path == victim) {
            unlink(victim.constData());
            mkfifo(victim.constData(), 0644);
        }
    });
    EXPECT_EQ(relative(tree, result.hits), QByteArrayList{"b.c"});
}

namespace {

int openDescriptors() {
    return static_cast<int>(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

} // namespace

TEST(TreeSearchBadInput, exceptionWhileReading_reachesTheCaller_noDescriptorLeft) {
    // Thrown on the reading threads only, or on the caller's thread too.
    FixtureTree tree;
    for (int i = 0; i < 20; ++i) {
        const QByteArray folder = "d" + QByteArray::number(i);
        tree.folder(folder);
        tree.file(folder + "/a.c", kWord);
        tree.file(folder + "/b.c", kWord);
    }
    const std::thread::id caller = std::this_thread::get_id();
    for (const bool onCaller : {false, true}) {
        SCOPED_TRACE(onCaller);
        std::atomic<bool> readerFailed{false};
        const auto failingRead = [&](const QByteArray&) {
            if (std::this_thread::get_id() != caller) {
                readerFailed = true;
                throw std::runtime_error("cannot read");
            }
            if (onCaller) {
                throw std::runtime_error("cannot read here either");
            }
            // The caller's thread reads only once a reading thread has failed.
            for (int i = 0; i < 1000 && !readerFailed; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        };
        const int before = openDescriptors();
        EXPECT_THROW(runSearch(tree.root(), kWord, 2, failingRead), std::runtime_error);
        EXPECT_EQ(openDescriptors(), before);
        if (!onCaller) {
            EXPECT_TRUE(readerFailed);
        }
    }
}

TEST(TreeSearchBadInput, nameNotValidUtf8_listedWithItsOwnBytes) {
    FixtureTree tree;
    const QByteArray name("\xff\xfe-\xe9t\xe9.c");
    tree.file(name, kWord);
    const SearchResult result = runSearch(tree.root(), kWord);
    ASSERT_EQ(result.hits.size(), 1);
    EXPECT_EQ(result.hits[0], tree.path(name));
}

namespace {

// Runs the search as the user nobody in a child process when we are root, for whom
// permission bits do not bite; in this process otherwise. False when that user cannot
// reach the fixture (a private temporary folder).
bool searchWithoutPrivileges(const QByteArray& root, const QByteArray& word, QByteArrayList& hits) {
    if (geteuid() != 0) {
        hits = runSearch(root, word).hits;
        return true;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        return false;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) {
            _exit(3);
        }
        if (access(root.constData(), R_OK | X_OK) != 0) {
            _exit(4);
        }
        const QByteArray out = runSearch(root, word).hits.join('\n');
        for (qsizetype done = 0; done < out.size();) {
            const ssize_t n = write(fds[1], out.constData() + done, static_cast<std::size_t>(out.size() - done));
            if (n <= 0) {
                _exit(5);
            }
            done += n;
        }
        _exit(0);
    }
    close(fds[1]);
    QByteArray out;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) {
        out.append(buffer, n);
    }
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return false;
    }
    hits = out.isEmpty() ? QByteArrayList() : out.split('\n');
    return true;
}

} // namespace

TEST(TreeSearchBadInput, unreadableFolderAndFile_passedOver_restSearched) {
    FixtureTree tree;
    tree.folder("inchis");
    tree.file("inchis/x.c", kWord);
    tree.folder("fara_lista");
    tree.file("fara_lista/y.c", kWord);
    tree.file("secret.c", kWord);
    tree.folder("deschis");
    tree.file("deschis/z.c", kWord);
    tree.file("public.c", kWord);
    tree.restrict("inchis", 0);
    tree.restrict("fara_lista", 0311); // can be crossed, not listed
    tree.restrict("secret.c", 0);

    QByteArrayList hits;
    if (!searchWithoutPrivileges(tree.root(), kWord, hits)) {
        GTEST_SKIP() << "no unprivileged user can reach " << tree.root().constData();
    }
    QByteArrayList rel;
    for (const QByteArray& hit : hits) {
        rel.append(hit.mid(tree.root().size() + 1));
    }
    EXPECT_EQ(sorted(rel), sorted({"deschis/z.c", "public.c"}));
}

TEST(TreeSearchBadInput, treeDeeperThanPathMax_searched_hitListedWithItsWholePath) {
    FixtureTree tree;
    tree.folder("adanc");
    const QByteArray segment(100, 'd');
    const QByteArray middle = tree.deepFile("adanc", segment, 30, "mijloc.c", kWord);
    const QByteArray bottom = tree.deepFile("adanc", segment, 60, "jos.c", kWord);
    ASSERT_GT(bottom.size(), PATH_MAX);
    const SearchResult result = runSearch(tree.root(), kWord);
    EXPECT_EQ(result.hits, (QList<QByteArray>{middle, bottom}));
    EXPECT_FALSE(fileHoldsWord(bottom, kWord)); // by name the system cannot open it
}

TEST(TreeSearchBadInput, folderSwappedForLinkAfterListing_linkNotFollowed) {
    // a/b/x.c is the real file; .alt/ (hidden, never entered) holds what a link would reach.
    const struct {
        const char* name;
        QByteArray swapped; // the folder replaced by a link to .alt, just before it is opened
        QByteArray to;      // the link's target
        QByteArrayList expected;
    } cases[] = {
        // Folders are opened by their names from the start folder: a link on the way ends the walk.
        {"folderAboveTheOneOpened", "a", ".alt", {}},
        {"folderOpenedItself", "a/b", "../.alt/b", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureTree tree;
        tree.folder("a");
        tree.folder("a/b");
        tree.file("a/b/x.c", kWord);
        tree.folder(".alt");
        tree.folder(".alt/b");
        tree.file(".alt/b/y.c", kWord);
        TreeSearch search(tree.root(), kWord);
        search.setBeforeFolderOpen([&](const QByteArray& path) {
            if (path == tree.path("a/b")) {
                ASSERT_EQ(rename(tree.path(c.swapped).constData(), tree.path(".vechi").constData()), 0);
                tree.link(c.swapped, c.to);
            }
        });
        RecordingSink sink;
        search.run(sink);
        EXPECT_EQ(relative(tree, sink.result.hits), c.expected);
    }
}

namespace {

// The search's figures for a tree whose only file is f.c, grown or changed by grow while it
// is read.
TreeSearch::Stats searchWhileFileChanges(FixtureTree& tree, const std::function<void(const QByteArray&)>& grow) {
    TreeSearch search(tree.root(), kWord);
    search.setBeforeOpen(grow);
    RecordingSink sink;
    search.run(sink);
    EXPECT_TRUE(sink.result.hits.isEmpty());
    EXPECT_EQ(sink.result.finishedCalls, 1);
    return search.stats();
}

// Waits until a descriptor of this process open on path has been read from; false when none is
// within 10 s.
bool waitUntilReadFrom(const QByteArray& path) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        for (const QString& fd : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::System | QDir::Files)) {
            if (QFile::encodeName(QFile::symLinkTarget(QStringLiteral("/proc/self/fd/") + fd)) != path) {
                continue;
            }
            QFile info(QStringLiteral("/proc/self/fdinfo/") + fd);
            // Its first line is "pos:\t<offset>".
            if (info.open(QIODevice::ReadOnly) && info.readLine().mid(4).trimmed().toLongLong() > 0) {
                return true;
            }
        }
        std::this_thread::yield();
    }
    return false;
}

} // namespace

TEST(TreeSearchBadInput, specialFileReportingNoSize_readsAsEmpty) {
    // It reports no size, so nothing of it is read, at once.
    EXPECT_FALSE(fileHoldsWord("/proc/self/pagemap", kWord));
    // A link to it in the course leads out of the course: neither listed nor read.
    FixtureTree tree;
    tree.link("big.c", "/proc/self/pagemap");
    const TreeSearch::Stats stats = searchWhileFileChanges(tree, {});
    EXPECT_EQ(stats.candidates, 0);
    EXPECT_EQ(stats.filesRead, 0);
    EXPECT_EQ(stats.bytesRead, 0);
}

TEST(TreeSearchBadInput, fileGrowingWhileRead_readUpToItsSizeAtOpening) {
    FixtureTree tree;
    tree.file("f.c", {});
    const QByteArray file = tree.path("f.c");
    constexpr qint64 kSize = 256 << 20; // holes: no room taken, long enough to read
    ASSERT_EQ(truncate(file.constData(), kSize), 0);
    std::thread grower;
    const TreeSearch::Stats stats = searchWhileFileChanges(tree, [&](const QByteArray&) {
        // Once the reading has begun, the file grows by far more than can be read in the test's time.
        grower = std::thread([&] {
            if (waitUntilReadFrom(file)) {
                truncate(file.constData(), qint64(1) << 40);
            }
        });
    });
    grower.join();
    EXPECT_EQ(stats.bytesRead, kSize);
}

// Hits go out as they are found, so a.c may have been reported before the stop; nothing comes after
// it, and no end.
TEST(TreeSearch, stopWhileReading_endsSoon_nothingMoreReported) {
    FixtureTree tree;
    tree.file("a.c", kWord);
    tree.file("mare.c", {});
    const QByteArray big = tree.path("mare.c");
    constexpr qint64 kSize = qint64(64) << 30; // holes: minutes to read whole
    ASSERT_EQ(truncate(big.constData(), kSize), 0);
    TreeSearch search(tree.root(), kWord);
    std::thread stopper([&] {
        waitUntilReadFrom(big);
        search.stop();
    });
    RecordingSink sink;
    search.run(sink);
    stopper.join();
    EXPECT_TRUE(sink.result.hits.isEmpty() || sink.result.hits == QList<QByteArray>{tree.path("a.c")});
    EXPECT_EQ(sink.result.finishedCalls, 0);
    EXPECT_LT(search.stats().bytesRead, kSize);
}

// The course folder renamed and its name given to a link out (mv curs curs-vechi; ln -s afara curs):
// the search lists the folder held from start, under the course's name, and nothing of what the
// name leads to now.
TEST(TreeSearch, startFolderHeld_renamedAndItsNameTaken_heldFolderListed) {
    FixtureTree tree;
    tree.folder("curs");
    tree.file("curs/a.c", "cuvant");
    tree.folder("afara");
    tree.file("afara/secret.c", "cuvant");
    auto held = std::make_shared<const HeldFolder>(tree.path("curs"));
    ASSERT_EQ(::rename(tree.path("curs").constData(), tree.path("curs-vechi").constData()), 0);
    tree.link("curs", "afara");

    TreeSearch search(tree.path("curs"), kWord);
    search.setStartFolder(held);
    RecordingSink sink;
    search.run(sink);
    EXPECT_EQ(relative(tree, sink.result.hits), QByteArrayList{"curs/a.c"}) << show(relative(tree, sink.result.hits));
    // By the name alone the search walks where the name leads.
    EXPECT_EQ(relative(tree, runSearch(tree.path("curs"), kWord).hits), QByteArrayList{"curs/secret.c"});
}
