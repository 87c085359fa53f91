#include "run/diagnostics.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace velnor {

namespace {

Diagnostic::Kind kindOf(const QString& kind) {
    if (kind == QLatin1String("warning")) {
        return Diagnostic::Kind::Warning;
    }
    if (kind == QLatin1String("note")) {
        return Diagnostic::Kind::Note;
    }
    // "error", "fatal error", "sorry, unimplemented", "ice"
    return Diagnostic::Kind::Error;
}

void collect(const QJsonObject& object, QList<Diagnostic>* into) {
    Diagnostic diagnostic;
    diagnostic.kind = kindOf(object.value(QLatin1String("kind")).toString());
    diagnostic.message = object.value(QLatin1String("message")).toString();
    diagnostic.option = object.value(QLatin1String("option")).toString();
    const QJsonArray locations = object.value(QLatin1String("locations")).toArray();
    if (!locations.isEmpty()) {
        const QJsonObject caret = locations.first().toObject().value(QLatin1String("caret")).toObject();
        diagnostic.file = caret.value(QLatin1String("file")).toString();
        diagnostic.line = qMax(0, caret.value(QLatin1String("line")).toInt());
        // The column as shown (a tab or a wide letter counts as GCC displays it), which is the
        // viewer's column too for text without tabs.
        const QJsonValue display = caret.value(QLatin1String("display-column"));
        diagnostic.column = qMax(0, (display.isUndefined() ? caret.value(QLatin1String("column")) : display).toInt());
    }
    into->append(diagnostic);
    for (const QJsonValue& child : object.value(QLatin1String("children")).toArray()) {
        collect(child.toObject(), into);
    }
}

} // namespace

QList<Diagnostic> parseGccDiagnostics(const QByteArray& json) {
    QList<Diagnostic> found;
    // GCC writes one array; plain lines before it (the driver's) or after it ("compilation
    // terminated." after a fatal error) are passed over.
    const qsizetype start = json.indexOf('[');
    const qsizetype end = json.lastIndexOf(']');
    if (start < 0 || end < start) {
        return found;
    }
    const QJsonDocument document = QJsonDocument::fromJson(json.mid(start, end - start + 1));
    for (const QJsonValue& value : document.array()) {
        if (value.isObject()) {
            collect(value.toObject(), &found);
        }
    }
    return found;
}

QString kindWord(Diagnostic::Kind kind) {
    switch (kind) {
    case Diagnostic::Kind::Error:
        return QStringLiteral("eroare");
    case Diagnostic::Kind::Warning:
        return QStringLiteral("avertisment");
    case Diagnostic::Kind::Note:
        return QStringLiteral("nota");
    }
    return {};
}

} // namespace velnor
