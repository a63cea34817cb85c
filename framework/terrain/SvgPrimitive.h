#pragma once
// One drawing element of a vector tile, in map coordinates, with where it falls on the
// screen. The fields in use depend on the kind:
//   0 polygon and 1 polyline   points, fill word, fill flag, fill value, second flag
//   2 rectangle and 4 ellipse  position, size 1 and size 2, fill word, flag and value
//   3 circle                   position, size (in size1), fill word, flag and value
//   5 segment                  first and second point
//   6 image                    position, size 1 and size 2, image file name
//   7 text                     position, text size, first and second text
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Coord2D.h"

struct SvgPrimitive {
    static constexpr int kKinds = 8;

    std::uint8_t kind = 0;
    std::uint8_t variant = 0;
    std::uint8_t mark = 0;  // kind 6: 1 when the image file is missing
    std::int16_t lineWidth = 0;
    std::int16_t lineValue = 0;
    std::int32_t lineWord = 0;  // 0x00BBGGRR

    std::vector<Coord2D> points;
    std::vector<Coord2D> screenPoints;
    std::int32_t fillWord = 0;  // 0x00BBGGRR
    std::uint8_t fillFlag = 0;  // 1: filled
    std::int16_t fillValue = 0;
    std::uint8_t secondFlag = 0;

    Coord2D position;
    std::int16_t size1 = 0;
    std::int16_t size2 = 0;
    std::uint8_t textSize = 0;
    Coord2D screenPosition;

    Coord2D first;
    Coord2D second;
    Coord2D screenFirst;
    Coord2D screenSecond;

    std::string fileName;
    std::string firstText;
    std::string secondText;
};
