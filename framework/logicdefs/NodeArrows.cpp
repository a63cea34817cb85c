#include "logicdefs/NodeArrows.h"

#include "dbmodel/ArrowRep.h"

ArrowRep* readNodeArrow(FILE* file, int version, BaseObj* owner)
{
    auto* arrow = new ArrowRep(0, 0, owner);
    arrow->read(file, version);
    return arrow;
}

ArrowsAside::ArrowsAside(std::initializer_list<ArrowRep**> slots)
{
    for (ArrowRep** slot : slots) {
        if (count_ == held_.size())
            break;
        held_[count_++] = {slot, *slot};
        *slot = nullptr;
    }
}

void ArrowsAside::putBack()
{
    for (std::size_t i = 0; i < count_; ++i)
        *held_[i].slot = held_[i].arrow;
    count_ = 0;
}

void writeNodeArrow(FILE* file, ArrowRep* arrow, BaseObj* owner, int x, int y)
{
    if (arrow) {
        arrow->write(file);
        return;
    }
    ArrowRep loose(x, y, owner);
    loose.write(file);
}

void reconnectArrowEnd(ArrowRep* arrow, KArray<BaseObj>* records)
{
    if (!arrow || !records)
        return;
    int endX = 0;
    int endY = 0;
    arrow->endPoint(&endX, &endY);
    for (int i = 0; i < records->count; ++i) {
        BaseObj* record = records->items[i];
        if (!record)
            continue;
        BaseObj* target = record;
        int anchor = record->hitAnchor(endX, endY);
        if (anchor == -1) {
            anchor = record->hitPointAnchor(2, endX, endY);
            target = record->getPoint(2);
        }
        if (anchor != -1 && target) {
            arrow->setTarget(target, anchor);
            return;
        }
    }
}
