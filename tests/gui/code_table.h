#pragma once

// What the tests of the C/C++ colours share: every kind that has a colour, and the files they read
// (the table of cases both lexers are held to, the course's style sheet and script).

#include "viewer/codelexer.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace velnor::test {

inline constexpr CodeKind everyKind[] = {CodeKind::Keyword, CodeKind::Type,   CodeKind::Preprocessor,
                                         CodeKind::Comment, CodeKind::String, CodeKind::Character,
                                         CodeKind::Number};

// A file's bytes; a failure of the test when it cannot be read.
inline QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    return file.readAll();
}

} // namespace velnor::test
