#pragma once
// Preferences and bookkeeping: the sound and effect switches, the tutorials already played and
// the non-consumable products bought; saved under `etc`.

#include <string>
#include <string_view>
#include <vector>

#include "state/etc_data.h"
#include "state/save_mgr.h"
#include "state/saved_owner.h"

namespace game {

class GameInfo;

class EtcInfo : public SavedOwner<EtcInfo, EtcData> {
  public:
    static constexpr std::string_view kSaveKey = SaveMgr::kEtc;

    const EtcData& data() const { return _data; }

    bool SoundOff() const { return _data._soundOff; }
    void SetSoundOff(bool off) { _data._soundOff = off; }
    bool EffectOff() const { return _data._effectOff; }
    void SetEffectOff(bool off) { _data._effectOff = off; }

    // False for an empty id; otherwise true while the id has not been played.
    bool IsShowTutorial(std::string_view tutorialId);
    void EndTutorial(std::string_view tutorialId);
    // True once as many tutorials were played as the tutorial table has.
    bool IsEndedAllTuto() const;

    bool IsPurchasedProduct(std::string_view id) const;
    // Null until the first purchase.
    const std::vector<std::string>* purchaseNonConsumeList() const;
    // Records a product once and saves `etc` at once (a purchase must never be lost).
    void PurchaseProduct(std::string_view id);

    void FirstSetting(GameInfo* owner);
    void LoadDataFromLocal();

    EtcData& SavedData() { return _data; }
    const EtcData& SavedData() const { return _data; }

  private:
    EtcData _data;
    GameInfo* _owner = nullptr;
};

}  // namespace game
