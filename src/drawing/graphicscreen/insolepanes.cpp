#include "insolepanes.h"

#include "programhooks.h"
#include "prompter.h"
#include "scriptrecord.h"

namespace {

ProgramHook<std::function<InsolePaneTarget *(bool)>> finder(QStringLiteral("the insole pane finder"));

} // namespace

InsolePaneTarget *Active_Insole_Pane()
{
    return finder.get()(Job().EvaScriptFlag);
}

void Set_Insole_Pane_Finder(std::function<InsolePaneTarget *(bool soft)> f)
{
    finder.install(std::move(f));
}

void Say_Insole_Pane_Not_Open()
{
    const QString caption =
        Job().EvaScriptFlag ? QStringLiteral("EVA Orthotic Script File") : QStringLiteral("Rigid Orthotic Script File");
    UI().message(QStringLiteral("The \"%1\" window is not open.").arg(caption), QStringLiteral("Info"),
                 Prompter::Icon::Information);
}
