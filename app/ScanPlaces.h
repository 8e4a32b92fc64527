// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The places a switch steps the item through, read from the room on show:
// every place the room offers, right and wrong alike. For the ball (or the
// bulb) they are read from the scene map: each stretch of a surface with free
// space above it (the table top beside and between what stands on it, a box's
// lid, a box's inside, the shelf's board, the lower board, the floor beside
// and under the table, a lamp's shade) gives its two ends ("on the edge",
// "next to", "between") and its middle, and each warm layer gives its middle,
// so the target is always among them whatever its shape. For the picture
// they are the pegs of the hangers on the wall. Each place is the point a tap
// there would press, so the item put down goes where a tap sends it, along
// the same way, and is judged as it is; and where it should come to rest.
// Places are ordered as a child reads: top to bottom, left to right.
#include <QPoint>
#include <vector>

class TFOperacje;

class ScanPlaces
{
public:
    struct Place {
        // The client point a tap would press.
        QPoint press;
        // The item's top-left where it should come to rest.
        QPoint rest;
    };

    // The places of the room on show; none while nothing can be placed.
    static std::vector<Place> of(const TFOperacje &main);
};
