/*
 * BlockPager tracks which run of library entries the 15 slots show: next and previous shift
 * PageFirst and PageLast by PageStep, and entryAt maps a slot to an entry index. blockSlot then
 * looks up that entry's label and picture, falling back to Blank.Gif or NoImage.Gif.
 */
#include "blockpager.h"

#include "blocklibrary.h"
#include "drawingstate.h"

#include <QFileInfo>

bool BlockPager::next(int blockCount)
{
    // With 15 entries, the first page 0–14 advances to 15–29, since 14 < 15; after that, 15 is not
    // above 15, so next returns true without moving.
    if (PageFirst > blockCount)
        return false;
    if (PageLast < blockCount) {
        PageFirst += PageStep;
        PageLast += PageStep;
    }
    return true;
}

bool BlockPager::previous()
{
    PageFirst -= PageStep;
    PageLast -= PageStep;
    // Going before the first page restores 0 to kSlots - 1, whatever PageStep is.
    if (PageFirst < 0) {
        PageFirst = 0;
        PageLast = kSlots - 1;
        return false;
    }
    return true;
}

int BlockPager::entryAt(int slot, int blockCount) const
{
    if (slot < 0 || slot >= kSlots)
        return -1;
    const int entry = PageFirst + slot;
    return entry >= 0 && entry < blockCount ? entry : -1;
}

namespace {

QString existingIcon(const QString &name)
{
    const QString path = iconFilePath(name);
    // Only a path naming an existing regular file counts; otherwise the result is empty.
    return !path.isEmpty() && QFileInfo(path).isFile() ? path : QString();
}

} // namespace

BlockSlot blockSlot(const DrawingState &state, int entry)
{
    BlockSlot slot;
    if (entry < 0 || entry >= state.BlockCount) {
        slot.picture = existingIcon(QStringLiteral("Blank.Gif"));
        return slot;
    }
    slot.label = state.BlockLabels.value(entry);
    // An empty icon name gives an empty path, so NoImage.Gif is shown.
    slot.picture = existingIcon(state.BlockIcons.value(entry));
    if (slot.picture.isEmpty())
        slot.picture = existingIcon(QStringLiteral("NoImage.Gif"));
    return slot;
}
