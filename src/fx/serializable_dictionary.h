#pragma once
// A key-value map that template data can carry: stored as two parallel arrays, live as a map.
//
// The map is made on first need. Reads of a dictionary never written answer as an empty map
// (Count 0, ContainsKey false, TryGetValue false) except the checked getter At, which throws
// std::out_of_range as it does for a missing key. Writes (Add, operator[], Keys, Values) make the
// map first. Add of a key already present throws std::invalid_argument.
//
// Storing and restoring: the writer of a template calls OnBeforeSerialize and then stores
// storedKeys()/storedValues(); the reader hands them back with SetStored and calls
// OnAfterDeserialize, which rebuilds the map (a repeated key keeps its last value, a missing
// value is the default) and drops both arrays. Enumeration follows the key order.

#include <cstddef>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace game {

// Common base, so tools can treat every dictionary of a template alike.
class DrawableDictionary {
  public:
    virtual ~DrawableDictionary() = default;
};

template <class TKey, class TValue>
class SerializableDictionary : public DrawableDictionary {
  public:
    using Map = std::map<TKey, TValue>;
    using value_type = std::pair<const TKey, TValue>;
    using const_iterator = typename Map::const_iterator;

    bool hasMap() const { return _dict.has_value(); }
    size_t Count() const { return _dict ? _dict->size() : 0; }
    bool IsReadOnly() const { return false; }

    bool ContainsKey(const TKey& key) const { return _dict && _dict->contains(key); }
    bool Remove(const TKey& key) { return _dict && _dict->erase(key) > 0; }
    bool TryGetValue(const TKey& key, TValue& value) const {
        if (_dict) {
            if (auto it = _dict->find(key); it != _dict->end()) {
                value = it->second;
                return true;
            }
        }
        value = TValue{};
        return false;
    }
    void Clear() {
        if (_dict) _dict->clear();
    }

    void Add(const TKey& key, TValue value) {
        if (!Live().emplace(key, std::move(value)).second)
            throw std::invalid_argument("dictionary: the key is already present");
    }
    void Add(const value_type& pair) { Add(pair.first, pair.second); }
    TValue& operator[](const TKey& key) { return Live()[key]; }
    const TValue& At(const TKey& key) const {
        if (!_dict) throw std::out_of_range("dictionary: key not found");
        return _dict->at(key);
    }

    std::vector<TKey> Keys() {
        std::vector<TKey> out;
        for (const auto& [k, v] : Live()) out.push_back(k);
        return out;
    }
    std::vector<TValue> Values() {
        std::vector<TValue> out;
        for (const auto& [k, v] : Live()) out.push_back(v);
        return out;
    }

    // Pair operations: a pair matches when the key is present with an equal value.
    bool ContainsPair(const value_type& pair) const {
        if (!_dict) return false;
        auto it = _dict->find(pair.first);
        return it != _dict->end() && it->second == pair.second;
    }
    bool RemovePair(const value_type& pair) {
        if (!ContainsPair(pair)) return false;
        _dict->erase(pair.first);
        return true;
    }
    // Copies the pairs into out from arrayIndex on; nothing without a map. The target must have
    // room (a short one throws std::out_of_range before anything is written).
    void CopyTo(std::vector<std::pair<TKey, TValue>>& out, size_t arrayIndex) const {
        if (!_dict) return;
        if (arrayIndex > out.size() || out.size() - arrayIndex < _dict->size())
            throw std::out_of_range("dictionary: the target array is too short");
        for (const auto& [k, v] : *_dict) out[arrayIndex++] = {k, v};
    }

    const_iterator begin() const { return _dict ? _dict->cbegin() : Empty().cbegin(); }
    const_iterator end() const { return _dict ? _dict->cend() : Empty().cend(); }

    // --- storing and restoring ---
    void OnBeforeSerialize() {
        if (_dict && !_dict->empty()) {
            _keys.emplace();
            _values.emplace();
            _keys->reserve(_dict->size());
            _values->reserve(_dict->size());
            for (const auto& [k, v] : *_dict) {
                _keys->push_back(k);
                _values->push_back(v);
            }
        } else {
            _keys.reset();
            _values.reset();
        }
    }
    void OnAfterDeserialize() {
        if (_keys && _values) {
            Map& map = Live();
            map.clear();
            for (size_t i = 0; i < _keys->size(); ++i)
                map[(*_keys)[i]] = i < _values->size() ? (*_values)[i] : TValue{};
        }
        _keys.reset();
        _values.reset();
    }
    // The arrays as stored; none outside a store or restore.
    const std::optional<std::vector<TKey>>& storedKeys() const { return _keys; }
    const std::optional<std::vector<TValue>>& storedValues() const { return _values; }
    void SetStored(std::optional<std::vector<TKey>> keys,
                   std::optional<std::vector<TValue>> values) {
        _keys = std::move(keys);
        _values = std::move(values);
    }

  private:
    Map& Live() {
        if (!_dict) _dict.emplace();
        return *_dict;
    }
    static const Map& Empty() {
        static const Map empty;
        return empty;
    }

    std::optional<Map> _dict;
    std::optional<std::vector<TKey>> _keys;
    std::optional<std::vector<TValue>> _values;
};

}  // namespace game
