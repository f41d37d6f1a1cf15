/*
 * Turns flags, names and probe results into choices about the window and the renderer. The
 * functions keep no state and open nothing; the caller passes in what it found out.
 */
#include "platform/app/window_choice.h"

#include <algorithm>
#include <cctype>

namespace platform {

DisplayPlan PlanDisplay(bool headlessAsked, bool windowAsked, bool displayOpens) {
    // Headless wins even when a window was asked for as well.
    if (headlessAsked) return DisplayPlan::Headless;
    if (displayOpens) return DisplayPlan::Window;
    // Without a display, an explicit window request is refused; otherwise the game runs headless.
    return windowAsked ? DisplayPlan::Refuse : DisplayPlan::Headless;
}

std::optional<RendererMode> ParseRendererMode(std::string_view text) {
    if (text == "auto") return RendererMode::Auto;
    if (text == "software") return RendererMode::Software;
    if (text == "accelerated") return RendererMode::Accelerated;
    return std::nullopt;
}

const char* RendererModeName(RendererMode mode) {
    switch (mode) {
        case RendererMode::Auto:
            return "auto";
        case RendererMode::Software:
            return "software";
        case RendererMode::Accelerated:
            return "accelerated";
    }
    return "auto";
}

bool IsSoftwareGl(std::string_view glRenderer) {
    std::string lower(glRenderer);
    // The unsigned char parameter matters: tolower is undefined for most negative values, which a
    // plain char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Entries must be lower case to match the lowered text. They are found anywhere in it, so
    // "Mesa llvmpipe" matches, while an empty string gives false.
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "gdi generic",
                             "apple software renderer", "lavapipe"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

bool WorthTryingAccelerated(RendererMode mode, bool gpuDevice, bool softwareGlForced) {
    switch (mode) {
        case RendererMode::Software:
            return false;
        case RendererMode::Accelerated:
            // An explicit request ignores both hints; only Auto weighs them.
            return true;
        case RendererMode::Auto:
            return gpuDevice && !softwareGlForced;
    }
    return false;
}

}  // namespace platform
