#pragma once

#include "intakevariants.h"

#include <QString>

// The row of intakeVariants() whose window a test names; null when no row
// has that name, so a test naming a window the table lacks fails.
inline const IntakeVariant *intakeRow(const QString &window)
{
    for (const IntakeVariant &row : intakeVariants())
        if (row.window == window)
            return &row;
    return nullptr;
}

// That row's prepare route.
inline const PrepareRoute *intakeRoute(const QString &window)
{
    const IntakeVariant *row = intakeRow(window);
    return row ? &row->route : nullptr;
}

// How the windows of a scanner name their scans (the first such row's rule).
inline const ScanNaming &scannerNaming(IntakeScanner scanner)
{
    for (const IntakeVariant &row : intakeVariants())
        if (row.scanner == scanner)
            return row.naming;
    static const ScanNaming none;
    return none;
}

// Whether a scan button of an intake window takes that foot.
inline bool scansSide(IntakeAction action, Side side)
{
    switch (action) {
    case IntakeAction::ScanLeft:
    case IntakeAction::ScanLeftFoot: return side == Side::Left;
    case IntakeAction::ScanRight:
    case IntakeAction::ScanRightFoot: return side == Side::Right;
    case IntakeAction::ScanFeet: return true;
    default: return false;
    }
}
