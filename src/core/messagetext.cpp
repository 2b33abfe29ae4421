/*
 * Small helpers that shape the text users read: joined message lines, native path separators and a
 * single "Error: " prefix.
 */
#include "messagetext.h"

#include <QDir>

QString messageLines(const QStringList &lines)
{
    return lines.join(kMessageLineBreak);
}

QString messagePath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString errorMessage(const QString &description)
{
    static const QString prefix = QStringLiteral("Error: ");
    return description.startsWith(prefix) ? description : prefix + description;
}
