/*
 * Registers the palettes, block pickers and Calculate Scale windows together.
 */
#include "toolwindows.h"

#include "blockform.h"
#include "palettewindow.h"
#include "scaleform.h"

void registerDrawingToolWindows()
{
    registerToolPalettes();
    registerBlockForms();
    registerScaleForms();
}
