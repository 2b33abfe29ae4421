#include "optionform_rigid.h"

#include "rigidsummary.h"

#include "scriptrecord.h"
#include "windowregistry.h"

namespace {

const QString kName = QStringLiteral("OptionForm_Rigid");
const ProgramWindows confirmationWindow([] { return QStringList{kName}; });

} // namespace

// The summary is built at load, from the job as it stands then.
OptionForm_Rigid::OptionForm_Rigid(QWidget *parent)
    : OrderSummaryDialog(kName, rigidOptionSummary(currentJob()), rigidPdfToView, parent)
{}

void OptionForm_Rigid::registerWindow()
{
    windowRegistry().registerFactory(kName, [] { return new OptionForm_Rigid; });
}

bool OptionForm_Rigid::runOptionFormRigid()
{
    if (!windowRegistry().hasFactory(kName))
        registerWindow();
    return run(kName);
}
