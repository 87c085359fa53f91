#pragma once

#include <QByteArray>
#include <QStyledItemDelegate>

class QListWidgetItem;

namespace velnor {

struct SearchHit;

// A hit's row in the list of hits. The item's text stays the hit's path (what opening and the
// tests read); the row shows after it, in a quieter colour and elided to the row, a page's title and
// then the line that holds the first match with the word in bold. Its tooltip shows a few lines
// around the match, and a screen reader reads its path below the course folder and its title. The
// no-documents line is drawn as Qt draws any item.
class HitRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HitRowDelegate)

public:
    explicit HitRowDelegate(QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// A hit item's path as the file system's raw bytes: the item's text is the path decoded for display,
// which loses the bytes of a name that is not valid UTF-8.
constexpr int RawPathRole = Qt::UserRole;

// A new item of the list for hit, which lies below root (raw bytes): its text the hit's path as the
// list shows it, and what its row shows; its raw path, what a screen reader reads and its tooltip
// answered from the hit when asked for.
QListWidgetItem* newHitItem(const SearchHit& hit, const QByteArray& root);

} // namespace velnor
