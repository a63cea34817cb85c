#include "dbmodel/ArrowEnds.h"

ArrowEnds::ArrowEnds(Base* source_, int sourceAnchor_, Base* target_, int targetAnchor_)
    : source(source_), target(target_), sourceAnchor(sourceAnchor_), targetAnchor(targetAnchor_)
{
    if (source)
        source->getAnchor(sourceAnchor, &sourcePoint);
    if (target)
        target->getAnchor(targetAnchor, &targetPoint);
}

void ArrowEnds::setTarget(Base* record, int anchor)
{
    target = record;
    targetAnchor = anchor;
    if (target)
        target->getAnchor(targetAnchor, &targetPoint);
}

void ArrowEnds::saveAnchors()
{
    savedSource = sourcePoint;
    savedTarget = targetPoint;
}
