/*
 * Turns the token lines of a recipe into an AtlasRecipe in one forward pass. Each line has its
 * `@name` references replaced and then goes to a handler picked by its first word. A frame
 * statement is gathered into a template of loop rows and unparsed element lines; for each row the
 * values are put into the tokens, and only then are the elements parsed. Styles, lists and image
 * frames are looked up among what was read so far, so they must be defined before use. The first
 * error ends the pass.
 */
#include "AtlasRecipeParser.h"

#include "RecipeLexer.h"
#include "RecipeValues.h"

#include <algorithm>
#include <map>
#include <regex>
#include <set>

namespace baker {

namespace {

// The patterns are applied with `regex_match`, so the whole name must fit and an empty one fails.
// Frame names may contain dots, as in `a.png`; sheet names, which become output file stems, may
// not.
const std::regex kFrameName("[A-Za-z0-9_.\\-]+");
const std::regex kSheetName("[A-Za-z0-9_\\-]+");
const std::regex kMacroName("[A-Za-z_][A-Za-z0-9_\\-]*");
const std::regex kVarName("[A-Za-z_][A-Za-z0-9_]*");

constexpr double kMaxFramePoints = 1024;

// One frame statement before its loop is expanded.
struct FrameTemplate {
    int line = 0;
    Token name;
    std::optional<std::pair<double, double>> size;
    // Column names of `items`: vars[v] labels value v of each row, so both must grow together and
    // in the same order.
    std::vector<std::string> vars;
    std::vector<std::vector<std::string>> items;  // one row of values per iteration
    // Kept as tokens because they may still hold `{var}` placeholders, even where a number
    // belongs; parseElement sees them only after substitution.
    std::vector<RecipeLine> elements;             // raw element lines
};

class Parser {
public:
    // Holds references, so recipe and error must outlive the parser. The recipe should arrive
    // fresh: a sheet name already set would count as a second statement, and frames are appended.
    // After a failure it keeps what was parsed up to that point.
    Parser(const std::string& file, AtlasRecipe& recipe, BakeError& error)
        : _file(file), _recipe(recipe), _error(error) {}

    bool run(std::vector<RecipeLine>& lines) {
        _recipe.file = _file;
        // parseFrame takes `i` by reference and leaves it on the closing '}' of a block, so the
        // loop's own increment lands on the next statement.
        for (size_t i = 0; i < lines.size(); ++i) {
            RecipeLine& line = lines[i];
            if (!expandMacros(line)) return false;
            const Token& head = line.tokens[0];
            bool ok = true;
            if (head.is("sheet"))
                ok = parseSheet(line);
            else if (head.is("padding"))
                ok = parsePadding(line);
            else if (head.is("style") || head.is("list"))
                ok = parseMacro(line);
            else if (head.is("frame"))
                ok = parseFrame(lines, i);
            else
                ok = fail(line.number, "unknown statement '" + head.text + "'");
            if (!ok) return false;
        }
        if (_recipe.sheet.empty()) return fail(0, "no 'sheet' statement");
        if (_recipe.frames.empty()) return fail(0, "the sheet has no frames");
        return true;
    }

private:
    bool fail(int line, const std::string& message) {
        _error = {_file, line, message};
        return false;
    }

    // Replaces every bare "@name" token by the tokens of that style or list.
    bool expandMacros(RecipeLine& line) {
        // One pass is enough: run() expands a definition line before parseMacro stores it. With
        // `list a = 1 2` and `list b = @a 3`, b is stored as 1 2 3.
        std::vector<Token> out;
        for (const Token& token : line.tokens) {
            // Quoted tokens keep their '@', as does a lone '@', so both can be used as plain text.
            if (token.quoted || token.text.size() < 2 || token.text[0] != '@') {
                out.push_back(token);
                continue;
            }
            std::string name = token.text.substr(1);
            // The colon would spoil the lookup, so it is taken off and put back as its own token
            // after the values: `@signs:` holding a b gives `a b :`. parseLoop needs that separate
            // ':' to stop.
            const bool colon = name.size() > 1 && name.back() == ':';  // "for w,c in @signs: ..."
            if (colon) name.pop_back();
            auto found = _macros.find(name);
            if (found == _macros.end()) return fail(line.number, "unknown style or list '@" + name + "'");
            out.insert(out.end(), found->second.begin(), found->second.end());
            if (colon) out.push_back(Token{":", false});
        }
        line.tokens = std::move(out);
        return true;
    }

