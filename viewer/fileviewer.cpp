#include "viewer/fileviewer.h"

#include "search/filetextstream.h"
#include "viewer/codecolours.h"
#include "viewer/codelexer.h"
#include "viewer/codeview.h"
#include "viewer/textfill.h"

#include <QFont>
#include <QFontInfo>
#include <QStringList>
#include <algorithm>
#include <memory>

namespace velnor {

namespace {

// Digits enough for any line number of a file of this size: it has at most one line more than
// it has bytes, and only the first FileTextStream::kMaxBytes show.
int lineDigitsFor(qint64 size) {
    return int(QString::number(std::min(size, FileTextStream::kMaxBytes) + 1).size());
}

// A font with the control pictures, installed with the program (fonts-freefont-ttf).
constexpr char kControlPicturesFamily[] = "FreeMono";

// Above this many characters (a few milliseconds to free) the viewer's text is freed aside.
constexpr int kDropAsideChars = 1 << 20;

} // namespace

FileViewer::FileViewer(CodeView* text)
    : QObject(text), m_text(text), m_fill(new TextFill(text)), m_pixelSize(text->font().pixelSize()) {
    // The control pictures that stand for a file's control characters are not in the viewer's font:
    // named as its first fallback, a font that has them is found at once, not after a search of
    // every font for each character, which made such text fill at a third of the speed of letters.
    // The font actually drawn comes second, so that it stays the one drawn when the first is a name
    // that the system resolves to another font.
    QFont font = text->font();
    QStringList families{font.family(), QFontInfo(font).family(), QString::fromLatin1(kControlPicturesFamily)};
    families.removeDuplicates();
    font.setFamilies(families);
    text->setFont(font);
    connect(m_fill, &TextFill::unnumbered, text, &CodeView::addUnnumbered);
}

void FileViewer::open(int fd, const QByteArray& path) {
    clear();
    m_path = path;
    // Switched on while the viewer is empty: each line's state is worked out as it goes in.
    m_text->colours()->setEnabled(isCodeFileName(QString::fromLatin1(path)));
    if (m_fill->startFile(std::make_unique<FileTextStream>(fd))) {
        // Before the first paint: the margin has its width from the start.
        m_text->setLineDigits(lineDigitsFor(m_fill->fileSize()));
    }
}

void FileViewer::clear() {
    m_path.clear();
    m_fill->stop();
    if (m_text->document()->characterCount() > kDropAsideChars) {
        m_text->dropText();
    } else {
        m_text->clear();
    }
    m_text->colours()->setEnabled(false);
    m_text->clearUnnumbered();
    m_text->setLineDigits(0);
}

void FileViewer::setZoom(double factor) {
    m_zoom = factor;
    QFont font = m_text->font();
    font.setPixelSize(std::max(1, qRound(m_pixelSize * factor)));
    m_text->setFont(font);
}

} // namespace velnor
