// The viewer's text of a file holding any bytes. The file is an anonymous in-memory one,
// opened through its /proc/self/fd path as the viewer opens any path.

#include "fuzz/fuzzcheck.h"
#include "search/filetext.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <sys/mman.h>
#include <unistd.h>

using velnor::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const int fd = memfd_create("velnor-fuzz-filetext", MFD_CLOEXEC);
    static const QByteArray path = "/proc/self/fd/" + QByteArray::number(fd);
    check(fd >= 0, "an in-memory file can be made");
    check(ftruncate(fd, 0) == 0 && pwrite(fd, data, size, 0) == static_cast<ssize_t>(size), "the file is written");

    const std::optional<QString> text = velnor::readFileText(path);
    check(text.has_value(), "a regular file gives a text");
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    check(text->size() <= bytes.size(), "no byte gives more than one character");
    bool ascii = true;
    for (const char c : bytes) {
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    }
    if (ascii) {
        // Every character as it is, but CR LF as one line break and the controls (other than TAB,
        // LF and CR) as their pictures.
        QString expected = QString::fromLatin1(QByteArray(bytes).replace("\r\n", "\n"));
        for (QChar& c : expected) {
            const char16_t u = c.unicode();
            if ((u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0x7F) {
                c = QChar(u == 0x7F ? char16_t(0x2421) : char16_t(0x2400 + u));
            }
        }
        check(*text == expected, "ASCII text comes back as it is, CR LF as one line break, controls as pictures");
    }
    return 0;
}
