#pragma once
// RIFF/WAVE encoding of a clip (PCM, 16-bit, the clip's rate and channels). The SDL backend feeds
// the bytes to SDL_mixer, which converts them to the device format; developers write clips to
// files to listen to them.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace platform {

class AudioClip;

class WavWriter {
  public:
    static std::vector<uint8_t> Encode(const AudioClip& clip);
    // False (with a log line) when the file cannot be written.
    static bool Write(const AudioClip& clip, const std::filesystem::path& file);
};

}  // namespace platform
