#pragma once
#include <QString>
#include <QStringList>

// What the user is to be told by code below the windows. The file layer, the foundation, the
// chart engine and the computations show no window: where they go on with a default or leave
// something out, they tell their Russian text here, and the window layer shows what was told
// (the one command wrapper after its command, the application object from the event loop once
// the outermost event is over).
namespace Notices {

void tell(const QString& text);
// Whether anything told waits to be shown.
bool pending();
// The texts told since the last call, oldest first; the queue is empty afterwards.
QStringList take();

}  // namespace Notices
