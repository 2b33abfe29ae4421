/*
 * Registers the two photo windows by name; each factory call makes a new window.
 */
#include "photowindows.h"

#include "brighten.h"
#include "graphicform2.h"
#include "windowregistry.h"

void registerPhotoWindows()
{
    windowRegistry().registerFactory(QStringLiteral("Brighten"), [] { return new Brighten; });
    windowRegistry().registerFactory(QStringLiteral("GraphicForm2"), [] { return new GraphicForm2; });
}
