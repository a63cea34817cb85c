#pragma once
// A mouse event as sprites and their shapes test it: the point in panel coordinates and
// the button.
struct MouseEvent {
    float x = 0;
    float y = 0;
    int button = 0;
};
