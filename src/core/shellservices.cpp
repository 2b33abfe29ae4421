/*
 * Keeps the installed ShellServices pointer and finds a size list's first entry whose leading
 * number reaches a size.
 */
#include "shellservices.h"

#include "numbers.h"

namespace {
ShellServices *g_shell = nullptr;
}

ShellServices *shellServices()
{
    return g_shell;
}
void setShell(ShellServices *shell)
{
    g_shell = shell;
}

int firstSizeAtLeast(const QStringList &entries, double size)
{
    for (int i = 0; i < entries.size(); ++i) {
        if (num::leadingNumber(entries[i]) >= size)
            return i;
    }
    return -1;
}
