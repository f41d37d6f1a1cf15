/*
 * Loads the data tables, then checks their values, their references to one another and the ids the
 * game looks up, writing a line for each finding and a closing verdict. One Checker carries the
 * output stream and the counts through the whole run. Loading comes first because the references
 * cross tables; a table that failed is a null pointer, and the checks that need it are skipped.
 * Problems make the status 1, while warnings leave it at 0. At startup the same run is captured in
 * memory and its findings are passed to the log.
 */
#include "data/tables_check.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/arena_loader.h"
#include "data/base_stat_loader.h"
#include "data/caption_loader.h"
#include "data/character_loader.h"
#include "data/effect_loader.h"
#include "data/extension_methos.h"
#include "data/fx_loader.h"
#include "data/image_loader.h"
#include "data/item_loader.h"
#include "data/level_loader.h"
#include "data/quest_loader.h"
#include "data/race_loader.h"
#include "data/racer_loader.h"
#include "data/setting_loader.h"
#include "data/sound_loader.h"
#include "data/store_loader.h"
#include "data/table_load_error.h"
#include "data/track_loader.h"
#include "data/trainer_loader.h"
#include "data/tutorial_loader.h"
#include "platform/app/debug.h"

// Sections: references and indexes · values · the check.

namespace game {
namespace {

// Looked up in each caption table that loads, next to the ids that arena, tutorial and store
// records name. A missing one is a warning for that language and does not change the status.
constexpr std::string_view kCaptionIds[] = {
    "tap_guide",
    "confirm_exit",
    "ok",
    "cancel",
    "connecting",
    "connecting_by_delay_server",
    "unlock",
    "block_skin",
    "welcome_back",
    "setting",
    "pause",
    "iap_restore",
    "language",
    "lang_0",
    "lang_1",
    "mpd",
    "tap_v",
    "velocity",
    "hp",
    "mpd_g_n",
    "tap_v_g_n",
    "velocity_g_n",
    "hp_g_n",
    "exp_g_n",
    "costdown_g_n",
    "employ",
    "trainer_tab_0",
    "trainer_tab_1",
    "shop_tab_0",
    "shop_tab_1",
    "shop_tab_2",
    "shop_tab_3",
    "shop_tab_4",
    "condition_1",
    "condition_2",
    "condition_3",
    "condition_4",
    "score",
    "continue",
    "cloud",
    "cloud_saved_data",
    "cloud_local_data",
    "cloud_load",
    "cloud_save",
    "character_title",
    "equip",
    "in_use",
    "store_title",
    "trainer_title",
    "arena_title",
    "arena_equip",
    "arena_in_use",
    "lobby_free",
    "lobby_level_up",
    "lobby_race",
    "lobby_arena",
    "lobby_trainer",
    "lobby_runner",
};
// These are compared with record ids of the sound table; each one without a record gives a
// warning.
constexpr std::string_view kSoundIds[] = {"click", "bgm_1", "bgm_2",
                                          "count", "slide", "new-record"};
// The words a level may list in lockContents. A new lockable content has to be added here, or the
// levels naming it fail.
constexpr std::string_view kLockItems[] = {"arena", "race", "skin", "trainer"};
// Categories run from 0 to one below this. The message in CheckTrainers spells out "0 or 1", so
// the two must change together.
constexpr int kTrainerTabs = 2;

// Tables the game never reads while it plays (the tools and later features do).
constexpr std::string_view kUnplayedTables[] = {"item", "effect", "fx", "store"};

// Writes the findings and counts them. The constructor hands ExtensionMethos a callback that
// captures this object, so the Checker has to exist before the first table is loaded and must
// outlive the loading. The stream is held by reference and must live as long.
class Checker {
  public:
    explicit Checker(std::ostream& out) : out_(out) {
        // A lenient read of a wrong kind does not throw, so this callback is the way such a value
        // gets into the report. The record id is not known at this point, only the table and the
        // key.
        ExtensionMethos::SetCastObserver(
            [this](std::string_view key, const std::string& text, std::string_view kind) {
                Warn(loading_, std::string(key),
                     "value " + text + " is " + std::string(kind) +
                         " where the reader takes another kind; read as its default");
            });
    }
    // The callback holds this object's address; leaving it installed would let a later table load
    // call into a destroyed Checker. Any observer set earlier is not restored.
    ~Checker() { ExtensionMethos::SetCastObserver(nullptr); }

