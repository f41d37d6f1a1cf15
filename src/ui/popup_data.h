#pragma once
// The payloads a caller hands to a popup when it opens one. Plain records; a popup keeps the
// payload only when it is of the class the popup reads (a subclass counts), so callers pass
// them as shared pointers to the base and the popup casts.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/game_types.h"
#include "platform/scene/math_types.h"

namespace game {

class PopupData {
  public:
    virtual ~PopupData() = default;

  protected:
    PopupData() = default;
};

class BoolPopupData : public PopupData {
  public:
    explicit BoolPopupData(bool value) : _value(value) {}
    bool _value;
};

class IntPopupData : public PopupData {
  public:
    explicit IntPopupData(int32_t value) : _value(value) {}
    int32_t _value;
};

class LongPopupData : public PopupData {
  public:
    explicit LongPopupData(int64_t value) : _value(value) {}
    int64_t _value;
};

class StrPopupData : public PopupData {
  public:
    explicit StrPopupData(std::string value) : _value(std::move(value)) {}
    std::string _value;
};

class ColorPopupData : public PopupData {
  public:
    ColorPopupData(platform::Color value, std::string spName)
        : _value(value), _spName(std::move(spName)) {}
    platform::Color _value;
    std::string _spName;
};

class DoublePopupData : public PopupData {
  public:
    explicit DoublePopupData(double value) : _value(value) {}
    double _value;
};

class MsgPopupData : public PopupData {
  public:
    // `content` is shown as given (captions already resolved); an empty `titleCapt` hides the
    // title.
    MsgPopupData(std::string content, std::string titleCapt, bool disableBackBt)
        : _content(std::move(content)),
          _titleCapt(std::move(titleCapt)),
          _disableBackBt(disableBackBt) {}
    std::string _content;
    std::string _titleCapt;
    bool _disableBackBt;
};

class MsgEffectPopupData : public MsgPopupData {
  public:
    // The title stays empty; the opener may set _titleCapt afterwards.
    MsgEffectPopupData(std::string content, std::string spriteName, bool disableBackBt)
        : MsgPopupData(std::move(content), std::string(), disableBackBt),
          _spriteName(std::move(spriteName)) {}
    std::string _spriteName;
};

class HelpPopupData : public PopupData {
  public:
    explicit HelpPopupData(std::string helpId) : _helpId(std::move(helpId)) {}
    std::string _helpId;
};

class EffectPopupData : public PopupData {
  public:
    EffectPopupData(std::string effectId, float durationSec)
        : _effectId(std::move(effectId)), _durationSec(durationSec) {}
    std::string _effectId;
    float _durationSec;
};

class AdsMoneyPopupData : public PopupData {
  public:
    // `targetPos`: the UI-local position the flying icons head for.
    AdsMoneyPopupData(double money, MoneyType type, platform::Vector3 targetPos, double awaySec = 0)
        : _money(money), _type(type), _targetPos(targetPos), _awaySec(awaySec) {}
    double _money;
    MoneyType _type;
    platform::Vector3 _targetPos;
    // Away earnings only: how long the player was away (seconds; 0 when not told), so the
    // welcome-back popup can say what the amount is for.
    double _awaySec;
};

class LvUpPopupData : public PopupData {
  public:
    LvUpPopupData(double gold, double gem, platform::Vector3 goldPos, platform::Vector3 gemPos)
        : _gold(gold), _gem(gem), _goldPos(goldPos), _gemPos(gemPos) {}
    double _gold;
    double _gem;
    platform::Vector3 _goldPos;
    platform::Vector3 _gemPos;
};

class RankPopupData : public PopupData {
  public:
    RankPopupData(std::vector<int32_t> ranks, double firstPrice, double myPrice,
                  platform::Vector3 targetPos)
        : _ranks(std::move(ranks)),
          _firstPrice(firstPrice),
          _myPrice(myPrice),
          _targetPos(targetPos) {}
    std::vector<int32_t> _ranks;  // finishing order
    double _firstPrice;
    double _myPrice;
    platform::Vector3 _targetPos;
};

class RewardSelectPopupData : public PopupData {
  public:
    RewardSelectPopupData(int32_t rewardListIdx, std::vector<int32_t> candidateItems)
        : _rewardListIdx(rewardListIdx), _candidateItems(std::move(candidateItems)) {}
    int32_t _rewardListIdx;
    std::vector<int32_t> _candidateItems;
};

class TutorialPopupData : public PopupData {
  public:
    explicit TutorialPopupData(std::string tutorialId) : _tutorialId(std::move(tutorialId)) {}
    std::string _tutorialId;
};

// The payload as the class a popup reads, or null (absent, or of another class).
template <class T>
std::shared_ptr<T> PayloadAs(const std::shared_ptr<PopupData>& data) {
    return std::dynamic_pointer_cast<T>(data);
}

}  // namespace game
