#include "literalsearch.h"

#include "search/treesearch.h"

#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <vector>

namespace velnor {

namespace {

bool searchFile(const QByteArray& dir, const char* name, const QByteArray& word, SearchSink& sink) {
    const QByteArray path = dir + '/' + name;
    FILE* file = std::fopen(path.constData(), "r");
    if (file == nullptr) {
        return false;
    }
    bool found = false;
    char chunk[500];
    while (std::fgets(chunk, sizeof chunk, file) != nullptr) {
        if (std::strstr(chunk, word.constData()) != nullptr) {
            sink.fileFound(SearchHit{path, {}});
            found = true;
            break;
        }
    }
    std::fclose(file);
    return found;
}

void scan(const QByteArray& folder, bool isStart, const QByteArray& word, SearchSink& sink,
          std::vector<QByteArray>& pending, int& hits) {
    DIR* dir = opendir(folder.constData());
    if (dir == nullptr) {
        return;
    }
    while (const dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        struct stat st;
        if (lstat((folder + '/' + name).constData(), &st) != 0) {
            continue;
        }
        // The attribute word equals "folder" alone: not hidden, not read-only, not a link.
        const bool folderOnly = S_ISDIR(st.st_mode) && name[0] != '.' && (st.st_mode & S_IWUSR) != 0;
        if (folderOnly) {
            pending.push_back(folder + '/' + name);
            continue;
        }
        if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode) || S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) {
            continue;
        }
        if (nameHasSearchMarker(name, isStart) && searchFile(folder, name, word, sink)) {
            ++hits;
        }
    }
    closedir(dir);
}

} // namespace

void literalSearch(const QByteArray& root, const QByteArray& word, SearchSink& sink) {
    int hits = 0;
    std::vector<QByteArray> pending;
    scan(root, true, word, sink, pending, hits);
    while (!pending.empty()) {
        const QByteArray folder = pending.back();
        pending.pop_back();
        scan(folder, false, word, sink, pending, hits);
    }
    sink.finished(hits);
}

} // namespace velnor
