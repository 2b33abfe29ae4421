/*
 * A modal input dialog with two layouts, numeric and text, whose entry is copied into a static
 * Outcome for its kind on every change, so the caller reads the result after the dialog has
 * closed. Call prepare() before exec(): it fills the labels, seeds the outcome with the default
 * and stores the default that Reset brings back. done() is the one exit for Accept, Cancel, Esc
 * and the close box, and it records whether the entry was cancelled. A numeric dialog holds its
 * text in the form num::format0_0Text gives it, not as typed.
 */
#include "promptdialogs.h"

#include "numbers.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The object name is also the window registry name the shell prompter loads the dialog by.
QString PromptDialog::nameFor(Kind kind)
{
    return kind == Kind::Numeric ? QStringLiteral("dlgNumInput") : QStringLiteral("dlgStdInput");
}

// Function-local statics, one per kind, that outlive every dialog: all dialogs of a kind share one
// result, and it stays readable after the dialog is unloaded.
PromptDialog::Outcome &PromptDialog::outcome(Kind kind)
{
    static Outcome numeric;
    static Outcome text;
    return kind == Kind::Numeric ? numeric : text;
}

// A single default shared by both kinds, so Reset brings back whatever the most recent prepare()
// stored.
QString &PromptDialog::PromptDefault()
{
    static QString text;
    return text;
}

PromptDialog::PromptDialog(Kind kind, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint),
      m_kind(kind)
{
    setObjectName(nameFor(kind));
    setWindowTitle(kind == Kind::Numeric ? QStringLiteral("Numeric Data Input") : QStringLiteral("Text Data Input"));

    // Set on the dialog so that every child widget inherits the 12-point size unless it sets its
    // own.
    QFont controlFont = font();
    controlFont.setPointSize(12);
    setFont(controlFont);

    m_prompt = new QLabel(QStringLiteral("Label1"), this);
    m_prompt->setObjectName(QStringLiteral("lblPrompt"));
    m_prompt->setAlignment(Qt::AlignCenter);
    m_prompt->setTextFormat(Qt::PlainText);
    m_prompt->setWordWrap(true);

    m_entry = new QLineEdit(this);
    m_entry->setObjectName(QStringLiteral("txtUserInput"));
    m_entry->setAlignment(Qt::AlignCenter);
    QFont entryFont = controlFont;
    // The numeric entry uses a larger face than the text entry; both start from the dialog's font.
    entryFont.setPointSize(kind == Kind::Numeric ? 18 : 12);
    m_entry->setFont(entryFont);
    QPalette pale = m_entry->palette();
    pale.setColor(QPalette::Base, QColor(255, 224, 192));
    pale.setColor(QPalette::Text, Qt::black);
    m_entry->setPalette(pale);
    m_prompt->setBuddy(m_entry);
    // The dialog filters the entry's events so that a mouse press can clear it (see eventFilter).
    m_entry->installEventFilter(this);

    m_accept = new QPushButton(QStringLiteral("Accept"), this);
    m_accept->setObjectName(QStringLiteral("cmdAccept"));
    m_accept->setAccessibleName(QStringLiteral("Accept"));
    // Accept is the default button, and Reset and Cancel are not auto-default, so Enter accepts
    // even while one of those two has focus.
    m_accept->setDefault(true);
    m_reset = new QPushButton(QStringLiteral("Reset"), this);
    m_reset->setObjectName(QStringLiteral("cmdReset"));
    m_reset->setAccessibleName(QStringLiteral("Reset"));
    m_reset->setAutoDefault(false);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cancel->setAccessibleName(QStringLiteral("Cancel"));
    m_cancel->setAutoDefault(false);

    m_label2 = new QLabel(QStringLiteral("Label2"), this);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_label2->setAlignment(Qt::AlignCenter);
    m_label2->setTextFormat(Qt::PlainText);

    auto *grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize); // a fixed dialog border
    if (kind == Kind::Numeric) {
        // Reset over Cancel at the left, the box in the middle, a tall Accept at the right.
        grid->addWidget(m_prompt, 0, 0, 1, 3);
        grid->addWidget(m_reset, 1, 0);
        grid->addWidget(m_cancel, 2, 0);
        grid->addWidget(m_entry, 1, 1, 2, 1);
        grid->addWidget(m_accept, 1, 2, 2, 1);
        grid->addWidget(m_label2, 3, 0, 1, 3);
        // These minimums make the entry and Accept fill the two rows that Reset and Cancel stack
        // beside them.
        m_entry->setMinimumSize(150, 56);
        m_accept->setMinimumHeight(56);
        m_accept->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    } else {
        // The box across the width, then Cancel, Reset and a wider Accept in one row.
        grid->addWidget(m_prompt, 0, 0, 1, 4);
        grid->addWidget(m_entry, 1, 0, 1, 4);
        grid->addWidget(m_cancel, 2, 0);
        grid->addWidget(m_reset, 2, 1);
        grid->addWidget(m_accept, 2, 2, 1, 2);
        grid->addWidget(m_label2, 3, 0, 1, 4);
        m_entry->setMinimumWidth(360);
    }
    // Tab runs from the entry through Accept, Reset and Cancel; the prompt is its buddy, so its
    // mnemonic also focuses the entry.
    setTabOrder(m_entry, m_accept);
    setTabOrder(m_accept, m_reset);
    setTabOrder(m_reset, m_cancel);

    connect(m_entry, &QLineEdit::textChanged, this, &PromptDialog::onTextChanged);
    connect(m_accept, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_reset, &QPushButton::clicked, this, &PromptDialog::onReset);
}

QString PromptDialog::held(const QString &text) const
{
    // A numeric dialog keeps the number its box text reads as, formatted by format0_0Text; a text
    // dialog keeps the text exactly as typed.
    return m_kind == Kind::Numeric ? num::format0_0Text(num::numberBoxText(text)) : text;
}

void PromptDialog::prepare(const QString &prompt, const QString &label, const QString &defaultText,
                           const QString &title)
{
    m_prompt->setText(prompt);
    m_entry->setAccessibleName(prompt);
    m_label2->setText(label);
    m_entry->setText(defaultText);
    // Setting the same text again fires nothing, but the default is what the
    // dialog holds from the start.
    outcome(m_kind).UserInput = held(m_entry->text());
    // The default is stored raw; Reset passes it through held() itself.
    PromptDefault() = defaultText;
    setWindowTitle(title);
    // With the default selected, the first keystroke replaces it.
    m_entry->setFocus();
    m_entry->selectAll();
}

void PromptDialog::onTextChanged(const QString &text)
{
    // Because every edit updates the outcome, it already holds the last text whichever way the
    // dialog closes.
    outcome(m_kind).UserInput = held(text);
}

void PromptDialog::onReset()
{
    // setText fires textChanged, so the outcome follows the restored default as well.
    m_entry->setText(held(PromptDefault()));
    m_entry->setFocus();
}

void PromptDialog::done(int result)
{
    // Every way of closing but Accept is a cancel: Cancel, Esc and the close box.
    outcome(m_kind).InputCanceled = result != QDialog::Accepted;
    // The flag is set before the base class ends exec(), so it is in place when the caller reads
    // the outcome.
    QDialog::done(result);
}

bool PromptDialog::eventFilter(QObject *watched, QEvent *event)
{
    // A click into the box starts the entry afresh.
    if (watched == m_entry && event->type() == QEvent::MouseButtonPress)
        m_entry->clear();
    // The event is handed on to the base filter rather than swallowed, so the press still reaches
    // the box after it is cleared.
    return QDialog::eventFilter(watched, event);
}
