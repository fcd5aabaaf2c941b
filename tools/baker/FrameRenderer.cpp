#include "FrameRenderer.h"

#include <algorithm>
#include <cmath>
#include <strings.h>

namespace baker {

namespace {

struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    Box grown(double m) const { return {x0 - m, y0 - m, x1 + m, y1 + m}; }
    Box moved(double dx, double dy) const { return {x0 + dx, y0 + dy, x1 + dx, y1 + dy}; }
    Box joined(const Box& o) const
    {
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
};

Box boxOf(const PangoRectangle& r)
{
    return {double(r.x) / PANGO_SCALE, double(r.y) / PANGO_SCALE, double(r.x + r.width) / PANGO_SCALE,
            double(r.y + r.height) / PANGO_SCALE};
}

void setColor(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// The element's geometry before effects, in its own space (the "at" point is the origin).
Box geometryBox(const Element& e, PangoLayout* layout, const FrameGeometry* image)
{
    switch (e.kind) {
    case Element::Kind::Text: {
        PangoRectangle ink, logical;
        pango_layout_get_extents(layout, &ink, &logical);
        return boxOf(logical).joined(ink.width > 0 ? boxOf(ink) : boxOf(logical));
    }
    case Element::Kind::Rect:
    case Element::Kind::Ellipse:
        return {0, 0, e.width, e.height};
    case Element::Kind::Star:
        return {0, 0, 2 * e.outerRadius, 2 * e.outerRadius};
    case Element::Kind::Polygon:
    case Element::Kind::Segment: {
        Box b{e.points[0].first, e.points[0].second, e.points[0].first, e.points[0].second};
        for (const auto& p : e.points) b = b.joined({p.first, p.second, p.first, p.second});
        return b;
    }
    case Element::Kind::Image:
        return {0, 0, double(image->width), double(image->height)};
    }
    return {};
}

// Everything the element paints: geometry, outline, stroke and shadow.
Box inkBox(const Element& e, const Box& geometry)
{
    double margin = 0;
    if (e.outline) margin = std::max(margin, e.outline->width);
    if (e.stroke) margin = std::max(margin, e.stroke->width / 2);
    Box box = geometry.grown(margin);
    if (e.shadow) box = box.joined(box.moved(e.shadow->dx, e.shadow->dy));
    return box;
}

void tracePath(cairo_t* cr, const Element& e, PangoLayout* layout)
{
    cairo_new_path(cr);
    switch (e.kind) {
    case Element::Kind::Text:
        pango_cairo_layout_path(cr, layout);
        break;
    case Element::Kind::Rect: {
        double r = std::min(e.radius, std::min(e.width, e.height) / 2);
        if (r <= 0) {
            cairo_rectangle(cr, 0, 0, e.width, e.height);
            break;
        }
        cairo_new_sub_path(cr);
        cairo_arc(cr, e.width - r, r, r, -M_PI / 2, 0);
        cairo_arc(cr, e.width - r, e.height - r, r, 0, M_PI / 2);
        cairo_arc(cr, r, e.height - r, r, M_PI / 2, M_PI);
        cairo_arc(cr, r, r, r, M_PI, 3 * M_PI / 2);
        cairo_close_path(cr);
        break;
    }
    case Element::Kind::Ellipse:
        cairo_save(cr);
        cairo_translate(cr, e.width / 2, e.height / 2);
        cairo_scale(cr, e.width / 2, e.height / 2);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_close_path(cr);
        break;
    case Element::Kind::Star: {
        const double c = e.outerRadius;
        for (int k = 0; k < 2 * e.starPoints; ++k) {
            double radius = k % 2 == 0 ? e.outerRadius : e.innerRadius;
            double angle = (e.rotation - 90) * M_PI / 180 + k * M_PI / e.starPoints;
            cairo_line_to(cr, c + radius * std::cos(angle), c + radius * std::sin(angle));
        }
        cairo_close_path(cr);
        break;
    }
    case Element::Kind::Polygon:
    case Element::Kind::Segment:
        for (const auto& p : e.points) cairo_line_to(cr, p.first, p.second);
        if (e.kind == Element::Kind::Polygon) cairo_close_path(cr);
        break;
    case Element::Kind::Image:
        break;
    }
}

void setPaint(cairo_t* cr, const Paint& paint, const Box& span)
{
    if (paint.kind == Paint::Kind::Solid) {
        setColor(cr, paint.stops[0]);
        return;
    }
    PatternPtr pattern(cairo_pattern_create_linear(0, span.y0, 0, span.y1 > span.y0 ? span.y1 : span.y0 + 1));
    for (size_t k = 0; k < paint.stops.size(); ++k) {
        const Rgba& c = paint.stops[k];
        cairo_pattern_add_color_stop_rgba(pattern.get(), double(k) / (paint.stops.size() - 1), c.r, c.g, c.b, c.a);
    }
    cairo_set_source(cr, pattern.get());
}

// Outline under the fill, stroke on top; `only` paints every part in one colour (the shadow).
void drawBody(cairo_t* cr, const Element& e, PangoLayout* layout, const Box& gradientSpan, const Rgba* only)
{
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (e.outline) {
        tracePath(cr, e, layout);
        setColor(cr, only ? *only : e.outline->color);
        cairo_set_line_width(cr, 2 * e.outline->width);
        cairo_stroke(cr);
    }
    if (e.fill.kind != Paint::Kind::None && e.kind != Element::Kind::Segment) {
        tracePath(cr, e, layout);
        if (only) setColor(cr, *only);
        else setPaint(cr, e.fill, gradientSpan);
        cairo_fill(cr);
    }
    if (e.stroke) {
        tracePath(cr, e, layout);
        setColor(cr, only ? *only : e.stroke->color);
        cairo_set_line_width(cr, e.stroke->width);
        cairo_stroke(cr);
    }
}

}  // namespace

FrameRenderer::FrameRenderer()
    : _fontMap(pango_cairo_font_map_new())
    , _context(pango_font_map_create_context(_fontMap.get()))
{
    // Sizes are in points and one point is one pixel at 1x.
    pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(_fontMap.get()), 72);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(_context.get(), options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(_context.get(), FALSE);
}

LayoutPtr FrameRenderer::makeLayout(const Element& e)
{
    if (e.kind != Element::Kind::Text) return nullptr;
    LayoutPtr layout(pango_layout_new(_context.get()));
    FontDescriptionPtr desc(pango_font_description_from_string(e.font.c_str()));
    pango_font_description_set_absolute_size(desc.get(), e.fontSize * PANGO_SCALE);
    if (e.weight) pango_font_description_set_weight(desc.get(), static_cast<PangoWeight>(e.weight));
    pango_layout_set_font_description(layout.get(), desc.get());
    pango_layout_set_text(layout.get(), e.text.c_str(), -1);
    return layout;
}

bool FrameRenderer::checkFont(const Element& e, std::string& problem)
{
    FontDescriptionPtr wanted(pango_font_description_from_string(e.font.c_str()));
    const char* family = pango_font_description_get_family(wanted.get());
    if (!family || !*family) {
        problem = "font '" + e.font + "' names no family";
        return false;
    }
    pango_font_description_set_absolute_size(wanted.get(), e.fontSize * PANGO_SCALE);
    FontPtr font(pango_font_map_load_font(_fontMap.get(), _context.get(), wanted.get()));
    FontDescriptionPtr got(font ? pango_font_describe(font.get()) : nullptr);
    const char* gotFamily = got ? pango_font_description_get_family(got.get()) : nullptr;
    if (!gotFamily || strcasecmp(gotFamily, family) != 0) {
        // A silent fallback would bake a different look on another machine.
        problem = "font family '" + std::string(family) + "' is not installed" +
                  (gotFamily ? " (it would fall back to '" + std::string(gotFamily) + "')" : std::string());
        return false;
    }
    return true;
}

bool FrameRenderer::measure(const Frame& frame, const std::string& file, const GeometryLookup& earlier,
                            FrameGeometry& geometry, BakeError& error)
{
    bool first = true;
    Box content;
    for (const Element& e : frame.elements) {
        const FrameGeometry* image = nullptr;
        if (e.kind == Element::Kind::Image) {
            image = earlier(e.frameName);
            if (!image) {
                error = {file, e.line, "image '" + e.frameName + "' is not a frame defined above"};
                return false;
            }
        }
        std::string problem;
        if (e.kind == Element::Kind::Text && !checkFont(e, problem)) {
            error = {file, e.line, problem};
            return false;
        }
        LayoutPtr layout = makeLayout(e);
        Box box = inkBox(e, geometryBox(e, layout.get(), image)).moved(e.x, e.y);
        content = first ? box : content.joined(box);
        first = false;
    }
    if (frame.size) {
        geometry = {int(std::ceil(frame.size->first)), int(std::ceil(frame.size->second)), 0, 0};
        return true;
    }
    // Whole points, so the 2x frame is exactly twice the 1x one.
    const double left = std::floor(content.x0), top = std::floor(content.y0);
    geometry = {int(std::ceil(content.x1) - left), int(std::ceil(content.y1) - top), -left, -top};
    if (geometry.width <= 0 || geometry.height <= 0 || geometry.width > 1024 || geometry.height > 1024) {
        error = {file, frame.line,
                 "frame '" + frame.name + "' measures " + std::to_string(geometry.width) + "x" +
                     std::to_string(geometry.height) + " points (1 to 1024 allowed)"};
        return false;
    }
    return true;
}

SurfacePtr FrameRenderer::render(const Frame& frame, const FrameGeometry& geometry, int scale,
                                 const SurfaceLookup& earlier)
{
    SurfacePtr surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, geometry.width * scale, geometry.height * scale));
    CairoPtr cr(cairo_create(surface.get()));
    cairo_scale(cr.get(), scale, scale);
    cairo_translate(cr.get(), geometry.shiftX, geometry.shiftY);
    for (const Element& e : frame.elements) {
        cairo_save(cr.get());
        cairo_translate(cr.get(), e.x, e.y);
        if (e.kind == Element::Kind::Image) {
            if (cairo_surface_t* picture = earlier(e.frameName)) {
                cairo_scale(cr.get(), 1.0 / scale, 1.0 / scale);
                cairo_set_source_surface(cr.get(), picture, 0, 0);
                cairo_paint(cr.get());
            }
        } else {
            LayoutPtr layout = makeLayout(e);
            Box span = geometryBox(e, layout.get(), nullptr);
            if (layout) {
                PangoRectangle ink, logical;
                pango_layout_get_extents(layout.get(), &ink, &logical);
                if (ink.height > 0) span = boxOf(ink);  // gradients run over the glyphs, not the line box
            }
            if (e.shadow) {
                cairo_save(cr.get());
                cairo_translate(cr.get(), e.shadow->dx, e.shadow->dy);
                drawBody(cr.get(), e, layout.get(), span, &e.shadow->color);
                cairo_restore(cr.get());
            }
            drawBody(cr.get(), e, layout.get(), span, nullptr);
        }
        cairo_restore(cr.get());
    }
    cairo_surface_flush(surface.get());
    return surface;
}

}  // namespace baker
