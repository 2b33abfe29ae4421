#pragma once
// The two foot views are twins; this names what differs by side beyond the
// side's own index, letter and name.

#include "side.h"

#include <QString>

inline QString viewWindowName(Side side) // the registry's and objectName
{
    return side == Side::Left ? QStringLiteral("Form1") : QStringLiteral("Form2");
}
