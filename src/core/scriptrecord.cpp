/*
 * Holds the program's single job record, made on first call.
 */
#include "scriptrecord.h"

ScriptRecord &currentJob()
{
    static ScriptRecord record;
    return record;
}
