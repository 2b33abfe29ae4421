/*
 * Builds the rigid settings of the shared job commands and installs a JobCommandSequence made from
 * them.
 */
#include "rigidjobcommands.h"

#include "optionform_rigid.h"
#include "rigidhooks.h"

#include "rigidrecord.h"

JobCommandKind rigidJobCommandKind()
{
    JobCommandKind kind;
    kind.policy = rigidJobPolicy();
    kind.writeRecord = Write_CSV_Rigid;
    kind.readRecord = Read_Csv_Rigid;
    // Negates the option form's result, so the order counts as confirmed when runOptionFormRigid
    // returns false.
    kind.confirmOrder = [] { return !OptionForm_Rigid::runOptionFormRigid(); };
    kind.pdfPathFromBox = true;
    return kind;
}

void installRigidJobCommands(JobCommandKind kind, std::function<void()> endProgram)
{
    setRigidJobCommands(std::make_shared<JobCommandSequence>(std::move(kind), std::move(endProgram)));
}
