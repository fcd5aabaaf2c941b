// The static content files the game downloads from the server: design sheets and pictures under
// "/design/..." and the campaign pages under "/campaign/...", read from the operator's contents
// folder. A request path names a plain file inside that folder or nothing: no "..", no hidden
// names, no symbolic link leading out, no directories, only the file types the game asks for.
#pragma once

#include <optional>
#include <string>

namespace vpserver {

class ContentFiles {
public:
    // root empty: nothing is served.
    explicit ContentFiles(const std::string& root);

    struct File {
        std::string body;
        std::string contentType;
    };

    // The file for a decoded request path such as "/design/large/card_03.png"; nullopt when the
    // path is refused or names no readable plain file.
    std::optional<File> find(const std::string& requestPath) const;

    // The content type of a file name by its extension; "" for a type that is not served.
    static std::string contentTypeOf(const std::string& name);
    // True when every segment of the path below its top folder is a plain name (letters, digits,
    // "_", "-", "." but not first) and the top folder is one that is served.
    static bool isServedPath(const std::string& requestPath);

private:
    std::string root_;  // the folder's real path, without a trailing "/"; "" when unusable
};

}  // namespace vpserver
