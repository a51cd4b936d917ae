#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// Raised for an index out of range or an empty item put into the list.
class EXCalListError : public std::runtime_error {
public:
    explicit EXCalListError(const std::string& message);
};

// One listed event: a local date value, its display text, a holiday flag and an object
// reference that the occurrence does not own.
struct TXCalEventOccurence {
    double Date = 0;
    std::string DisplayText;
    bool IsVacation = false;
    void* Obj = nullptr;
};

// A list that owns its occurrences: deleting, replacing or clearing an item frees it.
class TXCalEventOccurenceList {
public:
    int Add(double Date, const std::string& DisplayText, bool IsVacation, void* Obj);
    int Count() const { return static_cast<int>(FItems.size()); }
    // Typed access; an index out of range raises EXCalListError.
    TXCalEventOccurence& Get(int Index) const;
    TXCalEventOccurence& operator[](int Index) const { return Get(Index); }
    // Puts Value in place of item Index; the occurrence it replaces is freed.
    // Value must not be empty.
    void Put(int Index, std::unique_ptr<TXCalEventOccurence> Value);
    TXCalEventOccurence& First() const { return Get(0); }
    TXCalEventOccurence& Last() const { return Get(Count() - 1); }
    void Delete(int Index);
    void Clear() { FItems.clear(); }
    // First index from max(StartIndex, 0) whose day equals ADate's day; -1 when none.
    int IndexOf(double ADate, int StartIndex = 0) const;
    // Ascending by date; on equal dates an occurrence with IsVacation comes first.
    void SortByDate();

private:
    void CheckIndex(int Index) const;
    std::vector<std::unique_ptr<TXCalEventOccurence>> FItems;
};

// A source of calendar events: appends the events of an interval to a list that the
// caller owns; items already there stay.
class TCustomXCalendarEvents {
public:
    virtual ~TCustomXCalendarEvents() = default;
    virtual void FindIntervalEvents(double FromDate, double ToDate, TXCalEventOccurenceList& EOL) = 0;
    void FindDateEvents(double ADate, TXCalEventOccurenceList& EOL) { FindIntervalEvents(ADate, ADate, EOL); }
};
