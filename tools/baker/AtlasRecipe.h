// AtlasRecipe: the parsed form of one sprite-sheet recipe: the sheet and its frames, each frame a
// stack of drawing elements sized in points (1x).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace baker {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;  // 0..1, straight (not premultiplied)
};

// How an area is filled: nothing, one colour, or a vertical gradient of evenly spaced stops.
struct Paint {
    enum class Kind { None, Solid, Gradient } kind = Kind::None;
    std::vector<Rgba> stops;  // one for Solid, two or more for Gradient (top first)
};

// Outline: drawn under the fill, `width` points outside the shape. Stroke: on top, centred on it.
struct Line {
    Rgba color;
    double width = 0;
};

struct Shadow {
    Rgba color;
    double dx = 0, dy = 0;
};

// One more copy of an element, moved by (dx, dy) each time: `count` copies in all.
struct Repeat {
    int count = 1;
    double dx = 0, dy = 0;
};

// A rounded rectangle in frame coordinates that limits where an element paints.
struct Clip {
    double x = 0, y = 0, width = 0, height = 0, radius = 0;
};

struct Element {
    enum class Kind { Text, Rect, Ellipse, Polygon, Star, Segment, Image, Suit, Pips } kind = Kind::Text;
    enum class Align { Left, Center, Right };
    int line = 0;  // recipe line, for errors found while drawing

    double x = 0, y = 0;  // "at": where the element's geometry origin sits in the frame

    // Text
    std::string text;
    std::string font = "DejaVu Sans";
    double fontSize = 16;
    int weight = 0;             // 0: as the font name says; otherwise a CSS-style weight (400, 700...)
    Align align = Align::Left;  // which point of the line box's top edge sits at the origin

    // Shapes: width/height of rect and ellipse, radius of the rect's corners.
    double width = 0, height = 0, radius = 0;
    // Star: points, outer and inner radius.
    int starPoints = 5;
    double outerRadius = 0, innerRadius = 0;
    // Suit symbols: the suit letter (s, h, c, d) and, for pips, the card rank 1..10 laid out in the
    // width x height box with symbols of pipSize points.
    char suit = 's';
    int rank = 1;
    double pipSize = 0;
    // Polygon corners and segment ends, relative to "at".
    std::vector<std::pair<double, double>> points;

    // Image: another frame of the same sheet, drawn at its own size.
    std::string frameName;

    double rotation = 0;          // degrees clockwise about the centre of the element's own geometry
    bool twin = false;            // drawn again turned 180 degrees about the frame's centre
    std::vector<Repeat> repeats;  // copies, each list of moves applied across the ones before
    std::optional<Clip> clip;

    Paint fill;
    std::optional<Line> outline;
    std::optional<Line> stroke;
    std::optional<Shadow> shadow;
};

struct Frame {
    std::string name;
    int line = 0;
    std::optional<std::pair<double, double>> size;  // fixed size in points; otherwise fit to content
    std::vector<Element> elements;                  // drawn first to last
};

struct AtlasRecipe {
    std::string file;   // recipe path, for messages
    std::string sheet;  // output stem: <sheet>.plist and <sheet>.png
    int sheetLine = 0;
    int padding = 2;  // points between frames and around the texture edge
    std::vector<Frame> frames;
};

}  // namespace baker
