// Exceptions that escape wherever Qt dispatches an event reach the window's
// handler through the application object, which shows the error box and
// lets the program go on.
#include <QLineEdit>
#include <QTest>
#include <stdexcept>

#include "DbaseSimpleAccess.h"
#include "OrvellaApplication.h"
#include "WindowFixture.h"

namespace {

// A widget whose key handling fails the way an engine call can.
class FailingBox : public QLineEdit {
 public:
  int Presses = 0;

 protected:
  void keyPressEvent(QKeyEvent*) override {
    ++Presses;
    throw EDBreadError("DBwriteData: RecordNum out of range!");
  }
};

// An object failing with something that is not a std::exception.
class OddFailure : public QObject {
 protected:
  bool event(QEvent*) override { throw 42; }
};

}  // namespace

class ExceptionHandlerTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { Window = std::make_unique<WindowFixture>(); }
  void cleanup() {
    Window->Prompts.Verify();
    Window.reset();
  }

  void AnExceptionInAnEventShowsTheBoxAndTheProgramGoesOn() {
    FailingBox box;
    box.show();
    Window->Prompts.Answer(Prompter::Button::Cancel).Answer(Prompter::Button::Ok);
    QTest::keyClick(&box, Qt::Key_A);
    QTest::keyClick(&box, Qt::Key_B);
    QCOMPARE(box.Presses, 2);
    QCOMPARE(Window->Prompts.Log.size(), 2);
    for (const FakePrompter::Shown& shown : Window->Prompts.Log) {
      QCOMPARE(shown.Kind, QStringLiteral("system"));
      QCOMPARE(shown.Title, QStringLiteral("ooops ...!  Anwendungsfehler!"));
      QCOMPARE(shown.Text, QStringLiteral("DBwriteData: RecordNum out of range!"));
    }
    // The window still answers its commands.
    TriggerAction(*Window->Form, "FileNewAction");
    QCOMPARE(Window->Form->Table().FileName(), QStringLiteral("New.dbf"));
  }

  void AnExceptionWithoutAMessageShowsAnEmptyText() {
    OddFailure odd;
    Window->Prompts.Answer(Prompter::Button::Ok);
    QEvent poke(QEvent::User);
    QCoreApplication::sendEvent(&odd, &poke);
    QCOMPARE(Window->Prompts.Log.size(), 1);
    QCOMPARE(Window->Prompts.Log[0].Text, QString());
  }

 private:
  std::unique_ptr<WindowFixture> Window;
};

// The application object is Orvella's own, as in the program.
int main(int argc, char** argv) {
  OrvellaApplication application(argc, argv);
  ExceptionHandlerTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "ExceptionHandlerTest.moc"
