#pragma once
// The objects the battle's pool creates in advance, from the table PREFEB_CONFIG (name, path,
// count; one row per prefab).
#include <vector>

#include "data/CSVReader.h"
#include "platform/pool/ObjectPool.h"

namespace hl {

// The rows of a PREFEB_CONFIG reader, in table order. A row without a name is skipped; a count
// that is missing or not a whole number reads as 0 (the prefab is still named).
std::vector<PoolPreloadEntry> ReadPrefebConfig(const data::CSVReader& table);
// Reads PREFEB_CONFIG and preloads it into `pool`; returns how many objects were made.
int PreloadPrefebConfig(SpawnPool& pool);

}  // namespace hl
