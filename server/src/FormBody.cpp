/*
 * Splits a form body at "&" and "=", decodes names and values, and keeps them in a map. One bad
 * field makes parse() refuse the whole body, so a FormBody never holds part of a request.
 */
#include "FormBody.h"

namespace vpserver {
namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool decode(const std::string& in, size_t begin, size_t end, std::string* out) {
    out->clear();
    for (size_t i = begin; i < end; ++i) {
        char c = in[i];
        if (c == '+') {
            c = ' ';
        } else if (c == '%') {
            // An escape must end inside its own field: in "a=%4&b=1" the value stops after "%4"
            // and is refused. "%41" gives 4 * 16 + 1 = 65, the letter A.
            if (i + 2 >= end) return false;
            int hi = hexValue(in[i + 1]), lo = hexValue(in[i + 2]);
            if (hi < 0 || lo < 0) return false;
            c = static_cast<char>(hi * 16 + lo);
            i += 2;
        }
        if (c == '\0') return false;
        out->push_back(c);
    }
    return true;
}

}  // namespace

std::optional<FormBody> FormBody::parse(const std::string& body) {
    FormBody form;
    size_t pos = 0;
    while (pos < body.size()) {
        size_t amp = body.find('&', pos);
        if (amp == std::string::npos) amp = body.size();
        if (amp > pos) {
            size_t eq = body.find('=', pos);
            // An "=" beyond this field belongs to a later one; the field is then a bare name with
            // an empty value.
            if (eq == std::string::npos || eq > amp) eq = amp;
            std::string name, value;
            if (!decode(body, pos, eq, &name) || name.empty()) return std::nullopt;
            if (eq < amp && !decode(body, eq + 1, amp, &value)) return std::nullopt;
            // emplace does not overwrite, so a repeated name shows up as false.
            if (!form.fields_.emplace(name, value).second) return std::nullopt;
        }
        pos = amp + 1;
    }
    return form;
}

std::optional<std::string> FormBody::get(const std::string& name) const {
    auto it = fields_.find(name);
    if (it == fields_.end()) return std::nullopt;
    return it->second;
}

}  // namespace vpserver
