/*
 * Registers the cover map type unless its name already yields a value.
 */
#include "enemies/targeting/Blindage.h"

#include "platform/bt/Variables.h"

namespace hl {

void RegisterBlindageVarType() {
    if (!MakeCustomValue(kBlindageMapType)) RegisterCustomVarType<BlindageMap>(kBlindageMapType);
}

}  // namespace hl
