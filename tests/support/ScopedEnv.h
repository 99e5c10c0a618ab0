#pragma once

#include <optional>
#include <string>

namespace testsupport
{
// Sets an environment variable for one scope (a null value unsets it) and puts the old
// value back when it goes.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_old;
};
} // namespace testsupport
