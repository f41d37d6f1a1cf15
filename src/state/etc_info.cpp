/*
 * Keeps the lists of played tutorials and bought products and answers questions about them. Either
 * list may be absent: the const queries read that as nothing recorded, while the other methods
 * that touch a list create it first. A purchase is saved on the spot, whereas a finished tutorial
 * or a changed switch waits for the next general save.
 */
#include "state/etc_info.h"

#include <algorithm>

#include "data/tutorial_loader.h"
#include "state/res_lookup.h"
#include "state/save_mgr.h"

namespace game {
namespace {

bool IdListHas(const std::vector<std::string>& list, std::string_view id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

bool EtcInfo::IsShowTutorial(std::string_view tutorialId) {
    if (tutorialId.empty()) return false;
    if (!_data._playedTutorialList) _data._playedTutorialList.emplace();
    return !IdListHas(*_data._playedTutorialList, tutorialId);
}

void EtcInfo::EndTutorial(std::string_view tutorialId) {
    if (!_data._playedTutorialList) _data._playedTutorialList.emplace();
    _data._playedTutorialList->emplace_back(tutorialId);
}

bool EtcInfo::IsEndedAllTuto() const {
    if (!_data._playedTutorialList) return false;
    return _data._playedTutorialList->size() == ResLookup::Tutorials().ids().size();
}

bool EtcInfo::IsPurchasedProduct(std::string_view id) const {
    return _data._purchaseNonConsumeList && IdListHas(*_data._purchaseNonConsumeList, id);
}

const std::vector<std::string>* EtcInfo::purchaseNonConsumeList() const {
    // Points into _data, so a reload that resets _data ends its life. Use it at once instead of
    // keeping it.
    return _data._purchaseNonConsumeList ? &*_data._purchaseNonConsumeList : nullptr;
}

void EtcInfo::PurchaseProduct(std::string_view id) {
    if (!_data._purchaseNonConsumeList) _data._purchaseNonConsumeList.emplace();
    // A product reported again adds no second entry and triggers no save.
    if (IdListHas(*_data._purchaseNonConsumeList, id)) return;
    _data._purchaseNonConsumeList->emplace_back(id);
    SaveDataToLocal();
}

void EtcInfo::FirstSetting(GameInfo* owner) {
    _owner = owner;
    LoadDataFromLocal();
}

void EtcInfo::LoadDataFromLocal() {
    if (!LoadSaved()) _data = EtcData{};
}

}  // namespace game
