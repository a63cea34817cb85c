/*
 * Streams the settings of a DIS connection: four code blocks, an address, numeric options, an
 * origin and four real limits. write knows one layout, while read follows the older ones by
 * version number and returns 1 as soon as a version has nothing further to offer. Settings that a
 * file does not contain keep the values they had before the call.
 */
#include "network/DisSetup.h"

#include <initializer_list>

#include "dbmodel/UsrVariable.h"
#include "foundation/DbTextCodec.h"

// This default stays in force after reading a file older than version 653, which has no address.
DisSetup::DisSetup() { setAddress("239.1.2.3"); }

void DisSetup::setAddress(const char* text) { usrCopyField(address, sizeof address, text ? text : ""); }

void DisSetup::freeCode()
{
    for (CodeBlock* block : {&code1, &code2, &code3, &code4})
        block->releaseText();
}

void DisSetup::write(FILE* file)
{
    // The file order starts with code2 and ends with code1; read has to use the same order.
    for (CodeBlock* block : {&code2, &code3, &code4, &code1})
        block->write(file);
    dbWriteToken(file, address);
    fprintf(file, "%d\t%d\t%d\t%d\t%d\t%d\n", port, protocolVersion, site, application, exercise, statsSwitch);
    fprintf(file, "%d\t%d\t%f\n", modeWord, coordMode, static_cast<double>(spareReal));
    origin.write(file);
    fprintf(file, "%f\t%f\t%f\t%f\n", static_cast<double>(entityTimeout), static_cast<double>(positionThreshold),
            static_cast<double>(orientationThreshold), static_cast<double>(heartbeat));
}

int DisSetup::read(FILE* file, int version)
{
    if (version > 650) {
        for (CodeBlock* block : {&code2, &code3, &code4, &code1})
            block->read(file, version);
    } else {
        // Files up to version 650 hold a single block here. It is read only to move the stream
        // past it, and its text is not kept.
        CodeBlock dropped;
        dropped.read(file, version);
    }
    if (ferror(file))
        return 0;
    // Versions 651 and 652 end after the four code blocks, so this is a complete read.
    if (version < 653)
        return 1;
    if (feof(file))
        return 0;
    setAddress(dbReadToken(file));
    // Only these two versions carry modeWord on the port line, as its second value. A version 671
    // file has six numbers here and modeWord on the next line.
    if (version == 669 || version == 670) {
        if (fscanf(file, "%d\t%hd\t%hd\t%hd\t%hd\t%hd\t%hd\n", &port, &modeWord, &protocolVersion, &site, &application,
                   &exercise, &statsSwitch) != 7)
            return 0;
    } else if (fscanf(file, "%d\t%hd\t%hd\t%hd\t%hd\t%hd\n", &port, &protocolVersion, &site, &application, &exercise,
                      &statsSwitch) != 6) {
        return 0;
    }
    if (version >= 671) {
        int dropped = 0;
        int droppedToo = 0;
        // The shape of this line changes with nearly every version. Numbers no longer used are
        // scanned into locals to keep the later fields in step, and coordMode is filled only from
        // version 675 on.
        if (version <= 672) {
            if (fscanf(file, "%hd\t%d\n", &modeWord, &dropped) != 2)
                return 0;
        } else if (version == 673) {
            if (fscanf(file, "%hd\t%d\t%d\t%f\n", &modeWord, &dropped, &droppedToo, &spareReal) != 4)
                return 0;
        } else if (version == 674) {
            if (fscanf(file, "%hd\t%f\n", &modeWord, &spareReal) != 2)
                return 0;
        } else if (fscanf(file, "%hd\t%d\t%f\n", &modeWord, &coordMode, &spareReal) != 3) {
            return 0;
        }
        // The origin starts with version 673, two versions later than the line above it.
        if (version >= 673 && !origin.read(file))
            return 0;
    }
    if (version >= 679 &&
        fscanf(file, "%f\t%f\t%f\t%f\n", &entityTimeout, &positionThreshold, &orientationThreshold, &heartbeat) != 4)
        return 0;
    return 1;
}
