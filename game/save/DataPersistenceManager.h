#pragma once
// The save store: a component that owns the one GameData record, reads it from the save file when
// it wakes and writes the whole file after every change. A key is a GameData member
// (&GameData::gold, see SaveKey.h), so the compiler checks the key and the value's type; the
// ...ByName forms take the member's name and check both at run time (the automation bridge).
//
// A store placed in a scene writes once per frame: every key set during a frame goes to the file in
// one atomic replace at the end of that frame, and at once when the app goes to the background or
// the store is destroyed (the game quits, its scene ends). A power cut can so lose at most the keys
// of the frame in progress. A store opened on its own (tools, tests) has no frames and writes on
// every Set. Reads always come from memory; code that needs the file itself on disk calls Flush.
//
// Each scene that uses saved values holds one, bound in the scene's context. The first to wake
// becomes Instance; one that wakes while another still exists removes itself. Destroying the store
// saves, unless its object still has the engine's default name (a store made in passing, not placed
// with a scene).
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <concepts>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "game/save/FileDataHandler.h"
#include "game/save/GameData.h"
#include "game/save/IDataPersistence.h"
#include "game/save/SaveKey.h"

namespace qm {

class DataPersistenceManager : public Component {
 public:
  static constexpr const char* kDefaultFileName = "savegame.json";

  // The types a key can hold.
  template <class T>
  static constexpr bool kIsSaveType =
      std::is_same_v<T, int> || std::is_same_v<T, bool> || std::is_same_v<T, std::string> ||
      std::is_same_v<T, std::vector<int>> || std::is_same_v<T, std::vector<std::string>> ||
      std::is_same_v<T, std::vector<float>>;
  template <class T>
  static constexpr bool kIsList =
      std::is_same_v<T, std::vector<int>> || std::is_same_v<T, std::vector<std::string>> ||
      std::is_same_v<T, std::vector<float>>;
  // Lists come back as the record's own list; changes to it reach the file with the next write.
  template <class T>
  using GetResult = std::conditional_t<kIsList<T>, T&, T>;

  DataPersistenceManager() = default;
  ~DataPersistenceManager() override;

  void Awake() override;
  void OnDestroy() override;

  // The save file's name inside the persistent folder.
  std::string fileName = kDefaultFileName;
  // Registered participants for Load (none in the game today).
  std::vector<IDataPersistence*> _dataPersistenceObjects;

  // The live store of the loaded scenes (see SceneContext); null when there is none.
  static DataPersistenceManager* Instance();

  // The member's value; for a list, the record's own list. Before the record is loaded: logged,
  // and an empty value (for a list, an empty list that is not part of the record).
  template <class T>
  GetResult<T> Get(SaveKey<T> key);

  // Stores the value, which must be of the member's type exactly (a string literal for a text
  // key does not compile). True when the value was stored. The file follows at the end of the
  // frame (see above); a store without frames writes at once, and then false also means the write
  // failed.
  template <class T, class V>
  requires std::same_as<std::remove_cvref_t<V>, T>
  bool Set(SaveKey<T> key, V&& value);

  // Adds to an int key (a total: gold, clover, stars, a booster's stock) and stores the sum, held
  // at the int range instead of wrapping. Answers the stored value.
  int AddInt(SaveKey<int> key, int amount);

  // The same by the member's name, for the automation bridge and tests: an unknown key or a type
  // other than the member's is logged, Get then gives an empty value and Set stores nothing.
  template <class T>
  GetResult<T> GetByName(std::string_view fieldName);
  template <class T>
  bool SetByName(std::string_view fieldName, T value);
  bool SetByName(std::string_view fieldName, const char* value) {
    return SetByName<std::string>(fieldName, value ? value : "");
  }
  int AddIntByName(std::string_view fieldName, int amount);

