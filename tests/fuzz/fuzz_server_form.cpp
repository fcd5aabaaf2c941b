// Fuzz target: the game server's reading of a request body — the form parser and the checks
// applied to each field before anything reaches storage. The two server sources are compiled into
// the target (tests/fuzz/CMakeLists.txt), as the server library is not part of the fuzz build.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FormBody.h"
#include "InputRules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vpserver;
    std::string body(reinterpret_cast<const char*>(data), size);
    std::optional<FormBody> form = FormBody::parse(body);
    if (!form) return 0;
    for (const char* name : {"user_id", "game_key", "game_data", "add_value", "use", "nickname", "contry", "score",
                             "receipt", "access_key"}) {
        std::string value = form->get(name).value_or("");
        InputRules::userId(value);
        InputRules::integer(value, INT64_MIN, INT64_MAX);
        InputRules::number(value, 1e15);
        InputRules::text(value, 16);
        InputRules::ascii(value, 8192, true);
        InputRules::sameKey(value, "Dv7kQ2mX9pL4sR8t");
    }
    return 0;
}
