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
    kind.confirmOrder = [] { return !OptionForm_Rigid::Run_OptionForm_Rigid(); };
    kind.pdfPathFromBox = true;
    return kind;
}

void Install_Rigid_Job_Commands(JobCommandKind kind, std::function<void()> endProgram)
{
    Set_Rigid_Job_Commands(std::make_shared<JobCommandSequence>(std::move(kind), std::move(endProgram)));
}
