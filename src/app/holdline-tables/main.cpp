#include <iostream>
#include <string>
#include <vector>

#include "shell/AssetGate.h"
#include "data/catalogue/TablesTool.h"
#include "progression/ProgressionAssets.h"

int main(int argc, char** argv) {
    hl::RegisterProgressionAssetChecks();
    std::vector<std::string> args(argv + 1, argv + argc);
    return hl::data::RunTablesTool(args, std::cout, std::cerr, hl::AssetGate::Hooks());
}
