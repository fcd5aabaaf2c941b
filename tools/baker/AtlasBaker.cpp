/*
 * Turns one recipe into a texture and a plist for each requested output. Frames are measured and
 * packed once, in points, and that layout is then drawn anew for each output with positions and
 * sizes multiplied by its scale. Both passes follow recipe order, so a frame can build only on
 * frames listed before it. The first failure ends the run with false and leaves the files already
 * written for earlier outputs in place.
 */
#include "AtlasBaker.h"

#include "AtlasRecipeParser.h"
#include "AtomicFile.h"
#include "FrameRenderer.h"
#include "PlistWriter.h"
#include "ShelfPacker.h"

#include <map>

namespace baker {

namespace {

// Limits each side in points, before scaling: a side of 4096 passes and becomes 8192 pixels at
// scale 2.
constexpr int kMaxTexturePoints = 4096;

// Cairo may hand over the PNG in several pieces, so each call appends to the string behind
// closure.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

bool AtlasBaker::bake(const std::string& recipePath, const std::vector<AtlasOutput>& outputs, BakeError& error) {
    AtlasRecipe recipe;
    if (!AtlasRecipeParser::parseFile(recipePath, recipe, error)) return false;

    FrameRenderer renderer;
    std::map<std::string, FrameGeometry> geometries;
    std::vector<PackItem> items;
    for (const Frame& frame : recipe.frames) {
        FrameGeometry geometry;
        auto lookup = [&](const std::string& name) -> const FrameGeometry* {
            auto found = geometries.find(name);
            return found == geometries.end() ? nullptr : &found->second;
        };
        // The geometry is stored only after measuring succeeds, so lookup answers null for a name
        // that has not been measured yet.
        if (!renderer.measure(frame, recipe.file, lookup, geometry, error)) return false;
        geometries[frame.name] = geometry;
        items.push_back({frame.name, geometry.width, geometry.height});
    }

    const PackResult packed = ShelfPacker::pack(items, recipe.padding);
    if (packed.width > kMaxTexturePoints || packed.height > kMaxTexturePoints) {
        error = {recipe.file, recipe.sheetLine,
                 "sheet '" + recipe.sheet + "' needs " + std::to_string(packed.width) + "x" +
                     std::to_string(packed.height) + " points; split it (at most 4096 a side)"};
        return false;
    }

    for (const AtlasOutput& output : outputs) {
        const int s = output.scale;
        SurfacePtr texture(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, packed.width * s, packed.height * s));
        CairoPtr cr(cairo_create(texture.get()));
        // These pictures are drawn at this output's scale, so the map starts empty for each
        // output.
        std::map<std::string, SurfacePtr> pictures;
        std::map<std::string, PlistFrame> plistFrames;
        for (size_t i = 0; i < recipe.frames.size(); ++i) {
            const Frame& frame = recipe.frames[i];
            const FrameGeometry& geometry = geometries[frame.name];
            auto lookup = [&](const std::string& name) -> cairo_surface_t* {
                auto found = pictures.find(name);
                return found == pictures.end() ? nullptr : found->second.get();
            };
            SurfacePtr picture = renderer.render(frame, geometry, s, lookup);
            if (cairo_surface_status(picture.get()) != CAIRO_STATUS_SUCCESS) {
                error = {recipe.file, frame.line, "cannot draw frame '" + frame.name + "'"};
                return false;
            }
            // Items were added in recipe order, so index i names the same frame here. At scale 2 a
            // place of (10, 20) puts the picture at pixel (20, 40).
            const PackPlace& place = packed.places[i];
            cairo_set_source_surface(cr.get(), picture.get(), place.x * s, place.y * s);
            cairo_paint(cr.get());
            plistFrames[frame.name] = {place.x * s, place.y * s, geometry.width * s, geometry.height * s};
            // Moved last because the painting above still needs picture; the map then keeps it
            // alive for later frames that look it up.
            pictures[frame.name] = std::move(picture);
        }
        cairo_surface_flush(texture.get());

        std::string png;
        if (cairo_surface_write_to_png_stream(texture.get(), appendBytes, &png) != CAIRO_STATUS_SUCCESS) {
            error = {recipe.file, 0, "cannot encode the texture of sheet '" + recipe.sheet + "'"};
            return false;
        }
        const std::string base = output.directory + "/" + recipe.sheet;
        const std::string plist =
            PlistWriter::write(recipe.sheet + ".png", packed.width * s, packed.height * s, plistFrames);
        std::string problem;
        // The texture goes first: a plist on disk always names a texture that is there.
        if (!AtomicFile::write(base + ".png", png, problem) || !AtomicFile::write(base + ".plist", plist, problem)) {
            error = {recipe.file, 0, problem};
            return false;
        }
    }
    return true;
}

}  // namespace baker
