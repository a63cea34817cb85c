#pragma once
// Orbit records in the text of older database files, written from the format tables.
#include <cstdio>
#include <string>

#include "RNavTestSupport.h"
#include "foundation/DbTextCodec.h"
#include "navigation/OrbitRep.h"

namespace orbittest {

// The record-base part of a record: below 500 description, name, id and kind, display
// words, the code block and the five snippets, the colour from 410.
inline std::string basePart(const char* name, int id, int version)
{
    if (version >= 500) {  // the current layout, as the record base writes it
        OrbitRep record(nullptr, 0, 0, name);
        record.id = id;
        return rnavtest::writeToString([&](FILE* f) { record.BaseObj::write(f); });
    }
    return rnavtest::writeToString([&](FILE* f) {
        std::fprintf(f, "NULL\n");
        dbWriteToken(f, name);
        std::fprintf(f, "%d\t131\n0\t0\n", id);
        dbWriteText(f, nullptr);
        std::fprintf(f, "0\n");
        for (int i = 0; i < 5; ++i)
            dbWriteText(f, nullptr);
        if (version >= 410)
            std::fprintf(f, "%d\n", 0xffffff);
    });
}

}  // namespace orbittest
