/*
 * Defines the shared geometry constants, the bounding boxes of rectangles and the arithmetic of
 * affine transforms. The translate, scale and rotate helpers all go through concat(), whose order
 * of operands decides which step a point meets first.
 */
#include "engine/Geometry.h"

#include <algorithm>

namespace engine {

const Vec2 Vec2::ZERO{0, 0};
const Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
const Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0, 0};
const Vec2 Vec2::ANCHOR_TOP_LEFT{0, 1};
const Vec2 Vec2::ANCHOR_BOTTOM_RIGHT{1, 0};
const Vec2 Vec2::ANCHOR_TOP_RIGHT{1, 1};
const Vec2 Vec2::ANCHOR_MIDDLE_LEFT{0, 0.5f};
const Vec2 Vec2::ANCHOR_MIDDLE_RIGHT{1, 0.5f};
const Vec2 Vec2::ANCHOR_MIDDLE_TOP{0.5f, 1};
const Vec2 Vec2::ANCHOR_MIDDLE_BOTTOM{0.5f, 0};
const Size Size::ZERO{0, 0};
const Rect Rect::ZERO{0, 0, 0, 0};
const AffineTransform AffineTransform::IDENTITY{};

// The smallest rectangle that covers both. An empty rectangle still counts by its position:
// joining (0,0,0,0) with (3,1,1,4) gives (0,0,4,5).
Rect Rect::unionWithRect(const Rect& r) const {
    float minX = std::min(getMinX(), r.getMinX()), minY = std::min(getMinY(), r.getMinY());
    float maxX = std::max(getMaxX(), r.getMaxX()), maxY = std::max(getMaxY(), r.getMaxY());
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// A rotation can make any corner the outermost one, so all four are transformed and the upright
// box around them is returned. That box can be larger than the shape itself.
Rect AffineTransform::apply(const Rect& r) const {
    Vec2 p[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                 apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// The result applies this transform first and t second.
AffineTransform AffineTransform::concat(const AffineTransform& t) const {
    return {a * t.a + b * t.c, a * t.b + b * t.d,          c * t.a + d * t.c,
            c * t.b + d * t.d, tx * t.a + ty * t.c + t.tx, tx * t.b + ty * t.d + t.ty};
}

AffineTransform AffineTransform::invert() const {
    float det = a * d - b * c;
    // A transform that flattens an axis, such as a scale of 0, has no inverse. Callers get the
    // identity and no other sign of it.
    if (det == 0) return IDENTITY;
    float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

// The new step comes before the existing transform, so it is measured in local units: translate(3,
// 0) on a transform that scales by 2 moves by 6.
AffineTransform AffineTransform::translate(float x, float y) const {
    return AffineTransform{1, 0, 0, 1, x, y}.concat(*this);
}

AffineTransform AffineTransform::scale(float sx, float sy) const {
    return AffineTransform{sx, 0, 0, sy, 0, 0}.concat(*this);
}

AffineTransform AffineTransform::rotate(float radians) const {
    float s = std::sin(radians), co = std::cos(radians);
    return AffineTransform{co, s, -s, co, 0, 0}.concat(*this);
}

}  // namespace engine
