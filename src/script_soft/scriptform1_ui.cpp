/*
 * Builds the soft window's shared frame and its own tabs.
 */
#include "scriptform1_ui.h"

namespace SoftForm {

void ScriptForm1Ui::setupUi(QWidget *form)
{
    setupFrame(form, PrescriptionForm::windowLayout(JobKind::Soft), [this](const std::vector<QWidget *> &pages) {
        // Pages 0 and 1 become "Foot Data" and "Orthotic Data".
        footData = FootDataTab::build(pages[0]);
        orthoticData = OrthoticDataTab::build(pages[1]);
    });
}

} // namespace SoftForm