    bool parseSheet(const RecipeLine& line) {
        if (line.tokens.size() != 2 || !std::regex_match(line.tokens[1].text, kSheetName))
            return fail(line.number, "expected 'sheet NAME' (letters, digits, '_' and '-')");
        if (!_recipe.sheet.empty()) return fail(line.number, "a second 'sheet' statement");
        _recipe.sheet = line.tokens[1].text;
        _recipe.sheetLine = line.number;
        return true;
    }

    bool parsePadding(const RecipeLine& line) {
        double value = 0;
        // The range tests come before the cast, since converting a double that does not fit an int
        // is undefined. The comparison with the cast value then rejects fractions: 2 passes, 2.5
        // does not.
        if (line.tokens.size() != 2 || !RecipeValues::number(line.tokens[1].text, value) || value < 0 || value > 32 ||
            value != static_cast<int>(value))
            return fail(line.number, "expected 'padding N' with a whole N from 0 to 32");
        _recipe.padding = static_cast<int>(value);
        return true;
    }

    bool parseMacro(const RecipeLine& line) {
        if (line.tokens.size() < 3 || line.tokens[1].quoted || !std::regex_match(line.tokens[1].text, kMacroName) ||
            !line.tokens[2].is("="))
            return fail(line.number, "expected '" + line.tokens[0].text + " NAME = ...'");
        // Styles and lists share one map, so a list can replace a style of the same name. Lines
        // expanded before a redefinition keep the old tokens.
        _macros[line.tokens[1].text].assign(line.tokens.begin() + 3, line.tokens.end());
        return true;
    }

    // "frame a for i in 0..9: text ..." : the header may end in a word with the ':' attached.
    static void splitHeaderColon(std::vector<Token>& tokens) {
        // Stops at the first ':' or '{', or after one split, so colons in the element that follows
        // stay as written. `0..9:` becomes `0..9` and `:`.
        for (size_t i = 1; i < tokens.size(); ++i) {
            Token& token = tokens[i];
            if (token.quoted) continue;
            if (token.text == ":" || token.text == "{") return;
            if (token.text.size() > 1 && token.text.back() == ':') {
                // The pop must come before the insert, which can move the tokens and leave `token`
                // dangling.
                token.text.pop_back();
                tokens.insert(tokens.begin() + i + 1, Token{":", false});
                return;
            }
        }
    }

