// vp-hands: command-line entry; see HandsCommand.h for the commands.
#include "HandsCommand.h"

#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return HandsCommand().run(args, std::cout, std::cerr);
}
