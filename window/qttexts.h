#pragma once

#include <QTranslator>

namespace velnor {

// Qt's own texts that the program shows, in Romanian: the entries of the context menu that Qt
// gives every line edit and text box ("Anuleaza", "Reface", "Decupeaza", "Copiaza", "Lipeste",
// "Sterge", "Selecteaza tot"). Qt keeps building those menus with its own actions, enabled as they
// can act and naming their keys; only the words change, in every text control of the program.
// Everything else Qt is asked for is left to the next translator, or to Qt's own English.
class QtTexts final : public QTranslator {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QtTexts)

public:
    explicit QtTexts(QObject* parent);

    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override;
};

} // namespace velnor