    bool parseFrame(std::vector<RecipeLine>& lines, size_t& index) {
        RecipeLine& line = lines[index];
        splitHeaderColon(line.tokens);
        const std::vector<Token>& t = line.tokens;
        FrameTemplate frame;
        frame.line = line.number;
        if (t.size() < 2) return fail(line.number, "expected 'frame NAME ...'");
        frame.name = t[1];
        size_t i = 2;
        bool block = false;
        // Each pass handles one header clause and moves `i` past it. `size` must come before the
        // loops, because parseLoop reads values until ':', '{' or another `for` and would take
        // `size 10 10` as three values.
        for (;;) {
            if (i >= t.size()) return fail(line.number, "expected ':' and an element, or '{', after the frame name");
            if (t[i].is(":")) {
                if (i + 1 >= t.size()) return fail(line.number, "nothing to draw after ':'");
                frame.elements.push_back(RecipeLine{line.number, {t.begin() + i + 1, t.end()}});
                break;
            }
            if (t[i].is("{")) {
                if (i + 1 != t.size()) return fail(line.number, "'{' must end the line");
                block = true;
                break;
            }
            if (t[i].is("size")) {
                double w = 0, h = 0;
                if (i + 2 >= t.size() || !RecipeValues::number(t[i + 1].text, w) ||
                    !RecipeValues::number(t[i + 2].text, h) || w <= 0 || h <= 0 || w > kMaxFramePoints ||
                    h > kMaxFramePoints)
                    return fail(line.number, "expected 'size W H' with sizes from 1 to 1024 points");
                frame.size = std::make_pair(w, h);
                i += 3;
                continue;
            }
            if (t[i].is("for")) {
                if (!parseLoop(line, i, frame)) return false;
                continue;
            }
            return fail(line.number, "unexpected '" + t[i].text + "' in the frame header");
        }
        if (block) {
            // run() expanded only the header line, so block lines get their macros replaced here,
            // before the test for '}'. A block left open is reported at the header's line, where
            // it began.
            for (++index;; ++index) {
                if (index >= lines.size()) return fail(line.number, "frame block is not closed with '}'");
                RecipeLine& inner = lines[index];
                if (!expandMacros(inner)) return false;
                if (inner.tokens.size() == 1 && inner.tokens[0].is("}")) break;
                frame.elements.push_back(inner);
            }
            if (frame.elements.empty()) return fail(line.number, "frame block draws nothing");
        }
        return expand(frame);
    }

    // "for i in 0..9" or "for word,glyph in sharp "#" dol "$"": values are taken as many at a
    // time as there are variables; a bare A..B expands to the whole numbers from A to B. A second
    // "for" makes one frame per combination, the first loop outermost.
    bool parseLoop(const RecipeLine& line, size_t& i, FrameTemplate& frame) {
        const std::vector<Token>& t = line.tokens;
        if (i + 2 >= t.size() || t[i + 1].quoted || !t[i + 2].is("in"))
            return fail(line.number, "expected 'for VAR in VALUES' or 'for VAR,VAR in VALUES'");
        std::vector<std::string> vars;
        // A name may not recur in this loop or in the frame's earlier ones: substitute() finds
        // values by name, so a second column with the same name could not be reached.
        for (const std::string& var : RecipeValues::split(t[i + 1].text, ',')) {
            if (!std::regex_match(var, kVarName)) return fail(line.number, "bad loop variable '" + var + "'");
            if (std::find(frame.vars.begin(), frame.vars.end(), var) != frame.vars.end() ||
                std::find(vars.begin(), vars.end(), var) != vars.end())
                return fail(line.number, "loop variable '" + var + "' is used twice");
            vars.push_back(var);
        }
        std::vector<std::string> values;
        for (i += 3; i < t.size() && !t[i].is(":") && !t[i].is("{") && !t[i].is("for"); ++i) {
            std::smatch range;
            static const std::regex kRange("(-?[0-9]+)\\.\\.(-?[0-9]+)");
            // Only an unquoted A..B is a range. Both ends count, so `0..9` gives ten values and
            // the widest span gives 1001. Leading zeros are lost on the way through int: `08..10`
            // gives 8, 9, 10.
            if (!t[i].quoted && std::regex_match(t[i].text, range, kRange)) {
                int from = std::stoi(range[1]), to = std::stoi(range[2]);
                if (vars.size() != 1 || to < from || to - from > 1000)
                    return fail(line.number, "a range needs one loop variable and an ascending span");
                for (int v = from; v <= to; ++v) values.push_back(std::to_string(v));
            } else {
                values.push_back(t[i].text);
            }
        }
        // `for w,n in a 1 b 2` has four values for two variables and makes the rows (a, 1) and (b,
        // 2). A fifth value would leave a row short, and substitute() would read past its end.
        if (values.empty() || values.size() % vars.size() != 0)
            return fail(line.number,
                        "the loop's values do not fill its " + std::to_string(vars.size()) + " variable(s) evenly");
        std::vector<std::vector<std::string>> rows;
        for (size_t v = 0; v < values.size(); v += vars.size())
            rows.emplace_back(values.begin() + v, values.begin() + v + vars.size());
        // Empty `vars` marks the first loop, which is why names are appended only after this step.
        // Later loops multiply: rows a, b combined with 1, 2, 3 give a1, a2, a3, b1, b2, b3.
        if (frame.vars.empty()) {
            frame.items = std::move(rows);
        } else {
            std::vector<std::vector<std::string>> combined;
            for (const auto& outer : frame.items)
                for (const auto& inner : rows) {
                    combined.push_back(outer);
                    combined.back().insert(combined.back().end(), inner.begin(), inner.end());
                }
            if (combined.size() > 4096) return fail(line.number, "the loops make more than 4096 frames");
            frame.items = std::move(combined);
        }
        frame.vars.insert(frame.vars.end(), vars.begin(), vars.end());
        return true;
    }

