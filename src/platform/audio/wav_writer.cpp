/*
 * Builds a complete WAVE image of a clip in memory: a 44-byte header written field by field, then
 * the samples as 16-bit little-endian. Write saves those same bytes to a file.
 */
#include "platform/audio/wav_writer.h"

#include <fstream>

#include "platform/app/debug.h"
#include "platform/audio/audio_clip.h"

namespace platform {
namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xff));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
}

// Low half first: 0x11223344 comes out as 44 33 22 11.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::vector<uint8_t> WavWriter::Encode(const AudioClip& clip) {
    const auto samples = clip.samples();
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    const uint32_t channels = static_cast<uint32_t>(clip.channels());
    const uint32_t rate = static_cast<uint32_t>(clip.sampleRate());
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // RIFF counts the bytes after this field: the 44 of header less 8 for tag and size, plus the
    // samples.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, channels);
    Put32(out, rate);
    // Bytes per second: 44100 Hz stereo gives 44100 * 2 * 2 = 176400.
    Put32(out, rate * channels * 2);
    Put16(out, channels * 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    // WAVE is little-endian whatever the host is.
    out.resize(44 + dataBytes);
    uint8_t* data = out.data() + 44;
    for (size_t i = 0; i < samples.size(); ++i) {
        // Negative samples keep their two's complement bits: -2 becomes 0xFFFE, stored as FE FF.
        const auto v = static_cast<uint16_t>(samples[i]);
        data[2 * i] = static_cast<uint8_t>(v & 0xff);
        data[2 * i + 1] = static_cast<uint8_t>(v >> 8);
    }
    return out;
}

bool WavWriter::Write(const AudioClip& clip, const std::filesystem::path& file) {
    const std::vector<uint8_t> bytes = Encode(clip);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so the check below also catches an error that shows
    // only then.
    out.close();
    if (!out) {
        Debug::LogError("audio: cannot write " + file.string());
        return false;
    }
    return true;
}

}  // namespace platform
