#pragma once

#include "window/label.h"
#include "window/panel.h"
#include "window/panelbutton.h"

#include <QFont>
#include <QFrame>
#include <QString>

namespace velnor {

// The form's colours, fonts and the kinds of control its layout is made of.

// Colours of the layout, 0x00BBGGRR.
inline constexpr quint32 clBlack = 0x000000;
inline constexpr quint32 clWhite = 0xFFFFFF;
inline constexpr quint32 clGray = 0x808080;
inline constexpr quint32 clBlue = 0xFF0000;
inline constexpr quint32 clLime = 0x00FF00;
inline constexpr quint32 darkBlue = 0x814E23;
inline constexpr quint32 steelBlue = 0xA87038;
inline constexpr quint32 paleMargin = 0xFAFAF5;
inline constexpr quint32 titleBar = 0xEDEDD1;
inline constexpr quint32 buttonBlue = 0x8C5426;
inline constexpr quint32 titleText = 0xFFF8E8;
// Menu items: the layout's colour until the first recolouring, then plain or highlighted.
inline constexpr quint32 itemLayoutColor = 0xCDCD9C;
inline constexpr quint32 itemPlainColor = 0x20CDCD9B;
inline constexpr quint32 itemHighlightColor = 0x20E3E3C9;

// The line naming the faculty, the student group and the author.
inline constexpr const char* creditLine = "FCIM QZ-417 Rusu";

// A font as the layout gives it: a family asked for by name and a negative height, the height of
// the characters in pixels.
QFont layoutFont(const char* family, int height, bool bold = false);

// A panel without a frame, in one colour.
Panel* flatPanel(QWidget* parent, const char* name, quint32 color);

// A button painted as a panel: a 1-px raised frame, a white caption in Arial.
PanelButton* buttonPanel(QWidget* parent, const char* name, const char* caption);

// A panel that titles an overlay.
Panel* titlePanel(QWidget* parent, const char* name, const char* caption);

// A panel with a sunken 2-px frame that covers the content area.
Panel* overlayPanel(QWidget* parent, const char* name);

// A label on a panel, in the panel's colour unless transparent.
Label* newLabel(Panel* parent, const char* name, const QString& caption, const QFont& font, quint32 fontColor,
                bool transparent);

// A letter of the monogram or a copy of the credit line: their boxes are part of the design.
Label* fixedLabel(Panel* parent, const char* name, const QString& caption, const QFont& font, quint32 fontColor,
                  bool transparent);

// A sunken 2-px frame like the class library's controls with a border.
void sinkFrame(QFrame* frame);

} // namespace velnor
