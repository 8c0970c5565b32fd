#pragma once
// The goods kinds and the record of one kind, read from its row of the `goods` table.
#include <cstdint>
#include <string>
#include <vector>

#include "data/GameDefine.h"

namespace hl {

// The number is also the kind's `goods` row id and its purchase id.
enum class EN_KindType : std::int32_t {
    e_Null = 0,
    e_SmallGold = 1,
    e_BigGOld = 2,
    e_VeryBigGold = 3,
    e_SmallDiamond = 4,
    e_BigDiamond = 5,
    e_VeryBigDiamond = 6,
    e_AWP = 7,
    e_M4A1 = 8,
    e_YellowAK46 = 9,
    e_FRF2 = 10,
    e_YellowM82A1 = 11,
    e_NewBiePre = 12,
    e_BestPre = 13,
    e_VIPPre = 14,
    e_ItemPre = 15,
    e_JJPre = 16,
    e_TJPre = 17,
    e_ReBornPre = 18,
    e_AntitankPre = 19,
    e_rocketPre = 20,
    e_MG4 = 21,
    e_MG3 = 22,
    e_XingHang95 = 23,
    e_BigBigGold = 24,
    e_BigBigDiamond = 25,
    e_AntitankeProfesser = 26,
    e_RocketProfesser = 27,
    e_XunZhang = 28,
    e_ZhiZunXunZhang = 29,
    e_OnceMaxLevel = 30,
    e_KAC = 31,
    e_CheapGift = 32,
    e_CheapReborn = 33,
    e_CureBag = 34,
    e_SCAR = 35,
    e_DRAGON = 36,
    e_SVD = 37,
    e_QBU = 38,
    e_JTL = 39,
    e_RPK = 40,
    e_SmallXunZhang = 41,
    e_FAL = 42,
    e_ELITE = 43,
    e_WEAPONALLMAX = 44,
    e_EQUIPALLMAX = 45,
    e_Max = 46,
    e_szBUFF = 60,
    e_szCure = 61,
    e_szRPG = 62,
    e_szGrenda = 63,
    e_EQUIPPART = 64,
    e_WEAPONPARTUP = 65,
    e_Skill1 = 66,
};

enum class EN_PAYSTATE : std::int32_t { e_success = 0, e_failed = 1 };

// One goods kind. A kind without a row reads kindId -1, unit -1 and an empty objList.
struct KindsInfo {
    EN_KindType kindId = EN_KindType::e_Null;
    int showType = 0;
    bool reBuy = false;
    std::string preName;
    std::string decribe;
    std::string goodDes;
    EN_UnitType goodUnit = EN_UnitType::UnitNull;
    float goodPrice = 0;
    std::vector<ObjectInfo> objList;
};

}  // namespace hl
