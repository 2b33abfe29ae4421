/*
 * Builds the "Extra Heel Depth" dialog, with three exclusive side buttons and a default "CLOSE"
 * button, and turns the checked button into a side letter held in the static HeelDepthSide.
 * askSide takes the dialog from the window registry, shows it modally over the caller and then
 * unloads it from the registry. Only a "CLOSE" press yields the letter.
 */
#include "depthform.h"

#include "windowregistry.h"

#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

QString DepthForm::HeelDepthSide;

DepthForm::DepthForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DepthForm"));
    setWindowTitle(QStringLiteral("Extra Heel Depth"));
    auto *layout = new QVBoxLayout(this);
    const QStringList captions = {QStringLiteral("Lateral"), QStringLiteral("Medial"), QStringLiteral("Both")};
    for (int i = 0; i < captions.size(); ++i) {
        auto *option = new QRadioButton(captions[i]);
        option->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        option->setAccessibleName(captions[i]);
        layout->addWidget(option);
    }
    auto *close = new QPushButton(QStringLiteral("CLOSE"));
    close->setObjectName(QStringLiteral("Command1"));
    close->setAccessibleName(QStringLiteral("CLOSE"));
    close->setDefault(true);
    layout->addWidget(close);
    connect(close, &QPushButton::clicked, this, &DepthForm::closeWithChoice);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Lateral is checked here, so the dialog never opens with no side chosen.
    findChild<QRadioButton *>(QStringLiteral("Option1"))->setChecked(true);
}

void DepthForm::closeWithChoice()
{
    const char *letters[] = {"L", "M", "B"};
    // Cleared first: if no button were checked, the letter would stay empty rather than keep the
    // last run's side.
    HeelDepthSide.clear();
    for (int i = 0; i < 3; ++i) {
        if (findChild<QRadioButton *>(QStringLiteral("Option%1").arg(i + 1))->isChecked()) {
            HeelDepthSide = QString::fromLatin1(letters[i]);
            break;
        }
    }
    accept();
}

std::optional<QString> DepthForm::askSide(QWidget *over)
{
    auto *dialog = windowRegistry().get<DepthForm>(QStringLiteral("DepthForm"));
    if (!dialog)
        return std::nullopt;
    // Passing the dialog's own window flags keeps it a top-level dialog. A plain setParent would
    // reset the flags and embed it as a child widget of the caller.
    dialog->setParent(over, dialog->windowFlags());
    const bool closed = dialog->exec() == QDialog::Accepted;
    windowRegistry().unload(QStringLiteral("DepthForm"));
    if (!closed)
        return std::nullopt;
    return HeelDepthSide;
}
