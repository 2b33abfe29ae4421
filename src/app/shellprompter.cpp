/*
 * Answers the prompter's numeric and text questions with a PromptDialog: it loads the dialog from
 * the window registry under its kind's object name, prepares it, runs it modally, reads that
 * kind's static outcome and unloads it again. The answer is true, with entered set, only when the
 * user accepted.
 */
#include "shellprompter.h"

#include "promptdialogs.h"
#include "windowregistry.h"

namespace {

bool askWith(PromptDialog::Kind kind, const QString &prompt, const QString &label, const QString &defaultText,
             const QString &title, QString &entered)
{
    const QString name = PromptDialog::nameFor(kind);
    try {
        auto *dialog = windowRegistry().get<PromptDialog>(name);
        // A dialog the registry cannot give is answered like a cancel.
        if (!dialog)
            return false;
        dialog->prepare(prompt, label, defaultText, title);
        dialog->exec();
        // This is read after exec() returns, when done() has set InputCanceled; the static outcome
        // stays valid after the unload below.
        const PromptDialog::Outcome result = PromptDialog::outcome(kind);
        windowRegistry().unload(name);
        if (result.InputCanceled)
            return false;
        // On a cancel or a failure, entered is left as the caller passed it.
        entered = result.UserInput;
        return true;
    } catch (...) {
        // A prompt that fails gives no value, like a cancel, and says nothing.
        return false;
    }
}

} // namespace

bool ShellPrompter::numericInput(const QString &prompt, const QString &label, const QString &defaultText,
                                 const QString &title, QString &entered)
{
    return askWith(PromptDialog::Kind::Numeric, prompt, label, defaultText, title, entered);
}

bool ShellPrompter::textInput(const QString &prompt, const QString &label, const QString &defaultText,
                              const QString &title, QString &entered)
{
    return askWith(PromptDialog::Kind::Text, prompt, label, defaultText, title, entered);
}
