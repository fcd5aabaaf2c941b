/*
 * Turns the elements of a frame into a size in points and then into pixels. measure() joins the
 * painted extent of each element copy into one box and derives the frame's size and shift;
 * render() takes that geometry and draws the same placement at a scale. Both build on makeLayout,
 * geometryBox, alignShift and copyOffsets, so a change to placement in one must be matched in the
 * other or the drawing gets cut off. Fonts are checked while measuring, so measure() belongs
 * before render().
 */
#include "FrameRenderer.h"

#include <algorithm>
#include <cmath>
#include <strings.h>

namespace baker {

namespace {

// An axis-aligned rectangle with y growing downwards. It has no notion of empty: a default Box is
// the point (0, 0), and joining with it would stretch a result to the origin.
struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    Box grown(double m) const { return {x0 - m, y0 - m, x1 + m, y1 + m}; }
    Box moved(double dx, double dy) const { return {x0 + dx, y0 + dy, x1 + dx, y1 + dy}; }
    Box joined(const Box& o) const {
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
};

// Pango counts in units of 1/PANGO_SCALE, and PANGO_SCALE is 1024: x = 512 with width = 2048
// becomes 0.5 to 2.5.
Box boxOf(const PangoRectangle& r) {
    return {double(r.x) / PANGO_SCALE, double(r.y) / PANGO_SCALE, double(r.x + r.width) / PANGO_SCALE,
            double(r.y + r.height) / PANGO_SCALE};
}

void setColor(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// The element's geometry before effects, in its own space (the "at" point is the origin).
Box geometryBox(const Element& e, PangoLayout* layout, const FrameGeometry* image) {
    // Text needs a layout and Image a non-null geometry; the callers see to both before they get
    // here.
    switch (e.kind) {
        case Element::Kind::Text: {
            PangoRectangle ink, logical;
            pango_layout_get_extents(layout, &ink, &logical);
            // Glyphs such as slanted ones can reach past the line box, so both boxes count. Text
            // without ink, such as a lone space, keeps its logical box.
            return boxOf(logical).joined(ink.width > 0 ? boxOf(ink) : boxOf(logical));
        }
        case Element::Kind::Rect:
        case Element::Kind::Ellipse: return {0, 0, e.width, e.height};
        // The square around the circle of the outer points, not the tight extent of the star, so
        // the centre stays at (outerRadius, outerRadius), where tracePath puts it.
        case Element::Kind::Star: return {0, 0, 2 * e.outerRadius, 2 * e.outerRadius};
        case Element::Kind::Polygon:
        case Element::Kind::Segment: {
            // The first point seeds the box, so the list must not be empty. Seeding with a default
            // Box would drag the origin in.
            Box b{e.points[0].first, e.points[0].second, e.points[0].first, e.points[0].second};
            for (const auto& p : e.points) b = b.joined({p.first, p.second, p.first, p.second});
            return b;
        }
        case Element::Kind::Image: return {0, 0, double(image->width), double(image->height)};
        case Element::Kind::Suit:
        case Element::Kind::Pips: return {0, 0, e.width, e.height};
    }
    return {};
}

// Aligned text moves left by all or half of its line box, so "at" names its top-right or top-centre.
double alignShift(const Element& e, PangoLayout* layout) {
    // A null layout means the element is not text, and nothing but text is shifted.
    if (!layout || e.align == Element::Align::Left) return 0;
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    const double width = double(logical.width) / PANGO_SCALE;
    // For a line box 40 points wide, right alignment gives -40 and centring gives -20.
    return e.align == Element::Align::Right ? -width : -width / 2;
}

// The box of `box` turned by `degrees` about (cx, cy).
Box turned(const Box& box, double degrees, double cx, double cy) {
    if (degrees == 0) return box;
    const double a = degrees * M_PI / 180, c = std::cos(a), s = std::sin(a);
    // Starts inside out, so the first corner joined replaces all four sides.
    Box out{1e9, 1e9, -1e9, -1e9};
    for (double x : {box.x0, box.x1})
        for (double y : {box.y0, box.y1}) {
            // With y pointing down, positive degrees turn clockwise on screen, as cairo_rotate
            // does. A box (0, 0, 4, 2) turned by 90 about (2, 1) sends (0, 0) to (3, -1) and (4,
            // 2) to (1, 3), which gives (1, -1, 3, 3).
            const double px = cx + (x - cx) * c - (y - cy) * s, py = cy + (x - cx) * s + (y - cy) * c;
            out = out.joined({px, py, px, py});
        }
    return out;
}

// The offsets of every copy that "repeat" asks for (one (0, 0) without it).
std::vector<std::pair<double, double>> copyOffsets(const Element& e) {
    std::vector<std::pair<double, double>> offsets{{0, 0}};
    // Each repeat multiplies what the earlier ones made, so two of them form a grid: 3 copies at
    // dx 10, then 2 at dy 5, give six offsets from (0, 0) to (20, 5). A count of 0 leaves no
    // copies at all.
    for (const Repeat& r : e.repeats) {
        std::vector<std::pair<double, double>> grown;
        for (const auto& o : offsets)
            for (int k = 0; k < r.count; ++k) grown.emplace_back(o.first + k * r.dx, o.second + k * r.dy);
        offsets = std::move(grown);
    }
    return offsets;
}

// Everything one copy of the element paints, in the element's space ("at" is the origin):
// geometry turned by "rotate", outline, stroke and shadow.
Box inkBox(const Element& e, const Box& geometry) {
    // The larger reach wins, not the sum, because outline and stroke follow the same edge.
    // drawBody strokes the outline at twice its width, so it reaches its full width outwards,
    // while a stroke reaches half: outline 3 and stroke 4 give a margin of 3.
    double margin = 0;
    if (e.outline) margin = std::max(margin, e.outline->width);
    if (e.stroke) margin = std::max(margin, e.stroke->width / 2);
    // The pivot is the centre of the aligned geometry, the same point render() turns about.
    Box box =
        turned(geometry.grown(margin), e.rotation, (geometry.x0 + geometry.x1) / 2, (geometry.y0 + geometry.y1) / 2);
    // The shadow's offset is added after the turn, so it is not rotated with the element; render()
    // applies it in the same order.
    if (e.shadow) box = box.joined(box.moved(e.shadow->dx, e.shadow->dy));
    return box;
}

// Suit symbols in a unit box, drawn with curves so no font decides their look.
void heartPath(cairo_t* cr) {
    // Starts at the notch, runs down the left lobe to the tip at (0.5, 0.98) and back up the
    // right. The right half mirrors the left with x replaced by 1 - x, so a change to one side
    // needs its twin on the other.
    cairo_move_to(cr, 0.5, 0.24);
    cairo_curve_to(cr, 0.47, 0.1, 0.38, 0.03, 0.26, 0.03);
    cairo_curve_to(cr, 0.1, 0.03, 0.0, 0.15, 0.0, 0.31);
    cairo_curve_to(cr, 0.0, 0.56, 0.28, 0.72, 0.5, 0.98);
    cairo_curve_to(cr, 0.72, 0.72, 1.0, 0.56, 1.0, 0.31);
    cairo_curve_to(cr, 1.0, 0.15, 0.9, 0.03, 0.74, 0.03);
    cairo_curve_to(cr, 0.62, 0.03, 0.53, 0.1, 0.5, 0.24);
    cairo_close_path(cr);
}

// Runs from the tip round the left bulb and down the stem to a flat foot from 0.3 to 0.7, then
// back up as the mirror image about x = 0.5.
void spadePath(cairo_t* cr) {
    cairo_move_to(cr, 0.5, 0.0);
    cairo_curve_to(cr, 0.34, 0.22, 0.0, 0.36, 0.0, 0.58);
    cairo_curve_to(cr, 0.0, 0.74, 0.12, 0.84, 0.26, 0.84);
    cairo_curve_to(cr, 0.35, 0.84, 0.43, 0.8, 0.47, 0.73);
    cairo_curve_to(cr, 0.46, 0.85, 0.41, 0.94, 0.3, 1.0);
    cairo_line_to(cr, 0.7, 1.0);
    cairo_curve_to(cr, 0.59, 0.94, 0.54, 0.85, 0.53, 0.73);
    cairo_curve_to(cr, 0.57, 0.8, 0.65, 0.84, 0.74, 0.84);
    cairo_curve_to(cr, 0.88, 0.84, 1.0, 0.74, 1.0, 0.58);
    cairo_curve_to(cr, 1.0, 0.36, 0.66, 0.22, 0.5, 0.0);
    cairo_close_path(cr);
}

// The four sides bow slightly inwards, and the shape spans x from 0.12 to 0.88, so it is narrower
// than it is tall.
void diamondPath(cairo_t* cr) {
    cairo_move_to(cr, 0.5, 0.0);
    cairo_curve_to(cr, 0.6, 0.17, 0.72, 0.34, 0.88, 0.5);
    cairo_curve_to(cr, 0.72, 0.66, 0.6, 0.83, 0.5, 1.0);
    cairo_curve_to(cr, 0.4, 0.83, 0.28, 0.66, 0.12, 0.5);
    cairo_curve_to(cr, 0.28, 0.34, 0.4, 0.17, 0.5, 0.0);
    cairo_close_path(cr);
}

// Three equal lobes and a flared stem, traced as one outline so a stroke follows the rim only.
void clubPath(cairo_t* cr) {
    struct P {
        double x, y;
    };
    // The radius and centres depend on each other. The top lobe is about 0.411 from each lower
    // one, less than 2r = 0.47, so their rims cross; the lower two are 0.49 apart and do not meet.
    const double r = 0.235;
    const P top{0.5, 0.255}, left{0.255, 0.585}, right{0.745, 0.585}, middle{0.5, 0.5};
    // Where two lobes' rims cross, on the side away from the middle of the symbol.
    auto outerCrossing = [&](P a, P b) {
        const double dx = b.x - a.x, dy = b.y - a.y, d = std::hypot(dx, dy);
        // Half the chord between the two crossings. It needs d < 2r; moving the lobes further
        // apart would take the root of a negative number and put NaN into the path.
        const double h = std::sqrt(r * r - d * d / 4);
        const P m{(a.x + b.x) / 2, (a.y + b.y) / 2};
        const P p1{m.x - dy / d * h, m.y + dx / d * h}, p2{m.x + dy / d * h, m.y - dx / d * h};
        // Two circles cross at two points; the one farther from the middle lies on the visible
        // rim, the other inside the symbol.
        return std::hypot(p1.x - middle.x, p1.y - middle.y) > std::hypot(p2.x - middle.x, p2.y - middle.y) ? p1 : p2;
    };
    auto angle = [](P c, P p) { return std::atan2(p.y - c.y, p.x - c.x); };
    const P topLeft = outerCrossing(top, left), topRight = outerCrossing(top, right);
    const double stemHalf = 0.035;
    // acos answers between 0 and pi, which is the lower half of a circle when y points down. Here
    // it is acos(-0.21 / 0.235), about 153 degrees; the left foot mirrors it at about 27 degrees.
    const double rightFoot = std::acos((0.5 + stemHalf - right.x) / r);  // lower rim meets the stem
    const double leftFoot = std::acos((0.5 - stemHalf - left.x) / r);
    // Without a fresh sub-path the first arc would be joined by a line to any point already on the
    // path.
    cairo_new_sub_path(cr);
    // cairo_arc raises the end angle by full turns until it passes the start, so this sweeps over
    // the top from about 156 to 384 degrees. Each arc ends where the next begins, which keeps the
    // outline free of joining lines.
    cairo_arc(cr, top.x, top.y, r, angle(top, topLeft), angle(top, topRight));
    cairo_arc(cr, right.x, right.y, r, angle(right, topRight), rightFoot);
    cairo_curve_to(cr, 0.5 + stemHalf, 0.82, 0.58, 0.94, 0.7, 1.0);
    cairo_line_to(cr, 0.3, 1.0);
    // The curve ends at the left lobe's foot, at about y = 0.69, where the next arc starts.
    cairo_curve_to(cr, 0.42, 0.94, 0.5 - stemHalf, 0.82, 0.5 - stemHalf, left.y + r * std::sin(leftFoot));
    cairo_arc(cr, left.x, left.y, r, leftFoot, angle(left, topLeft));
    cairo_close_path(cr);
}

// Adds the symbol to the current path inside the square of side `size` at (x, y), without clearing
// what is there, so several pips can share one path.
void suitPath(cairo_t* cr, char suit, double x, double y, double size, bool upsideDown) {
    cairo_save(cr);
    cairo_translate(cr, x + size / 2, y + size / 2);
    // The half turn is about the square's centre, so an inverted symbol fills the same square.
    if (upsideDown) cairo_rotate(cr, M_PI);
    cairo_translate(cr, -size / 2, -size / 2);
    cairo_scale(cr, size, size);
    switch (suit) {
        case 'h': heartPath(cr); break;
        case 'd': diamondPath(cr); break;
        case 'c': clubPath(cr); break;
        // Spades, and any letter other than h, d or c.
        default: spadePath(cr); break;
    }
    // Cairo stores path points already transformed, so they survive the restore. Dropping the
    // scale here keeps a later stroke at its width in points instead of multiplying it by `size`.
    cairo_restore(cr);
}

// The classic pip arrangement of a rank: columns left, centre and right of the box, rows as
// fractions of its height; pips below the middle stand upside down as on a real card.
const std::vector<std::pair<double, double>>& pipLayout(int rank) {
    // Indexed by rank, with an empty entry for 0. The table is static, so the returned reference
    // stays valid.
    static const std::vector<std::pair<double, double>> layouts[11] = {
        {},
        {{0.5, 0.5}},
        {{0.5, 0}, {0.5, 1}},
        {{0.5, 0}, {0.5, 0.5}, {0.5, 1}},
        {{0, 0}, {1, 0}, {0, 1}, {1, 1}},
        {{0, 0}, {1, 0}, {0.5, 0.5}, {0, 1}, {1, 1}},
        {{0, 0}, {1, 0}, {0, 0.5}, {1, 0.5}, {0, 1}, {1, 1}},
        {{0, 0}, {1, 0}, {0.5, 0.25}, {0, 0.5}, {1, 0.5}, {0, 1}, {1, 1}},
        {{0, 0}, {1, 0}, {0.5, 0.25}, {0, 0.5}, {1, 0.5}, {0.5, 0.75}, {0, 1}, {1, 1}},
        {{0, 0}, {1, 0}, {0, 1.0 / 3}, {1, 1.0 / 3}, {0.5, 0.5}, {0, 2.0 / 3}, {1, 2.0 / 3}, {0, 1}, {1, 1}},
        {{0, 0},
         {1, 0},
         {0.5, 1.0 / 6},
         {0, 1.0 / 3},
         {1, 1.0 / 3},
         {0, 2.0 / 3},
         {1, 2.0 / 3},
         {0.5, 5.0 / 6},
         {0, 1},
         {1, 1}},
    };
    // The rank must lie from 0 to 10, the bounds of the table.
    return layouts[rank];
}

// Leaves the element's outline as the current path, in its own space. Stroking and filling consume
// the path, so drawBody calls this again before each part.
void tracePath(cairo_t* cr, const Element& e, PangoLayout* layout) {
    // The path is not part of what cairo_save and cairo_restore keep, so leftovers must be cleared
    // explicitly.
    cairo_new_path(cr);
    switch (e.kind) {
        case Element::Kind::Text: pango_cairo_layout_path(cr, layout); break;
        case Element::Kind::Rect: {
            // Capped at half the shorter side so opposite corners cannot overlap: a 60 by 20 box
            // with radius 15 gets 10, which makes its ends half circles.
            double r = std::min(e.radius, std::min(e.width, e.height) / 2);
            if (r <= 0) {
                cairo_rectangle(cr, 0, 0, e.width, e.height);
                break;
            }
            cairo_new_sub_path(cr);
            // Clockwise from the top right; cairo_arc draws the straight side from the previous
            // corner by itself.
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
            // The stretch that turns the unit circle into an ellipse is undone before stroking, or
            // the pen would be squashed along with it.
            cairo_restore(cr);
            cairo_close_path(cr);
            break;
        case Element::Kind::Star: {
            const double c = e.outerRadius;
            // Outer and inner corners alternate, starting straight up. Five points give ten
            // corners 36 degrees apart: an outer one at -90, an inner one at -54, and so on.
            for (int k = 0; k < 2 * e.starPoints; ++k) {
                double radius = k % 2 == 0 ? e.outerRadius : e.innerRadius;
                double angle = -M_PI / 2 + k * M_PI / e.starPoints;
                cairo_line_to(cr, c + radius * std::cos(angle), c + radius * std::sin(angle));
            }
            cairo_close_path(cr);
            break;
        }
        case Element::Kind::Polygon:
        case Element::Kind::Segment:
            for (const auto& p : e.points) cairo_line_to(cr, p.first, p.second);
            // A segment stays open, so its ends get round caps instead of a line back to the
            // start.
            if (e.kind == Element::Kind::Polygon) cairo_close_path(cr);
            break;
        case Element::Kind::Suit: suitPath(cr, e.suit, 0, 0, e.pipSize, false); break;
        case Element::Kind::Pips:
            // The fractions spread over the room left after one pip, which keeps the last pip
            // inside the box: with width 60 and pip size 20, columns 0, 0.5 and 1 start at 0, 20
            // and 40. A pip exactly in the middle row stays upright.
            for (const auto& [column, row] : pipLayout(e.rank))
                suitPath(cr, e.suit, column * (e.width - e.pipSize), row * (e.height - e.pipSize), e.pipSize,
                         row > 0.5);
            break;
        // Pictures have no outline; render() paints their surface directly.
        case Element::Kind::Image: break;
    }
}

// Sets the source in the current element space, so a gradient turns with its element. Not meant
// for Kind::None, which drawBody filters out.
void setPaint(cairo_t* cr, const Paint& paint, const Box& span) {
    if (paint.kind == Paint::Kind::Solid) {
        setColor(cr, paint.stops[0]);
        return;
    }
    // Runs from top to bottom of the span. A span without height gets a length of one point, so
    // the two ends stay apart.
    PatternPtr pattern(cairo_pattern_create_linear(0, span.y0, 0, span.y1 > span.y0 ? span.y1 : span.y0 + 1));
    for (size_t k = 0; k < paint.stops.size(); ++k) {
        const Rgba& c = paint.stops[k];
        // Stops are spaced evenly: three land at 0, 0.5 and 1. At least two are needed, as a
        // single one would divide zero by zero.
        cairo_pattern_add_color_stop_rgba(pattern.get(), double(k) / (paint.stops.size() - 1), c.r, c.g, c.b, c.a);
    }
    // The context takes its own reference, so the pattern may be released when this function
    // returns.
    cairo_set_source(cr, pattern.get());
}

// Outline under the fill, stroke on top; `only` paints every part in one colour (the shadow).
void drawBody(cairo_t* cr, const Element& e, PangoLayout* layout, const Box& gradientSpan, const Rgba* only) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (e.outline) {
        tracePath(cr, e, layout);
        setColor(cr, only ? *only : e.outline->color);
        // The line is centred on the edge, so half of the doubled width lies outside and shows at
        // the asked width; an opaque fill painted next covers the inner half.
        cairo_set_line_width(cr, 2 * e.outline->width);
        cairo_stroke(cr);
    }
    // A segment encloses no area, so a fill given for one is ignored.
    if (e.fill.kind != Paint::Kind::None && e.kind != Element::Kind::Segment) {
        tracePath(cr, e, layout);
        if (only)
            setColor(cr, *only);
        else
            setPaint(cr, e.fill, gradientSpan);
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

// Creates a font map of its own, so the resolution set below does not touch pango's shared default
// map. The context is made from the map, so _fontMap must stay declared before _context.
FrameRenderer::FrameRenderer()
    : _fontMap(pango_cairo_font_map_new()), _context(pango_font_map_create_context(_fontMap.get())) {
    // Sizes are in points and one point is one pixel at 1x.
    pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(_fontMap.get()), 72);
    // Hinting would snap outlines and advances to the pixel grid, differently at each scale. Gray
    // antialiasing avoids the coloured fringes of subpixel rendering, which would be baked into
    // the picture.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(_context.get(), options);
    // Pango keeps its own copy of the options.
    cairo_font_options_destroy(options);
    // Lets glyphs sit at fractional positions, so spacing scales evenly too.
    pango_context_set_round_glyph_positions(_context.get(), FALSE);
}

// Answers null for anything but text; alignShift and render() use that null as the test for text.
// measure() and render() each build a layout here, so the two agree on line boxes.
LayoutPtr FrameRenderer::makeLayout(const Element& e) {
    if (e.kind != Element::Kind::Text) return nullptr;
    LayoutPtr layout(pango_layout_new(_context.get()));
    FontDescriptionPtr desc(pango_font_description_from_string(e.font.c_str()));
    // Replaces any size written in the font string; fontSize 24 becomes 24 * 1024 pango units.
    pango_font_description_set_absolute_size(desc.get(), e.fontSize * PANGO_SCALE);
    // A weight of 0 keeps whatever the font string says.
    if (e.weight) pango_font_description_set_weight(desc.get(), static_cast<PangoWeight>(e.weight));
    pango_layout_set_font_description(layout.get(), desc.get());
    pango_layout_set_text(layout.get(), e.text.c_str(), -1);
    return layout;
}

// Finds out whether a family exists by loading the font and asking what came back, since pango
// substitutes another font instead of failing.
bool FrameRenderer::checkFont(const Element& e, std::string& problem) {
    FontDescriptionPtr wanted(pango_font_description_from_string(e.font.c_str()));
    // The returned text belongs to `wanted` and is valid as long as it is.
    const char* family = pango_font_description_get_family(wanted.get());
    if (!family || !*family) {
        problem = "font '" + e.font + "' names no family";
        return false;
    }
    pango_font_description_set_absolute_size(wanted.get(), e.fontSize * PANGO_SCALE);
    FontPtr font(pango_font_map_load_font(_fontMap.get(), _context.get(), wanted.get()));
    FontDescriptionPtr got(font ? pango_font_describe(font.get()) : nullptr);
    const char* gotFamily = got ? pango_font_description_get_family(got.get()) : nullptr;
    // Case does not matter, but the name must otherwise match in full, so an alias that resolves
    // to another family name is refused too.
    if (!gotFamily || strcasecmp(gotFamily, family) != 0) {
        // A silent fallback would bake a different look on another machine.
        problem = "font family '" + std::string(family) + "' is not installed" +
                  (gotFamily ? " (it would fall back to '" + std::string(gotFamily) + "')" : std::string());
        return false;
    }
    return true;
}

bool FrameRenderer::measure(const Frame& frame, const std::string& file, const GeometryLookup& earlier,
                            FrameGeometry& geometry, BakeError& error) {
    // Marks that `content` holds nothing yet; without it the default box would pull the origin
    // into every frame.
    bool first = true;
    Box content;
    for (const Element& e : frame.elements) {
        const FrameGeometry* image = nullptr;
        if (e.kind == Element::Kind::Image) {
            // The lookup decides which frames exist, so an image can refer only to a frame whose
            // geometry it already knows.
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
        // Worked out once in element space, because the copies differ only by an offset.
        const Box ink = inkBox(e, geometryBox(e, layout.get(), image).moved(alignShift(e, layout.get()), 0));
        for (const auto& [dx, dy] : copyOffsets(e)) {
            Box box = ink.moved(e.x + dx, e.y + dy);
            if (e.clip) {
                const Clip& c = *e.clip;
                // The clip is in frame coordinates and does not move with the copies. Cutting the
                // box keeps hidden ink from enlarging the frame.
                box = {std::max(box.x0, c.x), std::max(box.y0, c.y), std::min(box.x1, c.x + c.width),
                       std::min(box.y1, c.y + c.height)};
                // Skipped before `first` is cleared, so an inverted box never enters the union.
                if (box.x1 <= box.x0 || box.y1 <= box.y0) continue;  // clipped away entirely
            }
            content = first ? box : content.joined(box);
            first = false;
        }
    }
    // A fixed size ignores the measured content and keeps the recipe's origin at the top left,
    // rounding up: 100.5 becomes 101. The font and image checks above have still run.
    if (frame.size) {
        geometry = {int(std::ceil(frame.size->first)), int(std::ceil(frame.size->second)), 0, 0};
        return true;
    }
    // Whole points, so the 2x frame is exactly twice the 1x one.
    const double left = std::floor(content.x0), top = std::floor(content.y0);
    // Content from -2.3 to 10.2 gives left = -3, width = 11 + 3 = 14 and a shift of 3. Rounding
    // both edges outwards keeps partly covered pixels.
    geometry = {int(std::ceil(content.x1) - left), int(std::ceil(content.y1) - top), -left, -top};
    // A frame with no visible content measures 0x0 and fails here.
    if (geometry.width <= 0 || geometry.height <= 0 || geometry.width > 1024 || geometry.height > 1024) {
        error = {file, frame.line,
                 "frame '" + frame.name + "' measures " + std::to_string(geometry.width) + "x" +
                     std::to_string(geometry.height) + " points (1 to 1024 allowed)"};
        return false;
    }
    return true;
}

// Expects the geometry that measure() gave for the same frame, and image surfaces drawn at the
// same scale. Elements are painted in recipe order, later ones over earlier ones.
SurfacePtr FrameRenderer::render(const Frame& frame, const FrameGeometry& geometry, int scale,
                                 const SurfaceLookup& earlier) {
    // A new image surface starts fully transparent, so unpainted parts keep zero alpha.
    SurfacePtr surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, geometry.width * scale, geometry.height * scale));
    CairoPtr cr(cairo_create(surface.get()));
    // Scaling comes first so that the shift and all that follows are in points: at scale 2 with
    // shift 3, x = 1 lands on pixel 8.
    cairo_scale(cr.get(), scale, scale);
    cairo_translate(cr.get(), geometry.shiftX, geometry.shiftY);
    for (const Element& e : frame.elements) {
        cairo_surface_t* picture = e.kind == Element::Kind::Image ? earlier(e.frameName) : nullptr;
        LayoutPtr layout = makeLayout(e);
        const double shift = alignShift(e, layout.get());
        // Without its picture an image element draws nothing.
        if (e.kind == Element::Kind::Image && !picture) continue;
        // Converts the picture's pixels back to points: 200 pixels at scale 2 are 100 points.
        const FrameGeometry pictureSize{picture ? cairo_image_surface_get_width(picture) / scale : 0,
                                        picture ? cairo_image_surface_get_height(picture) / scale : 0, 0, 0};
        Box span = geometryBox(e, layout.get(), &pictureSize);
        if (layout) {
            PangoRectangle ink, logical;
            pango_layout_get_extents(layout.get(), &ink, &logical);
            if (ink.height > 0) span = boxOf(ink);  // gradients run over the glyphs, not the line box
        }
        // "rotate" turns about the centre of the (aligned) geometry.
        const Box placed =
            (e.kind == Element::Kind::Text ? geometryBox(e, layout.get(), nullptr) : span).moved(shift, 0);
        // Text turns about its full geometry, not the glyph-only span used for gradients, because
        // measure() took the pivot from the full geometry.
        const double cx = (placed.x0 + placed.x1) / 2, cy = (placed.y0 + placed.y1) / 2;
        // Cairo applies the last transform first: a point is shifted for alignment, turned about
        // (cx, cy), then moved to "at" plus the copy's offset. Each call sits between a save and a
        // restore, or the moves would pile up.
        auto enterElementSpace = [&](double dx, double dy) {
            cairo_translate(cr.get(), e.x + dx, e.y + dy);
            if (e.rotation != 0) {
                cairo_translate(cr.get(), cx, cy);
                cairo_rotate(cr.get(), e.rotation * M_PI / 180);
                cairo_translate(cr.get(), -cx, -cy);
            }
            cairo_translate(cr.get(), shift, 0);
        };
        // A twin element is drawn a second time, turned; the save and restore round each pass drop
        // its clip and turn.
        for (int pass = 0; pass < (e.twin ? 2 : 1); ++pass) {
            cairo_save(cr.get());
            if (e.clip) {
                const Clip& c = *e.clip;
                // A stand-alone Rect element lets tracePath build the clip with the same rounded
                // corners as a drawn rectangle.
                Element outline;
                outline.kind = Element::Kind::Rect;
                outline.width = c.width;
                outline.height = c.height;
                outline.radius = c.radius;
                cairo_save(cr.get());
                cairo_translate(cr.get(), c.x, c.y);
                tracePath(cr.get(), outline, nullptr);
                // Undoes the move to the clip's corner but leaves the path, which cairo_clip then
                // consumes.
                cairo_restore(cr.get());
                cairo_clip(cr.get());
            }
            if (pass == 1) {  // the lower half of a playing card: the same drawing turned end over end
                // Maps (x, y) to (width - x, height - y): in a 100 by 140 frame with no shift,
                // (10, 15) lands on (90, 125). It follows the clip, so the clip itself is not
                // turned.
                cairo_translate(cr.get(), geometry.width, geometry.height);
                cairo_rotate(cr.get(), M_PI);
            }
            for (const auto& [dx, dy] : copyOffsets(e)) {
                if (e.kind == Element::Kind::Image) {
                    cairo_save(cr.get());
                    enterElementSpace(dx, dy);
                    // Cancels the context's scale, so each picture pixel covers one output pixel
                    // and is not resampled when unrotated.
                    cairo_scale(cr.get(), 1.0 / scale, 1.0 / scale);
                    cairo_set_source_surface(cr.get(), picture, 0, 0);
                    cairo_paint(cr.get());
                    cairo_restore(cr.get());
                    continue;
                }
                if (e.shadow) {
                    cairo_save(cr.get());
                    // Moves before the element's rotation is applied, so the shadow falls the same
                    // way whatever the angle. It is drawn per copy, so a later copy's shadow can
                    // fall on an earlier copy.
                    cairo_translate(cr.get(), e.shadow->dx, e.shadow->dy);
                    enterElementSpace(dx, dy);
                    drawBody(cr.get(), e, layout.get(), span, &e.shadow->color);
                    cairo_restore(cr.get());
                }
                cairo_save(cr.get());
                enterElementSpace(dx, dy);
                drawBody(cr.get(), e, layout.get(), span, nullptr);
                cairo_restore(cr.get());
            }
            cairo_restore(cr.get());
        }
    }
    // Completes pending drawing so the pixels can be read straight from the surface.
    cairo_surface_flush(surface.get());
    return surface;
}

}  // namespace baker
