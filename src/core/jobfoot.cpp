/*
 * Maps a side to references to that foot's fields of the record. One template serves the mutable
 * and const overloads alike, and the GraphicSelection helpers turn a side into its capitalised
 * name and back.
 */
#include "jobfoot.h"

#include "scriptrecord.h"

namespace {

template <typename Record>
FootFieldsOf<Record> footOf(Record &job, Side side)
{
    // The braces bind by position, so each list must follow the order of FootFieldsOf's members.
    if (side == Side::Left)
        return {
            job.FootSizeL,    job.TemplateLengthL, job.FootLengthL,     job.LeftScanFileName, job.LeftSelectedScanFile,
            job.LeftScanFile, job.LeftLcfFile,     job.LeftGraphicFile, job.StlScanFlagL,     job.ObjScanFlagL};
    return {
        job.FootSizeR,     job.TemplateLengthR, job.FootLengthR,      job.RightScanFileName, job.RightSelectedScanFile,
        job.RightScanFile, job.RightLcfFile,    job.RightGraphicFile, job.StlScanFlagR,      job.ObjScanFlagR};
}

} // namespace

JobFoot jobFoot(ScriptRecord &job, Side side)
{
    return footOf(job, side);
}

ConstJobFoot jobFoot(const ScriptRecord &job, Side side)
{
    return footOf(job, side);
}

QString graphicSelectionOf(Side side)
{
    return QString::fromLatin1(side.name()).toUpper();
}

std::optional<Side> selectedSide(const QString &graphicSelection)
{
    // The match is exact and case-sensitive: "left" or "BOTH" names no side.
    for (const Side side : bothSides)
        if (graphicSelection == graphicSelectionOf(side))
            return side;
    return std::nullopt;
}
