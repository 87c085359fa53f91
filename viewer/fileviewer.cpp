#include "viewer/fileviewer.h"

#include "viewer/textfill.h"

#include <QPlainTextEdit>
#include <algorithm>

namespace velnor {

FileViewer::FileViewer(QPlainTextEdit* text)
    : QObject(text), m_text(text), m_fill(new TextFill(text)), m_pixelSize(text->font().pixelSize()) {}

void FileViewer::open(const QByteArray& path) {
    clear();
    m_fill->startFile(path);
}

void FileViewer::clear() {
    m_fill->stop();
    m_text->clear();
}

void FileViewer::setZoom(double factor) {
    m_zoom = factor;
    QFont font = m_text->font();
    font.setPixelSize(std::max(1, qRound(m_pixelSize * factor)));
    m_text->setFont(font);
}

} // namespace velnor
