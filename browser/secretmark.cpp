/*
 * Joins a prefix to two system-drawn random words, unpadded, so a mark's length varies.
 */
#include "browser/secretmark.h"

#include <QRandomGenerator>

namespace velnor {

QString secretMark(const QString& prefix) {
    quint64 words[2];
    QRandomGenerator::system()->fillRange(words);
    return prefix + QString::number(words[0], 36) + QString::number(words[1], 36);
}

} // namespace velnor
