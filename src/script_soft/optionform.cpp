#include "optionform.h"

#include "optionsummary.h"

#include "scriptrecord.h"

namespace {

// The laboratory's fuller document.
QString fullPdf(const ScriptRecord &job)
{
    return job.FullPdfFile;
}

} // namespace

// The summary is built at load, from the job as it stands then.
OptionForm::OptionForm(QWidget *parent)
    : OrderSummaryDialog(QStringLiteral("OptionForm"), optionSummary(currentJob()), fullPdf, parent)
{}

bool OptionForm::runOptionForm()
{
    return run(QStringLiteral("OptionForm"));
}
