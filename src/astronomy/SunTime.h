#pragma once
#include <cstdint>
#include <functional>

// Sunrise, sunset and solar noon for a date and a place, with a low-precision Sun of its own
// (after Meeus, as in NOAA's solar calculator). Results are local date values; 0 stands for
// a result that is not available (polar day or night, the poles).

// An angle in degrees, minutes and seconds with a sign; the parts carry into one another.
class TAngle {
public:
    virtual ~TAngle() = default;

    bool Negative() const { return fNegative; }
    void SetNegative(bool value);
    int Degrees() const { return fDegrees; }
    virtual void SetDegrees(std::uint16_t value);
    int Minutes() const { return fMinutes; }
    void SetMinutes(std::uint16_t value);
    int Seconds() const { return fSeconds; }
    void SetSeconds(std::uint16_t value);

    // Signed decimal degrees.
    double Value() const;
    void SetValue(double value);
    double Radians() const;
    void SetRadians(double value);

    // Copies the other angle's Value.
    virtual void Assign(const TAngle& source);
    virtual void BeginUpdate();
    virtual void EndUpdate();
    void Put(int degrees, std::uint16_t minutes, std::uint16_t seconds);

    // Called on every change outside an update (once at the end of an update).
    std::function<void()> OnChange;

protected:
    void Changed();

private:
    void SetPart(std::uint16_t& field, std::uint16_t value, void (TAngle::*carry)(std::uint16_t), int upper);

    std::uint16_t fDegrees = 0;
    std::uint16_t fMinutes = 0;
    std::uint16_t fSeconds = 0;
    bool fNegative = false;
    int fUpdateCount = 0;
    bool fUpdated = false;
};

enum TLatitudeDir { dNorth, dSouth };
enum TLongitudeDir { dWest, dEast };

class TLatitude : public TAngle {
public:
    TLatitudeDir Dir() const { return Negative() ? dSouth : dNorth; }
    void SetDir(TLatitudeDir dir) { SetNegative(dir == dSouth); }
    // 90 is taken off while the value exceeds 90 (100 becomes 10).
    void SetDegrees(std::uint16_t value) override;
    void Put(std::uint16_t degrees, std::uint16_t minutes, std::uint16_t seconds, TLatitudeDir dir);
};

// Positive to the west.
class TLongitude : public TAngle {
public:
    TLongitudeDir Dir() const { return Negative() ? dEast : dWest; }
    void SetDir(TLongitudeDir dir) { SetNegative(dir == dEast); }
    // 180 is taken off while the value exceeds 180 (190 becomes 10).
    void SetDegrees(std::uint16_t value) override;
    void Put(std::uint16_t degrees, std::uint16_t minutes, std::uint16_t seconds, TLongitudeDir dir);
};

class TZenith : public TAngle {
public:
    void Put(std::uint16_t degrees, std::uint16_t minutes, std::uint16_t seconds);
};

// The system zone's bias at a date value, in minutes (universal time = local time + bias).
// The library never asks the system: the program installs the provider.
using TZoneBiasProvider = std::function<double(double date)>;

class TSunTime {
public:
    // `date` is the day asked for (the library reads no clock). An empty provider means the
    // default one (see SetDefaultZoneBiasProvider).
    explicit TSunTime(double date, TZoneBiasProvider zoneBias = {});
    TSunTime(const TSunTime&) = delete;
    TSunTime& operator=(const TSunTime&) = delete;

    // The provider of every component made afterwards with none of its own; until one is
    // set, the bias is 0 (universal time).
    static void SetDefaultZoneBiasProvider(TZoneBiasProvider provider);

    double Date() const { return fDate; }
    void SetDate(double value);
    bool UseSysTimeZone() const { return fUseSysTimeZone; }
    void SetUseSysTimeZone(bool value);
    // Hours east of universal time; values outside -12..14 are ignored.
    double TimeZone() const { return fTimeZone; }
    void SetTimeZone(double value);

    TLatitude& Latitude() { return fLatitude; }
    TLongitude& Longitude() { return fLongitude; }
    TZenith& ZenithDistance() { return fZenithDistance; }
    void SetLatitude(const TAngle& value) { fLatitude.Assign(value); }
    void SetLongitude(const TAngle& value) { fLongitude.Assign(value); }
    void SetZenithDistance(const TAngle& value) { fZenithDistance.Assign(value); }

    double Sunrise() { return Result(1); }
    double Sunset() { return Result(2); }
    double Noon() { return Result(3); }

private:
    double Result(int index);
    void Compute();
    void Invalidate() { fReady = false; }
    double ZoneBias(double date) const;
    double ToLocal(double minutes) const;

    double fDate = 0.0;
    double fTimeZone = 0.0;
    bool fUseSysTimeZone = false;
    TLatitude fLatitude;
    TLongitude fLongitude;
    TZenith fZenithDistance;
    double fSunrise = 0.0;
    double fSunset = 0.0;
    double fNoon = 0.0;
    bool fReady = false;
    TZoneBiasProvider fZoneBias;
};
