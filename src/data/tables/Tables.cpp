/*
 * Defines the accessors of every listed table by expanding one macro over the list, with LoadOnce
 * holding each reader.
 */
#include "data/tables/Tables.h"

#include <string>

#include "data/tables/LoadOnce.h"

namespace hl::data {

// Load() runs before LoadOnce publishes the reader, so IsLoaded() turns true only after loading
// has returned.
#define HL_DEFINE_TABLE(T)                                 \
    T& T::Instance() {                                     \
        return LoadOnce<T>::Get([] {                       \
            auto table = std::make_unique<T>();            \
            table->Load(std::string(TableName));           \
            return table;                                  \
        });                                                \
    }                                                      \
    bool T::IsLoaded() { return LoadOnce<T>::Exists(); }
HL_DATA_TABLES(HL_DEFINE_TABLE)
#undef HL_DEFINE_TABLE

}  // namespace hl::data
