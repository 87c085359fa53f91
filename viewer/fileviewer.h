#pragma once

#include <QByteArray>
#include <QObject>

namespace velnor {

class CodeView;
class TextFill;

// The file viewer's text control as the window uses it: a file's text put in as it is read, with
// its line numbers and, for a C/C++ source, its colours; the text gone when the viewer closes; a
// zoom of its own.
class FileViewer final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FileViewer)

public:
    // text: the viewer's control, its font at 100 % as it is now.
    explicit FileViewer(CodeView* text);

    // Empties the viewer, then reads the file opened as fd (whose descriptor it takes) into it as it
    // comes; path (raw bytes) is the file's name, which tells a C/C++ source. A file that cannot be
    // read leaves it empty.
    void open(int fd, const QByteArray& path);
    // Stops a reading under way and frees the text.
    void clear();
    // The file open() was last given (raw path), empty once cleared.
    const QByteArray& path() const { return m_path; }
    // Whether the file's text is still coming in.
    const TextFill* fill() const { return m_fill; }

    // The text's zoom, 1.0 for 100 %.
    double zoom() const { return m_zoom; }
    void setZoom(double factor);

private:
    CodeView* m_text;
    TextFill* m_fill;
    QByteArray m_path;
    double m_zoom = 1.0;
    int m_pixelSize; // at 100 %
};

} // namespace velnor