    // Builds a loader, reporting "ok" or the load failure; null when it failed.
    template <class L>
    std::unique_ptr<L> Load(const std::string& table, std::function<std::unique_ptr<L>()> make,
                            std::function<std::size_t(const L&)> count, const char* unit) {
        // Set before make() because the loaders read their table while being constructed, which is
        // when the cast observer fires. Both the success and the TableLoadError path clear it
        // again.
        loading_ = table;
        try {
            auto loader = make();
            out_ << "ok " << table << " (" << count(*loader) << " " << unit << ")\n";
            loading_.clear();
            return loader;
        } catch (const TableLoadError& e) {
            loading_.clear();
            std::string text = e.what();
            // The six characters of "data: " go because the line gets its own start: "data:
            // Json/arena: ..." becomes "fail arena: Json/arena: ...", the same shape that Line
            // writes.
            if (text.rfind("data: ", 0) == 0) text.erase(0, 6);
            // The table name decides how serious a load failure is. A broken "store" is a warning,
            // whereas "arena", or "caption-en", which is not in the list either, counts as a
            // problem.
            const bool played = std::find(std::begin(kUnplayedTables), std::end(kUnplayedTables),
                                          table) == std::end(kUnplayedTables);
            if (played) {
                out_ << "fail " << table << ": " << text << "\n";
                ++problems_;
            } else {
                out_ << "warn " << table << ": " << text
                     << " (the game does not read this table)\n";
                ++warnings_;
            }
            return nullptr;
        }
    }
    // For loaders whose default constructor reads the table and which offer kTableName and
    // Count(). Settings, captions and images differ in one of these and call Load directly.
    template <class L>
    std::unique_ptr<L> Keyed() {
        return Load<L>(
            L::kTableName, [] { return std::make_unique<L>(); },
            [](const L& l) { return l.Count(); }, "records");
    }

    // A fault the game cannot play with: the check fails and the game does not start.
    void Fail(const std::string& table, const std::string& id, const std::string& key,
              const std::string& problem) {
        Line("fail", table, id, key, problem);
        ++problems_;
    }
    // Something the game plays around (an empty caption, a silent sound): a warning in both.
    void Warn(const std::string& table, const std::string& id, const std::string& key,
              const std::string& problem) {
        Line("warn", table, id, key, problem);
        ++warnings_;
    }
    // With three strings the second is the key; in the four-string form that place belongs to the
    // record id.
    void Warn(const std::string& table, const std::string& key, const std::string& problem) {
        Line("warn", table, "", key, problem);
        ++warnings_;
    }

    int problems() const { return problems_; }
    int warnings() const { return warnings_; }

  private:
    // Empty parts are left out, and the separator before the key depends on whether an id precedes
    // it. Without an id a line reads "warn sound: Json/sound: key 'click': missing sound"; with
    // one it has "record 'meadow', key 'tracks'". RunAtStartup recognises findings by the leading
    // "fail " or "warn ", so that start must stay.
    void Line(const char* what, const std::string& table, const std::string& id,
              const std::string& key, const std::string& problem) {
        out_ << what << " " << table << ": Json/" << table;
        if (!id.empty()) out_ << ": record '" << id << "'";
        if (!key.empty()) out_ << (id.empty() ? ": " : ", ") << "key '" << key << "'";
        out_ << ": " << problem << "\n";
    }

