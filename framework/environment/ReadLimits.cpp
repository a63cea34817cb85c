#include "environment/ReadLimits.h"

long streamBytesLeft(FILE* file)
{
    const long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0)
        return -1;
    const long end = std::ftell(file);
    std::fseek(file, here, SEEK_SET);
    return end - here;
}

int countFits(FILE* file, int64_t count, int minBytes)
{
    if (count < 0)
        return 0;
    const long left = streamBytesLeft(file);
    if (left < 0)
        return 1;
    return count <= left / (minBytes > 0 ? minBytes : 1);
}
