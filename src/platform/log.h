#pragma once
// The platform log: plain lines at three levels, to standard error and to the log file
// in the data folder.

#include <string_view>

namespace orbivore {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    virtual ~Log() = default;
    virtual void write(LogLevel level, std::string_view line) = 0;

    void info(std::string_view line) { write(LogLevel::Info, line); }
    void warning(std::string_view line) { write(LogLevel::Warning, line); }
    void error(std::string_view line) { write(LogLevel::Error, line); }
};

}  // namespace orbivore