    std::ostream& out_;
    std::string loading_;  // the table being loaded, for the cast observer
    int problems_ = 0;
    int warnings_ = 0;
};

// The tables after arenas may be null. References into a table that failed to load are skipped,
// since its failure is reported already and each reference would only repeat it.
void CheckArenas(Checker& c, const ArenaLoader& arenas, const BaseStatLoader* baseStats,
                 const RaceLoader* races, const TrackLoader* tracks,
                 const TrainerLoader* trainers) {
    // Cost and level must both be 0 or less in the same arena: one that costs nothing but needs
    // level 5 does not count as free.
    bool anyFree = false;
    for (const auto& d : arenas.records()) {
        const auto& a = static_cast<const Res::Arena&>(*d);
        if (a._unlockCost <= 0 && a._unlockLv <= 0) anyFree = true;
        if (baseStats && !baseStats->GetData(a._baseStat))
            c.Fail("arena", a._id, "baseStat", "no base-stat record '" + a._baseStat + "'");
        if (races && !races->GetData(a._unlockRace))
            c.Fail("arena", a._id, "unlockRace", "no race record '" + a._unlockRace + "'");
        if (a._tracks.empty()) c.Fail("arena", a._id, "tracks", "the arena has no track");
        if (tracks) {
            // Starting at the smallest value keeps the first track from failing the order test.
            // Equal levels are allowed. With minLv 1, 5, 3 the third track is reported, and the
            // comparison then goes on from 3, so a following 4 passes.
            int32_t previous = INT32_MIN;
            for (std::size_t i = 0; i < a._tracks.size(); ++i) {
                const auto* t = tracks->GetData(a._tracks[i]);
                // An unknown track leaves previous untouched, so the order is compared across the
                // gap between its neighbours. If it is the first in the list, the level 1 rule is
                // not applied to the second.
                if (!t) {
                    c.Fail("arena", a._id, "tracks", "no track record '" + a._tracks[i] + "'");
                    continue;
                }
                if (i == 0 && t->_minLv > 1)
                    c.Fail("arena", a._id, "tracks",
                           "the first track '" + t->_id + "' opens only at level " +
                               std::to_string(t->_minLv) + ", not at level 1");
                if (t->_minLv < previous)
                    c.Fail("arena", a._id, "tracks",
                           "tracks are not in ascending order of minLv at '" + t->_id + "'");
                previous = t->_minLv;
            }
        }
        if (trainers)
            for (const auto& id : a._trainers)
                if (!trainers->GetData(id))
                    c.Fail("arena", a._id, "trainers", "no trainer record '" + id + "'");
    }
    // An empty arena table ends here as well, because the loop never sets the flag. The finding
    // concerns the whole table, hence the empty record id.
    if (!anyFree)
        c.Fail("arena", "", "unlockCost",
               "no arena is free (unlockCost and unlockLv both 0 or less): a new game owns none");
}

// ---- references and indexes ---------------------------------------------------------------------

void CheckBaseStats(Checker& c, const BaseStatLoader& baseStats) {
    for (const auto& d : baseStats.records()) {
        const auto& b = static_cast<const Res::BaseStat&>(*d);
        // The texts are the keys shown in the report and do not all match the field names:
        // _baseCosts is reported as baseCost and _costMultipliers as costMultiplier.
        const std::pair<const char*, const std::vector<double>*> lists[] = {
            {"baseBenefits", &b._baseBenefits},
            {"benefitFactors", &b._benefitFactors},
            {"benefitMultipliers", &b._benefitMultipliers},
            {"baseCost", &b._baseCosts},
            {"costMultiplier", &b._costMultipliers}};
        // The length must match exactly, so a list with too many entries fails just like a short
        // one.
        for (const auto& [key, list] : lists)
            if (list->size() != static_cast<std::size_t>(kStatCount))
                c.Fail("base-stat", b._id, key,
                       "has " + std::to_string(list->size()) + " entries, one per stat (" +
                           std::to_string(kStatCount) + ") expected");
    }
}

void CheckTrainers(Checker& c, const TrainerLoader& trainers) {
    for (const auto& d : trainers.records()) {
        const auto& t = static_cast<const Res::Trainer&>(*d);
        // Only a shortage fails: two recognised stats with one value are reported, while one stat
        // with two values passes.
        if (t._costdowns.size() < t._costdownTypes.size())
            c.Fail("trainer", t._id, "costdowns",
                   std::to_string(t._costdownTypes.size()) + " recognised cost-down stats but " +
                       std::to_string(t._costdowns.size()) + " values");
        // The lower bound matters because the category is a signed number read from the table.
        if (t._category < 0 || t._category >= kTrainerTabs)
            c.Fail("trainer", t._id, "category",
                   "tab " + std::to_string(t._category) + " does not exist (0 or 1)");
    }
}

void CheckLevels(Checker& c, const LevelLoader& levels) {
    // The check goes on after this finding, so the code below has to cope with an empty table:
    // first becomes null, and the loop over the records does nothing.
    if (levels.Count() == 0) c.Fail("level", "", "", "the table has no level");
    // Past the table a level needs what the first row scales to: a last row that needs more
    // makes the levels after it come one after another, every distance payout a level-up.
    // (A first row that needs nothing fails on its own.)
    const auto* first = levels.Count() > 0
                            ? static_cast<const Res::Level*>(levels.records().front().get())
                            : nullptr;
    // A non-null first also proves that the table has a last record, which makes back() valid
    // inside.
    if (first != nullptr && first->_maxExp > 0) {
        const auto& last = static_cast<const Res::Level&>(*levels.records().back());
        // Asks for the first level after the table. By the formula in the message, ten levels
        // whose first needs 100 give 100 x 11^1.3, about 2258, for level 11; a last row needing
        // 3000 is then reported and one needing 2000 is not.
        const double after = levels.MaxExpPastTable(static_cast<double>(levels.Count() + 1));
        if (last._maxExp > after) {
            std::ostringstream text;
            // At the default six digits an experience of 1234567 would be shown as 1.23457e+06,
            // and two close values could look the same.
            text.precision(10);
            text << "the last level (" << last._id << ") needs " << last._maxExp
                 << " experience, more than the " << after << " that level " << levels.Count() + 1
                 << " after it needs (the first level's x level^1.3): the levels past the table "
                    "come far faster";
            c.Warn("level", "maxExp", text.str());
        }
    }
    // Counts rows, not ids, and moves on after a mismatch. With ids 1, 3, 4 both the second and
    // the third row are reported. The comparison is by text, so "01" is not accepted for 1.
    int expected = 1;
    for (const auto& d : levels.records()) {
        const auto& l = static_cast<const Res::Level&>(*d);
        if (l._id != std::to_string(expected))
            c.Fail("level", l._id, "",
                   "level ids must run 1, 2, 3, ... in order; expected '" +
                       std::to_string(expected) + "'");
        ++expected;
        for (const auto& item : l._lockContents)
            if (std::find(std::begin(kLockItems), std::end(kLockItems), item) ==
                std::end(kLockItems))
                c.Fail("level", l._id, "lockContents", "unknown content '" + item + "'");
        // A level that opens racing must not also list it as locked, since the two entries would
        // contradict each other.
        if (l._unlockRace && std::find(l._lockContents.begin(), l._lockContents.end(), "race") !=
                                 l._lockContents.end())
            c.Fail("level", l._id, "unlockRace", "unlocks racing but still locks 'race'");
    }
}

void CheckRaces(Checker& c, const RaceLoader& races, const RacerLoader* racers) {
    for (const auto& d : races.records()) {
        const auto& r = static_cast<const Res::Race&>(*d);
        if (racers)
            for (const auto& id : r._racers)
                if (!racers->GetData(id))
                    c.Fail("race", r._id, "racers", "no racer record '" + id + "'");
        // Equal rewards pass; they simply leave no range between the two.
        if (r._minReward > r._maxReward)
            c.Fail("race", r._id, "minReward", "minReward is above maxReward");
        // The limit itself is allowed: a factor of 0.25 with 4 racers gives exactly 1 and passes,
        // with 5 racers it gives 1.25 and fails.
        if (r._rankDecFactor * static_cast<double>(r._racers.size()) > 1)
            c.Fail("race", r._id, "rankDecFactor",
                   "rankDecFactor x racer count is above 1: the last place would lose gems");
    }
}

// Indexes that saves refer to must be unique.
void CheckUniqueIndexes(Checker& c, const std::string& table, const ResKeyIdxLoader& loader) {
    // The first record with an index keeps it and each later one is reported: indexes 1, 2, 1, 1
    // give findings for the third and the fourth record.
    std::set<int32_t> seen;
    for (const auto& d : loader.records())
        if (!seen.insert(d->_resIdx).second)
            c.Fail(table, d->_id, "index",
                   "index " + std::to_string(d->_resIdx) + " is used by an earlier record");
}

// Checks the ids the game looks up; returns them, so the comparison of the two languages can
// leave them out rather than report them twice.
std::set<std::string> CheckCaptions(Checker& c, const CaptionLoader& captions,
                                    const ArenaLoader* arenas, const TutorialLoader* tutorials,
                                    const StoreLoader* stores) {
    const std::string table = captions.tableName();
    std::set<std::string> used;
    // The id is noted even when its caption is there, so the returned set holds what was looked
    // up, not what was missing. Each use is tested on its own: two arenas sharing a missing name
    // give two warnings.
    auto need = [&](const std::string& id, const std::string& usedBy) {
        used.insert(id);
        if (!captions.HasCaption(id)) c.Warn(table, "", id, "missing caption (" + usedBy + ")");
    };
    for (auto id : kCaptionIds) need(std::string(id), "shown by the game");
    // Arenas, tutorials and stores may each be null; the captions their records would have named
    // are then not looked up.
    if (arenas)
        for (const auto& d : arenas->records())
            need(static_cast<const Res::Arena&>(*d)._name, "name of arena '" + d->_id + "'");
    if (tutorials)
        for (const auto& d : tutorials->records())
            need(static_cast<const Res::Tutorial&>(*d)._capt, "text of tutorial '" + d->_id + "'");
    if (stores)
        for (const auto& d : stores->records())
            need(static_cast<const Res::Store&>(*d)._nameCaptId,
                 "name of store product '" + d->_id + "'");
    return used;
}

// ---- values -------------------------------------------------------------------------------------
// Every number a formula of the economy reads, checked for the range in which the formula stays
// finite and has the sign the rules need: gold, gems, experience and levels computed from these
// are saved, and a save holding inf, NaN or a negative amount is one its own reader refuses. The
// cap keeps a product of a few table values (benefit x constant x seconds) far from overflow;
// cost exponents have a tighter one, since a level is raised to them.
constexpr double kMaxTableValue = 1e30;
// With an exponent of 10, level 1000 already gives 1000^10 = 1e30, as much as the general cap
// allows for a table value.
constexpr double kMaxExponent = 10;

// Any lifts only the rule on the sign; the value must still be finite and within the cap. Zero
// accepts 0 itself, AboveZero refuses it.
enum class Floor { Any, Zero, AboveZero };

// One line when `value` is not finite, below its floor or beyond the caps.
void Range(Checker& c, const std::string& table, const std::string& id, const std::string& key,
           double value, Floor floor, double max = kMaxTableValue) {
    // The branches exclude one another, so a value gives at most one finding: -1e40 with floor
    // Zero is reported as negative, not as beyond the cap.
    std::ostringstream shown;
    shown << value;
    std::string problem;
    // This test has to come first. Comparisons with NaN are false, so NaN would pass through the
    // branches below without a finding. The cap further down uses the absolute value and so also
    // limits negative numbers under Floor::Any.
    if (!std::isfinite(value))
        problem = shown.str() + " is not a finite number";
    else if (floor == Floor::Zero && value < 0)
        problem = shown.str() + " is negative";
    else if (floor == Floor::AboveZero && value <= 0)
        problem = shown.str() + " must be above 0";
    else if (std::fabs(value) > max)
        problem = shown.str() + " is beyond " + [&] {
            // A stream prints the cap as 1e+30, where std::to_string would write out more than
            // thirty digits.
            std::ostringstream m;
            m << max;
            return m.str();
        }();
    if (!problem.empty()) c.Fail(table, id, key, problem);
}

// The table is a single object, so its findings carry a key but an empty record id. Switches and
// texts have no range and are not looked at.
void CheckSettingValues(Checker& c, const SettingLoader& s) {
    const std::string t = SettingLoader::kTableName;
    Range(c, t, "", "initBalance", s._initBalance, Floor::Zero);
    Range(c, t, "", "initSpeed", s._initSpeed, Floor::Any);
    Range(c, t, "", "maxSpeed", s._maxSpeed, Floor::AboveZero);  // race speeds are scaled into it
    Range(c, t, "", "moneyConst", s._moneyConst, Floor::Zero);
    Range(c, t, "", "moneyDistance", s._moneyDistance, Floor::Zero);
    Range(c, t, "", "moneyDistanceFactor", s._moneyDistanceFactor, Floor::Zero);
    Range(c, t, "", "commonVelocityConst", s._commonVelocityConst, Floor::Zero);
    // A resting runner gets up only when recovery refills the stamina.
    Range(c, t, "", "commonRpConst", s._commonRpConst, Floor::AboveZero);
    Range(c, t, "", "commonWeightConst", s._commonWeightConst, Floor::Any);
    Range(c, t, "", "commonExpConst", s._commonExpConst, Floor::Zero);
    Range(c, t, "", "tapDashDurationSec", s._tapDashDurationSec, Floor::Zero);
    // This key, raceStartCount and adsCount are lenient and read as 0 when absent, so their floor
    // has to admit 0 or a table without them would fail.
    Range(c, t, "", "raceWaitSec", s._raceWaitSec, Floor::Zero);
    Range(c, t, "", "raceStartCount", s._raceStartCount, Floor::Zero);
    Range(c, t, "", "raceDashDurationSec", s._raceDashDurationSec, Floor::Zero);
    Range(c, t, "", "raceGoldConst", s._raceGoldConst, Floor::Any);
    Range(c, t, "", "raceGemConst", s._raceGemConst, Floor::Any);
    Range(c, t, "", "adsCount", s._adsCount, Floor::Zero);
}

void CheckArenaValues(Checker& c, const ArenaLoader& arenas) {
    for (const auto& d : arenas.records()) {
        const auto& a = static_cast<const Res::Arena&>(*d);
        Range(c, "arena", a._id, "unlockLv", a._unlockLv, Floor::Any);
        // No floor here, because a negative cost is legal for an arena whose unlockLv is 0 or
        // less. The test below narrows that: -5 fails when unlockLv is 3, while 0 passes.
        Range(c, "arena", a._id, "unlockCost", a._unlockCost, Floor::Any);
        // 0 or less for both is the free arena's mark; a bought arena must cost something.
        if (std::isfinite(a._unlockCost) && a._unlockCost < 0 && a._unlockLv > 0)
            c.Fail("arena", a._id, "unlockCost", "a negative price would pay the buyer");
    }
}

void CheckBaseStatValues(Checker& c, const BaseStatLoader& baseStats) {
    for (const auto& d : baseStats.records()) {
        const auto& b = static_cast<const Res::BaseStat&>(*d);
        // Each row ties a list to its own floor and cap. The cost multipliers stand apart: as
        // exponents they must be above 0 and at most kMaxExponent.
        const struct {
            const char* key;
            const std::vector<double>* list;
            Floor floor;
            double max;
        } lists[] = {
            {"baseBenefits", &b._baseBenefits, Floor::Zero, kMaxTableValue},
            {"benefitFactors", &b._benefitFactors, Floor::Zero, kMaxTableValue},
            {"benefitMultipliers", &b._benefitMultipliers, Floor::Zero, kMaxTableValue},
            {"baseCost", &b._baseCosts, Floor::Zero, kMaxTableValue},
            {"costMultiplier", &b._costMultipliers, Floor::AboveZero, kMaxExponent},
        };
        // Each bad entry gives its own finding, which shows the value but not its position. An
        // empty list passes here and is caught by the length test in CheckBaseStats.
        for (const auto& l : lists)
            for (double v : *l.list) Range(c, "base-stat", b._id, l.key, v, l.floor, l.max);
        Range(c, "base-stat", b._id, "exp", b._exp, Floor::Zero);
        Range(c, "base-stat", b._id, "racePrice", b._racePrice, Floor::Zero);
    }
}

void CheckTrainerValues(Checker& c, const TrainerLoader& trainers) {
    for (const auto& d : trainers.records()) {
        const auto& t = static_cast<const Res::Trainer&>(*d);
        // Benefits of 0 or less are left out when the table is read; the others must stay finite.
        for (double v : t._benefits) Range(c, "trainer", t._id, "benefit", v, Floor::Zero);
        Range(c, "trainer", t._id, "benefitMultiplier", t._benefitMultiplier, Floor::Zero);
        Range(c, "trainer", t._id, "exp", t._exp, Floor::Zero);
        for (double v : t._costdowns) Range(c, "trainer", t._id, "costdowns", v, Floor::Zero);
        Range(c, "trainer", t._id, "buyCost", t._buyCost, Floor::Zero);
        Range(c, "trainer", t._id, "cost", t._cost, Floor::Zero);
        // Takes the exponent cap, so a multiplier of 12 fails although the general cap would let
        // it through.
        Range(c, "trainer", t._id, "costMultiplier", t._costMultiplier, Floor::AboveZero,
              kMaxExponent);
    }
}

void CheckLevelValues(Checker& c, const LevelLoader& levels) {
    for (const auto& d : levels.records()) {
        const auto& l = static_cast<const Res::Level&>(*d);
        Range(c, "level", l._id, "minExp", l._minExp, Floor::Zero);
        // The experience bar fills towards it, and the levels past the table grow from the first.
        Range(c, "level", l._id, "maxExp", l._maxExp, Floor::AboveZero);
        // Values that are not finite were reported by Range just above; testing both first avoids
        // a second finding for the same fault. Equal minExp and maxExp pass.
        if (std::isfinite(l._minExp) && std::isfinite(l._maxExp) && l._maxExp < l._minExp)
            c.Fail("level", l._id, "maxExp", "maxExp is below minExp");
    }
}

void CheckRaceValues(Checker& c, const RaceLoader& races, const RacerLoader* racers) {
    for (const auto& d : races.records()) {
        const auto& r = static_cast<const Res::Race&>(*d);
        // Zero is refused here, while the rewards and the rank factor below may be 0.
        Range(c, "race", r._id, "distanceSec", r._distanceSec, Floor::AboveZero);
        Range(c, "race", r._id, "minReward", r._minReward, Floor::Zero);
        Range(c, "race", r._id, "maxReward", r._maxReward, Floor::Zero);
        Range(c, "race", r._id, "rankDecFactor", r._rankDecFactor, Floor::Zero);
    }
    // The racers are checked through this function, so their values are looked at only when the
    // race table loaded too. Otherwise the run already has a problem from that table.
    if (!racers) return;
    for (const auto& d : racers->records()) {
        const auto& r = static_cast<const Res::Racer&>(*d);
        // Indexed like _benefits. The two empty names hold the places of entries that are not
        // checked, so that index 2 is vOp, 3 is hpOp and 4 is rpOp. The loop must end at the
        // length of this array, and a shorter _benefits ends it earlier.
        const char* keys[] = {"", "", "vOp", "hpOp", "rpOp"};
        for (std::size_t i = 2; i < r._benefits.size() && i < 5; ++i)
            Range(c, "racer", r._id, keys[i], r._benefits[i], Floor::Any);
        // A racer at -100 % or less never moves, and the race never ends.
        if (r._benefits.size() > 2 && std::isfinite(r._benefits[2]) && r._benefits[2] <= -100)
            c.Fail("racer", r._id, "vOp",
                   "a speed offset of -100 % or less never reaches the line");
    }
}

void CheckCharacterValues(Checker& c, const CharacterLoader& characters) {
    for (const auto& d : characters.records()) {
        const auto& ch = static_cast<const Res::Character&>(*d);
        // A cost of 0 or less marks a free character, so neither sign is refused; Run separately
        // requires at least one such character.
        Range(c, "character", ch._id, "cost", ch._cost, Floor::Any);
        Range(c, "character", ch._id, "mpdPercent", ch._mpdPercent, Floor::Any);
    }
}

}  // namespace

// This span and the one below view constants that live as long as the program, so a caller may
// keep them.
std::span<const std::string_view> TablesCheck::GameCaptionIds() {
    return kCaptionIds;
}
std::span<const std::string_view> TablesCheck::GameSoundIds() {
    return kSoundIds;
}

int TablesCheck::Run(std::ostream& out) {
    return Run(out, Mode::Command);
}

// ---- the check ----------------------------------------------------------------------------------

int TablesCheck::RunAtStartup() {
    // The report is collected whole before anything is logged, because the severity of a warning
    // line depends on the final status, known only at the end.
    std::ostringstream out;
    const int status = Run(out, Mode::Startup);
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        // Matches the words that Checker puts at the start of a line. The "ok " lines match
        // nothing and are dropped.
        const bool finding = line.rfind("fail ", 0) == 0 || line.rfind("warn ", 0) == 0;
        // After a failed check the warnings and the closing line are logged as errors too, next to
        // the failures. With status 0 only the warnings are logged, and the closing line is left
        // out. It already begins with "tables: ", so it gets no second prefix.
        if (status != 0 && (finding || line.rfind("tables: ", 0) == 0))
            platform::Debug::LogError(finding ? "tables: " + line : line);
        else if (finding)
            platform::Debug::LogWarning("tables: " + line);
    }
    return status;
}

