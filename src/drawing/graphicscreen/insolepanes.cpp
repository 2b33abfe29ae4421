/*
 * Holds the installed pane finder and asks it for the soft or rigid pane according to the current
 * job's EvaScriptFlag, so the palettes reach a loaded pane without opening a window.
 */
#include "insolepanes.h"

#include "programhooks.h"
#include "prompter.h"
#include "scriptrecord.h"

namespace {

ProgramHook<std::function<InsolePaneTarget *(bool)>> finder(QStringLiteral("the insole pane finder"));

} // namespace

InsolePaneTarget *activeInsolePane()
{
    return finder.get()(currentJob().EvaScriptFlag);
}

void setInsolePaneFinder(std::function<InsolePaneTarget *(bool soft)> f)
{
    finder.install(std::move(f));
}

void sayInsolePaneNotOpen()
{
    // The caption follows the same flag the finder is asked with, so the message names the window
    // that was looked for.
    const QString caption = currentJob().EvaScriptFlag ? QStringLiteral("EVA Orthotic Script File")
                                                       : QStringLiteral("Rigid Orthotic Script File");
    UI().message(QStringLiteral("The \"%1\" window is not open.").arg(caption), QStringLiteral("Info"),
                 Prompter::Icon::Information);
}
