// vp-strategy: command-line entry; see StrategyCommand.h for the commands.
#include "StrategyCommand.h"

#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return StrategyCommand().run(args, std::cout, std::cerr);
}