int TablesCheck::Run(std::ostream& out, Mode mode) {
    // Must come before the first Load, since building it installs the cast observer.
    Checker c(out);
    // There are no records to count here, so the fixed number of keys is shown: "ok setting (26
    // keys)".
    auto setting = c.Load<SettingLoader>(
        SettingLoader::kTableName, [] { return std::make_unique<SettingLoader>(); },
        [](const SettingLoader&) { return std::size_t(SettingLoader::kKeyCount); }, "keys");
    // A failure gives a null pointer and the loading goes on, so one run reports all the broken
    // tables instead of stopping at the first.
    auto arenas = c.Keyed<ArenaLoader>();
    auto baseStats = c.Keyed<BaseStatLoader>();
    auto trainers = c.Keyed<TrainerLoader>();
    auto levels = c.Keyed<LevelLoader>();
    auto races = c.Keyed<RaceLoader>();
    auto racers = c.Keyed<RacerLoader>();
    auto tracks = c.Keyed<TrackLoader>();
    auto characters = c.Keyed<CharacterLoader>();
    auto items = c.Keyed<ItemLoader>();
    auto stores = c.Keyed<StoreLoader>();
    auto sounds = c.Keyed<SoundLoader>();
    auto tutorials = c.Keyed<TutorialLoader>();
    auto quests = c.Keyed<QuestLoader>();
    auto effects = c.Keyed<EffectLoader>();
    auto fxs = c.Keyed<FxLoader>();
    // Both arrays follow the order of langs, with English at 0 and Korean at 1. The comparison
    // further down relies on there being two, as it takes 1 - i for the other language.
    std::unique_ptr<CaptionLoader> captions[2];
    std::unique_ptr<ImageLoader> images[2];
    const LangType langs[2] = {LangType::En, LangType::Kr};
    for (int i = 0; i < 2; ++i) {
        const LangType lang = langs[i];
        const std::string suffix = lang == LangType::Kr ? "kr" : "en";
        // The loader is given a function that returns the language, not the language itself. It
        // captures lang by copy because the loader lives on after this pass of the loop.
        captions[i] = c.Load<CaptionLoader>(
            "caption-" + suffix,
            [lang] { return std::make_unique<CaptionLoader>([lang] { return lang; }); },
            [](const CaptionLoader& l) { return l.captions().size(); }, "records");
        // The image tables are loaded and not looked at again, so reading them without an error is
        // their whole check.
        images[i] = c.Load<ImageLoader>(
            "image-" + suffix,
            [lang] { return std::make_unique<ImageLoader>([lang] { return lang; }); },
            [](const ImageLoader& l) { return l.paths().size(); }, "records");
    }

    // From here on each table is tested for null first. A failed one was reported while loading
    // and needs no second finding.
    if (setting) CheckSettingValues(c, *setting);
    if (arenas) CheckArenaValues(c, *arenas);
    if (baseStats) CheckBaseStatValues(c, *baseStats);
    if (trainers) CheckTrainerValues(c, *trainers);
    if (levels) CheckLevelValues(c, *levels);
    if (races) CheckRaceValues(c, *races, racers.get());
    if (characters) CheckCharacterValues(c, *characters);
    // Only arenas has to be present; the other pointers may be null, and CheckArenas then skips
    // the references into them.
    if (arenas) CheckArenas(c, *arenas, baseStats.get(), races.get(), tracks.get(), trainers.get());
    if (baseStats) CheckBaseStats(c, *baseStats);
    if (trainers) CheckTrainers(c, *trainers);
    if (levels) CheckLevels(c, *levels);
    if (races) CheckRaces(c, *races, racers.get());
    if (characters) {
        CheckUniqueIndexes(c, "character", *characters);
        // The same rule as for arenas: one record with a cost of 0 or less is enough, and an empty
        // table fails.
        bool anyFree = false;
        for (const auto& d : characters->records())
            anyFree = anyFree || static_cast<const Res::Character&>(*d)._cost <= 0;
        if (!anyFree)
            c.Fail("character", "", "cost",
                   "no character is free (cost 0 or less): a new game owns none");
    }
    // Duplicate quest indexes are problems, whereas an unknown condition only warns, as such a
    // quest just stays where it is.
    if (quests) {
        CheckUniqueIndexes(c, "quest", *quests);
        for (const auto& d : quests->records())
            if (static_cast<const Res::Quest&>(*d)._conditionType == ConditionType::None)
                c.Warn("quest", d->_id, "conditionType", "unknown condition: never progresses");
    }
    if (sounds)
        for (auto id : kSoundIds)
            if (!sounds->GetData(id)) c.Warn("sound", "", std::string(id), "missing sound");
    // The set depends on the fixed ids and the record tables, not on the language, so it does no
    // harm that the second pass overwrites the result of the first.
    std::set<std::string> usedCaptions;
    for (const auto& caps : captions)
        if (caps)
            usedCaptions = CheckCaptions(c, *caps, arenas.get(), tutorials.get(), stores.get());
    // Runs in both directions: ids present in English and absent in Korean are reported against
    // the Korean table, then the reverse. Ids in usedCaptions were already tested in each
    // language. If one table failed to load the comparison is left out, or every remaining id of
    // the other would be reported.
    if (captions[0] && captions[1])
        for (int i = 0; i < 2; ++i)
            for (const auto& [id, text] : captions[i]->captions())
                if (!captions[1 - i]->HasCaption(id) && !usedCaptions.count(id))
                    c.Warn(captions[1 - i]->tableName(), "", id,
                           "missing caption (present in " + captions[i]->tableName() + ")");
    (void)items;
    (void)effects;
    (void)fxs;

    // Empty without warnings, otherwise a tail for either closing line, as in "tables: 2 problems,
    // 1 warning".
    const std::string warned =
        c.warnings() == 0
            ? ""
            : ", " + std::to_string(c.warnings()) + (c.warnings() == 1 ? " warning" : " warnings");
    // Only problems count for the verdict: a run with three warnings ends in "tables: all good, 3
    // warnings" and returns 0.
    if (c.problems() == 0) {
        out << "tables: all good" << warned << "\n";
        return 0;
    }
    // Must keep the start "tables: ", by which RunAtStartup finds the closing line in the captured
    // report.
    out << "tables: " << c.problems() << (c.problems() == 1 ? " problem" : " problems") << warned
        << "\n";
    (void)mode;  // the game and the command give the same verdict
    return 1;
}

}  // namespace game
