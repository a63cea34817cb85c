/*
 * Stores, loads, clears and copies two code blocks, first before second; the callbacks live in
 * memory and are not written to the file.
 */
#include "dbmodel/CodePair.h"

void CodePair::write(FILE* file)
{
    first.write(file);
    second.write(file);
}

void CodePair::read(FILE* file, int version)
{
    first.read(file, version);
    // Files below version 25 hold one block, so second keeps whatever it held.
    if (version >= 25)
        second.read(file, version);
}

void CodePair::clear()
{
    first.releaseText();
    second.releaseText();
    firstCallback = nullptr;
    secondCallback = nullptr;
}

void CodePair::copyTo(CodePair* dest) const
{
    if (!dest || dest == this)
        return;
    // Code text does not carry over, while the callbacks below do.
    first.clearInto(&dest->first);
    second.clearInto(&dest->second);
    dest->firstCallback = firstCallback;
    dest->secondCallback = secondCallback;
}

void CodePair::setCallbacks(CodePairCallback firstCb, CodePairCallback secondCb)
{
    firstCallback = firstCb;
    secondCallback = secondCb;
}
