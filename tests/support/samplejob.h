#pragma once

#include "scriptrecord.h"

#include <QString>

#include <vector>

// The job and client part of a sample job, the same for either kind of
// prescription: a client whose name is not plain ASCII, every file under
// the working folder `root`, and no two values of a pair alike where a
// record could mix them up. The tests add the prescription of their kind.
inline ScriptRecord sampleJobHeader(const QString &root, const QString &csvName)
{
    ScriptRecord j;
    j.CurrentFolder = root + QStringLiteral("/Data/Ann");
    j.CsvFile = j.CurrentFolder + u'/' + csvName;
    j.JobNumber = QStringLiteral("VORMAK0042");
    j.ClinicJobNumber = QStringLiteral("P-17");
    j.PdfFile = j.CurrentFolder + QStringLiteral("/VORMAK0042_Zoë_Lee.Pdf");
    j.LeftScanFile = j.CurrentFolder + QStringLiteral("/Lee_Zoë_L.Wrl");
    j.RightScanFile = j.CurrentFolder + QStringLiteral("/Lee_Zoë_R.Wrl");
    j.LeftLcfFile = j.CurrentFolder + QStringLiteral("/Lee_Zoë_L.Lcf");
    j.RightLcfFile = QStringLiteral("Lee_Zoë_R.Lcf"); // bare name: placed in CurrentFolder
    j.LeftGraphicFile = j.CurrentFolder + QStringLiteral("/Lee_Zoë_L[VRML].Jpg");
    j.RightGraphicFile = j.CurrentFolder + QStringLiteral("/Lee_Zoë_R[VRML].Jpg");
    j.ClientFirstName = QStringLiteral("Zoë");
    j.ClientSurname = QStringLiteral("Lee");
    j.Gender = QStringLiteral("Female");
    j.PodiatristName = QStringLiteral("Dr Hale");
    j.SendConfirmationEmail = true;
    j.ClinicName = QStringLiteral("Foot Clinic;1 High St;Town");
    j.DispenseDate = QStringLiteral("24/12/2026");
    j.PriorityReturn = true;
    j.ConfirmBeforeManufacture = false;
    j.FootSizeL = QStringLiteral("8");
    j.FootSizeR = QStringLiteral("8.5");
    j.TemplateLengthL = 247;
    j.TemplateLengthR = 253;
    j.FootLengthL = 222;
    j.FootLengthR = 228;
    j.ScanPositionL = QStringLiteral("-3");
    j.ScanPositionR = QStringLiteral("0");
    j.ScanDateL = j.ScanDateR = QStringLiteral("08/12/2026");
    j.ScanTimeL = j.ScanTimeR = QStringLiteral("10:11:12");
    return j;
}

// Every text of a job that a user types, picks or pastes and a script
// record carries, so that a test can give them all an awkward value.
inline std::vector<QString ScriptRecord::*> typedRecordTexts()
{
    using R = ScriptRecord;
    return {
        &R::JobNumber,
        &R::ClinicJobNumber,
        &R::ClientFirstName,
        &R::ClientSurname,
        &R::Gender,
        &R::PodiatristName,
        &R::ClinicName,
        &R::DispenseDate,
        &R::FootSizeL,
        &R::FootSizeR,
        &R::SkiveAngleL,
        &R::SkiveAngleR,
        &R::MetaWedgeL,
        &R::MetaWedgeR,
        &R::MetDomeL,
        &R::MetDomeR,
        &R::MetPadL,
        &R::MetPadR,
        &R::PfaL,
        &R::PfaR,
        &R::ScanPositionL,
        &R::ScanPositionR,
        &R::OrthoticStyleL,
        &R::OrthoticStyleR,
        &R::EvaDensityL,
        &R::EvaDensityR,
        &R::TopCoverL,
        &R::TopCoverR,
        &R::InsoleOptionsL,
        &R::InsoleOptionsR,
        &R::ForefootVarusL,
        &R::ForefootVarusR,
        &R::ForefootValgusL,
        &R::ForefootValgusR,
        &R::ExtraHeelDepthL,
        &R::ExtraHeelDepthR,
        &R::HeelWidthL,
        &R::HeelWidthR,
        &R::MidfootWidthL,
        &R::MidfootWidthR,
        &R::ForefootWidthL,
        &R::ForefootWidthR,
        &R::HeelDotLengthL,
        &R::HeelDotLengthR,
        &R::Notes,
        &R::ShellStyleL,
        &R::ShellStyleR,
        &R::ShellMaterialL,
        &R::ShellMaterialR,
        &R::ShellLengthL,
        &R::ShellLengthR,
        &R::PeakArchHeightL,
        &R::PeakArchHeightR,
        &R::TopCoverBaseL,
        &R::TopCoverBaseR,
        &R::ArchExpansionL,
        &R::ArchExpansionR,
        &R::HeelExpansionL,
        &R::HeelExpansionR,
        &R::PfaShapeL,
        &R::PfaShapeR,
        &R::HeelPostWidthL,
        &R::HeelPostWidthR,
        &R::ForefootPostWidthL,
        &R::ForefootPostWidthR,
        &R::AdditionalForefootPaddingL,
        &R::AdditionalForefootPaddingR,
        &R::AdditionalHeelPaddingL,
        &R::AdditionalHeelPaddingR,
    };
}

