#include "window/label.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace velnor {

Label::Label(QWidget* parent)
    : QWidget(parent), m_fontColor(palette().color(QPalette::WindowText)), m_color(palette().color(QPalette::Button)) {
    setMouseTracking(true);
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::NoFocus);
}

void Label::setCaption(const QString& caption) {
    m_caption = caption;
    fitToCaption();
    update();
}

void Label::setFontColor(const QColor& color) {
    m_fontColor = color;
    update();
}

void Label::setColor(const QColor& color) {
    m_color = color;
    update();
}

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
        resize(fontMetrics().size(Qt::TextSingleLine, m_caption));
    }
}

void Label::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!m_transparent) {
        painter.fillRect(rect(), m_color);
    }
    painter.setPen(m_fontColor);
    painter.setFont(font());
    // A fixed box was made for the font the layout names; the substitute's line is shorter, so
    // the spare room is shared above and below instead of all falling under the text.
    const Qt::Alignment vertical = m_autoSize ? Qt::AlignTop : Qt::AlignVCenter;
    painter.drawText(rect(), Qt::AlignLeft | vertical | Qt::TextSingleLine, m_caption);
}

void Label::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        fitToCaption();
    }
    QWidget::changeEvent(event);
}

void Label::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void Label::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

void Label::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}

} // namespace velnor
