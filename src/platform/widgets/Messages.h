#pragma once
#include <QString>
#include <functional>

class QWidget;

// Message boxes and Help texts in Russian, through one helper. One box stands at a time: a
// message asked for while a box stands (from that box's event loop) waits until the boxes
// before it are closed; the same while a hold lives.
namespace Messages {

void info(const QString& text, QWidget* parent = nullptr);
void warning(const QString& text, QWidget* parent = nullptr);
void error(const QString& text, QWidget* parent = nullptr);
bool confirm(const QString& text, QWidget* parent = nullptr);  // "Да" / "Нет"

// Shows, as warnings, what the code below the windows has told (Notices) and not yet been shown,
// and whatever else waits for its box, in order.
void showTold();
// Whether anything told or asked for waits and could be shown now: no box stands, no hold lives.
bool waiting();

// While a hold lives no box opens: what is told or asked for waits, in order, for the next
// showTold() after the last hold has ended. The program's start holds its messages until the
// main window and its chart are on screen.
class Hold {
public:
    Hold();
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
};

// Under tests no box is shown: the texts are collected instead. The last message counts what
// was told below the windows and not yet shown.
void setSilent(bool silent);
QString lastMessage();
void clearLastMessage();
// How many texts were told since the program started (a test counts what one command says).
int messageCount();
// Called with each text as its box is shown (or, under tests, would be): a test looks at the
// windows as the user sees them behind the message. An empty function removes it.
void setShownObserver(std::function<void(const QString&)> observer);

}  // namespace Messages
