// MyHelpers: the server-request entry points the account code calls, kept as thin forwarders so
// the HTTP wrapper stays the one place that talks to the engine's client.
#include "util/MyHelpers.h"

#include "util/MyHttpHelpers.h"

namespace MyHelpers {

// Passes requests straight to MyHttpHelpers, adding no checks, state or error handling. The three
// postRequest overloads differ only in the callback's second parameter, and that choice decides
// whether the answer arrives as text, an engine tree or a picojson value. Wrapping the callback in
// a named type picks the matching post overload.
void postRequest(const std::string& url, const std::vector<std::string>& headers,
                 const std::vector<std::pair<std::string, std::string>>& params,
                 std::function<void(int status, const std::string& body)> callback) {
    MyHttpHelpers::post(url, headers, params, MyHttpHelpers::TextCallback(std::move(callback)));
}

void postRequest(const std::string& url, const std::vector<std::string>& headers,
                 const std::vector<std::pair<std::string, std::string>>& params,
                 std::function<void(int status, engine::Json* tree)> callback) {
    // A lambda with an auto second parameter would fit several overloads and not compile, so
    // callers must spell the type out.
    MyHttpHelpers::post(url, headers, params, MyHttpHelpers::JsonTreeCallback(std::move(callback)));
}

void postRequest(const std::string& url, const std::vector<std::string>& headers,
                 const std::vector<std::pair<std::string, std::string>>& params,
                 std::function<void(int status, picojson::value& value)> callback) {
    MyHttpHelpers::post(url, headers, params, MyHttpHelpers::JsonValueCallback(std::move(callback)));
}

// Here the callback learns only whether the file was saved, not its content.
void download(const std::string& url, const std::vector<std::string>& headers,
              const std::vector<std::pair<std::string, std::string>>& params, const std::string& path,
              std::function<void(int status, bool saved)> callback) {
    MyHttpHelpers::download(url, headers, params, path, std::move(callback));
}

}  // namespace MyHelpers
