#pragma once

#include "csveva.h"
#include "numbers.h"
#include "scriptrecord.h"

#include <QString>

// The soft record's pairs as the roads that start a job see them: each pair
// planted with values no new job gives it, then looked at for what the
// record table's new-job column says that road does to it.

inline const QString kPlantedLeft = QStringLiteral("7.5");
inline const QString kPlantedRight = QStringLiteral("8.5");

// Whether both members of `pair` hold `left` and `right` (a number member
// the texts' leading numbers).
inline bool pairHolds(const ScriptRecord &job, const PairLine &pair, const QString &left, const QString &right)
{
    const PairMembers &m = pair.pair;
    if (m.textL)
        return job.*m.textL == left && job.*m.textR == right;
    return job.*m.numL == num::leadingNumber(left) && job.*m.numR == num::leadingNumber(right);
}

// Every pair of the soft record given the planted values.
inline void plantSoftPairs(ScriptRecord &job)
{
    for (const PairLine &pair : softRecordPairs()) {
        const PairMembers &m = pair.pair;
        if (m.textL) {
            job.*m.textL = kPlantedLeft;
            job.*m.textR = kPlantedRight;
        } else {
            job.*m.numL = num::leadingNumber(kPlantedLeft);
            job.*m.numR = num::leadingNumber(kPlantedRight);
        }
    }
}

inline bool pairKept(const ScriptRecord &job, const PairLine &pair)
{
    return pairHolds(job, pair, kPlantedLeft, kPlantedRight);
}

inline bool pairStarted(const ScriptRecord &job, const PairLine &pair)
{
    const QString value = QString::fromLatin1(pair.startValue);
    return pairHolds(job, pair, value, value);
}

inline bool pairCleared(const ScriptRecord &job, const PairLine &pair)
{
    return pairHolds(job, pair, QString(), QString());
}
