/*
 * Keeps the full name apart from the text drawn, so that each resize can cut it anew to the
 * label's current width.
 */
#include "window/filenamelabel.h"

#include "window/formcontrols.h"

#include <QFontMetrics>

namespace velnor {

FileNameLabel::FileNameLabel(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("viewerFileName"));
    setFont(layoutFont("Arial", -12, true));
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Black on the strip's pale grey.
    QPalette shown = palette();
    shown.setColor(QPalette::WindowText, Qt::black);
    setPalette(shown);
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

void FileNameLabel::setName(const QString& name) {
    m_name = name;
    setToolTip(name);
    // An empty name empties this too, so that no bare "Fisierul" is read out.
    setAccessibleName(name.isEmpty() ? QString() : QStringLiteral("Fisierul %1").arg(name));
    showName();
}

void FileNameLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    showName();
}

void FileNameLabel::showName() {
    // Cut from m_name, not from text(), which may already have lost its middle and could not grow
    // back.
    setText(fontMetrics().elidedText(m_name, Qt::ElideMiddle, width()));
}

} // namespace velnor
