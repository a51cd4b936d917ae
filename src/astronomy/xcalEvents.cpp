/*
 * Keeps event occurrences in an owned list with checked access by index, lookup by day and a
 * stable sort by date. Each index accessor goes through CheckIndex, which throws EXCalListError
 * when the index is out of range.
 */
#include "xcalEvents.h"

#include <algorithm>
#include <cmath>
#include <string>

EXCalListError::EXCalListError(const std::string& message) : std::runtime_error(message) {}

int TXCalEventOccurenceList::Add(double Date, const std::string& DisplayText, bool IsVacation, void* Obj)
{
    auto item = std::make_unique<TXCalEventOccurence>();
    item->Date = Date;
    item->DisplayText = DisplayText;
    item->IsVacation = IsVacation;
    item->Obj = Obj;
    FItems.push_back(std::move(item));
    // This is the new item's index.
    return Count() - 1;
}

void TXCalEventOccurenceList::CheckIndex(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw EXCalListError("Индекс списка событий вне диапазона (" + std::to_string(Index) + ")");
}

TXCalEventOccurence& TXCalEventOccurenceList::Get(int Index) const
{
    CheckIndex(Index);
    return *FItems[static_cast<std::size_t>(Index)];
}

void TXCalEventOccurenceList::Put(int Index, std::unique_ptr<TXCalEventOccurence> Value)
{
    CheckIndex(Index);
    if (!Value)
        throw EXCalListError("В список событий нельзя поместить пустой элемент");
    // The assignment destroys the old item.
    FItems[static_cast<std::size_t>(Index)] = std::move(Value);
}

void TXCalEventOccurenceList::Delete(int Index)
{
    CheckIndex(Index);
    FItems.erase(FItems.begin() + Index);
}

int TXCalEventOccurenceList::IndexOf(double ADate, int StartIndex) const
{
    // Whole days are matched, so 45000.9 finds an item dated 45000.1; a negative StartIndex starts
    // at 0.
    const double day = std::floor(ADate);
    for (int i = std::max(StartIndex, 0); i < Count(); ++i)
        if (std::floor(FItems[static_cast<std::size_t>(i)]->Date) == day)
            return i;
    return -1;
}

void TXCalEventOccurenceList::SortByDate()
{
    std::stable_sort(FItems.begin(), FItems.end(), [](const auto& a, const auto& b) {
        if (a->Date != b->Date)
            return a->Date < b->Date;
        // At equal dates vacation items come first, and stable_sort keeps the rest in their order.
        return a->IsVacation && !b->IsVacation;
    });
}
