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

  // Replaces the handler; an empty one makes escaping exceptions silent.
  static void SetExceptionHandler(ExceptionHandler Handler);
  // Hands an exception to the installed handler; usable wherever a caller
  // catches on Qt's behalf.
  static void HandleException(QObject* Receiver, const std::exception* Error);
};
