#pragma once

#include "recordlines.h"

#include <QString>
#include <QStringList>

struct ScriptRecord;

// Writes the record to job.CsvFile, with the path and list normalisations
// stored back into the job. Throws SolvaneError when the file cannot be
// written; the old file then stays whole.
void Write_CSV_EVA(ScriptRecord &job);

// The record's lines as Write_CSV_EVA writes them (after its normalisations).
QStringList buildCsvEva(ScriptRecord &job);

inline constexpr char kSoftRecordTitle[] = "BRENNICK ORTHOTICS PRESCRIPTION";

// What the soft record's writers differ in: the prescription window writes
// its own record, the intake windows a simpler one; every other line is the
// same, so both build on buildSoftRecord.
struct SoftRecordForm : RecordFileLines
{
    QString title; // line 1; empty writes none, and the record has 65 lines
    bool priorityReturn = false; // line 22
    bool confirmBeforeManufacture = false;
};

// The record's lines from the job and the writer's own fields. Top covers,
// options and notes go in as the job holds them: each writer settles their
// line breaks and commas first. Date and time come from the clock.
QStringList buildSoftRecord(const ScriptRecord &job, const SoftRecordForm &form);

// Every line of the soft record that holds a left/right pair, in line order:
// its members, how it is written and read, what a new job starts it with and
// whether the prescription document shows it. A soft value is added as one
// row of this table.
std::span<const PairLine> softRecordPairs();

// Gives the prescription values of the soft record what a new job starts
// with (NewJob::Started and StartedWithForm): thickness 1.5, skive angle and
// scan position "0", the adjustments and foot dimensions cleared; sizes,
// lengths, dates, styles, covers, options, MetDome, MetPad and PFA stay.
void resetSoftValuesForNewJob(ScriptRecord &job);

// What the soft window starts again when it opens on a new script
// (NewJob::StartedWithForm): thickness, scan position and the foot
// dimensions typed as text.
void startSoftValuesWithForm(ScriptRecord &job);

// Whether a new job on `road` gives a value a window shows one of its own
// (see newJobRenews of a rule): the soft record's row holding `members`
// says; the notes, which a window may show alone, start again with every
// new job; a value no row holds (the rigid shell's own) is kept.
bool newJobRenews(const PairMembers &members, NewJobRoad road);

// Empties what the clinic chose for the last client (NewJob::ClientChoice):
// style, density, covers, options, met dome, met pad and PFA.
void clearSoftClientChoices(ScriptRecord &job);

// Reads job.CsvFile into the job. The whole record is parsed first and taken
// only when it is complete: a file that is missing, shorter than 66 lines or
// not a soft record changes nothing and throws.
void Read_CSV_EVA(ScriptRecord &job);

// Parses lines into the job (no file, no notifications). Throws on an
// incomplete record, leaving the job untouched. `source` names it in errors.
void parseCsvEva(ScriptRecord &job, const QStringList &lines, const QString &source);

// A PFA value holding "C" at its second character or later is the "C" shape.
bool pfaIsCShape(const QString &pfa);
