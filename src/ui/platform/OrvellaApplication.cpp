#include "OrvellaApplication.h"

namespace {
// Process-wide like the application object itself: there is one main window.
OrvellaApplication::ExceptionHandler& Handler() {
  static OrvellaApplication::ExceptionHandler handler;
  return handler;
}
const QObject*& HandlerOwner() {
  static const QObject* owner = nullptr;
  return owner;
}
}  // namespace

OrvellaApplication::OrvellaApplication(int& Argc, char** Argv) : QApplication(Argc, Argv) {}

bool OrvellaApplication::notify(QObject* Receiver, QEvent* Event) {
  try {
    return QApplication::notify(Receiver, Event);
  } catch (const std::exception& error) {
    HandleException(Receiver, &error);
  } catch (...) {
    HandleException(Receiver, nullptr);
  }
  // The event counts as handled: the handler that raised is abandoned and
  // the program goes on.
  return true;
}

void OrvellaApplication::SetExceptionHandler(const QObject* Owner, ExceptionHandler NewHandler) {
  HandlerOwner() = Owner;
  Handler() = std::move(NewHandler);
}

void OrvellaApplication::ClearExceptionHandler(const QObject* Owner) {
  if (HandlerOwner() != Owner) return;
  HandlerOwner() = nullptr;
  Handler() = nullptr;
}

void OrvellaApplication::HandleException(QObject* Receiver, const std::exception* Error) {
  if (Handler()) Handler()(Receiver, Error);
}
