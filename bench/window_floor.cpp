// The floor the window's CPU figures are set against: a bare SDL window of the game's size on
// SDL's software renderer that uploads one streaming texture and presents it each frame, paced to
// 60 frames a second as the game paces itself. Whatever a window costs on this display (the
// upload, the present into the X server, the event pump) it costs here too, so "the game's CPU
// is N times the floor's" is a figure that travels between machines better than a percentage.
//
//   DISPLAY=:57 taskset -c 13 build/release/bench/bench_window_floor --seconds 60 [--size 540x960]
//
// Prints the frames presented, the process's CPU (user + system) over the run and its share of
// one core. Run it beside the game in the same minutes (bench/window_cpu does both).

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 30;
    int width = 540, height = 960;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) seconds = std::atof(argv[++i]);
        if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc &&
            std::sscanf(argv[++i], "%dx%d", &width, &height) != 2) {
            std::fprintf(stderr, "--size wants WxH\n");
            return 2;
        }
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "floor: no display (%s)\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // As the game's software renderer does: straight into the window's framebuffer (MIT-SHM on
    // X11), not through an OpenGL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                        SDL_TEXTUREACCESS_STREAMING, width, height)
                                    : nullptr;
    if (texture == nullptr) {
        std::fprintf(stderr, "floor: cannot make the window (%s)\n", SDL_GetError());
        return 1;
    }
    // One picture, uploaded again every frame as a game's finished frame would be.
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                0xff000000u | (static_cast<uint32_t>(y & 255) << 8) |
                static_cast<uint32_t>(x & 255);
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const uint64_t start = SDL_GetPerformanceCounter();
    const double cpuStart = ProcessCpuSeconds();
    uint64_t frames = 0;
    bool quit = false;
    while (!quit) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) quit = true;
        SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        ++frames;
        const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                               static_cast<double>(frequency);
        if (elapsed >= seconds) break;
        // Sleeps to the next sixtieth of a second after the start.
        const double next = static_cast<double>(frames) / 60.0;
        if (next > elapsed) SDL_Delay(static_cast<Uint32>((next - elapsed) * 1000.0));
    }
    const double wall =
        static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(frequency);
    const double cpu = ProcessCpuSeconds() - cpuStart;
    std::printf("floor: %llu frames in %.2f s (%.1f a second), CPU %.3f s: %.2f %% of a core\n",
                static_cast<unsigned long long>(frames), wall, static_cast<double>(frames) / wall,
                cpu, 100.0 * cpu / wall);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
