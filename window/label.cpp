#include "window/label.h"

#include <QEvent>
#include <QPainter>

namespace velnor {

Label::Label(QWidget* parent) : FormControl(parent) {}

void Label::setTransparent(bool transparent) {
    m_transparent = transparent;
    update();
}

void Label::setAutoSize(bool autoSize) {
    m_autoSize = autoSize;
    fitToCaption();
}

void Label::fitToCaption() {
    if (m_autoSize) {
        resize(fontMetrics().size(Qt::TextSingleLine, caption()));
    }
}

void Label::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!m_transparent) {
        painter.fillRect(rect(), color());
    }
    painter.setPen(fontColor());
    painter.setFont(font());
    // A fixed box was made for the font the layout names; the substitute's line is shorter, so
    // the spare room is shared above and below instead of all falling under the text.
    const Qt::Alignment vertical = m_autoSize ? Qt::AlignTop : Qt::AlignVCenter;
    painter.drawText(rect(), Qt::AlignLeft | vertical | Qt::TextSingleLine, caption());
}

void Label::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        fitToCaption();
    }
    QWidget::changeEvent(event);
}

} // namespace velnor
