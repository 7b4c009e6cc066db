// The application object. Qt does not let an exception travel through its
// event loop, so every event is dispatched inside a try block here and an
// escaping exception goes to the handler the main window installed.
#pragma once

#include <QApplication>
#include <exception>
#include <functional>

class OrvellaApplication : public QApplication {
  Q_OBJECT
 public:
  // Called with the exception, or nullptr for one that is no std::exception.
  using ExceptionHandler = std::function<void(QObject* Receiver, const std::exception* Error)>;

  OrvellaApplication(int& Argc, char** Argv);

  bool notify(QObject* Receiver, QEvent* Event) override;

  // Replaces the handler; Owner names who installed it. Without a handler
  // escaping exceptions are dropped silently.
  static void SetExceptionHandler(const QObject* Owner, ExceptionHandler Handler);
  // Removes the handler, provided Owner is the one who installed it.
  static void ClearExceptionHandler(const QObject* Owner);
  // Hands an exception to the installed handler; usable wherever a caller
  // catches on Qt's behalf.
  static void HandleException(QObject* Receiver, const std::exception* Error);
};