    static std::string substitute(std::string text, const FrameTemplate& frame, const std::vector<std::string>& row) {
        // Variables are replaced in declaration order, so a value that contains a later variable's
        // `{name}` has that filled in too. The search resumes behind each inserted value;
        // otherwise a value holding its own key would be replaced without end.
        for (size_t v = 0; v < frame.vars.size(); ++v) {
            const std::string key = "{" + frame.vars[v] + "}";
            for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + row[v].size()))
                text.replace(at, key.size(), row[v]);
        }
        return text;
    }

    bool expand(const FrameTemplate& frame) {
        // A frame without a loop gets one empty row, so the body below runs once and substitute()
        // has nothing to replace. `%d` needs a value from a row, hence the error.
        std::vector<std::vector<std::string>> rows = frame.items;
        if (rows.empty()) {
            if (frame.name.text.find("%d") != std::string::npos)
                return fail(frame.line, "frame name has '%d' but the frame has no 'for' loop");
            rows.emplace_back();
        }
        for (const auto& row : rows) {
            Frame out;
            out.line = frame.line;
            out.size = frame.size;
            out.name = substitute(frame.name.text, frame, row);
            // `%d` takes the row's first value, which belongs to the first variable of the
            // outermost loop: `card%d` with the row (7, red) becomes `card7`. Other variables
            // reach the name only through `{var}`.
            if (!row.empty()) {
                for (size_t at = out.name.find("%d"); at != std::string::npos; at = out.name.find("%d", at))
                    out.name.replace(at, 2, row[0]);
            }
            // Tested on the finished name, because braces and '%' are not allowed characters. A
            // misspelt `{var}` is left in place by substitute() and fails here.
            if (!std::regex_match(out.name, kFrameName))
                return fail(frame.line, "bad frame name '" + out.name + "' (letters, digits, '_', '.', '-')");
            // The name is registered before the elements are parsed. An `image` can therefore use
            // frames from earlier rows of the same loop, but parseElement has to exclude the
            // frame's own name itself.
            if (!_names.insert(out.name).second) return fail(frame.line, "frame '" + out.name + "' is defined twice");
            for (const RecipeLine& raw : frame.elements) {
                std::vector<Token> tokens = raw.tokens;
                // Changes a copy, as the template's tokens are needed again for the next row.
                // Quoted strings are substituted too.
                for (Token& token : tokens) token.text = substitute(token.text, frame, row);
                Element element;
                if (!parseElement(raw.number, tokens, out.name, element)) return false;
                if (element.twin && !out.size)
                    return fail(raw.number, "'twin' turns about the frame's centre: give the frame a 'size'");
                out.elements.push_back(std::move(element));
            }
            _recipe.frames.push_back(std::move(out));
        }
        return true;
    }

