// CairoHandles: owning smart pointers for the cairo and pango objects the baker creates.
#pragma once

#include <cairo.h>
#include <pango/pangocairo.h>

#include <memory>

namespace baker {

// Drops one reference; the surface lives on while a context or pattern still holds it. unique_ptr
// skips this for null.
struct CairoSurfaceRelease {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct CairoRelease {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct CairoPatternRelease {
    void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
};
// Taking void* lets one deleter serve layouts, fonts, font maps and contexts alike, since each is
// a GObject; it gives up one reference.
struct GObjectRelease {
    void operator()(void* o) const { g_object_unref(o); }
};
// Descriptions are not reference counted, so this frees the memory outright: wrap only one that
// the caller owns, never one borrowed from a font or layout.
struct FontDescriptionRelease {
    void operator()(PangoFontDescription* d) const { pango_font_description_free(d); }
};

using SurfacePtr = std::unique_ptr<cairo_surface_t, CairoSurfaceRelease>;
using CairoPtr = std::unique_ptr<cairo_t, CairoRelease>;
using PatternPtr = std::unique_ptr<cairo_pattern_t, CairoPatternRelease>;
using LayoutPtr = std::unique_ptr<PangoLayout, GObjectRelease>;
using FontPtr = std::unique_ptr<PangoFont, GObjectRelease>;
using FontMapPtr = std::unique_ptr<PangoFontMap, GObjectRelease>;
using ContextPtr = std::unique_ptr<PangoContext, GObjectRelease>;
using FontDescriptionPtr = std::unique_ptr<PangoFontDescription, FontDescriptionRelease>;

}  // namespace baker
