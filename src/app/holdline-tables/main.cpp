/*
 * Passes the arguments after the program name to RunTablesTool and exits with its result.
 */
#include <iostream>
#include <string>
#include <vector>

#include "data/catalogue/TablesTool.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return hl::data::RunTablesTool(args, std::cout, std::cerr);
}
