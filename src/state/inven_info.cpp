/*
 * Applies the rules for money, experience, upgrades and arenas to the inventory data. Purchases
 * read the price, compare it with the wallet, change the data and pay through AddMoney; stat and
 * trainer purchases also have GameInfo refresh the running values. Benefits are sums of an arena's
 * base stat and its trainers, taken for one arena or across all owned ones. FirstSetting must come
 * before purchases, because they call the owner it stores.
 */
#include "state/inven_info.h"

#include <algorithm>
#include <cmath>

#include "core/const_helper.h"
#include "core/game_mgr.h"
#include "core/game_mgr_util.h"
#include "data/arena.h"
#include "data/level.h"
#include "data/level_loader.h"
#include "data/setting_loader.h"
#include "data/track.h"
#include "data/trainer.h"
#include "platform/app/debug.h"
#include "platform/text/log_text.h"
#include "sim/game_scene.h"
#include "state/game_info.h"
#include "state/res_lookup.h"
#include "state/save_mgr.h"
#include "state/state_events.h"

namespace game {
namespace {

// An amount the tables' formulas made infinite or NaN (or one that would take a wallet there)
// is refused with one line: stored, it would be a save its own reader throws away.
bool RefuseNonFinite(const char* what, double value) {
    if (std::isfinite(value)) return false;
    platform::Debug::LogError(std::string("economy: ") + what + " came out as " +
                              (std::isnan(value) ? "not a number" : "infinite") +
                              "; refused (check the data tables)");
    return true;
}

}  // namespace

void InvenInfo::AddMoney(MoneyType type, double amount) {
    double& wallet = type == MoneyType::Gold ? _data._currBalance : _data._gem;
    // The resulting balance is tested rather than the amount, so two finite values that overflow
    // together are refused too. A negative amount spends; callers compare the price with the
    // wallet beforehand, since nothing here stops a balance below 0.
    if (RefuseNonFinite(type == MoneyType::Gold ? "a gold amount" : "a gem amount",
                        wallet + amount))
        return;
    wallet += amount;
    PushStateEvent(GameEventType::UpdateUi);
}

double InvenInfo::GetMaxExp() const {
    const LevelLoader& levels = ResLookup::Levels();
    if (levels.Count() == 0) return HUGE_VAL;  // no level table row: the experience never fills
    const double n = static_cast<double>(levels.Count());
    // Rows are found by the level written as a whole number, so level 3.0 looks up "3". With 10
    // rows, level 11 skips the lookup and uses the extrapolation.
    const double k = std::trunc(_data._level);
    const Res::Level* record =
        k > n ? nullptr : levels.GetData(std::to_string(static_cast<int64_t>(k)));
    // Beyond the table, and for a level the table skips, extrapolate from level 1.
    if (!record) return levels.MaxExpPastTable(k);
    return record->_maxExp;
}

void InvenInfo::AddExp() {
    const double max = GetMaxExp();
    // A full bar gains nothing more until LevelUp empties it.
    if (_data._exp >= max) return;
    const double gained = _data.GetExpAmount() * ResLookup::Settings()._commonExpConst;
    if (RefuseNonFinite("the experience of a payout", _data._exp + gained)) return;
    // Experience above the maximum is lost: 95 plus a gain of 20 against a maximum of 100 stores
    // 100.
    _data._exp = std::min(_data._exp + gained, max);
}

void InvenInfo::LevelUp() {
    // The level rises only from a full bar, so a repeated call right after a rise normally does
    // nothing.
    if (_data._exp < GetMaxExp()) return;
    const auto oldLevel = static_cast<int64_t>(std::trunc(_data._level));
    _data._level += 1;
    // Nothing is carried over, in line with AddExp, which caps the bar at its maximum.
    _data._exp = 0;
    const auto newLevel = static_cast<int64_t>(std::trunc(_data._level));
    // Keeps the new level within the number of rows: with 10 rows, going from 9 to 10 looks up row
    // 10, while going from 10 to 11 looks up nothing.
    if (oldLevel < static_cast<int64_t>(ResLookup::Levels().Count())) {
        const Res::Level* record = ResLookup::Level(std::to_string(newLevel));
        if (record && record->_unlockRace) PushStateEvent(GameEventType::UnlockRace);
    }
    const std::string theme = ThemeForLevelUp(oldLevel, newLevel);
    if (GameScene* scene = GameMgrUtil::scene(); scene && !theme.empty()) scene->LoadTheme(theme);
}

std::string InvenInfo::ThemeForLevelUp(int64_t oldLevel, int64_t newLevel) const {
    const Res::Arena* arena = ResLookup::Arena(UsedArena());
    if (!arena) return {};
    for (const std::string& trackId : arena->_tracks) {
        const Res::Track* track = ResLookup::Track(trackId);
        // Picks the first track, in the record's order, whose minimum level lies above the old
        // level and not above the new one. Going from 4 to 5, a track with minimum 3 was open
        // already, one with 5 supplies its theme, and one with 8 is passed over. An empty result
        // makes LevelUp keep the current theme.
        if (!track || track->_minLv <= oldLevel) continue;
        if (track->_minLv <= newLevel) return track->_themePath;
    }
    return {};
}

namespace {

// `total` plus what each trainer the arena's record lists adds to the stat on that owned arena,
// added one at a time in the record's order.
double AddTrainersBenefit(double total, const ArenaData& arena, StatType type) {
    if (const Res::Arena* record = ResLookup::Arena(arena._arena)) {
        // The ids come from the table record, so an owned entry the record does not list adds
        // nothing, and a listed trainer missing from the arena adds 0.
        for (const std::string& id : record->_trainers) total += arena.GetTrainerBenefit(id, type);
    }
    return total;
}

}  // namespace

double InvenInfo::GetBenefit(bool usedArena, StatType type) const {
    const ArenaData& arena = ArenaFor(usedArena);
    const ArenaData* owned = _data.GetArena(arena._arena);
    const double base = GetBaseBenefit(usedArena, type, false);
    // Trainer benefits are added, not multiplied: a base of 10 with trainers giving 2 and 3 makes
    // 15.
    return owned ? AddTrainersBenefit(base, *owned, type) : base;
}

double InvenInfo::GetBaseBenefit(bool usedArena, StatType type, bool isUi) const {
    return ArenaFor(usedArena).GetBaseBenefit(type, isUi);
}

double InvenInfo::GetBaseStat(StatType type) const {
    return _data.arenaData().GetBaseLevel(type);
}
double InvenInfo::NextCost(StatType type) const {
    return _data.arenaData().NextCost(type);
}
double InvenInfo::GetTrainerLv(const std::string& id) const {
    return _data.arenaData().GetTrainerLv(id);
}
double InvenInfo::NextTrainerCost(const std::string& id) const {
    return _data.arenaData().NextTrainerCost(id);
}
bool InvenInfo::CanBuyTrainer(const std::string& id) const {
    const TrainerData* entry = _data.arenaData().FindTrainer(id);
    const Res::Trainer* tr = ResLookup::Trainer(id);
    if (!entry || !tr) return false;
    // A negative _maxLv means no limit. With a maximum of 10, level 9 can still be raised and
    // level 10 cannot.
    if (tr->_maxLv >= 0 && entry->_level >= tr->_maxLv) return false;
    return Wallet(tr->_buyType) >= entry->NextCost();
}

double InvenInfo::GetTrainerExp(const std::string& id) const {
    return _data.arenaData().GetTrainerExp(id);
}
int32_t InvenInfo::GetTrainerCount() const {
    return _data.arenaData().GetTrainerCount();
}

double InvenInfo::GetTrainerBenefit(const std::string& arenaId, const std::string& id,
                                    StatType type) const {
    const ArenaData* arena = _data.GetArena(arenaId);
    return arena ? arena->GetTrainerBenefit(id, type) : 0;
}

double InvenInfo::GetAllMoney() const {
    double total = 0;
    // Every owned arena counts, used or not. One with base 5 and trainers giving 1 and 2, plus one
    // with base 7 and no trainers, totals 15. GameInfo::GetBalanceByAfk builds the away earnings
    // on this sum.
    for (const ArenaData& arena : _data._arenas)
        total = AddTrainersBenefit(total + arena.GetBaseBenefit(StatType::MPD, false), arena,
                                   StatType::MPD);
    return total;
}

void InvenInfo::UseArena(const std::string& id) {
    // Choosing the arena already in use stops here, which spares a needless scene load.
    if (!_data.UseArena(id)) return;
    if (GameMgr* mgr = GameMgr::InstanceIfExists())
        mgr->MoveScene(std::string(ConstHelper::kGameScene), false);
}

void InvenInfo::BuyBaseStat(StatType type) {
    // Read before the level rises, because afterwards NextCost would price the following level.
    const double cost = NextCost(type);
    // NaN needs the explicit refusal: comparing it with the balance gives false, so the purchase
    // would otherwise go through.
    if (RefuseNonFinite("a stat upgrade's price", cost) || cost > _data._currBalance) return;
    ArenaData& arena = _data.arenaData();
    arena.AddBaseLevel(type, 1);
    // Stamina and recovery grow together.
    if (type == StatType::HP) {
        // Recovery rises as part of the stamina purchase; only the stamina price is paid.
        arena.AddBaseLevel(StatType::RP, 1);
        _owner->UpdateStat(StatType::RP);
    }
    AddMoney(MoneyType::Gold, -cost);
    // Comes after the level change, so the running copy in BattleInfo is taken from the new level.
    _owner->UpdateStat(type);
}

void InvenInfo::BuyTrainer(const std::string& id) {
    ArenaData& arena = _data.arenaData();
    const TrainerData* entry = arena.FindTrainer(id);
    const Res::Trainer* tr = ResLookup::Trainer(id);
    if (!entry || !tr) return;
    // Price and old level are copied now because AddTrainerLevel changes the entry that the
    // pointer refers to.
    const double cost = entry->NextCost();
    const double levelBefore = entry->_level;
    if (RefuseNonFinite("a trainer's price", cost) || cost > Wallet(tr->_buyType)) return;
    arena.AddTrainerLevel(id, 1);
    AddMoney(tr->_buyType, -cost);
    // One trainer can raise several stats, and each of them has its own running copy to refresh.
    for (StatType type : tr->_benefitTypes) _owner->UpdateStat(type);
    // A trainer enters the scene on the first hire, from level 0 to 1; later levels leave the
    // scene as it is.
    if (GameScene* scene = GameMgrUtil::scene(); scene && levelBefore <= 0)
        scene->CreateTrainerAndSetCam(id);
}

void InvenInfo::BuyArena(const std::string& id) {
    const Res::Arena* record = ResLookup::Arena(id);
    if (!record) return;
    const double cost = record->_unlockCost;
    if (cost > _data._currBalance) return;
    // Paid before the scene change: using the arena saves on the way, and a save holding the
    // arena but not the payment would make it free after a kill. (The rule pays last; the
    // player sees the same result either way.)
    _data.BuyArena(id);
    AddMoney(MoneyType::Gold, -cost);
    // Works only after the append above, since UseArena looks for the id among the owned arenas.
    UseArena(id);
}

void InvenInfo::FirstSetting(GameInfo* owner) {
    _owner = owner;
    LoadDataFromLocal();
}

void InvenInfo::LoadDataFromLocal() {
    // Falls back to a new game when no saved inventory could be loaded.
    if (!LoadSaved()) Reset();
}

void InvenInfo::Reset() {
    _data.Reset();
}

// Stops at the first mismatch and describes it in why, which stays untouched on success. The arena
// and trainer tables have to be available, because every id is looked up in them.
bool InvenInfo::CheckWithTables(const InvenData& data, std::string& why) {
    // Ids are checked like values: an arena or trainer the tables lack would play with no stat
    // curve and no track, and be saved again for good.
    for (const ArenaData& arena : data._arenas) {
        if (!ResLookup::Arena(arena._arena)) {
            // An id that matched no table entry can hold any text, so it is escaped and given a
            // length limit for the message. Ids that did match a table entry are printed as they
            // are further down.
            why = "arena '" + platform::LogText::Escape(arena._arena, 60) +
                  "' is not in the arena table";
            return false;
        }
        for (const TrainerData& t : arena._trainers) {
            const Res::Trainer* tr = ResLookup::Trainer(t._id);
            if (!tr) {
                why = "arena '" + arena._arena + "' trainer '" +
                      platform::LogText::Escape(t._id, 60) + "' is not in the trainer table";
                return false;
            }
            // The maximum itself is allowed: with _maxLv 10, a saved level 10 passes and 11 is
            // rejected.
            if (tr->_maxLv < 0 || t._level <= tr->_maxLv) continue;
            why = "arena '" + arena._arena + "' trainer '" + t._id + "' level " +
                  std::to_string(t._level) + " is above the table maximum " +
                  std::to_string(tr->_maxLv);
            return false;
        }
    }
    return true;
}

}  // namespace game
