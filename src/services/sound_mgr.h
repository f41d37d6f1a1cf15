#pragma once
// Music and sound effects by sound id ("click", "bgm_1", "slide", ...).
//
// Music goes straight to one looping channel and replaces what plays. Effects are queued in a
// small ring of pending ids: a burst of identical requests in one frame merges into one entry,
// and the per-frame step starts at most one effect on a fixed pool of effect channels, so a
// frame full of button clicks costs one start. All channels are AudioSource components on the
// manager's own object, made once when it wakes; nothing is created afterwards.
//
// The ring holds kMaxPending slots of which one always stays empty (head == tail means empty);
// a request that would fill it is dropped with one log line. With one start per frame this only
// happens when fourteen different effects wait at once.
//
// The effects are synthesised the first time they are needed. Once effects can be heard (a
// sound device, the sound switched on), the manager has them all rendered on worker threads, so
// that the first click or dash does not stop a frame while its sound is made; with no device, or
// with the sound off, nothing is rendered.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/dont_destroy_singleton.h"
#include "platform/scene/object.h"

namespace platform {
class AudioClip;
class AudioSource;
}  // namespace platform

namespace game {

class SoundMgr : public DontDestroySingleton<SoundMgr> {
  public:
    static constexpr int _maxPending = 15;
    static constexpr int kEffectChannels = 15;
    static constexpr float kBgmVolume = 0.5f;

    // Requests a sound by id; an empty or unknown id does nothing.
    void PlaySound(std::string_view key);
    // PlaySound("click") on the instance; every button handler calls this first.
    static void PlayClickSound();
    void StopBgm();
    void SetBgm(bool mute);
    // Mutes every effect channel, free and busy.
    void SetSe(bool mute);

    void Update() override;

    // Read-only views for tests and the debug overlay.
    int pendingCount() const { return (_tail - _head + _maxPending) % _maxPending; }
    size_t freeChannelCount() const { return _freeEffectSoundGameObjs.size(); }
    size_t busyChannelCount() const { return _busyEffectSoundGameObjs.size(); }
    platform::AudioSource* bgmSource() const;
    // Busy channels in the order they were handed out.
    std::vector<platform::AudioSource*> busyChannels() const;
    std::vector<platform::AudioSource*> freeChannels() const;

  protected:
    void SingletonAwaked() override;

  private:
    struct ClipInfo {
        std::shared_ptr<const platform::AudioClip> clip;
        bool isBgm = false;
        bool loop = false;
        float delaySec = 0;
    };
    // The sound record and its clip; false (with a log line) when either is missing.
    static bool Lookup(std::string_view key, ClipInfo& out);
    // The player's sound preference (music and effects share one switch).
    static bool SoundOffPreference();
    // Has every effect clip rendered on a worker thread, once, when effects can be heard.
    void PrepareEffects();
    void StartPending();
    void Recycle();

    int _head = 0;
    int _tail = 0;
    std::array<std::string, _maxPending> _pendingIds;
    std::vector<platform::Ref<platform::AudioSource>> _freeEffectSoundGameObjs;
    std::vector<platform::Ref<platform::AudioSource>> _busyEffectSoundGameObjs;
    platform::Ref<platform::AudioSource> _bgmSource;
    bool _effectsPrepared = false;
};

}  // namespace game
