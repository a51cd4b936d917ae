#pragma once
#include <QString>

class QWidget;

// Message boxes and Help texts in Russian, through one helper.
namespace Messages {

void info(const QString& text, QWidget* parent = nullptr);
void warning(const QString& text, QWidget* parent = nullptr);
void error(const QString& text, QWidget* parent = nullptr);
bool confirm(const QString& text, QWidget* parent = nullptr);  // "Да" / "Нет"

// Under tests no box is shown: the texts are collected instead.
void setSilent(bool silent);
QString lastMessage();
void clearLastMessage();
// How many texts were told since the program started (a test counts what one command says).
int messageCount();

}  // namespace Messages
