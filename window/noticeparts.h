#pragma once

#include <QString>

class QLabel;
class QToolButton;
class QWidget;

namespace velnor {

// The pieces the notices over the page's bottom edge share: their text, which the keyboard reaches
// (and with it a screen reader), and their close button.
QLabel* makeNoticeText(QWidget* notice);
QToolButton* makeNoticeClose(QWidget* notice, const QString& objectName);

} // namespace velnor
