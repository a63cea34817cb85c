/*
 * Passes the root's section calls on to the pattern list, adding a stream error check and a search
 * that also reaches the patterns' children.
 */
#include "dbmodel/PatternSection.h"

int PatternSection::read(FILE* file, int version, const char* folder)
{
    return list.read(file, version, folder) && !ferror(file) ? 1 : 0;
}

Base* PatternSection::findByKindId(int kind, int id)
{
    if (BaseObj* record = list.findByKindId(kind, id))
        return record;
    // Patterns themselves come first; their formations and search paths are tried only after that.
    for (int i = 0; i < list.records.count; ++i)
        if (BaseObj* child = list.records.items[i]->findByKindId(kind, id))
            return child;
    return nullptr;
}

DbSection* PatternSection::clone() const
{
    // Through the stream form, so that the copy keeps every id and place.
    auto* copy = new PatternSection;
    // Without a temporary file the copy is returned empty.
    if (FILE* buffer = tmpfile()) {
        const_cast<PatternList&>(list).write(buffer, nullptr);
        // Reading must start at the beginning, not where writing stopped.
        rewind(buffer);
        copy->list.read(buffer, kDbFormatVersion, nullptr);
        fclose(buffer);
        copy->list.link();
    }
    return copy;
}
