#pragma once

// What a packed job tells the laboratory of each foot's model, read from the
// archive alone, as the laboratory reads it.

#include "shellhelpers.h"
#include "zipreader.h"

#include <QBuffer>
#include <QPdfDocument>
#include <QRegularExpression>
#include <QStringList>

namespace fixture {

// The model of one foot ("L" or "R") as three file names, "None" for none:
// the one the record's scan line names (line 5 or 6 of `record`), the one
// page 2 of the main document `pdf` shows, and the one packed beside them
// (the member ending in "_L.Lcf" or "_R.Lcf"). A whole job tells one name
// three times.
inline QStringList modelToldBy(const QString &archive, const QString &record, const QString &pdf, const QString &foot)
{
    const bool left = foot == QLatin1String("L");
    const ZipReader zip(archive);
    QString recordName;
    if (const ZipEntry *entry = zip.find(record)) {
        const QString line = QString::fromLatin1(zip.read(*entry)).split(QStringLiteral("\r\n")).value(left ? 4 : 5);
        recordName = Get_File_Name(line.section(u',', 1, 1));
    }

    QString pageName;
    if (const ZipEntry *entry = zip.find(pdf)) {
        QByteArray bytes = zip.read(*entry);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QPdfDocument document;
        document.load(&buffer);
        // The label, then the path or its file name, to the end of that line.
        const QString label = left ? QStringLiteral("Left LCF File Name") : QStringLiteral("Right LCF File Name");
        const QRegularExpressionMatch shown =
            QRegularExpression(QRegularExpression::escape(label) + QStringLiteral("\\s*([^\\r\\n]*)"))
                .match(document.getAllText(1).text());
        if (shown.hasMatch())
            pageName = Get_File_Name(shown.captured(1).trimmed());
    }

    QString packedName = QStringLiteral("None");
    for (const ZipEntry &entry : zip.entries())
        if (entry.name.endsWith(u'_' + foot + QStringLiteral(".Lcf")))
            packedName = entry.name;
    return {recordName, pageName, packedName};
}

} // namespace fixture
