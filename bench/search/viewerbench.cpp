// velnor-viewer-bench FILE
//
// Times reading FILE into the viewer's text, as opening a listed file does.
#include "search/filetext.h"

#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: velnor-viewer-bench FILE\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const std::optional<QString> text = velnor::readFileText(QByteArray(argv[1]));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!text) {
        std::fprintf(stderr, "viewer: %s cannot be opened\n", argv[1]);
        return 1;
    }
    std::printf("viewer: file text %lld characters, %lld lines, %.3f s\n", static_cast<long long>(text->size()),
                static_cast<long long>(text->count(QLatin1Char('\n')) + 1), seconds);
    return 0;
}
