#pragma once

#include "ordersummarydialog.h"

#include <QString>

// "Orthotic Data Selection" of the rigid window: the rigid order summary
// both rigid job commands show once the record and PDFs are written.
class OptionForm_Rigid : public OrderSummaryDialog
{
    Q_OBJECT
public:
    explicit OptionForm_Rigid(QWidget *parent = nullptr);

    // Registers the dialog with the window registry (runOptionFormRigid
    // does it too).
    static void registerWindow();

    // Builds the summary from the job, shows the dialog modally and returns
    // OptionQuitFlag as the user left it: true stops the command.
    static bool runOptionFormRigid();
};
