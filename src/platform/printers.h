#pragma once
// The desktop's printers as the program reaches them, behind one seam so
// that printing can be tried on a machine without any printer: a test puts
// printers of its own in place of the desktop's.

#include <memory>

class QPrinter;

class Printers
{
public:
    virtual ~Printers() = default;

    // The desktop's default printer, ready to print on without a dialog;
    // nullptr when the desktop has no printer.
    virtual std::unique_ptr<QPrinter> defaultPrinter();
};

// The printers every "Print" uses.
Printers &currentPrinters();
// Puts `printers` in the place of the desktop's (nullptr brings them back)
// and returns the ones it replaces, for tests.
Printers *installPrinters(Printers *printers);
