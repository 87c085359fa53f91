#pragma once

#include <QAccessible>

class QWidget;

namespace velnor {

// The window as a screen reader reads it. The painted controls (FormControl) get an interface of
// their own: their role, their caption as their name, the press action of a button and the
// focusable state of an item that takes keys; every container of the window leaves its decorative
// children (marked with markDecorative) off the accessibility bus.
namespace FormAccessible {

// Puts the window's interfaces in place of Qt's; once per process, before the controls are read.
void install();

// A piece that only decorates (a letter of the logo, a dotted strip): kept off the bus.
void markDecorative(QWidget* widget);
bool isDecorative(const QWidget* widget);

// A plain container (a frame of the window's own) that reads as role instead of Qt's frame.
void setRole(QWidget* container, QAccessible::Role role);

// A container whose children a screen reader reads from the top down, whatever order they were
// made in (the section menu).
void readTopToBottom(QWidget* container);

} // namespace FormAccessible

} // namespace velnor
