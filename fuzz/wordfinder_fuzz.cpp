// The word finder against plain memmem, on any buffer and word (the input's first byte is
// the word's length, the word follows, the rest is the buffer), the buffer at every
// alignment a vector load can meet and with nothing readable past its end.

#include "fuzz/fuzzcheck.h"
#include "search/wordfinder.h"

#include <QByteArray>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <sanitizer/asan_interface.h>

using velnor::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const char* rest = reinterpret_cast<const char*>(data) + 1;
    const std::size_t wordSize = std::min<std::size_t>(data[0], size - 1);
    const std::size_t bufferSize = size - 1 - wordSize;
    const velnor::WordFinder finder(QByteArray(rest, static_cast<qsizetype>(wordSize)));
    const char* buffer = rest + wordSize;
    const bool expected = wordSize == 0 || memmem(buffer, bufferSize, rest, wordSize) != nullptr;

    constexpr std::size_t MaxAlignment = 64;
    for (std::size_t alignment = 0; alignment < MaxAlignment; ++alignment) {
        // The buffer ends where its allocation ends, and the bytes before it are poisoned,
        // so AddressSanitizer reports any read outside it.
        const std::unique_ptr<char[]> block(new char[alignment + bufferSize]);
        char* copy = block.get() + alignment;
        if (bufferSize > 0) {
            std::memcpy(copy, buffer, bufferSize);
        }
        ASAN_POISON_MEMORY_REGION(block.get(), alignment);
        const bool found = finder.occursIn(copy, bufferSize);
        ASAN_UNPOISON_MEMORY_REGION(block.get(), alignment);
        check(found == expected, "the word finder agrees with memmem");
    }
    return 0;
}
