// vp-hands: command-line entry; see HandsCommand.h for the commands.
#include "HandsCommand.h"

#include "engine/Ref.h"

#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const int status = HandsCommand().run(args, std::cout, std::cerr);
    // No frame loop runs here: release the cards the command made.
    engine::AutoreleasePool::getInstance()->clear();
    return status;
}
