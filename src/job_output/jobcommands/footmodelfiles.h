#pragma once

struct ScriptRecord;

// What the job commands ask of the foot view windows. Kept in its own unit:
// the views and the job pipeline each have their own smallest-model limit.

// The feet's model files before anything of the job names them. For each
// foot whose model path is set but names no file yet, every "Glm" of the
// path becomes "Lcf" and the foot's view writes its model there (the right
// one beside the left one); where no view holds the foot's model the path
// becomes "None". A view whose model was read from a scan of another name
// (another client's, shown before a script was opened) holds none of it.
// Then a model that is not to be sent (forgetUnsentModels) is "None" too,
// so the record, the documents and the archive agree. A view that cannot
// write raises the error (the left foot's first), which stops the command
// before anything is gathered or written; the job and its folder are then
// as if the feet had been written in turn, the first failure stopping the
// rest.
void saveMissingModelFiles(ScriptRecord &job);

// Closes both foot views when they are open: the job they showed is over.
void closeFootViews();
