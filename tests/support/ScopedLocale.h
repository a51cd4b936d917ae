#pragma once
// The C library's locale for one test: "C", or the users' own "ru_RU.UTF-8" with its decimal
// comma (make test generates it). The locale the test program had comes back afterwards.
#include <clocale>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

class ScopedLocale {
public:
    explicit ScopedLocale(const char* name) : m_saved(std::setlocale(LC_ALL, nullptr))
    {
        if (!std::setlocale(LC_ALL, name)) {
            ADD_FAILURE() << "the locale " << name << " is not installed (make test generates ru_RU.UTF-8)";
        } else if (std::strcmp(name, "C") != 0) {
            EXPECT_STREQ(std::localeconv()->decimal_point, ",") << name << " should have a decimal comma";
        }
    }
    ~ScopedLocale() { std::setlocale(LC_ALL, m_saved.c_str()); }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    std::string m_saved;
};

// The users' locale.
inline constexpr const char* RussianLocale = "ru_RU.UTF-8";
