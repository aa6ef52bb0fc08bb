#pragma once
#include <string>

#include "engine/render/Image.h"

namespace engine {

class Node;

// Draws a node tree into an offscreen picture the size of the GL view's frame (the design size
// when there is no GL view): the nodes draw exactly as for the window, through the CPU rasterizer
// instead of the window's renderer. Works without a display.
bool renderNodeToImage(Node* root, Image& out);
// The running scene, as the next frame would show it.
bool captureRunningScene(Image& out);
// captureRunningScene() written as a PNG file.
bool saveScreenshot(const std::string& path);

}  // namespace engine
