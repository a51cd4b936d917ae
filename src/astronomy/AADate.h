#pragma once

// A Julian day with the calendar it is read in (Meeus's calendar algorithms). The
// Gregorian flag is only ever set for Julian days from 2299160.5 (15 October 1582) on.
class TAADate {
public:
    TAADate() = default;
    TAADate(double JD, bool bGregorianCalendar) { Set(JD, bGregorianCalendar); }

    void Set(double JD, bool bGregorianCalendar);
    void SetInGregorianCalendar(bool bGregorianCalendar);
    double Julian() const { return m_dblJulian; }
    bool InGregorianCalendar() const { return m_bGregorianCalendar; }

    static bool AfterPapalReform(double JD);
    static bool AfterPapalReform(int Year, int Month, double Day);
    // Floor of value (Meeus's INT): INT(-2) = -3, INT(-1.5) = -2, INT(2.5) = 2.
    static double INT(double value);
    static double DateToJD(int Year, int Month, double Day, bool bGregorianCalendar);
    static bool IsLeap(int Year, bool bGregorianCalendar);

    // Calendar date and time of the Julian day; Second carries its fraction.
    void Get(int& Year, int& Month, int& Day, int& Hour, int& Minute, double& Second) const;
    int Year() const;
    // Year + the part of the year elapsed (days since 1 January 0h over the year's length).
    double FractionalYear() const;

private:
    double m_dblJulian = 0.0;
    bool m_bGregorianCalendar = false;
};
