/*
 * Each accessor returns one function-local static, made on its first call and shared by both foot
 * views.
 */
#include "footviewshared.h"

mesh::TrimSteps &trimSteps()
{
    static mesh::TrimSteps steps;
    return steps;
}

mesh::GridPlane &gridPlane()
{
    static mesh::GridPlane plane = mesh::GridPlane::End;
    return plane;
}

mesh::MeasureSession &measureState()
{
    static mesh::MeasureSession session;
    return session;
}
