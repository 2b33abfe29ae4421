#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QPrinter;

// Every message box, question, prompt, file dialog and print dialog goes
// through this one interface, so that logic never opens a modal dialog itself
// and tests can answer in its place. Closing a dialog by its frame or with
// Esc is a cancel.
class Prompter
{
public:
    enum class Icon { None, Information, Warning, Critical, Question };
    // OkHelp: OK and a Help button, which answers Help (the caller then
    // opens the help page).
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore, OkHelp };
    enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore, Help };

    struct FileRequest
    {
        QString title;
        QString folder; // initial folder
        QString fileName; // proposed name or path
        QString filter; // "CSV File (*.Csv)|*.Csv|All Files (*.*)|*.*"
        QString defaultExtension;
    };

    virtual ~Prompter() = default;

    virtual Answer message(const QString &text, const QString &title, Icon icon = Icon::None,
                           Buttons buttons = Buttons::Ok) = 0;

    // The "Numeric Data Input" and "Text Data Input" dialogs. Return false
    // when cancelled; `entered` then is left as it was.
    virtual bool numericInput(const QString &prompt, const QString &label, const QString &defaultText,
                              const QString &title, QString &entered) = 0;
    virtual bool textInput(const QString &prompt, const QString &label, const QString &defaultText,
                           const QString &title, QString &entered) = 0;

    // The chosen path, or an empty text after a cancel.
    virtual QString openFile(const FileRequest &request) = 0;
    virtual QString saveFile(const FileRequest &request) = 0;

    // Lets the user choose a printer; false when cancelled (nothing is printed).
    virtual bool printDialog(QPrinter &printer) = 0;
};

// The program's prompter. The application installs the Qt one at start-up;
// tests install a scripted double.
Prompter &UI();
void setPrompter(std::shared_ptr<Prompter> prompter);

// "Error: " and the description under the title "Error" (critical icon).
void showError(const QString &description);

// Runs a user command; a SolvaneError or other exception it raises is shown
// with showError and the program goes on. A command that fails leaves the
// status line as it was before the command: a step's last text ("Checking
// Zip File: ... 100%") would tell of work going on or done that was not.
template <typename F>
void runCommand(F &&command);

// A numeric prompt's answer as the number rules read it, whichever dialog
// asked: a "," between digits is the decimal point ("2,5" is "2.5").
// False when cancelled; `entered` then is left as it was.
bool askNumber(const QString &prompt, const QString &label, const QString &defaultText, const QString &title,
               QString &entered);

// The prompt wrappers: 0 or an empty text when cancelled.
double Get_Num_Input(const QString &prompt, const QString &label, const QString &defaultText, const QString &title);
QString Get_Std_Input(const QString &prompt, const QString &label, const QString &defaultText, const QString &title);

// "CSV File (*.Csv)|*.Csv|All Files (*.*)|*.*" as Qt filter lines.
QStringList dialogFilters(const QString &filter);

#include "errors.h"
#include "shellhelpers.h"

template <typename F>
void runCommand(F &&command)
{
    const QString statusBefore = lastStatus();
    try {
        command();
    } catch (const SolvaneError &error) {
        Set_Status(statusBefore);
        showError(error.description());
    } catch (const std::exception &error) {
        Set_Status(statusBefore);
        showError(QString::fromLocal8Bit(error.what()));
    }
}
