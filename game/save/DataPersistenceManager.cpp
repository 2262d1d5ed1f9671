/*
 * Holds the saved record in memory and decides when it goes to disk. Awake binds the store, opens
 * the file and hooks the end of the frame; after that a change runs through Changed, which only
 * marks the record, and Flush turns the mark into one write. Access by name or as JSON goes
 * through FieldFor, which checks both the name and that a record is loaded. Open has to come
 * before any write, because Save does nothing without a file handler.
 */
#include "game/save/DataPersistenceManager.h"

#include <algorithm>

#include "engine/core/AppState.h"
#include "engine/core/Engine.h"
#include "engine/core/Saturate.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/save/GameDataSerializer.h"
#include "game/save/SaveRanges.h"

namespace qm {

DataPersistenceManager::~DataPersistenceManager() = default;

DataPersistenceManager* DataPersistenceManager::Instance() { return BoundManager<DataPersistenceManager>(); }

void DataPersistenceManager::Awake() {
  if (!BindFirst(*this)) {
    // Another scene's store is still alive and keeps serving; this one goes.
    scene()->Destroy(this);
    return;
  }
  Open(Folders::Persistent());
  // Last in the end-of-frame phase, after the frame's final end-of-frame steps have set their keys.
  Engine& engine = Engine::Current();
  _batched = true;
  _flushHook = engine.AddHook(
      FramePhase::EndOfFrame, [this] { Flush(); }, 1 << 20);
  _backgroundToken = AppStateNotifier::appStateChanged().Subscribe([this](AppState state) {
    if (state == AppState::Background) Flush();
  });
}

// The hook and the subscription hold `this`, so they are removed before the store goes away. A
// store that lost the binding in Awake never set _batched and skips this step.
void DataPersistenceManager::OnDestroy() {
  if (_batched && Engine::HasCurrent()) {
    Engine::Current().RemoveHook(_flushHook);
    AppStateNotifier::appStateChanged().Unsubscribe(_backgroundToken);
  }
  // With the hook gone nothing would flush a mark, so a change made from here on is written at
  // once.
  _batched = false;
  // A named store saves even with no change marked, which also catches edits made directly in a
  // list that Get returned.
  if (gameObject() && gameObject()->name() != Object::kDefaultName)
    Save();
  else
    Flush();  // a store made in passing still keeps what was set through it
  scene()->ctx().Unbind(*this);
}

// A non-null result also means that _gameData exists, so callers dereference the record without
// checking again.
const GameData::Field* DataPersistenceManager::FieldFor(std::string_view fieldName,
                                                        const std::string& valueText, bool forSet) const {
  const GameData::Field* field = GameData::FindField(fieldName);
  if (!field) {
    if (forSet) {
      Log::Error("Error occured when set value to save game data, data name: {}, {} (no such key)", fieldName,
                 valueText);
    } else {
      Log::Error("Error occured when get value from save game data, data name: {} (no such key)", fieldName);
    }
    return nullptr;
  }
  if (!_gameData) {
    LogNotLoaded(fieldName, forSet);
    return nullptr;
  }
  return field;
}

void DataPersistenceManager::LogNotLoaded(std::string_view fieldName, bool forSet) const {
  Log::Error("The saved game is not loaded yet; \"{}\" cannot be {}", fieldName, forSet ? "set" : "read");
}

void DataPersistenceManager::LogTypeMismatch(std::string_view fieldName, const std::string& valueText,
                                             const GameData::Field& field, bool forSet) const {
  if (forSet) {
    Log::Error("Error occured when set value to save game data, data name: {}, {}", fieldName, valueText);
  } else {
    Log::Error("Error occured when get value from save game data, data name: {} (it holds {})", fieldName,
               GameData::TypeName(field.member));
  }
}

// Clears the mark whatever the write's outcome. False can also mean that there was no record or no
// file handler.
bool DataPersistenceManager::Save() {
  if (!_dataHandler || !_gameData) return false;
  _dirty = false;
  return _dataHandler->Save(*_gameData);
}

bool DataPersistenceManager::Flush() { return _dirty ? Save() : true; }

// In a scene the answer is true before anything is written; without frames it is the result of the
// write.
bool DataPersistenceManager::Changed() {
  _dirty = true;
  return _batched ? true : Save();
}

// Replaces the whole record, so list references taken from Get earlier no longer point to anything
// valid.
void DataPersistenceManager::NewGame() { _gameData = std::make_unique<GameData>(); }

void DataPersistenceManager::LoadGameData() {
  std::optional<GameData> loaded;
  if (_dataHandler) loaded = _dataHandler->Load();
  if (loaded) {
    // Values corrected here do not mark the record as changed; the file keeps the old numbers
    // until the next write.
    ClampSavedRanges(*loaded);
    _gameData = std::make_unique<GameData>(std::move(*loaded));
  } else {
    NewGame();
  }
}

void DataPersistenceManager::Load(IDataPersistence* requestObj) {
  if (!_gameData) return;
  if (std::find(_dataPersistenceObjects.begin(), _dataPersistenceObjects.end(), requestObj) !=
      _dataPersistenceObjects.end()) {
    requestObj->LoadData(*_gameData);
  }
}

// fileName is read here, so a later change to it has no effect until the next Open.
void DataPersistenceManager::Open(const std::string& folder) {
  _dataHandler = std::make_unique<FileDataHandler>(folder, fileName);
  LoadGameData();
}

std::optional<nlohmann::json> DataPersistenceManager::GetJson(std::string_view fieldName) const {
  const GameData::Field* field = FieldFor(fieldName, {}, false);
  if (!field) return std::nullopt;
  return GameDataSerializer::FieldToJson(*_gameData, *field);
}

bool DataPersistenceManager::SetJson(std::string_view fieldName, const nlohmann::json& value) {
  // The text is only for the log. With `replace`, a string that is not valid UTF-8 still gives a
  // text, where the default handler would throw.
  const std::string valueText = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  const GameData::Field* field = FieldFor(fieldName, valueText, true);
  if (!field) return false;
  if (!GameDataSerializer::FieldFromJson(*_gameData, *field, value, nullptr)) {
    LogTypeMismatch(fieldName, valueText, *field, true);
    return false;
  }
  return Changed();
}

// A total near the top stays there: INT_MAX - 5 plus 10 gives INT_MAX. A negative amount subtracts
// and may take the total below zero.
int DataPersistenceManager::AddInt(SaveKey<int> key, int amount) {
  const int sum = SaturatingAdd(Get(key), amount);
  Set(key, sum);
  return sum;
}

int DataPersistenceManager::AddIntByName(std::string_view fieldName, int amount) {
  const int sum = SaturatingAdd(GetByName<int>(fieldName), amount);
  SetByName<int>(fieldName, sum);
  return sum;
}

}  // namespace qm
