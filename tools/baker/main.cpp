// vp-baker: bakes sprite-sheet recipes into atlases and sound recipes into Ogg files.
//
//   vp-baker atlas RECIPE DIR_1X DIR_2X      -> DIR_1X/<sheet>.{png,plist}, DIR_2X/<sheet>.{png,plist}
//   vp-baker sounds RECIPE DIR --sox PATH    -> DIR/<name>.ogg for every sound of RECIPE
//
// Errors go to stderr as "file:line: message" and the exit status is 1.
#include "AtlasBaker.h"
#include "SoundBaker.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {}  // namespace

// With LeakSanitizer on (sanitized builds), fontconfig's process-wide caches, which it never frees,
// would fail every bake; they are not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: vp-baker atlas RECIPE DIR_1X DIR_2X\n"
                 "       vp-baker sounds RECIPE DIR --sox PATH\n");
    return 2;
}

int report(const baker::BakeError& error) {
    std::fprintf(stderr, "%s\n", error.text().c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string command = argv[1];
    baker::BakeError error;
    if (command == "atlas" && argc == 5) {
        if (!baker::AtlasBaker::bake(argv[2], {{1, argv[3]}, {2, argv[4]}}, error)) return report(error);
        return 0;
    }
    if (command == "sounds" && argc == 6 && std::strcmp(argv[4], "--sox") == 0) {
        if (!baker::SoundBaker::bake(argv[2], argv[3], argv[5], error)) return report(error);
        return 0;
    }
    return usage();
}
