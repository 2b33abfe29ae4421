/*
 * Matches the items of the "Orthotic Data" lists against a saved record's text and edits the " =
 * value" part of insole option texts. savedChoiceRows finds the matching rows.
 * reselectSavedOptions pairs each match with the next ";" part of the saved text. The option
 * functions split and rebuild an item's text around its "=".
 */
#include "optionchoice.h"

#include "numbers.h"
#include "shellhelpers.h"

namespace SoftFields {

namespace {

bool holds(const QString &saved, const QString &item)
{
    // An empty saved text matches nothing; an empty item matches any other text, as every string
    // contains the empty one.
    return !saved.isEmpty() && saved.contains(item, Qt::CaseInsensitive);
}

bool takesValue(const QString &part)
{
    return part.contains(QLatin1String("(mm)"), Qt::CaseInsensitive)
           || part.contains(QLatin1String("(deg)"), Qt::CaseInsensitive);
}

QString withValue(const QString &name, double value)
{
    return name + QStringLiteral(" = ") + num::format0_0(value);
}

} // namespace

QList<int> savedChoiceRows(const QStringList &items, const QString &saved)
{
    QList<int> rows;
    for (int i = 0; i < items.size(); ++i)
        if (holds(saved, items.at(i)))
            rows << i;
    return rows;
}

SavedOptions reselectSavedOptions(const QStringList &items, const QString &saved)
{
    SavedOptions options;
    // A working copy handed to Get_Token_Semicolon once per matching row, so parts pair with
    // matches by order alone.
    QString parts = saved;
    for (const int row : savedChoiceRows(items, saved)) {
        options.selected << row;
        const QString part = Get_Token_Semicolon(parts);
        if (takesValue(part))
            options.texts.insert(row, part);
        if (row >= 1)
            options.deselectFirst = true;
    }
    return options;
}

bool optionHasValue(const QString &optionText)
{
    return optionText.indexOf(u'=', 1) >= 0;
}

QString optionName(const QString &optionText)
{
    const qsizetype equals = optionText.indexOf(u'=', 1);
    // Drops the one character just before the "=": "A = 2.5" has its "=" at 2 and gives "A".
    return equals < 0 ? optionText : optionText.left(equals - 1);
}

QString optionValueText(const QString &optionText, double value)
{
    if (!optionHasValue(optionText))
        return withValue(optionText, value);
    const QString name = optionName(optionText);
    return value != 0.0 ? withValue(name, value) : name;
}

} // namespace SoftFields
