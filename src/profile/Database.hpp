#pragma once
#include <optional>
#include <string>

#include "engine/object.hpp"
#include "profile/GameData.hpp"

// Owns the profile: reads or creates it when created, writes it at the listed
// moments (creation, unlocks, pause, quit) and at the first frame after any
// other change (a win, a purchase, a reward, a diamond credit), so a save is
// on disk before the player can leave; counts sessions and active days.
class Database : public Component {
 public:
  static inline Database* instance = nullptr;  // the first one created
  static constexpr float kCountSessionDelay = 5.f;  // seconds after reading

  GameData database;        // the profile in memory
  float lastTimePlay = 0;   // engine time of the last pause
  bool isFirstSession = false;  // no stored profile existed at this start
  int dayActive = 0;        // whole days since the first start on this device
  bool isLoaded = false;
  // What the player is told about a stored profile that could not be used as it was.
  enum class ProfileNotice { None, FromBackup, Salvaged, Reset };
  ProfileNotice profileNotice = ProfileNotice::None;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool pause) override;
  void OnApplicationQuit() override;

  void ReadData();
  void SaveData();
  void SetDiamond(int amout);
  void SetItemRollBack(int amout);
  void SetItemAddStick(int amout);
  void SetItemHint(int amount);
  void AddItem(int GameData::*item, int amount);  // any booster count, saturating
  void SetFreeGem(int amout);
  // Diamonds awarded and still on their way to the counter (negative: some
  // landed). They are stored with the balance, so the whole award is saved
  // once when it starts and a kill before the last one lands loses none.
  void AddDiamondsOnTheWay(int amount);
  void UnlockSkinHop(int skin);
  void UnlockTheme(int themeID);
  void CountSession();
  void SetStartDate();
  void ActiveDay03();
  static bool CheckActiveDay03();
  // The stored profile as it is now, read without claiming it: for the start-up
  // services that run before the game scene makes the Database. Empty when
  // nothing readable is stored.
  static std::optional<GameData> ReadStoredProfile();

  // "" when `text` is a profile the store may trust, else the reason.
  static std::string ProfileProblem(const std::string& text);
  // Makes the settings store trust only files whose profile passes ProfileProblem.
  static void TrustOnlyValidProfiles();

 private:
  Routine CoCountSession();
  void ReadStored(const std::string& raw);
  void KeepCorrupt(const std::string& raw, ProfileNotice notice);
  void StartNewProfile();
  bool OnlyLanded();
  GameData saved_;  // what SaveData last stored, diamonds on the way not counted
  int diamondsOnTheWay_ = 0;
  int savedOnTheWay_ = 0;  // diamondsOnTheWay_ when SaveData last stored
};
