#include "dbmodel/TextRep.h"

TextRep::TextRep(int x_, int y_) : BaseObj(71, "Info"), x(x_), y(y_) {}

void TextRep::moveBy(int dx, int dy)
{
    x += dx;
    y += dy;
}

void TextRep::moveTo(int newX, int newY)
{
    x = newX;
    y = newY;
}

Base* TextRep::clone()
{
    auto* copy = new TextRep(x, y);
    copy->font = font;
    copyTo(copy);
    return copy;
}

void TextRep::getAnchor(int, Point2i* point)
{
    if (point) {
        point->x = x;
        point->y = y;
    }
}
