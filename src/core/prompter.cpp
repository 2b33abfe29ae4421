/*
 * Holds the program's single Prompter, a silent one until setPrompter installs another. The error,
 * number, text and file-filter helpers all reach it through UI(). askNumber and Get_Num_Input put
 * the numeric dialog's text through the num rules.
 */
#include "prompter.h"

#include "messagetext.h"
#include "numbers.h"

namespace {

// Until the application installs its dialogs (and in command-line tools),
// every question is answered as a cancel and nothing blocks.
class SilentPrompter : public Prompter
{
public:
    Answer message(const QString &, const QString &, Icon, Buttons buttons) override
    {
        // OK-only boxes answer Ok and yes/no boxes answer No. Every other set of buttons answers
        // Cancel, so callers take their declining path.
        switch (buttons) {
        case Buttons::Ok:
        case Buttons::OkHelp: return Answer::Ok;
        case Buttons::YesNo: return Answer::No;
        default: return Answer::Cancel;
        }
    }
    bool numericInput(const QString &, const QString &, const QString &, const QString &, QString &) override
    {
        return false;
    }
    bool textInput(const QString &, const QString &, const QString &, const QString &, QString &) override
    {
        return false;
    }
    QString openFile(const FileRequest &) override { return {}; }
    QString saveFile(const FileRequest &) override { return {}; }
    bool printDialog(QPrinter &) override { return false; }
};

std::shared_ptr<Prompter> &current()
{
    // The prompter is made on first use, so UI() works before setPrompter has run.
    static std::shared_ptr<Prompter> prompter = std::make_shared<SilentPrompter>();
    return prompter;
}

} // namespace

Prompter &UI()
{
    return *current();
}

void setPrompter(std::shared_ptr<Prompter> prompter)
{
    // Installing an empty pointer puts the silent prompter back, so UI() always has an object to
    // return.
    current() = prompter ? std::move(prompter) : std::make_shared<SilentPrompter>();
}

void showError(const QString &description)
{
    UI().message(errorMessage(description), QStringLiteral("Error"), Prompter::Icon::Critical);
}

bool askNumber(const QString &prompt, const QString &label, const QString &defaultText, const QString &title,
               QString &entered)
{
    QString typed;
    if (!UI().numericInput(prompt, label, defaultText, title, typed))
        return false;
    entered = num::numberBoxText(typed);
    return true;
}

double Get_Num_Input(const QString &prompt, const QString &label, const QString &defaultText, const QString &title)
{
    QString entered;
    // A cancel and an entered 0 both give 0.0.
    if (!askNumber(prompt, label, defaultText, title, entered))
        return 0.0;
    // The dialog holds a number formatted "0.0" (3.14 comes back as 3.1) and
    // any other text as typed ("3.14mm" gives 3.14).
    return num::leadingNumber(num::format0_0Text(entered));
}

QString Get_Std_Input(const QString &prompt, const QString &label, const QString &defaultText, const QString &title)
{
    QString entered;
    if (!UI().textInput(prompt, label, defaultText, title, entered))
        return {};
    return entered;
}

QStringList dialogFilters(const QString &filter)
{
    QStringList out;
    const QStringList parts = filter.split(u'|');
    // Parts are taken in label and pattern pairs, and an odd last part without patterns is
    // dropped. Example: "CSV File (*.Csv)|*.Csv|All Files (*.*)|*.*" gives the two labels as they
    // stand.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        // Qt separates patterns with blanks: "*.Stl;*.Obj" becomes "*.Stl *.Obj".
        patterns.replace(u';', u' ');
        QString label = parts[i];
        // The label usually carries its patterns already: "CSV File (*.Csv)".
        out << (label.contains(u'(') ? label : label + QStringLiteral(" (") + patterns + u')');
    }
    return out;
}
