/*
 * Writes and reads the munition first and then the four 16-bit fields, in the same order both
 * ways.
 */
#include "dis6/BurstDescriptor.h"

namespace DIS {

void BurstDescriptor::marshal(DataStream& out) const
{
    munition_.marshal(out);
    out << warhead_ << fuse_ << quantity_ << rate_;
}

void BurstDescriptor::unmarshal(DataStream& in)
{
    munition_.unmarshal(in);
    in >> warhead_ >> fuse_ >> quantity_ >> rate_;
}

}  // namespace DIS
