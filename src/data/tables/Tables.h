#pragma once
// One reader class per data table, named as the table; Instance() loads it on first use.
#include <string_view>

#include "data/CSVReader.h"
#include "data/tables/TableList.h"

namespace hl::data {

#define HL_DECLARE_TABLE(T)                                \
    class T : public CSVReader {                           \
    public:                                                \
        static constexpr std::string_view TableName = #T;  \
        static T& Instance();                              \
        static bool IsLoaded();                            \
    };
HL_DATA_TABLES(HL_DECLARE_TABLE)
#undef HL_DECLARE_TABLE

}  // namespace hl::data
