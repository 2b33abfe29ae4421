#pragma once

#include <QDialog>
#include <QString>

#include <functional>

struct ScriptRecord;

// "Orthotic Data Selection", the order confirmation of both prescription
// windows: the summary (read-only, bold Arial 10), "Accept" (Command2) goes
// on, "Quit" (Command1) stops the job command, "View PDF" (Command3) shows
// the job's document in the PDF viewer. Only "Accept" clears OptionQuitFlag:
// Quit, the close box and Esc all set it, so a dialog dismissed by accident
// never sends a job.
class OrderSummaryDialog : public QDialog
{
    Q_OBJECT
public:
    // Which of the job's documents "View PDF" shows.
    using PdfOfJob = QString (*)(const ScriptRecord &job);

    // `summary` is the plain text with CR LF line breaks.
    OrderSummaryDialog(const QString &name, const QString &summary, PdfOfJob pdfToView, QWidget *parent = nullptr);

    // Loads the dialog `name` through the window registry, shows it modally,
    // unloads it and returns OptionQuitFlag as the user left it. A dialog no
    // part registered counts as "Quit".
    static bool run(const QString &name);

protected:
    void done(int result) override;
};

// How "View PDF" shows a document, modally over the dialog: the job output's
// PDF viewer, installed when the program's parts are joined (tests install
// their own). Raises missingHook when used before it was installed.
using OrderPdfViewer = std::function<void(const QString &pdfPath, QWidget *over)>;
const OrderPdfViewer &orderPdfViewer();
void setOrderPdfViewer(OrderPdfViewer viewer);
