#include "window/qttexts.h"

#include <cstring>

namespace velnor {

namespace {

struct Text {
    const char* source;
    const char* romanian;
};

// The same words in a line edit (context QLineEdit) and in a text box (QWidgetTextControl).
const Text EditTexts[] = {
    {"&Undo", "Anuleaza"},
    {"&Redo", "Reface"},
    {"Cu&t", "Decupeaza"},
    {"&Copy", "Copiaza"},
    {"&Paste", "Lipeste"},
    {"Delete", "Sterge"},
    {"Select All", "Selecteaza tot"},
};

bool isEditContext(const char* context) {
    return context != nullptr &&
           (std::strcmp(context, "QLineEdit") == 0 || std::strcmp(context, "QWidgetTextControl") == 0);
}

} // namespace

QtTexts::QtTexts(QObject* parent) : QTranslator(parent) {}

QString QtTexts::translate(const char* context, const char* sourceText, const char*, int) const {
    if (!isEditContext(context) || sourceText == nullptr) {
        return QString();
    }
    for (const Text& text : EditTexts) {
        if (std::strcmp(sourceText, text.source) == 0) {
            return QString::fromLatin1(text.romanian);
        }
    }
    return QString();
}

} // namespace velnor
