#pragma once
// Whether two JSON values are one and the same: the library's own == holds 1, 1u and 1.0
// equal, and a reader that changed one kind of number into another would pass it.

#include <cstring>

#include <nlohmann/json.hpp>

namespace orbivore::testing {

inline bool sameJson(const nlohmann::json& a, const nlohmann::json& b) {
    if (a.type() != b.type()) return false;
    switch (a.type()) {
        case nlohmann::json::value_t::object: {
            if (a.size() != b.size()) return false;
            for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y)
                if (x.key() != y.key() || !sameJson(*x, *y)) return false;
            return true;
        }
        case nlohmann::json::value_t::array: {
            if (a.size() != b.size()) return false;
            for (std::size_t i = 0; i < a.size(); ++i)
                if (!sameJson(a[i], b[i])) return false;
            return true;
        }
        case nlohmann::json::value_t::number_float: {
            // Bit for bit, so that -0.0 and 0.0 differ.
            const double x = a.get<double>();
            const double y = b.get<double>();
            return std::memcmp(&x, &y, sizeof x) == 0;
        }
        default:
            return a == b;
    }
}

}  // namespace orbivore::testing
