// velnor-search-bench [--baseline] [--threads N] FOLDER WORD
//
// Runs Velnor's tree search on FOLDER as the start folder and prints the hits on standard
// output, one per line, in list order, exactly as the list holds them; the time and the
// counts go to standard error, with the threads the search used. --threads N: N threads besides
// the main one (0: the main one alone; by default one per core the process may use). --baseline runs the course
// program's literal search instead (500-byte fgets, strstr, one thread).
#include "literalsearch.h"
#include "search/treesearch.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class PrintingSink final : public velnor::SearchSink {
public:
    void fileFound(const velnor::SearchHit& hit) override {
        const QByteArray& path = hit.path;
        std::fwrite(path.constData(), 1, static_cast<std::size_t>(path.size()), stdout);
        std::fputc('\n', stdout);
    }
    void finished(int hitCount) override { m_hits = hitCount; }
    int hits() const { return m_hits; }

private:
    int m_hits = 0;
};

int usage() {
    std::fprintf(stderr, "usage: velnor-search-bench [--baseline] [--threads N] [--page-text] FOLDER WORD\n"
                         "       velnor-search-bench --drop-cache FOLDER\n");
    return 2;
}

// Asks the system to drop every regular file below folder from its page cache
// (posix_fadvise(DONTNEED)), so that the next search reads them from the disk.
void dropCache(const char* folder) {
    const auto visit = [](const char* path, const struct stat* st, int type, struct FTW*) -> int {
        if (type == FTW_F && S_ISREG(st->st_mode)) {
            const int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
            if (fd >= 0) {
                posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
                close(fd);
            }
        }
        return 0;
    };
    nftw(folder, visit, 64, FTW_PHYS);
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--drop-cache") == 0) {
        dropCache(argv[2]);
        return 0;
    }
    bool baseline = false;
    bool pageText = false;
    int threads = -1;
    int arg = 1;
    for (; arg < argc && argv[arg][0] == '-' && argv[arg][1] == '-'; ++arg) {
        if (std::strcmp(argv[arg], "--baseline") == 0) {
            baseline = true;
        } else if (std::strcmp(argv[arg], "--page-text") == 0) {
            pageText = true;
        } else if (std::strcmp(argv[arg], "--threads") == 0 && arg + 1 < argc) {
            bool ok = false;
            threads = QByteArray(argv[++arg]).toInt(&ok);
            if (!ok || threads < 0) {
                return usage();
            }
        } else {
            return usage();
        }
    }
    if (argc - arg != 2 || argv[arg + 1][0] == '\0') {
        return usage();
    }
    const QByteArray folder(argv[arg]);
    const QByteArray word(argv[arg + 1]);

    static char outBuffer[1 << 16];
    std::setvbuf(stdout, outBuffer, _IOFBF, sizeof outBuffer);
    PrintingSink sink;
    const auto start = std::chrono::steady_clock::now();
    velnor::TreeSearch::Stats stats;
    if (baseline) {
        velnor::literalSearch(folder, word, sink);
    } else {
        velnor::TreeSearch search(folder, word);
        search.setThreadCount(threads);
        search.setPageTextOnly(pageText);
        search.run(sink);
        stats = search.stats();
    }
    std::fflush(stdout);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (baseline) {
        std::fprintf(stderr, "baseline: %d hits, %.3f s\n", sink.hits(), seconds);
    } else {
        std::fprintf(stderr,
                     "velnor: %d hits, %lld folders, %lld candidates, %lld files read, %.1f MiB read, %d threads, "
                     "%.3f s\n",
                     sink.hits(), static_cast<long long>(stats.foldersListed), static_cast<long long>(stats.candidates),
                     static_cast<long long>(stats.filesRead), static_cast<double>(stats.bytesRead) / (1 << 20),
                     stats.threads, seconds);
    }
    return 0;
}
