/*
 * Answers the prompter's questions with Qt's standard dialogs, each parented to the active window
 * and run modally with exec. Message text is shown as plain text with its CR LF breaks reduced to
 * LF. message maps the abstract icon and button set onto a QMessageBox and maps the clicked button
 * back to an Answer. The file requests share one pattern: a QFileDialog whose two lists get their
 * labels as buddies, with an empty string meaning the user cancelled.
 */
#include "qtprompter.h"

#include "messagetext.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace {

// Messages break their lines with CR LF; a label breaks them at the LF alone
// and would show the CR.
QString shownText(QString text)
{
    // For example "Line one" CR LF "Line two" becomes "Line one" LF "Line two".
    return text.replace(kMessageLineBreak, QLatin1String("\n"));
}

// Qt's file dialog shows "Look in:" and "Files of type:" beside its two
// lists without making them their buddies, so a screen reader would find the
// lists without a caption: the labels name them.
void captionFileDialogLists(QFileDialog &dialog)
{
    // Object names of the label and list pairs in Qt's own dialog; a pair that is not found is
    // skipped, and a label that already has a buddy keeps it.
    static const char *const captions[][2] = {{"lookInLabel", "lookInCombo"}, {"fileTypeLabel", "fileTypeCombo"}};
    for (const auto &[label, list] : captions) {
        auto *caption = dialog.findChild<QLabel *>(QLatin1String(label));
        auto *combo = dialog.findChild<QComboBox *>(QLatin1String(list));
        if (caption && combo && !caption->buddy())
            caption->setBuddy(combo);
    }
}

} // namespace

QWidget *QtPrompter::parentWindow()
{
    // Null when no window of the program is active; the dialogs then open without a parent.
    return QApplication::activeWindow();
}

Prompter::Answer QtPrompter::message(const QString &text, const QString &title, Icon icon, Buttons buttons)
{
    QMessageBox box(parentWindow());
    box.setTextFormat(Qt::PlainText);
    box.setText(shownText(text));
    box.setWindowTitle(title);
    switch (icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    }
    QMessageBox::StandardButtons set;
    // Cancel is the Escape button unless the set has no Cancel; those cases name Ok, No or Abort
    // instead.
    QMessageBox::StandardButton escape = QMessageBox::Cancel;
    switch (buttons) {
    case Buttons::Ok:
        set = QMessageBox::Ok;
        escape = QMessageBox::Ok;
        break;
    case Buttons::OkCancel: set = QMessageBox::Ok | QMessageBox::Cancel; break;
    case Buttons::YesNo:
        set = QMessageBox::Yes | QMessageBox::No;
        escape = QMessageBox::No;
        break;
    case Buttons::YesNoCancel: set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    case Buttons::RetryCancel: set = QMessageBox::Retry | QMessageBox::Cancel; break;
    case Buttons::AbortRetryIgnore:
        set = QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
        escape = QMessageBox::Abort;
        break;
    case Buttons::OkHelp:
        set = QMessageBox::Ok | QMessageBox::Help;
        escape = QMessageBox::Ok;
        break;
    }
    box.setStandardButtons(set);
    box.setEscapeButton(escape);
    // exec returns the value of the standard button that was clicked.
    const int result = box.exec();
    switch (result) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Retry: return Answer::Retry;
    case QMessageBox::Abort: return Answer::Abort;
    case QMessageBox::Ignore: return Answer::Ignore;
    case QMessageBox::Help: return Answer::Help;
    // Any other result, such as Cancel, reads as Ok for the sets that offer only Ok or Ok and
    // Help, and as Cancel for the rest.
    default: return buttons == Buttons::Ok || buttons == Buttons::OkHelp ? Answer::Ok : Answer::Cancel;
    }
}

bool QtPrompter::numericInput(const QString &prompt, const QString &label, const QString &defaultText,
                              const QString &title, QString &entered)
{
    // An empty title gets the numeric default; the entry is taken as plain text and is not checked
    // to be a number here.
    return textInput(prompt, label, defaultText, title.isEmpty() ? QStringLiteral("Numeric Data Input") : title,
                     entered);
}

bool QtPrompter::textInput(const QString &prompt, const QString &label, const QString &defaultText,
                           const QString &title, QString &entered)
{
    bool ok = false;
    // A label becomes a second line under the prompt, joined by messageLines and then turned to LF
    // by shownText.
    const QString text = label.isEmpty() ? prompt : messageLines({prompt, label});
    const QString value =
        QInputDialog::getText(parentWindow(), title, shownText(text), QLineEdit::Normal, defaultText, &ok);
    // On cancel `entered` is left untouched, so the caller's previous value survives.
    if (ok)
        entered = value;
    return ok;
}

QString QtPrompter::openFile(const FileRequest &request)
{
    QFileDialog dialog(parentWindow(), request.title, request.folder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFile lets the user accept only a single file that exists.
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(dialogFilters(request.filter));
    captionFileDialogLists(dialog);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    // Cancelling, or an accept with nothing selected, gives an empty path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString QtPrompter::saveFile(const FileRequest &request)
{
    QFileDialog dialog(parentWindow(), request.title, request.folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(dialogFilters(request.filter));
    captionFileDialogLists(dialog);
    // The suffix is added to a typed name that has none: "report" with "pdf" becomes "report.pdf".
    if (!request.defaultExtension.isEmpty())
        dialog.setDefaultSuffix(request.defaultExtension);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

bool QtPrompter::printDialog(QPrinter &printer)
{
    // The dialog edits the given printer's settings in place; true means the user accepted them.
    QPrintDialog dialog(&printer, parentWindow());
    return dialog.exec() == QDialog::Accepted;
}
