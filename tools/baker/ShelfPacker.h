// ShelfPacker: places rectangles on shelves in one texture, tallest first, with padding.
#pragma once

#include <string>
#include <vector>

namespace baker {

struct PackItem {
    std::string name;  // breaks ties, so the layout never depends on input order
    int width = 0;
    int height = 0;
};

struct PackPlace {
    int x = 0;
    int y = 0;
};

struct PackResult {
    int width = 0;
    int height = 0;
    std::vector<PackPlace> places;  // same order as the items
};

class ShelfPacker {
public:
    // `padding` is kept between rectangles and along the texture's edges.
    static PackResult pack(const std::vector<PackItem>& items, int padding);
};

}  // namespace baker