    bool parseElement(int line, const std::vector<Token>& t, const std::string& frameName, Element& e) {
        e.line = line;
        if (t.empty()) return fail(line, "empty element");
        const std::string& kind = t[0].text;
        size_t i = 1;
        // Advances `i` only when a number was read, so calls joined by || take tokens strictly
        // left to right and stop at the first failure. Quoted numbers are refused.
        auto number = [&](double& out, const char* what) {
            if (i >= t.size() || t[i].quoted || !RecipeValues::number(t[i].text, out))
                return fail(line, std::string("expected ") + what + " after '" + kind + "'");
            ++i;
            return true;
        };
        if (t[0].quoted) return fail(line, "expected an element kind, got a string");
        if (kind == "text") {
            e.kind = Element::Kind::Text;
            if (i >= t.size() || t[i].text.empty()) return fail(line, "expected the text to draw after 'text'");
            e.text = t[i++].text;
            e.fill.kind = Paint::Kind::Solid;
            e.fill.stops = {Rgba{1, 1, 1, 1}};
        } else if (kind == "rect" || kind == "ellipse") {
            e.kind = kind == "rect" ? Element::Kind::Rect : Element::Kind::Ellipse;
            if (!number(e.width, "a width") || !number(e.height, "a height")) return false;
            if (e.width <= 0 || e.height <= 0) return fail(line, "sizes must be above 0");
        } else if (kind == "circle") {
            e.kind = Element::Kind::Ellipse;
            double radius = 0;
            if (!number(radius, "a radius")) return false;
            if (radius <= 0) return fail(line, "the radius must be above 0");
            e.width = e.height = 2 * radius;
        } else if (kind == "star") {
            e.kind = Element::Kind::Star;
            double points = 0;
            if (!number(points, "the number of points") || !number(e.outerRadius, "an outer radius") ||
                !number(e.innerRadius, "an inner radius"))
                return false;
            if (points < 3 || points > 64 || points != static_cast<int>(points) || e.outerRadius <= 0 ||
                e.innerRadius <= 0)
                return fail(line, "a star needs 3 to 64 points and radii above 0");
            e.starPoints = static_cast<int>(points);
        } else if (kind == "polygon" || kind == "line") {
            e.kind = kind == "line" ? Element::Kind::Segment : Element::Kind::Polygon;
            std::pair<double, double> p;
            // Points are taken until a token does not read as X,Y, normally the first attribute
            // word. Counts are checked afterwards, so a third point on a line is an error and not
            // silently dropped.
            while (i < t.size() && !t[i].quoted && RecipeValues::point(t[i].text, p)) {
                e.points.push_back(p);
                ++i;
            }
            if (e.kind == Element::Kind::Polygon && e.points.size() < 3)
                return fail(line, "a polygon needs at least three X,Y points");
            if (e.kind == Element::Kind::Segment && e.points.size() != 2)
                return fail(line, "a line needs two X,Y points");
        } else if (kind == "suit" || kind == "pips") {
            e.kind = kind == "suit" ? Element::Kind::Suit : Element::Kind::Pips;
            if (kind == "pips") {
                double rank = 0;
                if (!number(rank, "a rank (1 to 10)")) return false;
                if (rank < 1 || rank > 10 || rank != static_cast<int>(rank))
                    return fail(line, "pips are laid out for the ranks 1 to 10");
                e.rank = static_cast<int>(rank);
            }
            if (i >= t.size() || t[i].quoted || t[i].text.size() != 1 ||
                std::string("shcd").find(t[i].text[0]) == std::string::npos)
                return fail(line, "expected a suit letter (s, h, c or d) after '" + kind + "'");
            e.suit = t[i++].text[0];
            if (kind == "pips" && (!number(e.width, "a width") || !number(e.height, "a height"))) return false;
            if (!number(e.pipSize, "a symbol size")) return false;
            // A lone suit has no box in the recipe. Using the symbol size for it makes the fit
            // test below hold, which leaves only the check for a size above 0.
            if (kind == "suit") e.width = e.height = e.pipSize;
            if (e.pipSize <= 0 || e.width < e.pipSize || e.height < e.pipSize)
                return fail(line, "the symbol size must be above 0 and fit the box");
        } else if (kind == "image") {
            e.kind = Element::Kind::Image;
            if (i >= t.size()) return fail(line, "expected a frame name after 'image'");
            e.frameName = t[i++].text;
            // `_names` already contains the current frame, so it is excluded by name. Accepting
            // only earlier frames also rules out images that refer to each other in a circle.
            if (e.frameName == frameName || !_names.count(e.frameName))
                return fail(line, "image '" + e.frameName + "' is not a frame defined above");
        } else {
            return fail(line, "unknown element '" + kind + "'");
        }
        return parseAttributes(line, t, i, e);
    }

