// The form-encoded body of a client request (name=value pairs joined by "&", values
// percent-encoded). Parsed from the body itself, whatever the Content-Type says.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace vpserver {

class FormBody {
public:
    // nullopt for a body that is not a well-formed form: a bad percent escape, a NUL byte, an
    // empty or repeated name.
    static std::optional<FormBody> parse(const std::string& body);

    bool has(const std::string& name) const { return fields_.count(name) != 0; }
    // The decoded value, or nullopt when the name is absent.
    std::optional<std::string> get(const std::string& name) const;

private:
    std::map<std::string, std::string> fields_;
};

}  // namespace vpserver
