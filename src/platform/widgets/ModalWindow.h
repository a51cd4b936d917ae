#pragma once
#include <QScopeGuard>
#include <QWidget>
#include <memory>

// A main-window command's window: created, prepared, shown modally, freed after it closes;
// `instance` points at it while it is open and is cleared afterwards (also when preparing it
// fails). Returns the dialog's result.
template <class T, class Prepare>
int ExecuteModal(QWidget* parent, T*& instance, Prepare&& prepare)
{
    const std::unique_ptr<T> window(new T(parent));
    instance = window.get();
    const auto clear = qScopeGuard([&instance] { instance = nullptr; });
    prepare(*window);
    return window->exec();
}

template <class T>
int ExecuteModal(QWidget* parent, T*& instance)
{
    return ExecuteModal(parent, instance, [](T&) {});
}
