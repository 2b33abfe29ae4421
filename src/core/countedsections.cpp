/*
 * Reads the hand-edited count-and-items option tables, stopping safely when a file is shorter than
 * its counts say.
 */
#include "countedsections.h"

#include "numbers.h"
#include "shellhelpers.h"

int sectionCount(const QString &countLine)
{
    QString rest = countLine;
    // Get_Token_Comma works on a copy and yields the text before the first comma, so "12,Styles"
    // gives 12; a negative or missing number gives 0.
    const int count = num::roundHalfEven(num::leadingNumber(Get_Token_Comma(rest)));
    return count > 0 ? count : 0;
}

CountedSections parseCountedSections(const QStringList &lines, int wanted)
{
    CountedSections out;
    qsizetype next = 1; // line 1 is the title
    for (int s = 0; s < wanted; ++s) {
        QStringList items;
        if (next < lines.size()) {
            // The count line is used up even when its count is 0, so an empty section takes
            // exactly one line.
            const int count = sectionCount(lines[next++]);
            // Never trust a count beyond what the file holds.
            const qsizetype available = lines.size() - next;
            // With a count of 5 and 3 lines left, take is 3 and the table is marked incomplete;
            // next then reaches the end, so every later section is empty.
            const qsizetype take = std::min<qsizetype>(count, available);
            items = lines.mid(next, take);
            next += take;
            if (take < count)
                out.complete = false;
        } else {
            out.complete = false;
        }
        out.sections << items;
    }
    return out;
}
