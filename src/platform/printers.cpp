/*
 * Reaches the desktop's default printer through an overridable Printers object; one static slot
 * holds an installed replacement, and the built-in desktop instance is used while it is null.
 */
#include "printers.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <utility>

std::unique_ptr<QPrinter> Printers::defaultPrinter()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return nullptr;
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

namespace {

Printers *&installed()
{
    static Printers *printers = nullptr;
    return printers;
}

} // namespace

Printers &currentPrinters()
{
    static Printers desktop;
    Printers *printers = installed();
    return printers ? *printers : desktop;
}

Printers *installPrinters(Printers *printers)
{
    // Hands back the previous slot value, so a test can put it back afterwards.
    return std::exchange(installed(), printers);
}
