/*
 * Implements the order confirmation dialog. The constructor builds the read-only summary and three
 * buttons. done writes the outcome into the current job's OptionQuitFlag. run shows a registered
 * dialog modally and reports that flag. "View PDF" goes through the process-wide OrderPdfViewer
 * set by setOrderPdfViewer.
 */
#include "ordersummarydialog.h"

#include "programhooks.h"
#include "prompter.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "windowregistry.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

ProgramHook<OrderPdfViewer> pdfViewer(QStringLiteral("the order confirmation's PDF viewer"));

} // namespace

OrderSummaryDialog::OrderSummaryDialog(const QString &name, const QString &summary, PdfOfJob pdfToView, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(name);
    setWindowTitle(QStringLiteral("Orthotic Data Selection"));

    auto *layout = new QVBoxLayout(this);
    auto *text = new QTextEdit;
    text->setObjectName(QStringLiteral("RichTextBox1"));
    text->setAccessibleName(QStringLiteral("Order Summary"));
    text->setReadOnly(true);
    text->setAcceptRichText(false);
    QFont font(QStringLiteral("Arial"), 10);
    font.setBold(true);
    text->setFont(font);
    QPalette palette = text->palette();
    palette.setColor(QPalette::Base, QColor(255, 224, 192));
    text->setPalette(palette);
    QString plain = summary;
    // CR LF pairs become LF, so the text box shows no stray carriage returns.
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text->setPlainText(plain);
    layout->addWidget(text, 1);

    auto *buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    auto button = [&](const char *objectName, const QString &caption) {
        auto *b = new QPushButton(caption);
        b->setObjectName(QString::fromLatin1(objectName));
        b->setAccessibleName(caption);
        buttons->addWidget(b, 1);
        return b;
    };
    QPushButton *quit = button("Command1", QStringLiteral("Quit"));
    QPushButton *view = button("Command3", QStringLiteral("View PDF"));
    QPushButton *accept = button("Command2", QStringLiteral("Accept"));
    // The buttons appear as Quit, View PDF, Accept, but focus and the tab order start at Accept,
    // so Enter accepts.
    accept->setDefault(true);
    accept->setFocus();
    setTabOrder(accept, quit);
    setTabOrder(quit, view);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    connect(accept, &QPushButton::clicked, this, &QDialog::accept);
    // pdfToView is copied into the slot. The job is read at click time, so the document shown
    // belongs to whichever job is current then.
    connect(view, &QPushButton::clicked, this, [this, pdfToView] {
        runCommand([&] {
            Wait_Milliseconds(500);
            const ScriptRecord &job = currentJob();
            Set_Status(QStringLiteral("Opening...") + job.PdfFile);
            orderPdfViewer()(pdfToView(job), this);
        });
    });
    resize(360, 520);
}

void OrderSummaryDialog::done(int result)
{
    // Accept, reject (Quit, Esc) and the close box all end in done. Only an Accepted result leaves
    // the flag false.
    currentJob().OptionQuitFlag = result != QDialog::Accepted;
    QDialog::done(result);
}

bool OrderSummaryDialog::run(const QString &name)
{
    auto *dialog = windowRegistry().get<QDialog>(name);
    // A name the registry cannot give as a QDialog counts as Quit: the flag is set and true is
    // returned, with nothing shown.
    if (!dialog) {
        currentJob().OptionQuitFlag = true;
        return true;
    }
    dialog->exec();
    windowRegistry().unload(name);
    // The flag lives on the current job, not the dialog, so reading it after the unload still
    // gives what done wrote.
    return currentJob().OptionQuitFlag;
}

const OrderPdfViewer &orderPdfViewer()
{
    return pdfViewer.get();
}

void setOrderPdfViewer(OrderPdfViewer viewer)
{
    pdfViewer.install(std::move(viewer));
}
