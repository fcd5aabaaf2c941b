// FrameRenderer: measures recipe frames in points and draws them at a scale with cairo and pango.
#pragma once

#include "AtlasRecipe.h"
#include "BakeError.h"
#include "CairoHandles.h"

#include <functional>
#include <string>

namespace baker {

// A frame's size in whole points, and the shift that puts its content's top-left at (0, 0).
struct FrameGeometry {
    int width = 0;
    int height = 0;
    double shiftX = 0;
    double shiftY = 0;
};

class FrameRenderer {
public:
    // Earlier frames, looked up by name for "image" elements.
    using GeometryLookup = std::function<const FrameGeometry*(const std::string&)>;
    using SurfaceLookup = std::function<cairo_surface_t*(const std::string&)>;

    FrameRenderer();

    // Text is laid out once in points with hinting off, so the 2x picture is the 1x one drawn
    // finer, never a different size. Fails for a font family that is not installed.
    bool measure(const Frame& frame, const std::string& file, const GeometryLookup& earlier, FrameGeometry& geometry,
                 BakeError& error);

    // A surface of geometry.width * scale by geometry.height * scale pixels.
    SurfacePtr render(const Frame& frame, const FrameGeometry& geometry, int scale, const SurfaceLookup& earlier);

private:
    LayoutPtr makeLayout(const Element& element);
    bool checkFont(const Element& element, std::string& problem);

    FontMapPtr _fontMap;
    ContextPtr _context;
};

}  // namespace baker
