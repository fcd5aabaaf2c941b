/*
 * Lays rectangles out left to right on horizontal shelves and reports their positions with the
 * texture size needed. It sorts the items by falling height, picks a target width from their total
 * area, then fills one shelf after another in a single pass. Positions are stored by input index,
 * so the caller's order survives the sort.
 */
#include "ShelfPacker.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace baker {

PackResult ShelfPacker::pack(const std::vector<PackItem>& items, int padding) {
    PackResult result;
    result.places.resize(items.size());
    if (items.empty()) return result;

    // Indices are sorted instead of items, so each place can be written back to its item's own
    // slot.
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const PackItem& l = items[a];
        const PackItem& r = items[b];
        if (l.height != r.height) return l.height > r.height;
        if (l.width != r.width) return l.width > r.width;
        return l.name < r.name;
    });

    // Aim for a roughly square texture; never narrower than the widest item.
    double area = 0;
    int widest = 0;
    for (const PackItem& item : items) {
        area += double(item.width + padding) * (item.height + padding);
        widest = std::max(widest, item.width);
    }
    // Four 10x10 items with padding 2 cover 4 * 12 * 12 = 576; the root of 633.6 rounds up to 26,
    // plus 2 gives a width of 28. The factor 1.1 leaves some room for unfilled shelf ends.
    int width = std::max(widest + 2 * padding, int(std::ceil(std::sqrt(area * 1.1))) + padding);

    int x = padding, y = padding, shelfHeight = 0, usedWidth = 0;
    for (size_t index : order) {
        const PackItem& item = items[index];
        // The test on `x > padding` keeps the first item of a shelf from opening another, empty
        // one. In the example above the third item would need 26 + 10 + 2 = 38, so it starts a
        // shelf at y = 14.
        if (x + item.width + padding > width && x > padding) {
            y += shelfHeight + padding;
            x = padding;
            shelfHeight = 0;
        }
        result.places[index] = {x, y};
        x += item.width + padding;
        // `x` already includes the padding after the item, so this is a finished texture width. It
        // can be below the target: 26 rather than 28 in the example.
        usedWidth = std::max(usedWidth, x);
        shelfHeight = std::max(shelfHeight, item.height);
    }
    result.width = usedWidth;
    result.height = y + shelfHeight + padding;
    return result;
}

}  // namespace baker
