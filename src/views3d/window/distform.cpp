/*
 * Builds the Distances dialog from a measurement's formatted texts. frame makes one group box per
 * topic, and each Row becomes a label, a right-aligned line edit named after the row's box, and a
 * unit. registerDistancesWindow adds the DistForm factory to the window registry, which creates
 * the form from measureState's results. showDistances registers the factory, unloads the
 * registry's DistForm, then runs the form that get returns, if any, as a modal dialog.
 */
#include "distform.h"

#include "footviewshared.h"
#include "windowregistry.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// box is the object name given to the line edit, label and unit are the texts beside it, and text
// is its value.
struct Row
{
    const char *box;
    const char *label;
    std::string text;
    const char *unit;
};

QGroupBox *frame(QWidget *parent, const QString &title, const std::vector<Row> &rows)
{
    auto *group = new QGroupBox(title, parent);
    auto *grid = new QGridLayout(group);
    int r = 0;
    for (const Row &row : rows) {
        auto *label = new QLabel(QString::fromLatin1(row.label), group);
        auto *box = new QLineEdit(QString::fromStdString(row.text), group);
        box->setObjectName(QString::fromLatin1(row.box));
        box->setAlignment(Qt::AlignRight);
        // The label is tied to its box for focus and accessibility.
        label->setBuddy(box);
        grid->addWidget(label, r, 0);
        grid->addWidget(box, r, 1);
        grid->addWidget(new QLabel(QString::fromLatin1(row.unit), group), r, 2);
        ++r;
    }
    return group;
}

} // namespace

DistForm::DistForm(const mesh::Measurement &results, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DistForm"));
    setWindowTitle(QStringLiteral("Distances"));
    // Closing the dialog deletes it.
    setAttribute(Qt::WA_DeleteOnClose);

    const mesh::DistancesTexts t = mesh::distancesTexts(results);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(
        frame(this, QStringLiteral("Distance"), {{"Text1", "3D", t.text1, "mm"}, {"Text2", "2D", t.text2, "mm"}}));
    layout->addWidget(frame(this, QStringLiteral("Angle"), {{"Text6", "2D", t.text6, "deg"}}));
    layout->addWidget(
        frame(this, QStringLiteral("Components"),
              {{"Text3", "X", t.text3, "mm"}, {"Text4", "Y", t.text4, "mm"}, {"Text5", "Z", t.text5, "mm"}}));
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("Command1"));
    close->setAccessibleName(QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
}

void registerDistancesWindow()
{
    // showDistances calls this on every use, so the check keeps the factory from being registered
    // twice.
    if (!windowRegistry().hasFactory(QStringLiteral("DistForm")))
        windowRegistry().registerFactory(QStringLiteral("DistForm"),
                                         [] { return new DistForm(measureState().results()); });
}

void showDistances()
{
    registerDistancesWindow();
    // The old form is unloaded first, so the one shown is fetched again from the registry.
    windowRegistry().unload(QStringLiteral("DistForm"));
    if (auto *form = windowRegistry().get<DistForm>(QStringLiteral("DistForm")))
        form->exec();
}
