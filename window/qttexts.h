#pragma once

#include <QTranslator>

namespace velnor {

// Qt's own texts that the program shows, in Romanian without diacritics, as every other text of the
// program: Qt has no Romanian catalogue of its own. The print dialog whole (its printer panel, its
// options, the printer's properties and page set-up, its messages), the file chooser it opens, the
// buttons of Qt's boxes, and the context menus Qt gives every line edit, text box, number box and
// scroll bar. Qt keeps building all of them with its own widgets and actions, enabled as they can
// act and naming their keys; only the words change. A text not in the table is left to the next
// translator, or to Qt's own English.
class QtTexts final : public QTranslator {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QtTexts)

public:
    explicit QtTexts(QObject* parent);

    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override;

    // The table, as Qt's class, its English text and the Romanian one.
    struct Entry {
        const char* context;
        const char* source;
        const char* romanian;
    };
    static int textCount();
    static Entry entry(int index);
};

} // namespace velnor
