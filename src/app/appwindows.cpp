#include "appwindows.h"

#include "promptdialogs.h"
#include "windowregistry.h"

void registerShellWindows()
{
    for (const auto kind : {PromptDialog::Kind::Numeric, PromptDialog::Kind::Text}) {
        windowRegistry().registerFactory(PromptDialog::nameFor(kind), [kind]() -> QWidget * {
            // Without an owner, since any window may ask; the registry
            // owns it.
            return new PromptDialog(kind);
        });
    }
}
