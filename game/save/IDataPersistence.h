#pragma once
// A participant that the store can hand the record to (LoadData) or ask to write into it (SaveData).
namespace qm {

struct GameData;

class IDataPersistence {
 public:
  virtual ~IDataPersistence() = default;
  virtual void LoadData(const GameData& data) = 0;
  virtual void SaveData(GameData& data) = 0;
};

}  // namespace qm
