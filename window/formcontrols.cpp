#include "window/formcontrols.h"

#include "window/tcolor.h"

namespace velnor {

// A font as the layout gives it: a family asked for by name and a negative height, the height of
QFont layoutFont(const char* family, int height, bool bold) {
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(-height);
    font.setBold(bold);
    return font;
}

Panel* flatPanel(QWidget* parent, const char* name, quint32 color) {
    Panel* panel = new Panel(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setBevelOuter(Panel::Bevel::None);
    panel->setColor(tcolor(color));
    return panel;
}

PanelButton* buttonPanel(QWidget* parent, const char* name, const char* caption) {
    auto* button = new PanelButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setBevelOuter(PanelButton::Bevel::Raised);
    button->setColor(tcolor(buttonBlue));
    button->setCaption(QString::fromLatin1(caption));
    button->setFont(layoutFont("Arial", -12));
    button->setFontColor(tcolor(clWhite));
    return button;
}

Panel* titlePanel(QWidget* parent, const char* name, const char* caption) {
    Panel* panel = flatPanel(parent, name, titleBar);
    panel->setCaption(QString::fromLatin1(caption));
    panel->setFont(layoutFont("Verdana", -16, true));
    return panel;
}

Panel* overlayPanel(QWidget* parent, const char* name) {
    Panel* panel = new Panel(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setBevelOuter(Panel::Bevel::Lowered);
    panel->setBevelInner(Panel::Bevel::Lowered);
    panel->hide();
    return panel;
}

Label* newLabel(Panel* parent, const char* name, const QString& caption, const QFont& font, quint32 fontColor,
                bool transparent) {
    Label* label = new Label(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    label->setFontColor(tcolor(fontColor));
    label->setColor(parent->color());
    label->setTransparent(transparent);
    label->setCaption(caption);
    return label;
}

Label* fixedLabel(Panel* parent, const char* name, const QString& caption, const QFont& font, quint32 fontColor,
                  bool transparent) {
    Label* label = newLabel(parent, name, caption, font, fontColor, transparent);
    label->setAutoSize(false);
    return label;
}

void sinkFrame(QFrame* frame) {
    frame->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    frame->setLineWidth(1);
}

} // namespace velnor
