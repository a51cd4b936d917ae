#pragma once
#include <QWidget>
#include <memory>

// A main-window command's window: created, shown modally, freed after it closes; `instance`
// points at it while it is open and is cleared afterwards.
template <class T>
void ExecuteModal(QWidget* parent, T*& instance)
{
    const std::unique_ptr<T> window(new T(parent));
    instance = window.get();
    window->exec();
    instance = nullptr;
}
