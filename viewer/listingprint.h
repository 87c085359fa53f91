#pragma once

#include <QFont>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <memory>

class QPainter;
class QPrinter;
class QTextLayout;

namespace velnor {

class CodeView;
class TextFill;

// The viewer's text printed as a listing: each page headed by the file's name and "pagina N din
// M", each line under the number the viewer's margin gives it (a line the reading broke for length
// numbered once, the viewer's own notes not at all), a long line wrapped onto as many rows as it
// needs, with the viewer's colours.
//
// It works in slices from the event loop, a bounded amount of text each, so that the window answers
// throughout and nothing but the page being printed is held: a first pass lays each line out to
// find where the pages begin (following a fill still under way to its end), a second lays them out
// again and paints them. The text is read where it is, never copied; a change that moves it (lines
// added or removed before the end, another text put in the viewer) stops the print.
class ListingPrint final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ListingPrint)

public:
    enum class Outcome { Printed, Stopped, TextChanged, Failed };
    Q_ENUM(Outcome)

    // Prints view's text on printer, set up by the caller and kept until finished(). fill, when it
    // is the one filling the view, is followed to its end. name heads each page.
    ListingPrint(CodeView* view, const TextFill* fill, QPrinter* printer, QString name, QObject* parent = nullptr);
    ~ListingPrint() override;

    // Begins from the event loop.
    void start();
    // Stops a print under way: the printer's job is given up (a PDF file begun is removed).
    void stop();
    bool isRunning() const { return m_phase != Phase::Idle; }

    // The number of pages, once the first pass has found them (0 before).
    int pageCount() const { return m_counted ? int(m_pageStarts.size()) : 0; }

signals:
    // The first pass found this many pages so far.
    void counting(int pages);
    // Page `page` (1 for the first) of `pages` is on the printer.
    void pagePrinted(int page, int pages);
    void finished(velnor::ListingPrint::Outcome outcome);

private:
    enum class Phase { Idle, Counting, Printing };
    // Where a page begins: a block, and the row of its layout.
    struct Place {
        int block = 0;
        int row = 0;
    };

    void step();
    void countSome();
    void printSome();
    bool beginPainting();
    void paintHeader(int page);
    // The rows of block laid out to the text's width (the one kept, if it is that block's).
    QTextLayout* layoutOf(int blockNumber);
    void contentsChange(int position, int removed, int added);
    void end(Outcome outcome);
    bool fillRunning() const;

    QPointer<CodeView> m_view;
    QPointer<const TextFill> m_fill;
    QPrinter* m_printer;
    QString m_name;
    Phase m_phase = Phase::Idle;
    QTimer m_timer;

    // The page's geometry, in the printer's pixels.
    QFont m_font;
    qreal m_pitch = 0;     // one row
    qreal m_codeLeft = 0;  // where the text begins, right of the numbers
    qreal m_codeWidth = 0; // the text's width
    qreal m_numberRight = 0;
    qreal m_bodyTop = 0;
    int m_rowsPerPage = 1;
    qreal m_tabStop = 0;

    QList<Place> m_pageStarts;
    bool m_counted = false;
    Place m_at;           // the next row to count, or to paint
    int m_endBlock = 0;   // blocks before it are the listing's
    int m_countedEnd = 0; // the document position the first pass has reached
    int m_rowOnPage = 0;
    int m_page = 0;     // 0-based, of the page being painted
    int m_lastPage = 0; // 0-based, the last to paint
    bool m_pageBegun = false;
    std::unique_ptr<QPainter> m_painter;
    std::unique_ptr<QTextLayout> m_layout;
    int m_layoutBlock = -1;
};

} // namespace velnor
