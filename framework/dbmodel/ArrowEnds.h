#pragma once
// The two ends of a diagram link: the record and anchor it leaves from and the record
// and anchor it points at, with the anchor points last taken and last saved.
// Interim form: a plain record of the ends; the diagram editor's drawing and dragging
// of links join it later.
#include "dbmodel/Base.h"

class ArrowEnds {
public:
    ArrowEnds(Base* source, int sourceAnchor, Base* target, int targetAnchor);

    // Points the link at the record and takes the point of its anchor.
    void setTarget(Base* record, int anchor);
    void saveAnchors();

    Base* source = nullptr;  // not owned
    Base* target = nullptr;  // not owned
    int sourceAnchor = 0;
    int targetAnchor = 0;
    Point2i sourcePoint;
    Point2i targetPoint;
    Point2i savedSource;
    Point2i savedTarget;
};
