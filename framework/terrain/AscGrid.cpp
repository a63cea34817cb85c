/*
 * Both readers answer -1 and touch neither their input nor the corners.
 */
#include "terrain/AscGrid.h"

AscGrid::AscGrid(ElevSampleSet* owner) : ElevSampleTable(owner) {}

int AscGrid::read(const char*, std::int16_t, std::int16_t) { return -1; }

int AscGrid::readBytes(const unsigned char*, std::size_t, std::int16_t, std::int16_t) { return -1; }
