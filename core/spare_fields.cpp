/*
 * Builds fields from lists of keys parted by spaces, one call for each default and rule. Each
 * field adds its own address to the set's list, so the caller must keep the returned vector for as
 * long as the set uses those fields.
 */
#include "core/spare_fields.h"

#include <sstream>

namespace fm {

std::vector<std::unique_ptr<StoredField>> declareSpareFields(FieldSet* set) {
  std::vector<std::unique_ptr<StoredField>> fields;
  // The type of `initial` picks the field's type: 0 makes an int field, 0.0 a double.
  const auto declare = [&]<class T>(T initial, const char* keys,
                                    Restore rule = Restore::IfPresent) {
    std::istringstream words(keys);
    for (std::string key; words >> key;) {
      fields.push_back(std::make_unique<Stored<T>>(set, key, initial, rule));
    }
  };
  declare(false,
          "Dailyrewardvar Rated introMainvie FightFin1 FightFin2 FightFin3 spinFirst "
          "BlockPromotion Entry1 okay EnterArr1 EnterArr2 EnterArr3 EnterArr4 EnterArr5 hintNot "
          "timeAchieve LuckyCoin LuckyCoin1 SLuckyCoin SLuckyCoin1 SPLuckyCoin1 isRandomLevel6");
  declare(false, "LangEnter ULPuzzvideo_var ULhint_var1 ULwalk_var2", Restore::Always);
  declare(0,
          "Dailytime TotalStar Act21 Act22 Act23 Act24 Act25 EntryGameNo eviTaken1 tcnt tgem "
          "LacNo1 LacNo2 LacNo3 LacNo4 hintvideo_C puzhintvideo_C puzhint_C puzvideo_C skip_C "
          "walk_C hint_C skipPuzz1 hintPuzz hintPuzz1");
  declare(1, "LevelSelectNO spinCount RspinCount PromoCount GiftNo");
  declare(4, "LevelSelectNO1");
  declare(7, "LevelSelectNO2");
  declare(0.0, "moveX moveY LastClickProm TotalSkipCount TotalWalkCount TotalCashCount");
  declare(10.0, "TotalEnergyCount");
  // Makes a fresh array for each key; one call with six keys would give them all the same array.
  for (int n = 1; n <= 6; ++n) declare(makeArray(), ("TAchieveShow" + std::to_string(n)).c_str());
  return fields;
}

}  // namespace fm
