// MyHelpers, the part that draws: numbers shown with digit sprites, sprites and animation frames
// from frame or file names, tiled backgrounds, particles, button sizes, fades, and pictures of
// sprites and of the screen written to files. The rules of util/MyHelpers.h hold here too:
// frame-loop thread only, nothing throws, bad input gives the neutral result named.
#pragma once

#include "util/MyHelpers.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Animation;
class Node;
class ParticleSystem;
class Sprite;
}  // namespace engine

namespace MyHelpers {

// ================================ Number sprites ================================================
// A character is drawn as the sprite frame named by `format`, which holds one "%d": digit d uses
// the format with d; the signs put a word in place of "%d": "#" sharp, "$" dol, "+" plus,
// "," comma, "." period, "/" slash, ":" colon, "D" down, "U" up, "\" yen. So with "text_l%d",
// "7" -> "text_l7" and "," -> "text_lcomma".

// The frame name of one character; "" when the character has no sprite.
std::string getNumberFrameName(char c, const std::string& format);

// Hides every sprite, then shows the characters right-aligned: the last character on the last
// sprite, the one before it on the sprite before, and so on. Characters without a sprite (or
// beyond the first sprite) stay hidden. Null entries are skipped.
void applyNumber(const std::vector<engine::Sprite*>& sprites, int value, const std::string& format);
void applyNumber(const std::vector<engine::Sprite*>& sprites, const std::string& text, const std::string& format);

// Grows `sprites` up to maxCount with new sprites (frame of "0", anchor (0, 0.5)) added to
// parent, applies the number, then lays the visible sprites side by side, by their content
// widths, centred on `center` (in parent space; y = center.y).
void applyNumberAndInitCenter(engine::Node* parent, const engine::Vec2& center, int maxCount,
                              std::vector<engine::Sprite*>& sprites, int value, const std::string& format);
void applyNumberAndInitCenter(engine::Node* parent, const engine::Vec2& center, int maxCount,
                              std::vector<engine::Sprite*>& sprites, const std::string& text,
                              const std::string& format);

// After applyNumberAndInitCenter: moves every sprite left (ToRight) or right (ToLeft) by half the
// total width of the visible ones, so the number ends (or starts) at the old centre.
void applyCenterToRight(const std::vector<engine::Sprite*>& sprites);
void applyCenterToLeft(const std::vector<engine::Sprite*>& sprites);

// A new autoreleased node showing the text in digit sprites side by side: content size = the
// row's width x its tallest sprite, anchor (0.5, 0.5), so it can be placed by its centre.
engine::Node* createNumberFromNumber(const std::string& text, const std::string& format);
engine::Node* createNumberFromNumber(int value, const std::string& format);

// ================================ Sprites ======================================================
// A name ending in ".png" is an image file; any other name is a sprite frame of a loaded sheet.

// Autoreleased sprite of the frame or file; null (log line) when it does not resolve.
engine::Sprite* createSprite(const std::string& name);
// Shows the frame or file on sprite; false, and the sprite unchanged, when it does not resolve.
bool replaceTexture(const std::string& name, engine::Sprite* sprite);
// Appends the frame or file to the animation; false, and nothing added, when it does not resolve.
bool addSpriteFrame(engine::Animation* animation, const std::string& name);

// Fills the parent's content rectangle (the window when it has no size) with copies of the
// frame (or file), from its bottom-left corner, added as children. Nothing for a missing frame.
void addTiledBackground(engine::Node* parent, const std::string& frameName);
// A particle effect at position; removed when it ends if autoRemove; z order z unless z < 0.
// Null (log line) when the file does not load.
engine::ParticleSystem* addParticle(engine::Node* parent, const std::string& file, const engine::Vec2& position, int z,
                                    bool autoRemove);
// Multiplies the preferred size of every control button at or below node by factor.
void adjustControlButtonAll(engine::Node* node, float factor);
// Fades every descendant of node out over `seconds` (the node itself stays).
void fadeOutChildren(engine::Node* node, float seconds);
// The node runs an action that has no tag (the untagged ones are the transient effects).
bool isExistActionWithoutTag(const engine::Node* node);

// ================================ Pictures to files ============================================
// A relative `name` means a file in the writable directory; an absolute path is used as it is.

// Told whether the picture was written and its full path (written or not). Called before
// saveTextureFile / captureScreen return.
using SaveCallback = std::function<void(bool ok, const std::string& fullPath)>;
// The sprite at its content size, upright and unscaled, as a PNG.
void saveTextureFile(engine::Sprite* sprite, const std::string& name, const SaveCallback& done);
// The running scene as the director shows it, as a PNG.
void captureScreen(const std::string& name, const SaveCallback& done);

}  // namespace MyHelpers