    bool parseColor(int line, const std::vector<Token>& t, size_t& i, Rgba& color) {
        if (i >= t.size() || !RecipeValues::color(t[i].text, color))
            return fail(line, "expected a colour (#rgb, #rrggbb, #rrggbbaa, white or black)" +
                                  (i < t.size() ? ", got '" + t[i].text + "'" : std::string()));
        ++i;
        return true;
    }

    // Reads keyword attributes until the tokens run out. Giving one again overwrites the earlier
    // value, so words after a `@style` override it; only `repeat` accumulates. An attribute meant
    // for another element kind, such as `font` on a rect, ends at the final error branch.
    bool parseAttributes(int line, const std::vector<Token>& t, size_t i, Element& e) {
        auto number = [&](double& out, const std::string& what) {
            if (i >= t.size() || t[i].quoted || !RecipeValues::number(t[i].text, out))
                return fail(line, "expected " + what);
            ++i;
            return true;
        };
        const bool isText = e.kind == Element::Kind::Text;
        while (i < t.size()) {
            const Token& key = t[i++];
            if (key.quoted) return fail(line, "unexpected string \"" + key.text + "\"");
            if (key.text == "at") {
                if (!number(e.x, "'at X Y'") || !number(e.y, "'at X Y'")) return false;
            } else if (key.text == "font" && isText) {
                if (i >= t.size()) return fail(line, "expected 'font FAMILY SIZE'");
                e.font = t[i++].text;
                if (!number(e.fontSize, "a font size after the family")) return false;
                if (e.fontSize <= 0 || e.fontSize > 512) return fail(line, "font size must be above 0 and at most 512");
            } else if (key.text == "weight" && isText) {
                if (i >= t.size() || !RecipeValues::weight(t[i].text, e.weight))
                    return fail(line,
                                "expected a weight (thin, light, normal, medium, semibold, bold, heavy or 100..1000)");
                ++i;
            } else if (key.text == "fill") {
                if (i < t.size() && t[i].is("none")) {
                    // Also clears the white that text starts with, so that an outline or stroke
                    // can stand alone.
                    e.fill = Paint{};
                    ++i;
                } else if (i < t.size() && t[i].is("gradient")) {
                    ++i;
                    e.fill = Paint{Paint::Kind::Gradient, {}};
                    Rgba c;
                    // Colours are taken for as long as they parse: `fill gradient white black at 5
                    // 5` stops at `at` and yields two stops.
                    while (i < t.size() && !t[i].quoted && RecipeValues::color(t[i].text, c)) {
                        e.fill.stops.push_back(c);
                        ++i;
                    }
                    if (e.fill.stops.size() < 2) return fail(line, "a gradient needs two or more colours (top first)");
                } else {
                    Rgba c;
                    if (!parseColor(line, t, i, c)) return false;
                    e.fill = Paint{Paint::Kind::Solid, {c}};
                }
            } else if (key.text == "outline" || key.text == "stroke") {
                Line l;
                if (!parseColor(line, t, i, l.color) || !number(l.width, "a width after the " + key.text + " colour"))
                    return false;
                if (l.width <= 0 || l.width > 64) return fail(line, key.text + " width must be above 0 and at most 64");
                (key.text == "outline" ? e.outline : e.stroke) = l;
            } else if (key.text == "shadow") {
                Shadow s;
                if (!parseColor(line, t, i, s.color) || !number(s.dx, "'shadow COLOUR DX DY'") ||
                    !number(s.dy, "'shadow COLOUR DX DY'"))
                    return false;
                e.shadow = s;
            } else if (key.text == "radius" && e.kind == Element::Kind::Rect) {
                if (!number(e.radius, "a corner radius")) return false;
                if (e.radius < 0) return fail(line, "the corner radius must not be negative");
            } else if (key.text == "rotate") {
                if (!number(e.rotation, "degrees after 'rotate'")) return false;
            } else if (key.text == "twin") {
                e.twin = true;
            } else if (key.text == "align" && isText) {
                const std::string value = i < t.size() ? t[i].text : std::string();
                if (value == "left")
                    e.align = Element::Align::Left;
                else if (value == "center")
                    e.align = Element::Align::Center;
                else if (value == "right")
                    e.align = Element::Align::Right;
                else
                    return fail(line, "expected 'align left', 'align center' or 'align right'");
                ++i;
            } else if (key.text == "repeat") {
                Repeat r;
                double count = 0;
                if (!number(count, "'repeat N DX DY'") || !number(r.dx, "'repeat N DX DY'") ||
                    !number(r.dy, "'repeat N DX DY'"))
                    return false;
                // The list size is tested before the push, so a third `repeat` fails. Two of them
                // multiply: `repeat 3 10 0 repeat 2 0 20` describes a grid of 3 by 2, six copies.
                if (count < 1 || count > 256 || count != static_cast<int>(count) || e.repeats.size() == 2)
                    return fail(line, "'repeat' takes 1 to 256 copies, at most twice per element");
                r.count = static_cast<int>(count);
                e.repeats.push_back(r);
            } else if (key.text == "clip") {
                Clip c;
                if (!number(c.x, "'clip X Y W H R'") || !number(c.y, "'clip X Y W H R'") ||
                    !number(c.width, "'clip X Y W H R'") || !number(c.height, "'clip X Y W H R'") ||
                    !number(c.radius, "'clip X Y W H R'"))
                    return false;
                if (c.width <= 0 || c.height <= 0 || c.radius < 0) return fail(line, "a clip needs a size above 0");
                e.clip = c;
            } else {
                return fail(line, "'" + key.text + "' is not an attribute of " + t[0].text);
            }
        }
        // Has to wait until all attributes are read, since `stroke` may come last. A fill or
        // outline does not replace it for a line.
        if (e.kind == Element::Kind::Segment && !e.stroke) return fail(line, "a line needs 'stroke COLOUR WIDTH'");
        // A shadow by itself does not count as something drawn. Images are exempt because their
        // content comes from another frame.
        if (e.kind != Element::Kind::Image && e.fill.kind == Paint::Kind::None && !e.stroke && !e.outline)
            return fail(line, "the element draws nothing (give it a fill, stroke or outline)");
        return true;
    }

    std::string _file;
    AtlasRecipe& _recipe;
    BakeError& _error;
    std::map<std::string, std::vector<Token>> _macros;
    std::set<std::string> _names;
};

}  // namespace

// Both entry points lex first and use a new Parser for each call, so no styles, lists or frame
// names carry over between recipes. A lexing failure returns before the recipe is touched.
bool AtlasRecipeParser::parseFile(const std::string& path, AtlasRecipe& recipe, BakeError& error) {
    std::vector<RecipeLine> lines;
    if (!RecipeLexer::readFile(path, lines, error)) return false;
    return Parser(path, recipe, error).run(lines);
}

bool AtlasRecipeParser::parse(const std::string& text, const std::string& fileName, AtlasRecipe& recipe,
                              BakeError& error) {
    std::vector<RecipeLine> lines;
    if (!RecipeLexer::lex(text, fileName, lines, error)) return false;
    return Parser(fileName, recipe, error).run(lines);
}

}  // namespace baker
