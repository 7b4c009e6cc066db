// Tests speak the user's language: trigger a command by the name the window
// gives it, find a widget by its object name. The window's widgets stay
// private; a test that needs one asks for it by name, as a user would look
// for it on screen.
#pragma once

#include <QAction>
#include <QObject>
#include <QTest>
#include <QWidget>

// The child of Parent named Name, of type T. A missing child is a broken
// window rather than a failed case, so it stops the test program at once
// with the name it looked for.
template <typename T>
T* Child(const QObject& Parent, const char* Name) {
  T* found = Parent.findChild<T*>(QLatin1String(Name));
  if (!found) qFatal("no %s named %s", T::staticMetaObject.className(), Name);
  return found;
}

// Triggers the action named Name after checking that it exists and is
// enabled, as a user can only choose an enabled command.
inline void TriggerAction(const QObject& Window, const char* Name) {
  auto* action = Window.findChild<QAction*>(QLatin1String(Name));
  QVERIFY2(action, Name);
  QVERIFY2(action->isEnabled(), Name);
  action->trigger();
}

// True while a value is open for editing in its grid cell.
inline bool CellEditorOpen(const QObject& Window) {
  for (QWidget* editor : Window.findChildren<QWidget*>(QStringLiteral("InCellEditor")))
    if (editor->isVisible()) return true;
  return false;
}
