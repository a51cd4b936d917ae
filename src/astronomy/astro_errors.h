#pragma once
#include <stdexcept>
#include <string>

// Errors of the astronomy library. The texts are the library's own.
class EAstronomyError : public std::runtime_error {
public:
    explicit EAstronomyError(const std::string& message) : std::runtime_error(message) {}
};

// The Sun or the Moon does not reach the asked altitude on the day.
class E_NoRiseSet : public EAstronomyError { using EAstronomyError::EAstronomyError; };
// An argument outside what a method computes (a phase that is no phase).
class E_OutOfAlgorithmRange : public EAstronomyError { using EAstronomyError::EAstronomyError; };
// A calendar date or a Julian day that cannot be converted.
class EAstroConvertError : public EAstronomyError { using EAstronomyError::EAstronomyError; };
