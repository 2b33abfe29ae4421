#pragma once

#include "side.h"

#include <QString>

#include <optional>
#include <type_traits>

struct ScriptRecord;

// One foot's fields of the job, picked by its side: code that works on
// either foot names the side once instead of choosing each field. `Record`
// is ScriptRecord, or const ScriptRecord for fields that are only read.
template <typename Record>
struct FootFieldsOf
{
    template <typename T>
    using Field = std::conditional_t<std::is_const_v<Record>, const T, T>;

    Field<QString> &size; // FootSizeL, FootSizeR
    Field<double> &templateLength; // TemplateLengthL, TemplateLengthR
    Field<double> &footLength; // FootLengthL, FootLengthR
    Field<QString> &scanFileName; // LeftScanFileName, RightScanFileName
    Field<QString> &selectedScanFile; // LeftSelectedScanFile, RightSelectedScanFile
    Field<QString> &scanFile; // LeftScanFile, RightScanFile
    Field<QString> &lcfFile; // LeftLcfFile, RightLcfFile
    Field<QString> &graphicFile; // LeftGraphicFile, RightGraphicFile
    Field<bool> &stlFlag; // StlScanFlagL, StlScanFlagR
    Field<bool> &objFlag; // ObjScanFlagL, ObjScanFlagR
};
using JobFoot = FootFieldsOf<ScriptRecord>;
using ConstJobFoot = FootFieldsOf<const ScriptRecord>;
JobFoot jobFoot(ScriptRecord &job, Side side);
ConstJobFoot jobFoot(const ScriptRecord &job, Side side);

// GraphicSelection, the foot the insole panes show, as the job keeps it: the
// side's name in capitals ("LEFT", "RIGHT"), "BOTH" for the job sketch, or
// empty before a pane has chosen.
inline const QString kBothFeetSelected = QStringLiteral("BOTH");
QString graphicSelectionOf(Side side);
// The side a GraphicSelection names; none for "BOTH", empty or any other text.
std::optional<Side> selectedSide(const QString &graphicSelection);