// An earlier client's soft job in a clinic folder, as its record holds it:
// every value a clinic fills in set to something a new job would not have
// (clinic job number, notes, options, each measurement, both feet's files),
// for tests that open it before the next client comes.
inline ScriptRecord earlierSoftJob(const QString &clinicFolder)
{
    ScriptRecord j;
    j.CurrentFolder = clinicFolder;
    j.CsvFile = j.CurrentFolder + QStringLiteral("/DEMO0000_Nora_Hale.Csv");
    j.JobNumber = QStringLiteral("DEMO0000");
    j.ClinicJobNumber = QStringLiteral("Hale");
    j.PdfFile = j.CurrentFolder + QStringLiteral("/DEMO0000_Nora_Hale.Pdf");
    j.LeftLcfFile = j.CurrentFolder + QStringLiteral("/Hale_Nora_L.Lcf");
    j.RightLcfFile = j.CurrentFolder + QStringLiteral("/Hale_Nora_R.Lcf");
    j.LeftGraphicFile = j.CurrentFolder + QStringLiteral("/Hale_Nora_L.Jpg");
    j.RightGraphicFile = j.CurrentFolder + QStringLiteral("/Hale_Nora_R.Jpg");
    j.ClientFirstName = QStringLiteral("Nora");
    j.ClientSurname = QStringLiteral("Hale");
    j.Gender = QStringLiteral("Female");
    j.PodiatristName = QStringLiteral("Dr Mia Chen");
    j.ClinicName = QStringLiteral("Demo Clinic");
    j.DispenseDate = QStringLiteral("24/12/2026");
    j.PriorityReturn = j.ConfirmBeforeManufacture = true;
    j.FootSizeL = j.FootSizeR = QStringLiteral("6");
    j.TemplateLengthL = j.TemplateLengthR = 247;
    j.FootLengthL = j.FootLengthR = 222;
    j.ScanDateL = j.ScanDateR = QStringLiteral("01/11/2026");
    j.ScanTimeL = j.ScanTimeR = QStringLiteral("10:11:12");
    j.OrthoticStyleL = j.OrthoticStyleR = QStringLiteral("Sports");
    j.EvaDensityL = j.EvaDensityR = QStringLiteral("Firm");
    j.TopCoverL = j.TopCoverR = QStringLiteral("Leather");
    j.InsoleOptionsL = j.InsoleOptionsR = QStringLiteral("Heel Lift Ext (mm) = 2.5");
    j.Notes = QStringLiteral("Runs 10km");
    j.ThicknessL = j.ThicknessR = 3;
    j.SkiveDistanceL = j.SkiveDistanceR = 4;
    j.SkiveAngleL = j.SkiveAngleR = QStringLiteral("15");
    j.InversionRampL = j.EversionRampR = 2;
    j.ArchFillL = j.LateralArchFillR = 40;
    j.HeelLiftL = j.HeelCupR = 5;
    j.RearFootPostingL = j.RearFootPostingLateralR = 3;
    j.MetaWedgeL = j.MetaWedgeR = QStringLiteral("2");
    j.MetDomeL = j.MetDomeR = QStringLiteral("Small");
    j.MetPadL = j.MetPadR = QStringLiteral("Large");
    j.PfaL = j.PfaR = QStringLiteral("5C");
    j.ScanPositionL = QStringLiteral("-3");
    j.ScanPositionR = QStringLiteral("4");
    j.ArchHeightL = j.ArchHeightR = 18;
    j.ForefootVarusL = j.ForefootVarusR = QStringLiteral("4");
    j.ForefootValgusL = j.ForefootValgusR = QStringLiteral("3");
    j.VarusLengthL = j.VarusLengthR = QStringLiteral("150");
    j.ExtraHeelDepthL = j.ExtraHeelDepthR = QStringLiteral("2.5B");
    j.ForefootElevationL = j.ForefootElevationR = 6;
    j.HeelWidthL = j.HeelWidthR = QStringLiteral("W");
    j.MidfootWidthL = j.MidfootWidthR = QStringLiteral("N");
    j.ForefootWidthL = j.ForefootWidthR = QStringLiteral("M");
    j.InsertHeightL = j.InsertLengthR = 7;
    j.HeelDotLengthL = j.HeelDotLengthR = QStringLiteral("55");
    return j;
}
