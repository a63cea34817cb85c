/*
 * Hands the owner to the table and answers -1 to both reads.
 */
#include "terrain/HgtGrid.h"

HgtGrid::HgtGrid(ElevSampleSet* owner) : ElevSampleTable(owner) {}

int HgtGrid::read(const char*) { return -1; }

int HgtGrid::readBytes(const unsigned char*, std::size_t) { return -1; }
