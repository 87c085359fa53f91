#include "window/hitrows.h"

#include "search/hitlist.h"
#include "search/searchsink.h"

#include <QApplication>
#include <QListWidgetItem>
#include <QPainter>
#include <algorithm>

namespace velnor {

namespace {

// What a hit's row shows beside its text; a row without LineRole is drawn as Qt draws it.
constexpr int TitleRole = Qt::UserRole + 10;
constexpr int LineRole = Qt::UserRole + 11;
constexpr int MatchRole = Qt::UserRole + 12; // QPoint(start, length) within the line

// The gap between the parts of a row, in widths of a space.
constexpr int kGapSpaces = 3;

// The quieter colour: the text's, two thirds of the way from the background (#595959 on white, 7:1).
QColor quieter(const QColor& text, const QColor& background) {
    constexpr double kText = 0.65;
    return QColor::fromRgbF(float(text.redF() * kText + background.redF() * (1 - kText)),
                            float(text.greenF() * kText + background.greenF() * (1 - kText)),
                            float(text.blueF() * kText + background.blueF() * (1 - kText)));
}

QString tooltipOf(const SearchHit& hit) {
    const HitPlace& place = hit.place;
    QStringList lines;
    for (const QString& line : place.before) {
        lines.append(line.toHtmlEscaped());
    }
    lines.append(place.line.left(place.matchAt).toHtmlEscaped() + QStringLiteral("<b>") +
                 place.line.mid(place.matchAt, place.matchLength).toHtmlEscaped() + QStringLiteral("</b>") +
                 place.line.mid(place.matchAt + place.matchLength).toHtmlEscaped());
    for (const QString& line : place.after) {
        lines.append(line.toHtmlEscaped());
    }
    return QStringLiteral("<p style=\"white-space:pre\">") + lines.join(QStringLiteral("<br>")) +
           QStringLiteral("</p>");
}

// A hit's item: what its row shows, its raw path, what a screen reader reads and its tooltip (which
// few are asked for) answered from the hit when they are asked for.
class HitItem final : public QListWidgetItem {
public:
    HitItem(const SearchHit& hit, const QByteArray& root)
        : QListWidgetItem(shownName(hit.path)), m_hit(hit), m_root(root) {}

    QVariant data(int role) const override {
        const HitPlace& place = m_hit.place;
        switch (role) {
        case TitleRole:
            return place.title;
        case LineRole:
            return place.line;
        case MatchRole:
            return QPoint(int(place.matchAt), int(place.matchLength));
        case Qt::ToolTipRole:
            return tooltipOf(m_hit);
        case RawPathRole:
            return m_hit.path;
        case Qt::AccessibleTextRole: {
            const QString name = shownName(pathBelow(m_hit.path, m_root));
            return place.title.isEmpty() ? name : name + QStringLiteral(", ") + place.title;
        }
        default:
            return QListWidgetItem::data(role);
        }
    }

private:
    SearchHit m_hit;
    QByteArray m_root;
};

} // namespace

HitRowDelegate::HitRowDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void HitRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QVariant lineData = index.data(LineRole);
    if (!lineData.isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QString path = opt.text;
    // The row's background, selection and focus as Qt draws them, its text drawn here.
    opt.text.clear();
    const QWidget* widget = opt.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget).adjusted(margin, 0, -margin, 0);
    const bool selected = opt.state & QStyle::State_Selected;
    const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (opt.state & QStyle::State_Active) ? QPalette::Normal
                                                                            : QPalette::Inactive;
    const QColor text = opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    const QColor quiet = quieter(text, opt.palette.color(group, selected ? QPalette::Highlight : QPalette::Base));

    painter->save();
    painter->setClipRect(area);
    const QFontMetrics metrics(opt.font);
    QFont boldFont = opt.font;
    boldFont.setBold(true);
    const QFontMetrics boldMetrics(boldFont);
    const int gap = kGapSpaces * metrics.horizontalAdvance(QLatin1Char(' '));
    int x = area.left();
    int room = area.width();
    const auto draw = [&](const QString& piece, bool bold, const QColor& colour) {
        painter->setFont(bold ? boldFont : opt.font);
        painter->setPen(colour);
        painter->drawText(QRect(x, area.top(), std::max(0, room), area.height()), int(Qt::AlignLeft | Qt::AlignVCenter),
                          piece);
        const int width = (bold ? boldMetrics : metrics).horizontalAdvance(piece);
        x += width;
        room -= width;
    };

    draw(metrics.elidedText(path, Qt::ElideRight, room), false, text);
    const QString title = index.data(TitleRole).toString();
    const QString line = lineData.toString();
    const QPoint match = index.data(MatchRole).toPoint();
    room -= gap;
    x += gap;
    if (room > 0 && !title.isEmpty()) {
        // The title takes at most half of what is left when a line follows.
        const int titleRoom = line.isEmpty() ? room : std::min(metrics.horizontalAdvance(title), room / 2);
        draw(metrics.elidedText(title, Qt::ElideRight, titleRoom), false, quiet);
        room -= gap;
        x += gap;
    }
    if (room > 0 && !line.isEmpty()) {
        const QString word = line.mid(match.x(), match.y());
        QString before = line.left(match.x());
        QString after = line.mid(match.x() + match.y());
        const int wordWidth = boldMetrics.horizontalAdvance(word);
        if (metrics.horizontalAdvance(before) + wordWidth + metrics.horizontalAdvance(after) > room) {
            // The word stays in sight: what comes before it gives way first, from its left.
            const int beforeRoom = std::min(metrics.horizontalAdvance(before), std::max(0, room - wordWidth) / 3);
            before = metrics.elidedText(before, Qt::ElideLeft, beforeRoom);
            after = metrics.elidedText(after, Qt::ElideRight,
                                       std::max(0, room - wordWidth - metrics.horizontalAdvance(before)));
        }
        draw(before, false, quiet);
        draw(boldMetrics.elidedText(word, Qt::ElideRight, std::max(0, room)), true, quiet);
        if (room > 0) {
            draw(after, false, quiet);
        }
    }
    painter->restore();
}

QListWidgetItem* newHitItem(const SearchHit& hit, const QByteArray& root) {
    return new HitItem(hit, root);
}

} // namespace velnor
