/*
 * Holds the two fixed JobPolicy values, one per job kind. Each is built once, on the first call,
 * as a function-local static and returned by reference, so a caller may keep the reference for as
 * long as the program runs.
 */
#include "jobpolicy.h"

const JobPolicy &softJobPolicy()
{
    // The values are set by position in JobPolicy's field order, so reordering those fields
    // silently shifts these strings. The soft policy leaves companionMissingMessage and
    // localMissingScanTitleL empty.
    static const JobPolicy policy{
        JobKind::Soft,
        QStringLiteral("No Working Directory has been Specified"),
        QStringLiteral("Veltrane.Exe"),
        QStringLiteral("Veltrane"),
        QStringLiteral("To Veltrane"),
        QString(),
        QStringLiteral("Do You Want to Enter Veltrane?"),
        QString(),
        QStringLiteral("Warning"),
    };
    return policy;
}

const JobPolicy &rigidJobPolicy()
{
    static const JobPolicy policy{
        JobKind::Rigid,
        QStringLiteral("No Working Directory has been specified"),
        QStringLiteral("Kelvaro3D.Exe"),
        QStringLiteral("Kelvaro3D"),
        QStringLiteral("To Kelvaro3D"),
        QStringLiteral("The Kelvaro3D Program was Not Found"),
        QStringLiteral("Do You Want to Enter the Kelvaro3D Program?"),
        QStringLiteral("Missing File"),
        QStringLiteral("Warning"),
    };
    return policy;
}
