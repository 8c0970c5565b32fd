#pragma once
// Cells of wpn_parts by part config id. A missing row, column or unreadable cell gives the
// fallback (0 unless told), so a missing part adds nothing rather than the reader's -1.
#include <string>
#include <string_view>

#include "data/CSVReader.h"
#include "data/tables/Tables.h"

namespace hl::WeaponPartTable {

inline bool HasRow(int partConfigId) { return data::wpn_parts::Instance().hasId(std::to_string(partConfigId)); }

inline float Float(int partConfigId, std::string_view column, float fallback = 0.0f) {
    if (!HasRow(partConfigId)) return fallback;
    const auto cell = data::wpn_parts::Instance().getViewById(std::to_string(partConfigId), column);
    if (!cell) return fallback;
    return data::ParseFloat(*cell).value_or(fallback);
}

inline int Int(int partConfigId, std::string_view column, int fallback = 0) {
    if (!HasRow(partConfigId)) return fallback;
    const auto cell = data::wpn_parts::Instance().getViewById(std::to_string(partConfigId), column);
    if (!cell) return fallback;
    return data::ParseInt(*cell).value_or(fallback);
}

inline std::string Text(int partConfigId, std::string_view column) {
    if (!HasRow(partConfigId)) return "-1";
    return data::wpn_parts::Instance().getById(std::to_string(partConfigId), column).value_or("-1");
}

}  // namespace hl::WeaponPartTable
