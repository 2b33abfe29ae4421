/*
 * Tidies the option and note lists that order summaries print, putting one entry on each line.
 */
#include "ordersummarytext.h"

void dropLeadingNone(QString &options)
{
    if (options.left(4) == QLatin1String("None") && options.size() > 5)
        options.remove(0, 5);
}

QString summaryLines(QString list)
{
    return list.replace(u';', QLatin1String("\r\n"));
}
