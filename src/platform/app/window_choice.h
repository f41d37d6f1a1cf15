#pragma once
// The two decisions made before a window opens, kept apart from SDL so they can be tested
// without a display:
// - whether the game gets a window: only when a display can really be opened. A DISPLAY that
//   names no running server must not leave the game drawing into an invisible window; it runs
//   headless instead (or stops, when the player asked for a window in so many words);
// - which renderer draws it: the accelerated (OpenGL) one only when the GPU behind it is real
//   hardware. Mesa's software OpenGL costs well over a core in many threads for what SDL's own
//   software renderer draws with a few percent of one.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class DisplayPlan { Window, Headless, Refuse };

// `headlessAsked`: --headless; `windowAsked`: --window; `displayOpens`: a display could be
// opened just now (not asked when headless is).
DisplayPlan PlanDisplay(bool headlessAsked, bool windowAsked, bool displayOpens);

enum class RendererMode { Auto, Software, Accelerated };

// "auto", "software", "accelerated"; nothing for anything else.
std::optional<RendererMode> ParseRendererMode(std::string_view text);
const char* RendererModeName(RendererMode mode);

// True for the renderer names (GL_RENDERER) of OpenGL implementations that draw on the CPU:
// Mesa's llvmpipe, softpipe and swrast, Windows' GDI Generic, Apple's software renderer.
bool IsSoftwareGl(std::string_view glRenderer);

// Auto mode's first look, before any OpenGL is loaded: false when the machine plainly has no
// GPU (`gpuDevice`: a GPU device node exists, where the system has them) or software OpenGL is
// forced (LIBGL_ALWAYS_SOFTWARE). Otherwise the accelerated renderer is made, and IsSoftwareGl
// of its GL_RENDERER has the last word.
bool WorthTryingAccelerated(RendererMode mode, bool gpuDevice, bool softwareGlForced);

}  // namespace platform
