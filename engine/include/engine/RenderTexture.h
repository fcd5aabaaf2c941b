// RenderTexture: draws a node tree offscreen (SDL2 software renderer, no display needed) into an
// image, a texture or a PNG file. Screenshots of the screen and pictures of single sprites (for
// sharing and backups) stand on it.
#pragma once

#include "engine/Color.h"

#include <string>

namespace engine {

class Image;
class Node;
class Texture2D;

class RenderTexture {
public:
    // `node` and its children at the node's content size (in pixels: points x the content scale
    // factor), upright and unscaled: the node's own position, rotation and scale are left out.
    // False (and a log line) when the node is null, has no area or nothing can be rendered.
    static bool renderNode(Node* node, Image& out, const Color4B& clear = Color4B::TRANSPARENT_BLACK);
    // The running scene as the director shows it: frame size, design area fitted into it.
    static bool renderScreen(Image& out, const Color4B& clear = Color4B(0, 0, 0, 255));

    // The same written as PNG to a full path.
    static bool saveNode(Node* node, const std::string& fullPath);
    static bool saveScreen(const std::string& fullPath);
    // The node rendered into a new autoreleased texture (null on failure).
    static Texture2D* renderNodeToTexture(Node* node);
};

}  // namespace engine
