// Typing as a user types: every key goes to the widget as a press and a
// release, so the handlers that live in the key events run as they do on
// screen. A key sequence is plain text plus named keys in braces.
#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

// Sends Keys to Target one key at a time. Characters are typed as they
// stand; {ALL} is Ctrl+A, {BS} Backspace, {DEL} Delete, {LEFT} the left
// arrow, {HOME} and {END} those keys.
inline void TypeKeys(QWidget* Target, const QString& Keys) {
  static const struct {
    const char* Name;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
  } named[] = {
      {"{ALL}", Qt::Key_A, Qt::ControlModifier}, {"{BS}", Qt::Key_Backspace, Qt::NoModifier},
      {"{DEL}", Qt::Key_Delete, Qt::NoModifier}, {"{LEFT}", Qt::Key_Left, Qt::NoModifier},
      {"{HOME}", Qt::Key_Home, Qt::NoModifier},  {"{END}", Qt::Key_End, Qt::NoModifier},
  };
  int i = 0;
  while (i < Keys.size()) {
    bool wasNamed = false;
    for (const auto& key : named) {
      const QLatin1String name(key.Name);
      if (Keys.mid(i, name.size()) == name) {
        QTest::keyClick(Target, key.Key, key.Modifiers);
        i += name.size();
        wasNamed = true;
        break;
      }
    }
    if (wasNamed) continue;
    const QString character = Keys.mid(i, 1);
    if (character.at(0).unicode() < 128) {
      QTest::keyClicks(Target, character);
    } else {
      // Letters beyond ASCII (umlauts) have no key code of their own in
      // QTest; they arrive as the text of a key, as a keyboard layout sends them.
      QTest::sendKeyEvent(QTest::Press, Target, Qt::Key_unknown, character, Qt::NoModifier);
      QTest::sendKeyEvent(QTest::Release, Target, Qt::Key_unknown, character, Qt::NoModifier);
    }
    ++i;
  }
}