  // Writes the record now; true when the file was written.
  bool Save();
  // Writes the record if a key changed since the last write; false (logged) when that write failed.
  // A failed write is not retried every frame: the next change, Flush or Save writes it all again.
  bool Flush();
  // A change waits for the end of the frame.
  bool pending() const { return _dirty; }
  // A new-game record in memory; writes nothing.
  void NewGame();
  // The saved record, or a new game when there is none or it cannot be read.
  void LoadGameData();
  void Load(IDataPersistence* requestObj);

  // Makes the file handler on `folder` and `fileName`, then loads. Awake does this on the
  // persistent folder; tests of the store alone call it directly.
  void Open(const std::string& folder);

  // A key's value as JSON and set from JSON (the automation bridge reads and writes keys this way).
  // The JSON value must fit the member's type as a save file's member must.
  std::optional<nlohmann::json> GetJson(std::string_view fieldName) const;
  bool SetJson(std::string_view fieldName, const nlohmann::json& value);

  const GameData* gameData() const { return _gameData.get(); }
  const FileDataHandler* dataHandler() const { return _dataHandler.get(); }

 private:
  // The member for a Get or Set, or nullptr after logging why not.
  // After a change: marks it for the end of the frame, or writes at once without frames.
  bool Changed();
  const GameData::Field* FieldFor(std::string_view fieldName, const std::string& valueText,
                                  bool forSet) const;
  void LogTypeMismatch(std::string_view fieldName, const std::string& valueText, const GameData::Field& field,
                       bool forSet) const;

  void LogNotLoaded(std::string_view fieldName, bool forSet) const;
  template <class T>
  static GetResult<T> EmptyValue() {
    if constexpr (kIsList<T>) {
      static T empty;
      empty.clear();
      return empty;
    } else {
      return T{};
    }
  }

  template <class T>
  static std::string ValueText(const T& value) {
    return fmt::format("{}", value);
  }

  std::unique_ptr<GameData> _gameData;
  std::unique_ptr<FileDataHandler> _dataHandler;
  bool _dirty = false;
  bool _batched = false;  // placed in a scene: the frame loop flushes
  int _flushHook = 0;
  EventToken _backgroundToken = 0;
};

template <class T>
DataPersistenceManager::GetResult<T> DataPersistenceManager::Get(SaveKey<T> key) {
  static_assert(kIsSaveType<T>,
                "save keys hold int, bool, std::string or a vector of int, std::string or float");
  if (_gameData) return _gameData.get()->*key;
  LogNotLoaded(KeyName(key), false);
  return EmptyValue<T>();
}

template <class T, class V>
requires std::same_as<std::remove_cvref_t<V>, T>
bool DataPersistenceManager::Set(SaveKey<T> key, V&& value) {
  static_assert(kIsSaveType<T>,
                "save keys hold int, bool, std::string or a vector of int, std::string or float");
  if (!_gameData) {
    LogNotLoaded(KeyName(key), true);
    return false;
  }
  _gameData.get()->*key = std::forward<V>(value);
  return Changed();
}

template <class T>
DataPersistenceManager::GetResult<T> DataPersistenceManager::GetByName(std::string_view fieldName) {
  static_assert(kIsSaveType<T>,
                "save keys hold int, bool, std::string or a vector of int, std::string or float");
  if (const GameData::Field* field = FieldFor(fieldName, {}, false)) {
    if (auto* member = std::get_if<SaveKey<T>>(&field->member)) return Get(*member);
    LogTypeMismatch(fieldName, {}, *field, false);
  }
  return EmptyValue<T>();
}

template <class T>
bool DataPersistenceManager::SetByName(std::string_view fieldName, T value) {
  static_assert(kIsSaveType<T>,
                "save keys hold int, bool, std::string or a vector of int, std::string or float");
  const GameData::Field* field = FieldFor(fieldName, ValueText(value), true);
  if (!field) return false;
  auto* member = std::get_if<SaveKey<T>>(&field->member);
  if (!member) {
    LogTypeMismatch(fieldName, ValueText(value), *field, true);
    return false;
  }
  return Set(*member, std::move(value));
}

}  // namespace qm
