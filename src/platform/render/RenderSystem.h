#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace wl {

class DesktopWindow;
class Engine;
struct PaintedShape;

/// Draws the scene tree into the window once per frame: the active scene, then the persistent
/// one on top, each in tree order (later siblings over earlier ones, children over parents),
/// then the toast. Only the windowed build adds it; headless runs have no renderer at all.
class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(DesktopWindow& window);
    ~RenderSystem() override;

    /// Draws the current engine and shows the frame (nothing while drawing is off).
    void Draw() override;
    /// Off: the frames that run draw and show nothing (a fast-forward shows one frame in N).
    void SetDrawing(bool drawing) { drawing_ = drawing; }
    /// Draws `engine` into the back buffer without showing it.
    void Render(const Engine& engine);
    /// Shows `text` as a short toast (queued behind one that is showing).
    void ShowToast(const std::string& text);
    /// Draws the current engine and saves the canvas area as a BMP file. False (logged) on failure.
    bool Screenshot(const std::string& path);
    /// Benchmarks: every shape drawn from now on is also written into `shapes` (null: stop).
    void KeepShapes(std::vector<PaintedShape>* shapes);

    struct Resources;

private:
    DesktopWindow& window_;
    std::unique_ptr<Resources> resources_;
    bool drawing_ = true;
};

}  // namespace wl
