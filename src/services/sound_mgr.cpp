#include "services/sound_mgr.h"

#include <exception>

#include "core/game_mgr.h"
#include "data/resource_mgr.h"
#include "data/sound_loader.h"
#include "platform/app/debug.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_source.h"
#include "platform/resources/resources.h"
#include "state/etc_info.h"
#include "state/game_info.h"

namespace game {

using platform::AudioSource;

void SoundMgr::SingletonAwaked() {
    platform::SceneObject& self = sceneObject();
    auto* bgm = self.AddComponent<AudioSource>();
    bgm->SetPlayOnAwake(false);
    bgm->SetLoop(true);
    bgm->SetVolume(kBgmVolume);
    _bgmSource = bgm;

    // Each list has room for the whole pool, so moving channels between them during play does not
    // reallocate.
    _freeEffectSoundGameObjs.reserve(kEffectChannels);
    _busyEffectSoundGameObjs.reserve(kEffectChannels);
    for (int i = 0; i < kEffectChannels; ++i) {
        auto* channel = self.AddComponent<AudioSource>();
        channel->SetPlayOnAwake(false);
        _freeEffectSoundGameObjs.emplace_back(channel);
    }

    // Must follow the creation of the channels: SetBgm and SetSe act on existing sources only, and
    // a channel added later would miss the preference.
    const bool soundOff = SoundOffPreference();
    SetBgm(soundOff);
    SetSe(soundOff);
}

bool SoundMgr::SoundOffPreference() {
    // In the game the game manager is up long before the first sound. A manager woken without
    // one (tools, tests) plays, rather than build the whole player state as a side effect.
    const GameMgr* mgr = GameMgr::InstanceIfExists();
    return mgr && mgr->gameInfo().etcInfo().SoundOff();
}

// The fields of out are meaningful only when this returns true; a missing clip leaves the others
// at their defaults. Exceptions from the tables end here as false, so a broken table costs the
// sound and not the frame.
bool SoundMgr::Lookup(std::string_view key, ClipInfo& out) {
    const Res::Sound* record = nullptr;
    try {
        ResourceMgr* res = ResourceMgr::Instance();
        if (!res) return false;
        record = res->soundLoader().GetData(key);
    } catch (const std::exception& e) {
        platform::Debug::LogError(std::string("sound: ") + e.what());
        return false;
    }
    if (!record) {
        platform::Debug::LogWarning("sound: no sound record " + std::string(key));
        return false;
    }
    out.clip = platform::Resources::Load<platform::AudioClip>(record->_path);
    if (!out.clip) {
        platform::Debug::LogWarning("sound: no clip at " + record->_path + " for " +
                                    std::string(key));
        return false;
    }
    out.isBgm = record->_type == SoundType::Bgm;
    out.loop = record->_loop;
    out.delaySec = record->_delay;
    return true;
}

// The lookup happens at request time to tell music from effects and to keep unknown ids out of the
// ring. Only the id is queued, so StartPending looks an effect up again.
void SoundMgr::PlaySound(std::string_view key) {
    if (key.empty()) return;
    ClipInfo info;
    if (!Lookup(key, info)) return;

    if (info.isBgm) {
        // Music is never queued: the new track replaces the old one from its beginning.
        if (AudioSource* bgm = _bgmSource.Get()) {
            bgm->SetClip(info.clip);
            bgm->SetLoop(info.loop);
            bgm->Play();
        }
        return;
    }

    // Walks the waiting entries from head to tail, wrapping at the end. A request merges with one
    // still waiting, even from an earlier frame; an effect that has already started does not block
    // a new request for it.
    for (int i = _head; i != _tail; i = (i + 1) % _maxPending)
        if (_pendingIds[i] == key) return;
    // With _head 0 and _tail 14, fourteen ids are waiting and next becomes (14 + 1) % 15 = 0,
    // which equals _head, so the ring is full.
    const int next = (_tail + 1) % _maxPending;
    if (next == _head) {
        // Writing here would make the ring read as empty and lose every waiting sound.
        platform::Debug::LogWarning("sound: pending queue full, dropped " + std::string(key));
        return;
    }
    _pendingIds[_tail].assign(key);
    _tail = next;
}

void SoundMgr::PlayClickSound() {
    if (SoundMgr* mgr = Instance()) mgr->PlaySound("click");
}

void SoundMgr::StopBgm() {
    if (AudioSource* bgm = _bgmSource.Get()) bgm->Stop();
}

void SoundMgr::SetBgm(bool mute) {
    if (AudioSource* bgm = _bgmSource.Get()) bgm->SetMute(mute);
}

// Busy channels must be covered too: StartPending does not set the mute, so a channel skipped here
// would carry its old setting back into the free list and into its next sound.
void SoundMgr::SetSe(bool mute) {
    for (const auto& c : _freeEffectSoundGameObjs)
        if (AudioSource* s = c.Get()) s->SetMute(mute);
    for (const auto& c : _busyEffectSoundGameObjs)
        if (AudioSource* s = c.Get()) s->SetMute(mute);
    if (!mute) PrepareEffects();
}

void SoundMgr::PrepareEffects() {
    if (_effectsPrepared) return;
    const std::shared_ptr<platform::AudioDevice> device = platform::AudioDevice::Current();
    if (!device || !device->audible()) return;
    _effectsPrepared = true;
    try {
        ResourceMgr* res = ResourceMgr::Instance();
        if (!res) return;
        for (const auto& r : res->soundLoader().records()) {
            const auto& record = static_cast<const Res::Sound&>(*r);
            if (record._type == SoundType::Bgm) continue;  // music renders as it starts
            if (auto clip = platform::Resources::Load<platform::AudioClip>(record._path))
                clip->RenderInBackground();
        }
    } catch (const std::exception& e) {
        // The tables failed to load: PlaySound reports that when a sound is asked for.
        platform::Debug::LogWarning(std::string("sound: effects not prepared: ") + e.what());
    }
}

void SoundMgr::Update() {
    // The sound device may come up after the manager woke (the window opens it on a thread, a
    // browser page at the player's first touch) and may be heard only later still (a page's
    // sound before the browser lets it play): the effects are rendered ahead once it is there
    // and heard.
    if (!_effectsPrepared) {
        const AudioSource* effect =
            _freeEffectSoundGameObjs.empty() ? nullptr : _freeEffectSoundGameObjs.front().Get();
        if (effect && !effect->mute()) PrepareEffects();
    }
    StartPending();
    Recycle();
}

void SoundMgr::StartPending() {
    if (_head == _tail) return;
    if (_freeEffectSoundGameObjs.empty()) return;  // retried next frame

    ClipInfo info;
    // A reference into the ring slot, not a copy, so the slot may be cleared only after the last
    // use of key.
    const std::string& key = _pendingIds[_head];
    if (Lookup(key, info)) {
        // Channels leave at the front and return at the back, so the one that has been free
        // longest is used next.
        platform::Ref<AudioSource> channelRef = _freeEffectSoundGameObjs.front();
        _freeEffectSoundGameObjs.erase(_freeEffectSoundGameObjs.begin());
        _busyEffectSoundGameObjs.push_back(channelRef);
        // If the source no longer exists, its entry sits in the busy list until Recycle drops it,
        // and this effect is not heard.
        if (AudioSource* channel = channelRef.Get()) {
            channel->SetIgnoreListenerVolume(true);
            channel->Stop();
            channel->SetClip(info.clip);
            // The record's loop setting applies to music only. A looping effect would keep playing
            // and never give its channel back.
            channel->SetLoop(false);
            channel->SetPlayOnAwake(false);
            if (info.delaySec > 0)
                channel->PlayDelayed(info.delaySec);
            else
                channel->Play();
        }
    }
    // An id whose record or clip went missing since it was queued is dropped, not retried.
    _pendingIds[_head].clear();
    _head = (_head + 1) % _maxPending;
}

void SoundMgr::Recycle() {
    // Runs from the back so that an erase shifts only entries already visited. The test precedes
    // the decrement: a size of 2 visits 1 and then 0, and an empty list visits nothing.
    for (size_t i = _busyEffectSoundGameObjs.size(); i-- > 0;) {
        AudioSource* channel = _busyEffectSoundGameObjs[i].Get();
        if (channel && channel->isPlaying()) continue;
        platform::Ref<AudioSource> ref = _busyEffectSoundGameObjs[i];
        _busyEffectSoundGameObjs.erase(_busyEffectSoundGameObjs.begin() + static_cast<long>(i));
        if (channel) _freeEffectSoundGameObjs.push_back(ref);
    }
}

AudioSource* SoundMgr::bgmSource() const {
    return _bgmSource.Get();
}

// Entries can be null for sources that are gone, here and in freeChannels, so a caller must check
// each pointer.
std::vector<AudioSource*> SoundMgr::busyChannels() const {
    std::vector<AudioSource*> out;
    for (const auto& c : _busyEffectSoundGameObjs) out.push_back(c.Get());
    return out;
}

std::vector<AudioSource*> SoundMgr::freeChannels() const {
    std::vector<AudioSource*> out;
    for (const auto& c : _freeEffectSoundGameObjs) out.push_back(c.Get());
    return out;
}

}  // namespace game
