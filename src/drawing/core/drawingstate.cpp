#include "drawingstate.h"

DrawingState &drawingState()
{
    static DrawingState state;
    return state;
}
