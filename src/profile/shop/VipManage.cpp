#include "profile/shop/VipManage.h"

#include <climits>

#include "data/GlobalData.h"
#include "platform/ProcessState.h"

namespace hl {

VipManage& VipManage::Instance() { return ProcessSingleton<VipManage>::Instance(); }

int VipManage::DiamondCost(float listPrice) const {
    if (!(listPrice > 0)) return 0;
    // Taken as the decimals they were written as, so 0.8 x 35 is 28, not 27.
    const double cost = FloorOfProduct(GetDiamondDiscount(), listPrice);
    return cost >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(cost);
}

}  // namespace hl
