/*
 * Supplies the windowed waiting feedback. WaitDialogFeedback owns a WaitDialog over the active
 * window and links its stopRequested signal to the runner's callback. installWaitDialog registers
 * a maker that builds one per wait, and none when the application has no widgets.
 */
#include "waitdialog.h"

#include "waitingfeedback.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

class WaitDialogFeedback : public WaitingFeedback
{
public:
    explicit WaitDialogFeedback(const QString &waitingFor)
        : m_dialog(waitingFor, QApplication::activeWindow())
    {}

    void show(std::function<void()> stopRequested) override
    {
        // The dialog is the connection's context, so the callback is dropped together with the
        // feedback and its dialog.
        QObject::connect(&m_dialog, &WaitDialog::stopRequested, &m_dialog, std::move(stopRequested));
        m_dialog.show();
    }

private:
    WaitDialog m_dialog;
};

} // namespace

WaitDialog::WaitDialog(const QString &waitingFor, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("WaitDialog"));
    setWindowTitle(QStringLiteral("Waiting"));
    // Shown with show(), not exec(): the runner's event loop keeps running while the other windows
    // take no input.
    setWindowModality(Qt::ApplicationModal);

    m_label = new QLabel(QStringLiteral("Waiting for ") + waitingFor + QStringLiteral("..."), this);
    m_label->setObjectName(QStringLiteral("WaitLabel"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);

    m_stop = new QPushButton(QStringLiteral("Stop Waiting"), this);
    m_stop->setObjectName(QStringLiteral("StopWaiting"));
    m_stop->setAccessibleName(m_stop->text());
    // Not auto-default, so Enter does not end up pressing Stop Waiting.
    m_stop->setAutoDefault(false);
    connect(m_stop, &QPushButton::clicked, this, &WaitDialog::stopRequested);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_stop);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addLayout(buttons);
    setMinimumWidth(360);
}

QString WaitDialog::text() const
{
    return m_label->text();
}

void WaitDialog::reject()
{
    // QDialog::reject is not called, so the dialog stays open until the feedback that owns it is
    // destroyed.
    emit stopRequested();
}

void installWaitDialog()
{
    setWaitingFeedback([](const QString &waitingFor) -> std::unique_ptr<WaitingFeedback> {
        // A command-line QCoreApplication cannot make widgets, so no feedback is made and the run
        // blocks.
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            return nullptr;
        return std::make_unique<WaitDialogFeedback>(waitingFor);
    });
}
